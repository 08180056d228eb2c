// The catalogue's entry operations on their own: the bound of the columns,
// the order an insert or a delete leaves, and which slot a find returns.
#include "model/catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "text/Error.h"

namespace korvelin {
namespace {

CatalogueEntry Named(const std::string& name, float x = 0) {
  CatalogueEntry e;
  e.name = name;
  e.coordX = e.celestialRa = x;
  e.magnitude = 5;
  return e;
}

// Own objects first, then computed bodies: the order the editor keeps.
std::unique_ptr<Catalogue> Holding(std::initializer_list<const char*> own,
                                   std::initializer_list<const char*> computed = {}) {
  auto c = std::make_unique<Catalogue>();
  for (const char* n : own) c->Append(Named(n));
  c->baseCount = c->count;
  for (const char* n : computed) c->Append(Named(n));
  return c;
}

std::string Names(const Catalogue& c) {
  std::string all;
  for (int k = 1; k <= c.count; ++k) all += (k > 1 ? " " : "") + c.Entry(k).name.str();
  return all;
}

int CodeOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const KorvelinError& e) {
    return e.code();
  }
  return 0;
}

TEST(CatalogueEntry, TheSlotBeyondTheLastIsCodeNineAndChangesNothing) {
  Catalogue c;
  c.count = Catalogue::kLastSlot - 1;
  EXPECT_EQ(c.Append(Named("LAST", 3)), Catalogue::kLastSlot);
  EXPECT_EQ(c.Entry(Catalogue::kLastSlot).coordX, 3);

  // Full: every way of adding or reaching past the last slot fails alike.
  c.baseCount = c.count;
  const struct {
    const char* label;
    std::function<void()> step;
  } cases[] = {
      {"append", [&] { c.Append(Named("X")); }},
      {"insert at the end", [&] { c.Insert(c.count + 1, Named("X")); }},
      {"insert before slot 1", [&] { c.Insert(1, Named("X")); }},
      {"read beyond", [&] { c.Entry(Catalogue::kSlots); }},
      {"write beyond", [&] { c.SetEntry(Catalogue::kSlots, Named("X")); }},
      {"read before slot 0", [&] { c.Entry(-1); }},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(CodeOf(tc.step), code::kSubscriptOutOfRange) << tc.label;
    EXPECT_EQ(c.count, Catalogue::kLastSlot) << tc.label;
    EXPECT_EQ(c.baseCount, Catalogue::kLastSlot) << tc.label;
    EXPECT_EQ(c.Entry(1).name.str(), "") << tc.label;
    EXPECT_EQ(c.Entry(Catalogue::kLastSlot).name.str(), "LAST") << tc.label;
  }
}

TEST(CatalogueEntry, InsertAndDeleteKeepTheOrderAndTheOwnObjectCount) {
  const struct {
    const char* label;
    bool insert;
    int slot;
    const char* names;
    int baseCount;
    int used;  // slot the insert used
  } cases[] = {
      {"insert first", true, 1, "N A B C SUN MOON", 4, 1},
      {"insert between own objects", true, 3, "A B N C SUN MOON", 4, 3},
      {"insert after the own objects", true, 4, "A B C N SUN MOON", 4, 4},
      {"insert among computed bodies lands before them", true, 6, "A B C N SUN MOON", 4, 4},
      {"delete an own object", false, 2, "A C SUN MOON", 2, 0},
      {"delete a computed body", false, 4, "A B C MOON", 3, 0},
      {"delete the last", false, 5, "A B C SUN", 3, 0},
  };
  for (const auto& tc : cases) {
    auto c = Holding({"A", "B", "C"}, {"SUN", "MOON"});
    if (tc.insert) {
      EXPECT_EQ(c->Insert(tc.slot, Named("N", 7)), tc.used) << tc.label;
      EXPECT_EQ(c->Entry(tc.used).coordX, 7) << tc.label;
      EXPECT_EQ(c->Entry(tc.used).celestialRa, 7) << tc.label;
    } else {
      c->Delete(tc.slot);
    }
    EXPECT_EQ(Names(*c), tc.names) << tc.label;
    EXPECT_EQ(c->baseCount, tc.baseCount) << tc.label;
  }

  // A delete leaves the former last slot's copy behind, outside the count.
  auto c = Holding({"A", "B"});
  c->Delete(1);
  EXPECT_EQ(c->count, 1);
  EXPECT_EQ(c->Entry(2).name.str(), "B");
  for (int slot : {0, 2, -1})
    EXPECT_EQ(CodeOf([&] { c->Delete(slot); }), code::kSubscriptOutOfRange) << slot;
  EXPECT_EQ(Names(*c), "B");
}

TEST(CatalogueEntry, FindMatchesTheUpperCasePrefixOfTheNameAsStored) {
  auto c = Holding({"SIRIUS", "VEGA", "Sirius B", "SIRIUS C", "SI"});
  const struct {
    const char* text;
    int first;
    int last;
  } cases[] = {
      {"sir", 1, 4},  // upper-cased; "SI" is shorter than the text
      {"SIRIUS ", 4, 4},
      {"vega", 2, 2},
      {"", 1, 5},         // an empty text matches every name
      {"sirius b", 0, 0},  // stored with lower-case letters: never matches
      {"SIRIUSX", 0, 0},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(c->Find(tc.text, FindFrom::kFirst), tc.first) << '"' << tc.text << '"';
    EXPECT_EQ(c->Find(tc.text, FindFrom::kLast), tc.last) << '"' << tc.text << '"';
  }
  // Only counted slots are searched.
  c->count = 3;
  EXPECT_EQ(c->Find("SIRIUS C", FindFrom::kLast), 0);
  c->count = 0;
  EXPECT_EQ(c->Find("", FindFrom::kFirst), 0);
}

TEST(CatalogueEntry, AStoredNameHasNoDoubleQuote) {
  EXPECT_EQ(StorableName(R"(THE "EYE" "")"), "THE 'EYE' ''");
}

}  // namespace
}  // namespace korvelin
