// korvelin in a web page: the program on the page's canvas (WebBackend), with
// the page's own store as its current directory (WebOs). The page script
// (web/page.js) mounts and loads that store and the packed data (/data)
// before main runs; printouts are drawn for it here by the printout
// renderer, one grey page at a time.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/ProgramRun.h"
#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebOs.h"
#include "printing/printout/PrinterEmulator.h"
#include "state/ProgramState.h"

EM_JS(void, korvelin_page_printout_begin, (const char* bytes, int size), {
  korvelinPage.printoutBegin(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, korvelin_page_printout_page, (int width, int height, const void* grey), {
  korvelinPage.printoutPage(width, height, HEAPU8.subarray(grey, grey + width * height));
});
EM_JS(void, korvelin_page_ended, (int status, const char* message), {
  korvelinPage.ended(status, UTF8ToString(message));
});

namespace {

constexpr const char* kDataFolder = "/data";

}  // namespace

int main() {
  using namespace korvelin;
  using namespace korvelin::platform;

  std::string message;
  const int status = ExitStatusOf(
      [] {
        const auto font = std::make_unique<Font>(Font::Load(kDataFolder));
        WebOs os([&font](std::string_view job) {
          printout::PrinterEmulator printer(*font);
          printer.Feed(job);
          const std::vector<printout::PageImage> pages = printer.Finish();
          korvelin_page_printout_begin(job.data(), static_cast<int>(job.size()));
          for (const printout::PageImage& page : pages) {
            korvelin_page_printout_page(page.width, page.height, page.grey.data());
          }
        });
        auto backend = std::make_unique<WebBackend>(*font);
        Console console(*font, *backend, os);
        auto state = std::make_unique<ProgramState>(console);
        return RunUntilExit(*state);
      },
      message);
  korvelin_page_ended(status, message.c_str());
  return status;
}
