#include "ui/detail/LogoLetters.h"

#include <string>
#include <vector>

#include "platform/Console.h"

namespace korvelin::detail {

namespace {

struct Point {
  int x, y;
};

// A letter in pixels relative to the top-left corner of its front face.
struct LetterShape {
  int left, top;                               // screen position of the face's top-left
  std::vector<std::vector<Point>> outlines;    // closed polygons of the front face
  std::vector<std::vector<Point>> bevels;      // runs of face corners seen from up-right
  Point fillPoint;                             // inside the face, off every stroke
};

constexpr int kCapitalTop = 140;  // capital: 50 high
constexpr int kSmallTop = 160;    // the others: 30 high, on the baseline y = 190
constexpr int kBevel = 5;         // depth of the letters, up and to the right

// The face outlines. Bevel runs only follow edges whose shifted copy stays
// clear of the face, so the fill of each face reaches all of it.
const std::vector<LetterShape>& Letters() {
  static const std::vector<LetterShape> letters{
      // K
      {68, kCapitalTop,
       {{{0, 0}, {12, 0}, {12, 19}, {42, 0}, {60, 0}, {26, 25}, {60, 50}, {42, 50}, {12, 31},
         {12, 50}, {0, 50}}},
       {{{0, 0}, {12, 0}, {12, 19}, {42, 0}, {60, 0}}},
       {6, 40}},
      // O
      {154, kSmallTop,
       {{{0, 0}, {50, 0}, {50, 30}, {0, 30}}, {{8, 8}, {42, 8}, {42, 22}, {8, 22}}},
       {{{0, 0}, {50, 0}, {50, 30}}},
       {4, 15}},
      // R
      {230, kSmallTop,
       {{{0, 0}, {46, 0}, {46, 17}, {30, 17}, {46, 30}, {34, 30}, {18, 17}, {8, 17}, {8, 30},
         {0, 30}},
        {{8, 6}, {38, 6}, {38, 11}, {8, 11}}},
       {{{0, 0}, {46, 0}, {46, 17}}},
       {4, 25}},
      // V
      {302, kSmallTop,
       {{{0, 0}, {10, 0}, {25, 22}, {40, 0}, {50, 0}, {30, 30}, {20, 30}}},
       {{{0, 0}, {10, 0}}, {{40, 0}, {50, 0}, {30, 30}}},
       {25, 27}},
      // E
      {378, kSmallTop,
       {{{0, 0}, {40, 0}, {40, 7}, {8, 7}, {8, 12}, {30, 12}, {30, 18}, {8, 18}, {8, 23},
         {40, 23}, {40, 30}, {0, 30}}},
       {{{0, 0}, {40, 0}, {40, 7}}, {{30, 12}, {30, 18}}, {{40, 23}, {40, 30}}},
       {4, 15}},
      // L
      {444, kSmallTop,
       {{{0, 0}, {8, 0}, {8, 23}, {38, 23}, {38, 30}, {0, 30}}},
       {{{0, 0}, {8, 0}, {8, 23}, {38, 23}, {38, 30}}},
       {4, 15}},
      // I
      {508, kSmallTop,
       {{{0, 0}, {30, 0}, {30, 7}, {19, 7}, {19, 23}, {30, 23}, {30, 30}, {0, 30}, {0, 23},
         {11, 23}, {11, 7}, {0, 7}}},
       {{{0, 0}, {30, 0}, {30, 7}}, {{19, 23}, {30, 23}, {30, 30}}},
       {15, 15}},
      // N
      {564, kSmallTop,
       {{{0, 0}, {10, 0}, {38, 18}, {38, 0}, {48, 0}, {48, 30}, {38, 30}, {10, 12}, {10, 30},
         {0, 30}}},
       {{{0, 0}, {10, 0}}, {{38, 0}, {48, 0}, {48, 30}}},
       {4, 15}},
  };
  return letters;
}

std::string Signed(int v) { return (v < 0 ? "-" : "+") + std::to_string(v < 0 ? -v : v); }

// A relative move by (dx, dy), blind or drawn.
std::string Move(Point from, Point to, bool blind) {
  return std::string(blind ? "BM" : "M") + Signed(to.x - from.x) + "," + Signed(to.y - from.y) +
         " ";
}

std::string LetterCommands(const LetterShape& letter) {
  const Point start{letter.left - 68, letter.top - kCapitalTop};
  std::string cmd = "BM68,140 " + Move({0, 0}, start, true) + "C3 ";
  Point at{0, 0};  // turtle position relative to the face corner
  auto go = [&](Point to, bool blind) {
    cmd += Move(at, to, blind);
    at = to;
  };
  for (const auto& outline : letter.outlines) {
    go(outline.front(), true);
    for (std::size_t i = 1; i < outline.size(); ++i) go(outline[i], false);
    go(outline.front(), false);
  }
  const std::string up = "E" + std::to_string(kBevel) + " ";
  const std::string down = "G" + std::to_string(kBevel) + " ";
  for (const auto& run : letter.bevels) {
    go(run.front(), true);
    cmd += up;  // to the back edge, which runs parallel to the face
    for (std::size_t i = 1; i < run.size(); ++i) {
      cmd += Move(run[i - 1], run[i], false);
      cmd += down;
      if (i + 1 < run.size()) cmd += up;
    }
    at = run.back();
  }
  go(letter.fillPoint, true);
  cmd += "P1,3";
  return cmd;
}

}  // namespace

const std::vector<std::string>& LogoLetterCommands() {
  static const std::vector<std::string> commands = [] {
    std::vector<std::string> all;
    for (const auto& letter : Letters()) all.push_back(LetterCommands(letter));
    return all;
  }();
  return commands;
}

void DrawLogoLetters(platform::Console& console) {
  for (const auto& letter : LogoLetterCommands()) console.Draw(letter);
}

}  // namespace korvelin::detail
