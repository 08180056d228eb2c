// The key texts the program reads, spelled once. A key arrives as a string:
// one character for an ordinary key (a letter, a digit, Enter, Esc, ...), or
// NUL followed by the key's scan-code character for a special key (the
// arrows, the function keys, ...). Both backends produce these texts and
// every key loop compares against them.
#pragma once

#include <string>
#include <string_view>

namespace korvelin::keys {

// Ordinary keys that are control characters: the whole key is this character.
inline constexpr char kEnter = '\r';      // 13
inline constexpr char kEsc = '\x1b';      // 27
inline constexpr char kBackspace = '\b';  // 8
inline constexpr char kTab = '\t';        // 9

// The whole texts of those keys. Loops that leave on Esc compare the whole
// key, since NUL followed by character 27 is no key at all.
inline constexpr std::string_view kEnterKey{&kEnter, 1};
inline constexpr std::string_view kEscKey{&kEsc, 1};
inline constexpr std::string_view kBackspaceKey{&kBackspace, 1};
inline constexpr std::string_view kTabKey{&kTab, 1};

// Scan-code characters, the second character of a special key's text. A key
// loop that looks only at a key's last character (see LastCharacter) takes
// the ordinary key with the same character for the special key: capital H
// moves up like the Up arrow.
inline constexpr char kUpScan = 'H';        // 72
inline constexpr char kDownScan = 'P';      // 80
inline constexpr char kLeftScan = 'K';      // 75
inline constexpr char kRightScan = 'M';     // 77
inline constexpr char kPageUpScan = 'I';    // 73
inline constexpr char kPageDownScan = 'Q';  // 81
inline constexpr char kHomeScan = 'G';      // 71
inline constexpr char kEndScan = 'O';       // 79
inline constexpr char kInsertScan = 'R';    // 82
inline constexpr char kDeleteScan = 'S';    // 83
// F1 to F10 have the consecutive scan codes 59 to 68, ';' to 'D'.
inline constexpr char kF1Scan = ';';
inline constexpr int kFunctionKeyCount = 10;

// The text of the special key with this scan-code character.
inline std::string SpecialKey(char scan) { return std::string(1, '\0') + scan; }

// The text of function key F`number` (1 to 10).
inline std::string FunctionKey(int number) {
  return SpecialKey(static_cast<char>(kF1Scan + (number - 1)));
}

// The character a key is compared by in the menus and the view key loops:
// the last one of its text, '\0' for no key.
inline char LastCharacter(std::string_view key) { return key.empty() ? '\0' : key.back(); }

// The function key number (1 to 10) a last character stands for, or 0. Like
// every last-character test, it also takes the ordinary keys ';' to 'D'.
inline int FunctionKeyNumber(char last) {
  const int number = last - kF1Scan + 1;
  return number >= 1 && number <= kFunctionKeyCount ? number : 0;
}

}  // namespace korvelin::keys
