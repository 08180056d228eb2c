// Typed answers: the Y/N/Q tests and the splitting of an input line into
// its fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// True when a typed answer begins with `letter` (A to Z), in either case:
// the test behind every Y/N/Q question.
bool BeginsWith(std::string_view answer, char letter);

// True when a typed answer or a key is Q or q and nothing else: the way out
// of a question series, a search or a running printout. "QUIT" is no quit.
inline bool IsQuit(std::string_view answer) { return answer == "Q" || answer == "q"; }

// Splits a typed line into its comma-separated fields: each field is the text
// after leading blanks or tabs up to the next comma, trailing blanks kept; a
// field that begins with a double quote runs to the closing quote and keeps
// its commas. An empty line gives one empty field.
std::vector<std::string> SplitInputFields(std::string_view line);

}  // namespace korvelin
