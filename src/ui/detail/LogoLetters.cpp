#include "ui/detail/LogoLetters.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/Console.h"

namespace korvelin::detail {

namespace {

struct Point {
  int x, y;
};

// A run of points: a closed outline or a run of face corners.
struct Path {
  int size = 0;
  std::array<Point, 12> points{};
  constexpr Path(std::initializer_list<Point> list) {
    for (const Point& p : list) points[static_cast<std::size_t>(size++)] = p;
  }
  constexpr Path() = default;
  constexpr const Point& front() const { return points[0]; }
  constexpr const Point& back() const { return points[static_cast<std::size_t>(size - 1)]; }
};

// A letter in pixels relative to the top-left corner of its front face.
struct LetterShape {
  int left = 0, top = 0;                // screen position of the face's top-left
  int outlineCount = 0, bevelCount = 0;
  std::array<Path, 2> outlines{};       // closed polygons of the front face
  std::array<Path, 3> bevels{};         // runs of face corners seen from up-right
  Point fillPoint{};                    // inside the face, off every stroke
  constexpr LetterShape(int l, int t, std::initializer_list<Path> faces, std::initializer_list<Path> runs, Point fill)
      : left(l), top(t), fillPoint(fill) {
    for (const Path& p : faces) outlines[static_cast<std::size_t>(outlineCount++)] = p;
    for (const Path& p : runs) bevels[static_cast<std::size_t>(bevelCount++)] = p;
  }
};

constexpr int kCapitalTop = 140;  // capital: 50 high
constexpr int kSmallTop = 160;    // the others: 30 high, on the baseline y = 190
constexpr int kBevel = 5;         // depth of the letters, up and to the right

// The face outlines. Bevel runs only follow edges whose shifted copy stays
// clear of the face, so the fill of each face reaches all of it.
constexpr std::array<LetterShape, 8> kLetters{{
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
}};

// A command string being written, in a fixed buffer so that it can be
// worked out at compile time.
struct CommandText {
  std::array<char, 512> text{};
  std::size_t size = 0;
  constexpr void Add(std::string_view s) {
    for (const char c : s) text[size++] = c;
  }
  constexpr void AddNumber(int v) {
    char digits[12] = {};
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0);
    while (n > 0) text[size++] = digits[--n];
  }
  constexpr void AddSigned(int v) {
    Add(v < 0 ? "-" : "+");
    AddNumber(v < 0 ? -v : v);
  }
  // A relative move by (dx, dy), blind or drawn.
  constexpr void Move(Point from, Point to, bool blind) {
    Add(blind ? "BM" : "M");
    AddSigned(to.x - from.x);
    Add(",");
    AddSigned(to.y - from.y);
    Add(" ");
  }
};

constexpr CommandText LetterCommands(const LetterShape& letter) {
  CommandText cmd;
  const Point start{letter.left - 68, letter.top - kCapitalTop};
  cmd.Add("BM68,140 ");
  cmd.Move({0, 0}, start, true);
  cmd.Add("C3 ");
  Point at{0, 0};  // turtle position relative to the face corner
  auto go = [&](Point to, bool blind) {
    cmd.Move(at, to, blind);
    at = to;
  };
  for (int k = 0; k < letter.outlineCount; ++k) {
    const Path& outline = letter.outlines[static_cast<std::size_t>(k)];
    go(outline.front(), true);
    for (int i = 1; i < outline.size; ++i) go(outline.points[static_cast<std::size_t>(i)], false);
    go(outline.front(), false);
  }
  // Up to the back edge, which runs parallel to the face, and down again.
  auto up = [&] {
    cmd.Add("E");
    cmd.AddNumber(kBevel);
    cmd.Add(" ");
  };
  auto down = [&] {
    cmd.Add("G");
    cmd.AddNumber(kBevel);
    cmd.Add(" ");
  };
  for (int k = 0; k < letter.bevelCount; ++k) {
    const Path& run = letter.bevels[static_cast<std::size_t>(k)];
    go(run.front(), true);
    up();
    for (int i = 1; i < run.size; ++i) {
      cmd.Move(run.points[static_cast<std::size_t>(i - 1)], run.points[static_cast<std::size_t>(i)], false);
      down();
      if (i + 1 < run.size) up();
    }
    at = run.back();
  }
  go(letter.fillPoint, true);
  cmd.Add("P1,3");
  return cmd;
}

constexpr std::array<CommandText, 8> AllCommandTexts() {
  std::array<CommandText, 8> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = LetterCommands(kLetters[i]);
  return all;
}

constexpr std::array<CommandText, 8> kCommandTexts = AllCommandTexts();

constexpr std::array<std::string_view, 8> AllCommands() {
  std::array<std::string_view, 8> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = {kCommandTexts[i].text.data(), kCommandTexts[i].size};
  return all;
}

constexpr std::array<std::string_view, 8> kCommands = AllCommands();

}  // namespace

std::span<const std::string_view> LogoLetterCommands() { return kCommands; }

void DrawLogoLetters(platform::Console& console) {
  for (const auto& letter : LogoLetterCommands()) console.Draw(letter);
}

}  // namespace korvelin::detail
