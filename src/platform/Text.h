// The text layer's headers together, for code written before they were
// split by topic.
#pragma once

#include "text/Answers.h"
#include "text/CodePage.h"
#include "text/FixedName.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"
