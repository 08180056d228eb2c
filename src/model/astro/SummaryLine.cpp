#include "model/astro/SummaryLine.h"

#include "text/NumberText.h"

namespace korvelin {

namespace {

// The hour or minute of the summary line as at least two digits: the
// NumberText with its leading blank or sign, and a "0" after that first
// character when only one digit follows (" 9" becomes " 09").
std::string TwoDigitText(float x) {
  std::string text = NumberText(x);
  if (text.size() < 3) text.insert(1, "0");
  return text;
}

}  // namespace

std::string SummaryLineOf(const ObserverSettings& obs) {
  const char kDegree = static_cast<char>(248);
  std::string line;
  line += NumberText(obs.month) + " -" + NumberText(obs.day) + " -" + NumberText(obs.year) + "    ";
  line += TwoDigitText(obs.hour).substr(0, 4) + " : " + TwoDigitText(obs.minute) + "    ";
  line += NumberText(obs.longitudeDeg) + kDegree + " " + NumberText(obs.longitudeMin) + "'" + "     ";
  line += NumberText(obs.latitudeDeg) + kDegree + " " + NumberText(obs.latitudeMin) + "'";
  return line;
}

}  // namespace korvelin
