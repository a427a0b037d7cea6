// Pictures of the rooms in both languages, drawn headless by the game's renderer from two games
// that meet in memory: room_shots [--out DIR] writes rooms_{outside,leader,member,list,avatars,
// chat_min}_{ja,en}.png.
#include <cstdio>
#include <string>

#include "core/game_root.h"
#include "core/ui/scroll_list.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "rooms/memory_peer_network.h"
#include "tools/common/memory_game.h"
#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

// One game of the pair, offline but for the rooms, its first run's screens answered.
struct Game : tools::MemoryGame {
  // The seed is also saved as the avatar, so the two players have different ones: 3 and 5.
  Game(const char* language, MemoryPeerNetwork& network, const std::string& uid, const std::string& name,
       SceneRenderer& renderer, unsigned seed)
      : MemoryGame(language, renderer, {.seed = seed, .rooms = network.factory()}) {
    passFirstRun();
    root._uid = uid;
    root.save.saveLocal("userName", name);
    root.save.saveLocal("avatar", static_cast<int>(seed));
  }
};

// Steps the games in turn, frame by frame, so that neither runs ahead of the other. 0.5 seconds
// are 30 frames for each.
void runBoth(Game& a, Game& b, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    a.run(1.0 / 60);
    b.run(1.0 / 60);
  }
}

// Each picture builds on the state the one before it left, so the steps cannot be reordered. The
// network is declared before the games and so is destroyed after them.
bool shots(const char* language, const std::string& dir, SdlScreen& screen, SceneRenderer& renderer) {
  MemoryPeerNetwork network;
  Game leader(language, network, "261227-1900-0001", "ぴこりん", renderer, 3);
  Game member(language, network, "261227-1901-0002", "Tabo", renderer, 5);
  const std::string lang = leader.root._isEnglish ? "en" : "ja";
  const auto shot = [&](Game& g, const char* name) {
    return tools::writePicture(screen, renderer, *g.root.ui.stage, dir + "/rooms_" + name + "_" + lang + ".png");
  };

  leader.pressTab("Multi");
  if (!shot(leader, "outside")) return false;

  leader.root.rooms.crateP2pRoom();
  runBoth(leader, member, 0.5);
  leader.closeDialogs();
  runBoth(leader, member, 1.5);
  leader.closeDialogs();  // offline: the create request reports the network
  if (!shot(leader, "leader")) return false;

  member.pressTab("Multi");
  // The first row carries the leader's uid, so choosing it below picks the player who is really
  // there; u7, u8 and u9 belong to no game here. Tabs part the fields, and the last row has just
  // four.
  member.root.rooms.addRoomScroll({"261227-1900-0001\tぴこりん\t3\t1\t2\t\t0", "u7\tGiko\t8\t5\t1\t\t0",
                                   "u8\tMona\t12\t2\t1\tabc\t0", "u9\tShii\t20\t3"});
  member.run(0.5);
  if (!shot(member, "list")) return false;

  // The leader's room, the first row, chosen as a player would.
  for (const auto& c : member.root.ui.rootMc->children())
    if (auto list = std::dynamic_pointer_cast<ScrollList>(c))
      for (const auto& row : list->children())
        if (auto clip = as<Clip>(row); clip && list->itemOf(*clip) && list->itemOf(*clip)->i == 0)
          Game::pressOn(clip->getChildByName("BtnOK"));
  runBoth(leader, member, 1.5);
  member.closeDialogs();
  if (!shot(member, "member")) return false;

  leader.pressTab("Home");
  member.pressTab("Home");
  for (int i = 0; i < 7; ++i) {
    // Seven taps from x 200 to 380, each followed by 9 frames of both games.
    member.tap(200 + i * 30, 520);
    runBoth(leader, member, 0.15);
  }
  leader.tap(420, 620);
  runBoth(leader, member, 0.4);
  // The text is entered in the member's field and sent, then both games run before the leader is
  // pictured.
  member.root.ui.textEntry.focus(member.root.rooms.chat->child<TextField>("input_txt"));
  member.root.ui.textEntry.commit(leader.root._isEnglish ? "Boss in 3 stages, tap!" : "ボスまであと3ステージ！");
  member.root.rooms.onChat();
  runBoth(leader, member, 0.5);
  if (!shot(leader, "avatars")) return false;

  Game::pressOn(leader.root.rooms.chat->getChildByName("BtnScale"));
  // Only the leader is pictured from here on, so the member need not run.
  leader.run(0.4);
  return shot(leader, "chat_min");
}

}  // namespace

int main(int argc, char** argv) {
  // The games and their network are made anew on each call; only the screen and renderer come from
  // the view.
  return tools::shootInBothLanguages(argc, argv, [](const char* language, const std::string& dir, tools::ShotScreen& view) {
    return shots(language, dir, view.screen, *view.renderer);
  });
}
