/*
 * Decodes one UTF-8 character at a time; malformed bytes and unmappable characters both fail the
 * code >= 0 test.
 */
#include "platform/script/Cp437.h"

namespace korvelin::platform {

std::string Utf8ToCp437(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const int code = UnicodeToCp437(NextUtf8Character(s, i));
    if (code >= 0) out.push_back(static_cast<char>(code));
  }
  return out;
}

}  // namespace korvelin::platform
