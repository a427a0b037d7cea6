// Pictures of the battle screen with the tab bar in both languages, drawn headless by the game's
// renderer on a plain stage, with characters from the shipped data standing in for the battle:
// battle_shots [--out DIR] writes battle_, boss_, warning_, retire_, trial_, clone_, strike_
// and castle_ {ja,en}.png.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "battle/battle_screen.h"
#include "characters/chara_art.h"
#include "characters/chara_clips.h"
#include "characters/zukan_table_file.h"
#include "core/ui/display/stage.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "tools/common/shot_tool.h"
#include "platform/sdl_screen.h"

namespace {

using namespace pikorin;

// Borrows the clips and library that writeShot owns, so a Scene must not outlive the call of the
// scene function it is passed to.
struct Scene {
  Clip& game;
  Clip& tab;
  const ClipLibrary& library;
  bool isEnglish;
  const char* text(const char* ja, const char* en) const { return isEnglish ? en : ja; }
};

// Expects the parent to have a text field of that name; the result of the lookup is used
// unchecked.
void setText(Clip& parent, const char* name, const std::string& html) { parent.child<TextField>(name)->setHtmlText(html); }

// A character clip on an art frame in place of the enemy holder's Body, fitted as the battle
// fits it (twice its size, at most 370 high and 360 wide).
void showEnemy(const Scene& s, int frame) {
  auto holder = s.game.child<Clip>("posEnemy");
  // The old Body leaves before the new clip takes its name, so the holder has one child called
  // Body.
  holder->removeChild(holder->getChildByName("Body").get());
  auto body = s.library.make("MC_chara");
  body->name = "Body";
  body->gotoAndStop(frame);
  body->scaleX = body->scaleY = 2;
  // The height limit comes first and the width limit second, each copying its scale to the other
  // axis to keep proportions. A body 400 wide and 500 high after doubling becomes 296 by 370 and
  // passes the width check. The second step can only shrink, so it can't break the height limit.
  if (body->height() > 370) body->setHeight(370), body->scaleX = body->scaleY;
  if (body->width() > 360) body->setWidth(360), body->scaleY = body->scaleX;
  holder->addChild(body);
}

// Party members on their slots, standing on the slot's origin at 0.45 of their art size.
void showParty(const Scene& s, int count) {
  for (int k = 1; k <= count; ++k) {
    auto slot = s.game.child<Clip>("pos" + std::to_string(k));
    auto m = s.library.make("MC_chara");
    // Spreads the members over frames 1 to 24: slots 1, 2, 3 and 4 get frames 8, 15, 22 and 5. As
    // 7 and 24 share no factor, a frame first repeats at slot 25.
    m->gotoAndStop(1 + (k * 7) % 24);
    m->scaleX = m->scaleY = 0.45;
    // Lifts the clip by its scaled bottom edge less 2, so the feet end 2 below the slot's origin.
    // With an art bottom of 100 the scaled edge is 45, y becomes -43 and the feet land at 2.
    m->y = -(m->scaleY * m->contentBounds(true).bottom() - 2);
    slot->addChild(m);
  }
}

// What the battle's start-up hides until the effect plays.
void hideWaiting(const Scene& s) {
  // Scene functions call this before they turn single parts on again; called later, it would hide
  // them. Each name must exist on the game clip, since the lookup is dereferenced directly.
  for (const char* name : {"Bom", "New", "Warning", "Siren", "Bunsin", "Cyougiri2", "Cyougiri", "BtnRetryBoss"})
    s.game.getChildByName(name)->visible = false;
}

// Fills in the texts and gauges that the scenes share. hpShare is a fraction from 0 to 1, while hp
// and coins are ready-made texts that aren't checked against it.
void hud(const Scene& s, int stage, const std::string& name, const std::string& hp, double hpShare,
         const char* coins) {
  setText(s.game, "stage_txt", std::string(s.text("ステージ ", "Stage ")) + std::to_string(stage));
  // The count is the stage's last digit, so stage 7 reads 7/10, but stage 10 would read 0/10; boss
  // hides the field for that stage.
  setText(s.game, "enemyCount_txt", std::to_string(stage % 10) + "/10");
  setText(s.game, "enemyName_txt", name);
  setText(s.game, "enemyHp_txt", "HP " + hp);
  auto gauge = s.game.child<Clip>("Gauge");
  gauge->getChildByName("Mask")->scaleX = hpShare;
  // The second mask runs 0.12 ahead of the first and is capped at the full gauge: 0.62 gives 0.74,
  // and 1 stays 1.
  gauge->getChildByName("Mask2")->scaleX = std::min(1.0, hpShare + 0.12);
  // The coin counter as updateCoinTxt writes it: the amount centred, the icon 20 left of it.
  auto coin = s.game.child<TextField>("coin_txt");
  auto icon = s.game.getChildByName("IconCoin");
  coin->setHtmlText(coins);
  // The width depends on the text, so this must follow setHtmlText. For a text 100 wide and an
  // icon 30 wide, the text starts at -35 and the icon sits at -55.
  coin->x = -coin->width() / 2 + icon->width() / 2;
  icon->x = coin->x - 20;
  setText(s.game, "power_txt",
          std::string(s.text("タップ力", "Tap POW")) + " <font color='#FF0000'>12.5 </font>DMG/tap\n" +
              s.text("仲間力", "Party POW") + " <font color='#FF0000'>86 </font>DMG/sec");
  auto drink = s.game.child<Clip>("Drink");
  auto count = drink->child<TextField>("_txt");
  count->setHtmlText("x3");
  // Also placed from the measured width, so the icon keeps its gap of 6 however long the count is.
  drink->getChildByName("Icon")->x = -count->width() - 6;
  setText(*s.game.child<Clip>("Mahouzin"), "_txt", "x2");
}

// Puts the background named Bg plus type on frame 1 and the other children whose names start with
// Bg on frame 2. A type that matches no tab leaves them all on frame 2.
void chooseTab(const Scene& s, const char* type) {
  for (const auto& c : s.tab.children())
    if (c->name.rfind("Bg", 0) == 0) as<Clip>(c)->gotoAndStop(c->name == std::string("Bg") + type ? 1 : 2);
}

void battle(const Scene& s) {
  hideWaiting(s);
  showEnemy(s, 5);
  showParty(s, 14);
  hud(s, 7, s.text("タボー番長", "Chara005"), "812", 0.62, "1,234");
  s.game.getChildByName("New")->visible = true;
}

void boss(const Scene& s) {
  hideWaiting(s);
  showEnemy(s, 6);
  showParty(s, 33);
  hud(s, 10, s.text("キングタボー", "Chara006"), "182", 1, "38");
  // At stage 10 hud has just written 0/10, so the count is hidden rather than shown wrong.
  s.game.getChildByName("enemyCount_txt")->visible = false;
  s.game.getChildByName("BtnSiren")->visible = false;
  auto retry = s.game.child<Clip>("BtnRetryBoss");
  retry->visible = true;
  // This button holds a face per language: frames 3 and 4 here, 1 and 2 in retire, with the
  // Japanese one first in both pairs.
  retry->gotoAndStop(s.isEnglish ? 4 : 3);
  // The boss countdown at (0, -310), black on the sky.
  auto count = std::make_shared<TextField>();
  count->setAutoSize(AutoSize::Center);
  count->setDefaultStyle({24, 0xFFFFFF, false});
  count->setHtmlText(std::string("<font color='#000000' size='28'>") + s.text("残り", "Limit") +
                     "<font color='#FF0000'>30</font>" + s.text("秒", "sec") + "</font>");
  // Centres the line on x = 0, which needs the width of the finished text.
  count->x = -count->width() / 2;
  count->y = -310;
  s.game.addChild(count);
  chooseTab(s, "Me");
}

// Leaves the enemy's Body as it is and hides its whole holder, so showEnemy isn't needed. trial
// builds on this scene and changes just the frame of the Warning clip.
void warning(const Scene& s) {
  hideWaiting(s);
  showParty(s, 6);
  hud(s, 9, "????", "0", 1, "56");
  s.game.getChildByName("posEnemy")->visible = false;
  s.game.getChildByName("BtnSiren")->visible = false;
  s.game.getChildByName("Warning")->visible = true;
}

// Retire mode after a timed-out boss: the rematch face of the boss button, no stage count.
void retire(const Scene& s) {
  hideWaiting(s);
  showEnemy(s, 3);
  showParty(s, 20);
  hud(s, 23, s.text("ねむタボー", "Chara003"), "410", 0.8, "2,480");
  // Overwrites what hud wrote for stage 23, so these two texts must be set after it.
  setText(s.game, "stage_txt", s.text("BOSS再戦待ち", "BOSS rematch waiting"));
  setText(s.game, "enemyCount_txt", "");
  auto retry = s.game.child<Clip>("BtnRetryBoss");
  retry->visible = true;
  retry->gotoAndStop(s.isEnglish ? 2 : 1);
}

// The warning before a trial castle boss.
void trial(const Scene& s) {
  warning(s);
  s.game.child<Clip>("Warning")->gotoAndStop(2);
}

void clone(const Scene& s) {
  hideWaiting(s);
  showParty(s, 3);
  hud(s, 23, s.text("タボー先輩", "Chara004"), "1,203", 0.3, "98,765");
  showEnemy(s, 4);
  s.game.getChildByName("Bunsin")->visible = true;
  chooseTab(s, "Friend");
}

void strike(const Scene& s) {
  hideWaiting(s);
  showParty(s, 8);
  // A share of 0.05 leaves a sliver on the first gauge mask and 0.17 on the second.
  hud(s, 24, s.text("タボー番長", "Chara005"), "96", 0.05, "99,020");
  showEnemy(s, 5);
  for (const char* name : {"Cyougiri", "Cyougiri2", "Bom"}) s.game.getChildByName(name)->visible = true;
  s.game.getChildByName("Bom")->scaleX = s.game.getChildByName("Bom")->scaleY = 0.7;
}

// Shows the Siren panel over the battle, without party members, and fills its eight rows from
// parallel arrays.
void castle(const Scene& s) {
  hideWaiting(s);
  showEnemy(s, 2);
  hud(s, 61, s.text("ちびタボー", "Chara002"), "3,610", 1, "5,000");
  auto panel = s.game.child<Clip>("Siren");
  panel->visible = true;
  setText(*panel, "title_txt", s.text("試練の城", "Castle of ordeal"));
  setText(*panel, "info_txt", s.text("獲得コイン2倍。クリア後はそのステージまで飛びます。", "※Reward coin x2."));
  // These arrays, titles and ahead belong together by index, so a row added or moved in one must
  // change in all four, and in the loop's bound. Index 3, for example, joins Item0, the fourth
  // sign, the Ultra high lv title and 1000 stages; the number in a row's name isn't always its
  // stage count.
  const char* rows[] = {"ItemMugen", "Item10000", "Item2500", "Item0", "Item1", "Item2", "Item3", "Item4"};
  const char* signs[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧"};
  const char* titles[][2] = {{"無限城", "Infinity lv"}, {"神の城", "God lv"},     {"超激上級ターボ", "Ultra high lv turbo"},
                             {"超激上級", "Ultra high lv"}, {"超上級", "Super high lv"}, {"上級", "High lv"},
                             {"中級", "Middle lv"},         {"初級", "Low lv"}};
  const char* ahead[] = {"∞", "10000", "2500", "1000", "500", "100", "50", "20"};
  for (int i = 0; i < 8; ++i) {
    auto row = panel->child<Clip>(rows[i]);
    const std::string desc = s.isEnglish ? std::string("Battle for +") + ahead[i] + " stage boss"
                                         : std::string(ahead[i]) + "ステージ先のボスと戦う試練";
    // isEnglish serves as the column index: false picks the Japanese title, true the English one.
    setText(*row, "_txt", std::string("<font size='28'>") + signs[i] + "</font><font size='28' color='#FF0000'>" +
                              titles[i][s.isEnglish] + "</font>\n" + desc);
  }
}

// Builds a new stage for each picture, so that parts hidden, moved or added by one scene can't
// show up in the next. Returns false when the screen can't be opened or the picture can't be
// written.
bool writeShot(const char* name, const std::function<void(const Scene&)>& show, bool isEnglish,
               const ClipLibrary& charaClips, const std::string& dir, const std::shared_ptr<TtfText>& font) {
  // Works on a copy, so the character clips loaded once in main stay the same starting point for
  // each picture and language.
  ClipLibrary library = charaClips;
  auto stage = std::make_shared<Stage>();
  addBattleScreens(*stage, library, isEnglish);
  show({*stage->child<Clip>("Game"), *stage->child<Clip>("Tab"), library, isEnglish});
  SdlScreen screen(640, 960, true);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return false;
  }
  SceneRenderer renderer(screen, font);
  return tools::writePicture(screen, renderer, *stage, dir + "/" + name + (isEnglish ? "_en" : "_ja") + ".png");
}

}  // namespace

// Exits with 2 when the arguments give no output folder, and with 1 when the character art can't
// be loaded or a picture fails.
int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  const std::string& dir = *out;
  auto font = installGameFont();
  ClipLibrary charaClips;
  // Loading reports failure by exception; catching it here turns that into a message and an exit
  // code.
  try {
    auto art = std::make_shared<CharaArt>(loadCharaArt(defaultCharacterDataDir() + "/chara_art.json"));
    addCharaClips(charaClips, art, {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const std::pair<const char*, void (*)(const Scene&)> shots[] = {
      {"battle", battle}, {"boss", boss}, {"warning", warning}, {"retire", retire}, {"trial", trial}, {"clone", clone}, {"strike", strike}, {"castle", castle}};
  // Eight scenes in two languages make 16 pictures. The first failure ends the run and leaves the
  // earlier files in place.
  for (const auto& [name, show] : shots)
    for (bool isEnglish : {false, true})
      if (!writeShot(name, show, isEnglish, charaClips, dir, font)) return 1;
  return 0;
}
