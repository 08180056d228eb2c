// Typed UTF-8 text into the screen's character set, code page 437: the
// window and the web page turn typed text into the characters the program
// works in. The character table, and the way back to UTF-8 (Cp437ToUtf8, for
// the scripted runner's screen dumps), are platform/Text.h's.
#pragma once

#include <string>
#include <string_view>

#include "text/CodePage.h"

namespace korvelin::platform {

// Characters without a code page 437 form, and bytes that are no UTF-8, are
// dropped.
std::string Utf8ToCp437(std::string_view s);

}  // namespace korvelin::platform
