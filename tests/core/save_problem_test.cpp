// What the player reads at the start when the save cannot be used as it should.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::answerIntroDialog;
using testing::RootHarness;

// The harness's root holds the save file open; the file and its journal are unlinked first, so
// what the dropped root writes back goes to the old file, not to what stands in its place now.
void removeSaveFile(RootHarness& h) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(h.savePath() + suffix);
}

// A save that cannot be opened is named for what it is, says that play goes on, and is not
// covered by the low-storage text once the boot's flush fails.
TEST(SaveProblem, AnUnopenableSaveIsNamedAndTheDiskIsNotBlamed) {
  // Each case blocks the save its way and gives what holds it blocked until the case ends.
  using Hold = std::shared_ptr<void>;
  const auto folder = [](RootHarness& h) -> Hold {
    removeSaveFile(h);
    std::filesystem::create_directory(h.savePath());
    return nullptr;
  };
  const auto otherProgram = [](RootHarness& h) -> Hold {
    removeSaveFile(h);
    {
      SaveStore earlier(h.savePath(), h.clock);
      std::string error;
      earlier.save("coin", 1);
      earlier.flush(error);
    }
    sqlite3* other = nullptr;
    sqlite3_open(h.savePath().c_str(), &other);
    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    return Hold(other, [](void* db) { sqlite3_close(static_cast<sqlite3*>(db)); });
  };
  struct Case {
    const char* language;
    std::function<Hold(RootHarness&)> block;
    const char* says;
  } cases[] = {
      {"en-US", folder, "a folder, for example"},
      {"ja-JP", folder, "フォルダなど"},
      {"en-US", otherProgram, "another program is using the save file"},
      {"ja-JP", otherProgram, "ほかのプログラムがセーブファイルを使用中"},
  };
  for (const Case& c : cases) {
    RootHarness harness{{.deviceLanguage = c.language}};
    const Hold hold = c.block(harness);
    GameRoot& root = harness.boot();
    ASSERT_TRUE(answerIntroDialog(root, harness.clock)) << "the intro came over the notice";
    ASSERT_EQ(harness.dialogs().size(), 1u) << c.says;
    const std::string told = harness.dialogs()[0];
    EXPECT_NE(told.find(c.says), std::string::npos) << told;
    EXPECT_TRUE(told.find("will not be saved") != std::string::npos || told.find("保存されません") != std::string::npos)
        << told;
    root.save.saveLocal("coin", 5);
    root.save.flushLocal();
    EXPECT_EQ(harness.dialogs().size(), 1u) << "no low-storage text over it";
    EXPECT_EQ(root.save.loadNumLocal("coin"), 5);  // play goes on in memory
  }
}

// Every laid line of an open dialog's message, joined without the wraps.
std::string laidText(const TextField& txt) {
  std::string out;
  for (const LaidLine& line : txt.lines())
    for (const LaidRun& run : line.runs) out += run.text;
  return out;
}

std::shared_ptr<TextField> topMessage(GameRoot& root) {
  std::shared_ptr<TextField> found;
  for (const auto& child : root.ui.rootMc->children())
    if (child->name.starts_with("MC_Dialog"))
      if (auto body = as<Clip>(child)->child<Clip>("Body")) found = body->child<TextField>("_txt");
  return found;
}

TEST(SaveProblem, TheDamagedSaveNoticeWrapsInsideItsBoxWithTheWholeFileName) {
  for (const char* language : {"en-US", "ja-JP"}) {
    RootHarness harness{{.deviceLanguage = language}};
    removeSaveFile(harness);
    std::ofstream(harness.savePath()) << "not a save at all, just some text";
    GameRoot& root = harness.boot();
    ASSERT_TRUE(answerIntroDialog(root, harness.clock)) << "the intro came over the notice";
    const auto txt = topMessage(root);
    ASSERT_TRUE(txt);
    ASSERT_GT(txt->lines().size(), 1u) << txt->text();
    for (const LaidLine& line : txt->lines()) EXPECT_LE(line.width, 500) << language;
    EXPECT_NE(laidText(*txt).find(root.save.openReport().movedTo), std::string::npos) << laidText(*txt);
  }
}

TEST(LongMessages, ANewsTextOfAnyLengthShowsItsBeginning) {
  RootHarness harness;
  GameRoot& root = harness.boot();
  std::string news;
  while (news.size() < 42000) news += "Big event this week! Come and play every day. ";
  root.ui.dialogs.showDialog2(news);
  const auto txt = topMessage(root);
  ASSERT_TRUE(txt);
  ASSERT_FALSE(txt->lines().empty());
  EXPECT_TRUE(news.starts_with(laidText(*txt).substr(0, 30))) << laidText(*txt).substr(0, 60);
  EXPECT_GT(laidText(*txt).size(), 100u);
  EXPECT_LE(txt->textHeight(), 860);
  for (const LaidLine& line : txt->lines()) EXPECT_LE(line.width, 500);
}

}  // namespace
}  // namespace pikorin
