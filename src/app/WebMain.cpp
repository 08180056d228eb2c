// korvelin in a web page: the program on the page's canvas (WebBackend), with
// the page's own store as its current directory (WebOs). The page script
// (web/page.js) mounts and loads that store and the packed data (/data)
// before main runs; printouts are drawn for it here by the printout
// renderer, one grey page at a time, after the printout's bytes have been
// handed over and the program has gone on.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ProgramRun.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"
#include "app/ImportMoment.h"
#include "model/catalogue/ListImport.h"
#include "model/catalogue/NameIndex.h"
#include "model/catalogue/SkyList.h"
#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/Os.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebOs.h"
#include "printing/printout/PrinterEmulator.h"
#include "state/ProgramState.h"
#include "text/Error.h"

EM_JS(void, korvelin_page_printout_begin, (const char* bytes, int size), {
  korvelinPage.printoutBegin(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, korvelin_page_printout_page, (int width, int height, const void* grey), {
  korvelinPage.printoutPage(width, height, HEAPU8.subarray(grey, grey + width * height));
});
EM_JS(void, korvelin_page_printout_end, (), { korvelinPage.printoutEnd(); });
EM_JS(void, korvelin_page_ended, (int status, const char* message), {
  korvelinPage.ended(status, UTF8ToString(message));
});

namespace {

constexpr const char* kDataFolder = "/data";

// The page's import of "Load a file...": page.js puts the file in this
// folder (outside the stored one) and takes the result from it.
constexpr const char* kImportFolder = "/import";

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ImportPath(const char* name) { return std::string(kImportFolder) + "/" + name; }

// The printouts whose pages are still to be drawn, oldest first. Drawing a
// long listing's pages takes longer than making its bytes, so the bytes go
// to the page at once and the program goes on; the page then asks for the
// drawing a step at a time (korvelin_page_printout_work), between the
// program's own turns, so neither the program nor the page waits for it.
class PendingPrintouts {
 public:
  // The font outlives the program's run: pages may still be drawn after it.
  void Use(std::shared_ptr<const korvelin::platform::Font> font) { font_ = std::move(font); }
  void Add(std::string_view job) { jobs_.push_back(Job{std::string(job), 0, nullptr, {}, 0, false}); }

  // One step of the oldest printout: some of its bytes fed to the renderer,
  // or its pages taken, or one page handed to the page. False when none
  // is left.
  bool Step() {
    if (jobs_.empty() || font_ == nullptr) return false;
    Job& job = jobs_.front();
    if (!job.printer) job.printer = std::make_unique<korvelin::printout::PrinterEmulator>(*font_);
    if (job.fed < job.bytes.size()) {
      const std::size_t n = std::min(kBytesAStep, job.bytes.size() - job.fed);
      job.printer->Feed(std::string_view(job.bytes).substr(job.fed, n));
      job.fed += n;
    } else if (!job.finished) {
      job.pages = job.printer->Finish();
      job.finished = true;
    } else if (job.given < job.pages.size()) {
      const korvelin::printout::PageImage& page = job.pages[job.given++];
      korvelin_page_printout_page(page.width, page.height, page.grey.data());
    } else {
      jobs_.pop_front();
      korvelin_page_printout_end();
    }
    return !jobs_.empty();
  }

 private:
  // About a page of a listing: a few milliseconds of drawing a step.
  static constexpr std::size_t kBytesAStep = 4096;
  struct Job {
    std::string bytes;
    std::size_t fed;
    std::unique_ptr<korvelin::printout::PrinterEmulator> printer;
    std::vector<korvelin::printout::PageImage> pages;
    std::size_t given;
    bool finished;
  };
  std::shared_ptr<const korvelin::platform::Font> font_;
  std::deque<Job> jobs_;
};

PendingPrintouts& Printouts() {
  static PendingPrintouts printouts;
  return printouts;
}

// The import's files in the import folder; its messages one a line, those
// of the tool's error stream marked with a leading '!'.
class PageImportIo : public korvelin::ListImportIo {
 public:
  PageImportIo(std::string list, bool withIndex) : list_(std::move(list)), withIndex_(withIndex) {}
  std::string ReadList() override { return list_; }
  const korvelin::NameIndex* Index(bool required) override {
    std::string bytes;
    if (withIndex_ && ReadWhole(ImportPath("NAMES.DAT"), bytes)) index_ = std::make_unique<korvelin::NameIndex>(bytes);
    if (index_ && index_->size() > 0) return index_.get();
    working_ = "NAMES.DAT";
    if (required) korvelin::Fail(korvelin::code::kFileNotFound, "the name index could not be fetched");
    return nullptr;
  }
  void Say(bool error, const std::string& line) override { messages_ += (error ? "!" : "") + line + "\n"; }
  void Working(const std::string& file) override { working_ = file; }
  void Store(std::string_view catalogue) override {
    if (!WriteWhole(ImportPath("out"), catalogue)) korvelin::Fail(korvelin::code::kDiskFull, "not written");
  }
  void StoreReport(std::string_view) override {}

  std::string messages_;
  std::string working_;

 private:
  std::string list_;
  bool withIndex_;
  std::unique_ptr<korvelin::NameIndex> index_;
};

}  // namespace

// "Load a file...": the file page.js wrote to /import/list, named by the
// first line of /import/name, taken as korvelin-catalogue's import takes a
// list, with the header of the stored ASTRO.DAT (else the bundled one).
// Returns 0 for a catalogue file (stored as it is), 1 for a list imported
// into /import/out under the name in /import/out-name, 2 for a list
// refused, 3 for a list that needs the name index when `withIndex` is 0
// (page.js then fetches it to /import/NAMES.DAT and asks again). The
// messages are in /import/messages.
extern "C" EMSCRIPTEN_KEEPALIVE int korvelin_page_import(int withIndex) {
  using namespace korvelin;
  std::string list, name;
  ReadWhole(ImportPath("list"), list);
  ReadWhole(ImportPath("name"), name);
  if (const std::size_t end = name.find('\n'); end != std::string::npos) name.resize(end);
  WriteWhole(ImportPath("messages"), "");
  if (IsCatalogueFile(list)) return 0;
  if (withIndex == 0) {
    if (LooksLikeSkyList(list)) return 3;
    const auto scratch = std::make_unique<Catalogue>();
    if (ReadObjectList(list, ListOptions{}, *scratch).needsIndex) return 3;
  }
  ListImportInput input;
  input.program = "KORVELIN";
  input.listName = name;
  input.outName = CatalogueNameOf(name);
  input.siteName = ReadWhole("ASTRO.DAT", input.siteHeader) ? "ASTRO.DAT" : std::string(kDataFolder) + "/ASTRO.DAT";
  if (input.siteName != "ASTRO.DAT") ReadWhole(input.siteName, input.siteHeader);
  input.siteLabel = input.siteName;
  input.indexName = "NAMES.DAT";
  input.now = ImportMomentNow();
  input.options.skipBad = false;
  PageImportIo io(std::move(list), withIndex != 0);
  int status = 1;
  try {
    ImportList(input, io);
    WriteWhole(ImportPath("out-name"), input.outName);
  } catch (const KorvelinError& e) {
    const int c = e.code();
    const std::string text = c == code::kInputPastEnd ? kNotACatalogueFile
                                                      : e.what();
    io.messages_ += "!" + io.working_ + ": " + text + "\n";
    status = 2;
  }
  WriteWhole(ImportPath("messages"), io.messages_);
  return status;
}

// The page's step of drawing printouts (see PendingPrintouts): 1 while
// some are left to draw.
extern "C" EMSCRIPTEN_KEEPALIVE int korvelin_page_printout_work() { return Printouts().Step() ? 1 : 0; }

int main() {
  using namespace korvelin;
  using namespace korvelin::platform;

  std::string message;
  const int status = ExitStatusOf(
      [] {
        WebOs os([](std::string_view job) {
          Printouts().Add(job);
          korvelin_page_printout_begin(job.data(), static_cast<int>(job.size()));
        });
        const auto font = std::make_shared<const Font>(Font::Load(kDataFolder));
        Printouts().Use(font);
        auto backend = std::make_unique<WebBackend>(*font);
        Console console(*font, *backend, os);
        auto state = std::make_unique<ProgramState>(console);
        return RunUntilExit(*state);
      },
      message);
  korvelin_page_ended(status, message.c_str());
  return status;
}
