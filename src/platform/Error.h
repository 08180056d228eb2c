// Moved to the text layer.
#pragma once

#include "text/Error.h"
