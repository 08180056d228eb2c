/*
 * Writes fields by appending text to out_, strings in double quotes and numbers as NumberFieldText
 * gives them; a reader is at its end from the start.
 */
#include "platform/Fields.h"

#include "platform/Error.h"

namespace korvelin {

FieldReader::FieldReader(std::string_view bytes) : data_(bytes) {}
// Nothing is returned after Fail, so it must not come back.
float FieldReader::ReadNumberField() { Fail(code::kInputPastEnd); }
std::string FieldReader::ReadTextField() { Fail(code::kInputPastEnd); }
bool FieldReader::AtEnd() const { return true; }
void FieldReader::SkipBlanks() {}
void FieldReader::FinishField() {}

void FieldWriter::WriteNumberField(float x) { out_ += NumberFieldText(x); }
void FieldWriter::WriteTextField(std::string_view s) {
  // An empty s still leaves a pair of quotes.
  out_ += '"';
  out_ += s;
  out_ += '"';
}
std::string NumberFieldText(float) { return "0"; }

}  // namespace korvelin
