#include "platform/Console.h"

#include <cmath>

namespace korvelin::platform {

Console::Console(const Font& font, Backend& backend, Os& os)
    : display_(font), graphics_(display_), backend_(backend), os_(os) {}

void Console::SetScreenMode(int) {}
void Console::ClearScreen() {}
void Console::SetColour(std::optional<int>, std::optional<int>) {}
void Console::Locate(std::optional<int>, std::optional<int>, std::optional<int>) {}
void Console::PrintText(std::string_view) {}
void Console::Newline() {}
void Console::PrintLine(std::string_view) {}
void Console::PrintSpaces(int) {}
void Console::PrintFormatted(std::string_view, double) {}
void Console::PrintFormatted(std::string_view, std::string_view) {}
void Console::PrintNumber(float) {}
std::string Console::PollKey() { return {}; }
std::string Console::InputLine(std::string_view, bool) { return {}; }
std::string Console::InputText(std::string_view, bool) { return {}; }
void Console::Beep() {}
void Console::Delay(double) {}
int Console::DelayTicks(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::lround(seconds * 18.20648));
}
double Console::Seconds() { return 0; }
std::string Console::DateText() { return "01-01-1980"; }
std::string Console::TimeText() { return "00:00:00"; }
void Console::SetTickHandler(double, std::function<void()>) {}
void Console::TickOn() {}
void Console::TickOff() {}
void Console::Randomize(double) {}
float Console::Random() { return 0; }
void Console::Line(double, double, double, double, std::optional<int>, LineShape) {}
void Console::LineFromLast(double, double, std::optional<int>) {}
void Console::SetPixel(double, double, std::optional<int>) {}
void Console::Circle(double, double, double, std::optional<int>) {}
void Console::Paint(double, double, int, int) {}
void Console::Draw(std::string_view) {}
void Console::SetWorldWindow(double, double, double, double) {}
void Console::SetWorldWindow() {}
int Console::Point(double, double) { return 0; }
void Console::RunShell() {}
void Console::ListDirectory() {}
void Console::PrinterText(std::string_view) {}
void Console::PrinterNewline() {}
void Console::OpenForInput(const std::string&) {}
float Console::ReadNumberField() { return 0; }
std::string Console::ReadTextField() { return {}; }
bool Console::AtEndOfFile() const { return true; }
void Console::OpenForOutput(const std::string&) {}
FieldWriter& Console::writer() {
  if (!writer_) writer_.emplace();
  return *writer_;
}
void Console::CloseFile() {}
void Console::CloseAllFiles() {}
void Console::BeforeOperation() {}
void Console::PutCharacter(unsigned char) {}

}  // namespace korvelin::platform
