// Pictures of the character draw in both languages, from a real game on a temporary folder with
// some characters owned: gacha_shots [--out DIR] writes chara_panel, evolution_detail,
// draw_animation, result_six and result_twelve _{ja,en}.png.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/scroll_list.h"
#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

using Game = tools::ShotGame;

// Offline, with gems, tickets and a few characters drawn before.
const tools::Keys kOwned = {{"gem", 30},         {"item_puchiGacya", 3}, {"item_freeGacya", 1},
                            {"item_giko_tensi", 6}, {"item_taboeru", 4},    {"item_gikoeru", 1},
                            {"item_bekko_tank", 16}, {"isHideContinue", true}};

// The shop tab, then its first gacha row's character draw.
void openPanel(Game& g) {
  g.tap(g.root().battle._tab->getChildByName("BtnShop"));
  g.run(0.5);
  for (const auto& c : g.root().ui.rootMc->children())
    if (auto list = std::dynamic_pointer_cast<ScrollList>(c))
      for (const auto& r : list->children())
        if (auto clip = std::dynamic_pointer_cast<Clip>(r); clip && list->itemOf(*clip) && list->itemOf(*clip)->i == 0) {
          g.tap(clip->getChildByName("Btn1"));
          g.run(0.3);
          return;
        }
}

DisplayPtr panelPart(Game& g, const char* name) {
  return g.root().economy.charaGacha->child<Clip>("Body")->getChildByName(name);
}

// A paid draw from the panel's button, confirmed.
void draw(Game& g, const char* button) {
  g.tap(panelPart(g, button));
  g.root().ui.dialogs.keyDown(Key::Enter);
  g.run(0.3);
}

struct Shot {
  const char* name;
  std::function<void(Game&)> play;
};

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  std::filesystem::create_directories(*out);
  tools::ShotScreen view;
  if (!view.ok()) return 1;
  const Shot shots[] = {
      {"chara_panel", [](Game& g) { openPanel(g); }},
      {"evolution_detail",
       [](Game& g) {
         openPanel(g);
         g.tap(panelPart(g, "BtnShinka"));
         g.run(0.3);
       }},
      {"draw_animation",
       [](Game& g) {
         openPanel(g);
         draw(g, "BtnOK");
         g.run(2.6);
       }},
      {"result_six",
       [](Game& g) {
         openPanel(g);
         draw(g, "BtnOK");
         g.run(11.6);
       }},
      {"result_twelve",
       [](Game& g) {
         openPanel(g);
         draw(g, "Btn12");
         g.run(18.2);
       }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Game game(language, *view.renderer, {.keys = kOwned, .seed = 11});
      shot.play(game);
      if (!view.write(game.root(), *out, shot.name)) return 1;
    }
  return 0;
}
