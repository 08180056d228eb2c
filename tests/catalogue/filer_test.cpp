#include <gtest/gtest.h>

#include <string>

#include "../support/CatalogueFixture.h"
#include "../support/InProcess.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/Filer.h"
#include "text/Error.h"

namespace korvelin {
namespace {

using testing::Rig;

std::string SmallFile(int records, const std::string& summary) {
  testing::CatalogueFixture file{.observer = "2000,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", .summary = summary};
  for (int k = 1; k <= records; ++k) file.objects.push_back(std::to_string(k) + ",1,2,\"" + summary + std::to_string(k) + "\"");
  return file.Text();
}

class Filer : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.state.menu.menuRow = 9;
    rig.os.files["ASTRO.DAT"] = SmallFile(3, "ASTRO");
    rig.os.files["TEN.DAT"] = SmallFile(10, "TEN");
    rig.os.files["FIVE.DAT"] = SmallFile(5, "FIVE");
  }
  // Runs the filer until the scripted keys (ending with Esc) are used up.
  void Run() {
    rig.backend.Keys({testing::key::kEsc});
    FilerMenu(rig.state);
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
    EXPECT_EQ(rig.state.menu.menuRow, 10);
  }
  // The screen when the i-th key from the end was read (1: the last key).
  std::string RowAtKeyFromEnd(std::size_t fromEnd, int row) const {
    return rig.backend.ScreenAtKey(rig.backend.KeysRead() - fromEnd).at(static_cast<std::size_t>(row - 1));
  }
  Rig rig;
};

TEST_F(Filer, RecallWithAnEmptyAnswerLoadsTheNameShown) {
  rig.backend.Keys({testing::key::F(2)});
  rig.backend.Line("");
  Run();
  EXPECT_EQ(rig.state.catalogue.count, 3);
  EXPECT_EQ(rig.state.catalogue.summaryLine, "ASTRO");
  // The Enter of the answer (second key from the end) was read on the
  // RECALL screen: prompt at column 1, current name at column 51.
  const std::string row1 = RowAtKeyFromEnd(2, 1);
  EXPECT_EQ(row1.substr(0, 10), "FILENAME: ");
  EXPECT_EQ(row1.substr(50, 9), "ASTRO.DAT");
}

TEST_F(Filer, SaveOfQSavesNothingAndRecallThenOffersQ) {
  rig.backend.Keys({testing::key::F(3)});
  rig.backend.Line("q");
  rig.backend.Keys({testing::key::F(2)});
  rig.backend.Line("");
  Run();
  EXPECT_EQ(rig.os.writes, 0);
  EXPECT_EQ(rig.os.files.count("q"), 0u);
  EXPECT_EQ(rig.state.catalogue.fileName, "q");
  EXPECT_EQ(rig.state.catalogue.count, 0);  // nothing loaded
  EXPECT_EQ(RowAtKeyFromEnd(2, 1).substr(50, 2), "q ");
}

TEST_F(Filer, SaveThenRecallRoundTrips) {
  ReadCatalogueFile(rig.state, "TEN.DAT", 1, true);
  rig.backend.Keys({testing::key::F(3)});
  rig.backend.Line("COPY.DAT");
  Run();
  EXPECT_EQ(rig.state.catalogue.fileName, "COPY.DAT");
  EXPECT_EQ(rig.os.files.at("COPY.DAT"), rig.os.files.at("TEN.DAT"));
}

TEST_F(Filer, MergeThenRecallAppends) {
  ReadCatalogueFile(rig.state, "TEN.DAT", 1, true);
  rig.state.menu.menuRow = 17;
  rig.backend.Keys({"\r"});  // MERGE
  rig.backend.Keys({testing::key::F(2)});
  rig.backend.Line("FIVE.DAT");
  rig.backend.Keys({testing::key::F(2)});
  rig.backend.Line("");
  Run();
  const Catalogue& c = rig.state.catalogue;
  EXPECT_EQ(c.count, 15);
  EXPECT_EQ(c.baseCount, 15);
  EXPECT_EQ(c.name[10].str(), "TEN10");
  EXPECT_EQ(c.name[11].str(), "FIVE1");
  EXPECT_EQ(c.name[15].str(), "FIVE5");
  EXPECT_EQ(c.fileName, "FIVE.DAT");
}

TEST_F(Filer, MenuComesBackWithTheArrowOnTheItemUsed) {
  rig.backend.Keys({testing::key::F(6)});  // MERGE
  Run();
  // The Esc was read on the menu drawn again after MERGE.
  const char arrow = static_cast<char>(26);
  EXPECT_EQ(RowAtKeyFromEnd(1, 17)[31], arrow);
  EXPECT_EQ(RowAtKeyFromEnd(1, 9)[31], ' ');
  EXPECT_EQ(RowAtKeyFromEnd(1, 2).substr(31, 17), "F   I   L   E   R");
  EXPECT_EQ(RowAtKeyFromEnd(1, 19).substr(34, 17), "R E T U R N <ESC>");
}

TEST_F(Filer, DirWaitsForAnyKey) {
  rig.backend.Keys({testing::key::F(4)});
  rig.backend.Keys({"x"});
  Run();
  const std::string row23 = RowAtKeyFromEnd(2, 23);
  EXPECT_EQ(row23.substr(33, 13), "PRESS ANY KEY");
  EXPECT_NE(RowAtKeyFromEnd(2, 1).find("ASTRO.DAT"), std::string::npos);
}

// A refused write reaches the error recovery, and the file already on disk
// is left exactly as it was.
TEST_F(Filer, FailedSaveReportsItsCodeAndKeepsTheOldFile) {
  const std::string before = rig.os.files.at("TEN.DAT");
  rig.os.replaceFailure = code::kPermissionDenied;
  rig.backend.Keys({testing::key::F(3)});
  rig.backend.Line("TEN.DAT");
  try {
    FilerMenu(rig.state);
    ADD_FAILURE() << "the save did not fail";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kPermissionDenied);
  }
  EXPECT_EQ(rig.os.files.at("TEN.DAT"), before);
}

TEST_F(Filer, RecallOfAMissingFileIsFileNotFound) {
  rig.backend.Keys({testing::key::F(2)});
  rig.backend.Line("NOSUCH.DAT");
  try {
    FilerMenu(rig.state);
    ADD_FAILURE() << "the recall did not fail";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kFileNotFound);
  }
  EXPECT_EQ(rig.state.catalogue.fileName, "NOSUCH.DAT");
}

}  // namespace
}  // namespace korvelin
