#include "platform/Os.h"

#include "platform/Error.h"

namespace korvelin::platform {

std::string PosixOs::ReadFile(const std::string&) { Fail(code::kFileNotFound); }
void PosixOs::ReplaceFile(const std::string&, std::string_view) {}
void PosixOs::PrinterWrite(std::string_view) {}
Os::Listing PosixOs::ListDirectory() { return {}; }
std::string PosixOs::FindDataFile(const std::string& name) { return name; }
std::string PosixOs::DataDirectory() { return {}; }
int ErrorCodeForErrno(int) { return code::kDeviceIoError; }

}  // namespace korvelin::platform
