// Moved to the text layer.
#pragma once

#include "text/Fields.h"
