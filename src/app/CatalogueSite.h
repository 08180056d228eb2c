// korvelin-catalogue site: the home site of a catalogue file in everyday
// terms (north and east positive, the UTC offset as people say it), or taken
// from the system's time zone, written into the file's observer fields and
// summary line in the program's own conventions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Os.h"

namespace korvelin {

// The site options as typed; checked by SiteRequestFault before anything is
// read.
struct SiteRequest {
  std::optional<std::string> latitude;   // --lat
  std::optional<std::string> longitude;  // --lon
  std::optional<std::string> utcOffset;  // --utc-offset
  bool here = false;                     // --here
};

// Whether `option` is one of site's options that take a value, and storing
// that value.
bool IsSiteValueOption(std::string_view option);
void SetSiteOption(SiteRequest& request, std::string_view option, const std::string& value);

// The usage fault of a request (a value that does not read, a missing
// option), or "" when it can be carried out.
std::string SiteRequestFault(const SiteRequest& request);

// Carries the request out on the catalogue file at `path`, reporting on
// standard output; returns the tool's exit status (0 done, 1 refused). A
// file that cannot be read or written, or is no catalogue file, fails with
// KorvelinError, `currentFile` naming the file for its report.
int SetCatalogueSite(const std::string& path, const SiteRequest& request, platform::Os& os, std::string& currentFile);

}  // namespace korvelin
