// The files and the printer of the web page. The current directory is the
// page's own store (emscripten's IDBFS, mounted and loaded by the page before
// the program starts): every SAVE and every printout is written back to it at
// once, and a write-back that fails is the program's I/O error, so the user
// sees it instead of losing the file at the next reload. The printer is the
// file LPT1.PRN there; each finished job is handed to the page to show.
// The larger bundled catalogues come from beside the page when first opened.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Os.h"

namespace korvelin::platform {

class WebOs : public PosixOs {
 public:
  // `printed` gets the bytes of each finished printer job.
  explicit WebOs(std::function<void(std::string_view)> printed);
  ~WebOs() override;
  WebOs(const WebOs&) = delete;
  WebOs& operator=(const WebOs&) = delete;

  void ReplaceFile(const std::string& path, std::string_view bytes) override;
  // The bundled catalogues that are not packed with the program (the build's
  // KORVELIN_WEB_ON_DEMAND) lie beside the page: the first time one is
  // looked for and the current directory has none of that name, the page
  // fetches it into the data folder. One that cannot be fetched (offline
  // before it was ever opened) is a missing file, as anywhere else.
  std::string FindDataFile(const std::string& name) override;
  void BeginPrinterJob() override;
  void PrinterWrite(std::string_view bytes) override;
  void EndPrinterJob() override;

 private:
  void Persist();  // throws KorvelinError 57 when the store refuses
  void FinishJob();

  std::function<void(std::string_view)> printed_;
  std::string job_;
  bool jobOpen_ = false;
};

// The file the printer writes, in the current directory.
inline constexpr const char* kWebPrinterFile = "LPT1.PRN";

}  // namespace korvelin::platform
