#include "model/catalogue/Catalogue.h"

#include <algorithm>
#include <cstddef>

#include "text/CodePage.h"
#include "text/Error.h"

namespace korvelin {

namespace {

// The one bound of the columns: a slot beyond the last (or before the first)
// is code 9, "too many points", which the error recovery reports.
std::size_t At(int slot) {
  if (slot < 0 || slot > Catalogue::kLastSlot) Fail(code::kSubscriptOutOfRange);
  return static_cast<std::size_t>(slot);
}

}  // namespace

CatalogueEntry Catalogue::Entry(int slot) const {
  const std::size_t i = At(slot);
  CatalogueEntry e;
  e.name = name[i];
  e.magnitude = magnitude[i];
  e.coordX = coordX[i];
  e.coordY = coordY[i];
  e.celestialRa = celestialRa[i];
  e.celestialDec = celestialDec[i];
  return e;
}

void Catalogue::SetEntry(int slot, const CatalogueEntry& e) {
  const std::size_t i = At(slot);
  name[i] = e.name;
  magnitude[i] = e.magnitude;
  coordX[i] = e.coordX;
  coordY[i] = e.coordY;
  celestialRa[i] = e.celestialRa;
  celestialDec[i] = e.celestialDec;
}

int Catalogue::Append(const CatalogueEntry& entry) {
  const int slot = count + 1;
  SetEntry(slot, entry);
  count = slot;
  return slot;
}

int Catalogue::Insert(int slot, const CatalogueEntry& entry) {
  if (slot < 1) Fail(code::kSubscriptOutOfRange);
  // The first slot written is count + 1 (the last entry moving up, or the new
  // one at the end), so a full catalogue fails before anything moves.
  const int p = std::min(slot, baseCount + 1);
  for (int k = count; k >= p; --k) SetEntry(k + 1, Entry(k));
  SetEntry(p, entry);
  ++count;
  ++baseCount;
  return p;
}

void Catalogue::Delete(int slot) {
  if (slot < 1 || slot > count) Fail(code::kSubscriptOutOfRange);
  for (int k = slot + 1; k <= count; ++k) SetEntry(k - 1, Entry(k));
  --count;
  if (slot <= baseCount) --baseCount;
}

int Catalogue::Find(std::string_view text, FindFrom from) const {
  const std::string wanted = UpperCase(text);
  const int last = std::min(count, kLastSlot);
  const auto matches = [&](int s) {
    return NameBeginsWith(name[static_cast<std::size_t>(s)].view(), wanted);
  };
  if (from == FindFrom::kFirst) {
    for (int s = 1; s <= last; ++s)
      if (matches(s)) return s;
  } else {
    for (int s = last; s >= 1; --s)
      if (matches(s)) return s;
  }
  return 0;
}

bool NameBeginsWith(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix;
}

std::string StorableName(std::string_view text) {
  std::string stored(text);
  std::replace(stored.begin(), stored.end(), '"', '\'');
  return stored;
}

}  // namespace korvelin
