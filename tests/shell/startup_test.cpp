#include <gtest/gtest.h>

#include <string>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "shell/StartUp.h"
#include "text/Error.h"
#include "ui/Menu.h"

namespace korvelin {
namespace {

using testing::Rig;
namespace key = testing::key;

std::string Fixture(const std::string& name) {
  return testing::DataFile("shell_data", name).bytes;
}

TEST(StartUp, SecondStageReplacesWhatTheCatalogueSet) {
  Rig rig;
  rig.os.files["ASTRO.DAT"] = Fixture("ASTRO.DAT");
  // The title at its one-second hold; Esc leaves the plot window for the PLOTTER menu.
  rig.backend.Snap().Keys({key::kEsc}).Snap();
  EXPECT_THROW(StartUp(rig.state), testing::OutOfKeys);
  const auto& s = rig.state;
  // From the file: zone, site, catalogue and its summary.
  EXPECT_EQ(s.observer.timeZone, -1);
  EXPECT_EQ(s.observer.longitudeDeg, 10);
  EXPECT_EQ(s.observer.latitudeDeg, 59);
  // The ten computed bodies follow the file's five objects.
  EXPECT_EQ(s.catalogue.count, 15);
  EXPECT_EQ(s.catalogue.baseCount, 5);
  EXPECT_EQ(s.catalogue.fileName, "ASTRO.DAT");
  // Whatever the file held: the clock's moment and the run's own settings.
  EXPECT_EQ(s.observer.year, 2026);
  EXPECT_EQ(s.observer.month, 3);
  EXPECT_EQ(s.observer.day, 14);
  EXPECT_EQ(s.observer.hour, 21);
  EXPECT_EQ(s.observer.minute, 7);
  EXPECT_EQ(s.plot.realtimeIncrement, 10);
  EXPECT_EQ(s.plot.minMagnitude, -10);
  EXPECT_EQ(s.plot.maxMagnitude, 100);
  EXPECT_EQ(s.solar.PlanetNumber, 10);
  EXPECT_EQ(s.solar.SolarChoice, "Y");
  EXPECT_EQ(s.menu.yearMin, 1600);
  EXPECT_EQ(s.menu.yearMax, 2400);
  EXPECT_EQ(s.menu.lastErrorCode, 0);
  EXPECT_EQ(s.menu.menuRow, 11);
  // The title stood for one second (18 ticks) once the logo was drawn.
  ASSERT_FALSE(rig.backend.delays.empty());
  EXPECT_EQ(rig.backend.delays.front(), 18);
  ASSERT_EQ(rig.backend.snapshots.size(), 2u);
  EXPECT_EQ(rig.backend.snapshots[0][3].substr(30, 18), "the astronomy tool");
  EXPECT_EQ(rig.backend.snapshots[1][10][31], kMenuArrow);
}

// The message says in words what is wrong, where the file was looked for
// and the code.
TEST(StartUp, AnUnreadableDefaultCatalogueIsFatalWithAMessageInWords) {
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
    const char* words;
  };
  const Case cases[] = {
      {"missing", false, "", "ASTRO.DAT (looked in the current directory and in /opt/korvelin-test-data): "
                             "there is no such file (error 53)"},
      {"empty", true, "", "ASTRO.DAT in the current directory: the file is empty (error 62)"},
      {"truncated", true, Fixture("ASTRO.DAT").substr(0, 200),
       "ASTRO.DAT in the current directory: the file ends before all its fields are read"},
  };
  for (const auto& c : cases) {
    Rig rig;
    if (c.present) rig.os.files["ASTRO.DAT"] = c.bytes;
    try {
      StartUp(rig.state);
      FAIL() << c.what << ": start-up went on";
    } catch (const FatalError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(std::string("cannot read the default catalogue ") + c.words), std::string::npos)
          << c.what << ": " << message;
    }
  }
}

TEST(StartUp, AMissingHelpFileReturnsToTheMainMenuWithItsCode) {
  Rig rig;
  rig.os.files["ASTRO.DAT"] = Fixture("ASTRO.DAT");
  // HELP on the PLOTTER menu with no HELP2.DOC anywhere.
  rig.backend.Keys({key::kEsc, key::F(1)}).Snap().Snap();
  EXPECT_THROW(StartUp(rig.state), testing::OutOfKeys);
  ASSERT_EQ(rig.backend.snapshots.size(), 2u);
  EXPECT_EQ(rig.backend.snapshots[0][7].substr(20, 30), "F I L E    N O T    F O U N D ");
  const auto& menu = rig.backend.snapshots[1];
  EXPECT_EQ(menu[1].substr(0, 36), " ERROR  53            K    O    R   ");
  EXPECT_EQ(menu[5][31], kMenuArrow);
}

}  // namespace
}  // namespace korvelin
