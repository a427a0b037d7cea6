// Pictures of the vertical list in both languages, drawn headless by the game's renderer:
// list_shots [--out DIR] writes list_{skills,friends,shop,helpers,rooms,players,ranks}_{ja,en}.png.
#include <cstdio>
#include <functional>
#include <string>

#include "core/game_root.h"
#include "core/ui/scroll_list.h"
#include "core/ui/style/quest_list_clip.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

// The list's calls out, as a quiet game would answer them.
struct ShotGame : ScrollListGame {
  // Keeps a reference to the toolkit of the root, so the root has to outlive this object. In
  // writeShot it is declared after the root and goes first.
  explicit ShotGame(Toolkit& ui) : ui(ui) {}
  double getTotalFriendPow() override { return 1234.5; }
  void afterSkillPurchase() override {}
  void afterFriendPurchase() override {}
  void afterPurchase() override {}
  void updateGemTxt() override {
    // The gem text may be absent, so the pointer is tested before the sample amount is written.
    if (ui._scrollGem_txt) ui._scrollGem_txt->setHtmlText("x120");
  }
  void showLargeBanner() override {}
  void sendOtoiawase() override {}
  Toolkit& ui;
};

// What one list row shows. The constructor gives the trailing values defaults, so a plain row can
// be written with three strings: level 1, unlocked, its BtnLvMAX left visible and no base frame of
// its own.
struct Row {
  Row(std::string text, std::string caption, std::string button, int lv = 1, bool isLock = false,
      bool maxShown = true, std::optional<int> baseFrame = {})
      : text(std::move(text)), caption(std::move(caption)), button(std::move(button)), lv(lv), isLock(isLock),
        maxShown(maxShown), baseFrame(baseFrame) {}
  std::string text, caption, button;
  int lv;
  bool isLock;
  bool maxShown;
  std::optional<int> baseFrame;
};

// Items that write their texts the way the screens do: the row text, its caption and the button.
ScrollListItems itemsOf(const std::vector<Row>& rows) {
  // Turns rows into list items in the same order, numbering their frames from 1. The texts are not
  // set here but in each item's update callback, once there is a clip to write into.
  ScrollListItems items;
  int frame = 1;
  for (const Row& r : rows) {
    auto item = std::make_shared<ScrollListItem>();
    item->lv = r.lv;
    item->isLock = r.isLock;
    item->base_frame = r.baseFrame;
    item->frame = frame++;
    // Captures the row by value: the vector from shot.rows is a temporary in writeShot and is gone
    // before later calls of the callback.
    item->update = [r](const std::shared_ptr<Clip>& row) {
      // Each part is looked up and tested, so one callback serves row layouts that lack some of
      // these children.
      if (auto t = row->child<TextField>("_txt")) t->setHtmlText(r.text);
      if (auto t = row->child<TextField>("_txt3")) t->setHtmlText(r.caption);
      if (auto max = row->getChildByName("BtnLvMAX")) max->visible = r.maxShown;
      auto ok = row->child<Clip>("BtnOK");
      // A missing button gives a null text. An empty caption leaves the button's own text and
      // position as they were.
      if (auto t = ok ? ok->child<TextField>("_txt") : nullptr; t && !r.button.empty()) {
        t->setHtmlText(r.button);
        // Centred on the button's origin after the text is set, because the size depends on the
        // text: a width of 80 gives x = -40.
        t->x = -t->width() / 2;
        t->y = -t->height() / 2;
      }
    };
    items.push_back(item);
  }
  return items;
}

// One list to draw. key, header and isWaza are handed to addScrollUI as they are, while rows makes
// the content for the language asked for.
struct Shot {
  const char* name;
  const char* key;
  int header;
  bool isWaza;
  std::function<std::vector<Row>(bool en)> rows;
};

// Boots a fresh game for one picture, clears its opening dialogs, puts the list on the stage and
// writes the PNG. False means the reason has already been printed.
bool writeShot(const Shot& shot, const char* language, const std::string& dir, std::shared_ptr<TtfText> font) {
  ManualClock clock(1'700'000'000'000.0);
  SeededRandom random(7);
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return false;
  }
  SceneRenderer renderer(screen, std::move(font));
  GameRoot root({clock, random, Settings{}, "", language, std::make_unique<CurlTransport>(), desktopDeviceServices(), {},
                 [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                   renderer.capture(source, into, ox, oy);
                 }});
  root.frame();  // the boot
  // The first run's intro dialog answered, as a player would with Enter.
  for (int i = 0; i < 120 && root.ui.dialogs.dialog; ++i) {
    // Enter goes in on frames 0, 20, 40 and so on, a third of a second apart, which gives each
    // dialog time to react. The limit of 120 frames allows at most six presses, so a dialog that
    // stays open cannot hang the tool.
    if (i % 20 == 0) root.ui.keyDown(Key::Enter);
    clock.advance(1000.0 / 60);
    root.frame();
  }
  // Saved before the list is built, so that the sample amount is already there when the panel is
  // made.
  root.ui.save.saveLocal("coin", 123456789.4);
  ShotGame game(root.ui);
  // Rows and file name both follow the game's own language flag, so they cannot disagree with the
  // interface around them.
  const bool en = root._isEnglish;
  // Headers from 7 up (helpers 7, rooms 8, players 11, ranks 12) start at position 0. Skills 2,
  // friends 3 and shop 4 pass kNoStartY instead.
  auto panel = addScrollUI(root.ui, game, itemsOf(shot.rows(en)), {}, shot.key, nullptr, shot.header, shot.isWaza,
                           shot.header >= 7 ? 0.0 : kNoStartY);
  root.ui._disposeScroll = [&panel] { panel->dispose(); };
  // Half a second of frames, so the new list is updated and laid out before it is drawn.
  for (int i = 0; i < 30; ++i) {
    clock.advance(1000.0 / 60);
    root.frame();
  }
  return tools::writePicture(screen, renderer, *root.ui.stage,
                             dir + "/list_" + shot.name + "_" + (en ? "en" : "ja") + ".png");
}

// Sample rows for both the skills and the friends list. They cover the states a row can show:
// owned with a level, not yet bought (level 0), and locked (level 0, isLock set, BtnLvMAX hidden).
// Buttons have two to four lines, to show how the text fits.
std::vector<Row> skillRows(bool en) {
  if (en)
    return {{"<font color='#FFFF00'>Tap power</font> Lv.12", "Damage per tap 29", "  180\nLevel up\n<font color='#FF0000'>+3</font>"},
            {"<font color='#FFFF00'>Power strike</font> Lv.3", "Tap damage x120%", "  576\nLevel up\n<font color='#FF0000'>+10</font>"},
            {"<font color='#FFFF00'>Auto tap</font>", "Taps per second 5", "  1024\nGET!\n<font color='#FF0000'>+3</font>", 0},
            {"<b>Critical</b>", "Unlocks at TapLv 50", "  4096\nUnlocked\nTapLv<font color='#0000FF'>50</font>", 0, true, false},
            {"<font color='#FFFF00'>Party speed</font> Lv.1", "Party speed 300%", "  8192\nLevel up\n<font color='#FF0000'>+100</font>"},
            {"<font color='#FFFF00'>Party damage</font> Lv.1", "Damage 50%", "  20480\nLevel up"},
            {"<font color='#FFFF00'>Gold tap</font>", "Gold per tap 30%", "  65536\nGET!", 0}};
  // Same rows, order and numbers as the English set, so the two pictures can be compared row by
  // row. Change them together.
  return {{"<font color='#FFFF00'>タップ攻撃力</font> Lv.12", "1タップのダメージ 29", "  180\nレベルUP\n<font color='#FF0000'>+3</font>"},
          {"<font color='#FFFF00'>パワーアタック</font> Lv.3", "タップダメージ x120%", "  576\nレベルUP\n<font color='#FF0000'>+10</font>"},
          {"<font color='#FFFF00'>オートタップ</font>", "1秒に5回タップ", "  1024\nスキルゲット\n<font color='#FF0000'>+3</font>", 0},
          {"<b>クリティカル</b>", "タップLv50でアンロック", "  4096\nタップLv<font color='#0000FF'>50</font>で\nアンロック", 0, true, false},
          {"<font color='#FFFF00'>なかまスピード</font> Lv.1", "なかまの速さ 300%", "  8192\nレベルUP\n<font color='#FF0000'>+100</font>"},
          {"<font color='#FFFF00'>なかまダメージ</font> Lv.1", "ダメージ 50%", "  20480\nレベルUP"},
          {"<font color='#FFFF00'>ゴールドタップ</font>", "タップでゴールド 30%", "  65536\nスキルゲット", 0}};
}

// Six numbered rows for the lists that pick a person or room. English puts a space before the
// number ("Helper 1"), Japanese does not. The empty button string keeps the button's own text, and
// BtnLvMAX is hidden.
std::vector<Row> pickRows(bool en, const char* what) {
  std::vector<Row> rows;
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back({(en ? std::string(what) + " " : std::string(what)) + n, en ? "Stage 120  Lv.45" : "ステージ120  Lv.45", "", 1,
                    false, false});
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  const std::string& dir = *out;
  auto font = installGameFont();
  const Shot shots[] = {
      {"skills", "meScrollPos", 2, true, skillRows},
      {"friends", "friendScrollPos", 3, false, skillRows},
      {"shop", "shopScrollPos", 4, true,
       [](bool en) {
         // The row type is spelled out because the lambda's return type could not be deduced from
         // bare braces. The last row has level 3 where the others have 1, and the shop rows name
         // their base frame.
         return std::vector<Row>{{en ? "Double sword" : "二刀流", en ? "Tap damage x2" : "タップダメージ2倍", en ? "x300" : "x300", 1, false, false, style::kQuestShopRow},
                                 {en ? "Gem x120" : "タボー石 x120", "¥480", "", 1, false, false, style::kQuestShopRow},
                                 {en ? "Owned" : "購入済み", "", "", 3, false, false, style::kQuestShopRow}};
       }},
      {"helpers", "helperScrollPos", 7, false, [](bool en) { return pickRows(en, en ? "Helper" : "助っ人"); }},
      {"rooms", "helperScrollPos", 8, false, [](bool en) { return pickRows(en, en ? "Room" : "ルーム"); }},
      {"players", "casinoScrollPos", 11, false, [](bool en) { return pickRows(en, en ? "Player" : "プレイヤー"); }},
      {"ranks", "casinoScrollPos", 12, false, [](bool en) { return pickRows(en, en ? "Rank" : "順位"); }},
  };
  // Stops at the first picture that fails. Those written before it stay on disk.
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"})
      if (!writeShot(shot, language, dir, font)) return 1;
  return 0;
}
