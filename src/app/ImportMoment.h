// The local date and time a list import checks its site header at, as
// start-up would check it now: the same for the tool and the web page.
// Header-only.
#pragma once

#include <ctime>
#include <optional>

#include "model/catalogue/ListImport.h"

namespace korvelin {

// None when the clock cannot be read: the header's own moment is checked then.
inline std::optional<ListImportMoment> ImportMomentNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return std::nullopt;
  return ListImportMoment{static_cast<float>(local.tm_year + 1900), static_cast<float>(local.tm_mon + 1),
                          static_cast<float>(local.tm_mday), static_cast<float>(local.tm_hour),
                          static_cast<float>(local.tm_min)};
}

}  // namespace korvelin
