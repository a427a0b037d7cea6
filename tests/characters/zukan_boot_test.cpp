// The boot's character step: the master table and the character clips from the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "characters/zukan_data.h"
#include "characters/chara_clips.h"
#include "characters/zukan_table_file.h"
#include "core/game_root.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

// A root booted over the character data of characterDir (none: the shipped data).
struct BootedRoot {
  // The first run's name screen is closed at once, so the battle and its intro follow.
  explicit BootedRoot(std::string characterDir = "") : harness(optionsFor(std::move(characterDir))) {
    testing::closeFirstRunNameScreen(harness.boot(), harness.clock);
  }
  static testing::RootOptions optionsFor(std::string characterDir) {
    Settings settings;
    settings.characterDataDir = std::move(characterDir);
    return {.deviceLanguage = "ja-JP", .settings = settings};
  }
  testing::RootHarness harness;
  GameRoot& root() { return harness.root(); }
  // The messages of the dialogs the boot left open.
  std::vector<std::string> dialogs() const { return harness.dialogs(); }
};

TEST(ZukanBoot, BuildsTheTableAndTheClipsFromTheShippedData) {
  BootedRoot booted;
  GameRoot& root = booted.root();
  ASSERT_TRUE(root.collection._ZukanData);
  EXPECT_EQ(booted.dialogs(), std::vector{testing::introDialogText(false)}) << "the first run's intro alone";
  EXPECT_EQ(ZukanData::zukan_page_max, 116);  // 115 static pages and the all-clear page
  EXPECT_EQ(ZukanData::len, 690u);
  EXPECT_EQ(ZukanData::getFrameToData(6)->name, "キングタボー");

  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  auto clip = root.collection.getMC_chara_body();
  EXPECT_EQ(clip->name, "MC_chara");
  clip->gotoAndStop(6);
  ASSERT_TRUE(staticTextOf(clip));
  EXPECT_EQ(staticTextOf(clip)->substr(0, art.charaLines(6)[0].size()), art.charaLines(6)[0]);
  // The looks go to the gacha characters and the weapons the character clip draws.
  for (int frame : {165, 164, 162, 160, 161, 207, 44, 208, 189, 15, 67, 424}) {
    clip->gotoAndStop(frame);
    EXPECT_TRUE(clip->child<Clip>("Body")) << frame;
  }
  clip->gotoAndStop(163);
  EXPECT_FALSE(clip->child<Clip>("Body"));
  EXPECT_TRUE(root.ui.library.has("MC_chara_face"));
}

TEST(ZukanBoot, UnreadableDataIsToldAndTheGameGoesOn) {
  const std::string goodTable = defaultCharacterDataDir() + "/zukan.json";
  const std::string goodArt = defaultCharacterDataDir() + "/chara_art.json";
  struct Case {
    const char* name;
    const char* table;  // none: copy the shipped file; "-": leave it out
    const char* art;
    const char* namedFile;
    bool hasCharacters;
    bool hasArt;
  };
  const Case cases[] = {
      {"broken table", "{\"pages\": [ {\"title_jp\": 1", nullptr, "zukan.json", false, true},
      {"missing art", nullptr, "-", "chara_art.json", true, false},
      {"art of the wrong shape", nullptr, "[1, 2]", "chara_art.json", true, false},
      {"empty folder", "-", "-", "zukan.json", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir data;
    auto put = [&](const char* text, const std::string& good, const char* file) {
      if (!text) std::filesystem::copy_file(good, data.file(file));
      else if (std::string(text) != "-") std::ofstream(data.file(file)) << text;
    };
    put(c.table, goodTable, "zukan.json");
    put(c.art, goodArt, "chara_art.json");

    BootedRoot booted(data.path());
    GameRoot& root = booted.root();
    ASSERT_EQ(booted.dialogs().size(), 2u);
    EXPECT_NE(booted.dialogs()[0].find(c.namedFile), std::string::npos) << booted.dialogs()[0];
    EXPECT_EQ(booted.dialogs()[1], testing::introDialogText(false)) << "the battle starts all the same";
    ASSERT_TRUE(root.collection._ZukanData);
    EXPECT_EQ(ZukanData::len > 0, c.hasCharacters);
    EXPECT_EQ(ZukanData::zukanMaster.back()->_this, "Syouzyou");  // the all-clear page is always there
    const CharaRef first = ZukanData::getFrameToData(1);
    ASSERT_TRUE(first) << "the battle and the avatar read this record without a check";
    if (c.hasCharacters) {
      EXPECT_EQ(first->frame, 1);
    }
    EXPECT_EQ(root.collection.getZukanPer(), "0.00");
    auto clip = root.collection.getMC_chara_body();
    clip->gotoAndStop(1);
    EXPECT_EQ(staticTextOf(clip).has_value(), c.hasArt);
    EXPECT_GE(root.save.loadNumLocal("bootCount"), 1);  // the rest of the boot ran
  }
}

TEST(ZukanBoot, ConfiguredFolderWinsOverTheShippedOne) {
  EXPECT_EQ(findCharacterDataDir("/some/where"), "/some/where");
  EXPECT_TRUE(std::filesystem::exists(findCharacterDataDir("") + "/zukan.json"));
}

}  // namespace
}  // namespace pikorin
