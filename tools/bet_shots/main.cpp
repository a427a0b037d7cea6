// Pictures of the betting game in both languages, drawn headless by the game's renderer against
// an in-process loopback server: bet_shots [--out DIR] writes bet_<screen>_{ja,en}.png for the
// bet type dialog, both lists, the stake dialog, both confirmations, the accepted bet, the
// pending hub, a hit, a miss, the rescue offer and its done dialog, a cheater and a result not
// fixed yet.
#include <cstdio>
#include <functional>
#include <string>

#include "game_server.h"
#include "ranking/betting_items.h"
#include "tools/common/online_shot.h"
#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

// 2023-11-15 10:00 in Japan.
constexpr long long kServerTime = 1'699'974'000 + 10 * 3600;

// show gets the server as well as the root, because some screens depend on the server's clock or
// on its view of a player.
struct Shot {
  const char* name;
  std::function<void(GameRoot&, server::GameServer&)> show;
};

std::shared_ptr<RankerItem> ranker(GameRoot& root, const std::string& name) {
  auto item = std::make_shared<RankerItem>();
  item->uid = "demo-0002";
  item->name = name;
  item->rank = 2;
  item->frame = 7;
  item->rateArray = root.ranking.getCasinoRateArray(4, false, item->uid);
  return item;
}

// Writes a bet straight into the save, as if it had been placed earlier. A positive gem is a gem
// stake; zero or less makes it a coin bet, stored as betCoin -1.
void pendingBet(GameRoot& root, int gem, double rate) {
  if (gem > 0)
    root.save.saveLocal("betGem", gem);
  else
    root.save.saveLocal("betCoin", -1);
  // Both dates are the Japanese day of kServerTime, so the bet counts as placed on the day the
  // server starts from. Changing that constant means changing these texts too.
  for (const auto& [k, v] : std::vector<std::pair<const char*, Value>>{{"betName", root._isEnglish ? "Tabo" : "ぴこ"},
                                                                       {"betRank", 3},
                                                                       {"betRate", rate},
                                                                       {"betDate", "23/11/15"},
                                                                       {"betDateLog", "20231115"},
                                                                       {"betUid", "demo-0002"}})
    root.save.saveLocal(k, v);
}

// Each picture gets its own server and game, so a cheater mark, a moved clock or a saved bet
// doesn't reach the next one.
bool writeShot(const Shot& shot, const char* language, const std::string& dir, tools::ShotScreen& view) {
  server::ServerOptions options;
  // Taken from default Settings rather than repeated here, so the server's key follows any change
  // to that default.
  options.encryptKey = Settings{}.encryptKey;
  options.demoEvents = true;
  server::GameServer gameServer(options);
  std::string error;
  if (!gameServer.start(error)) {
    std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
    return false;
  }
  // Server and game start from the same moment; the server takes seconds and the game, just below,
  // milliseconds. The server must already be running, as the game is given its base address.
  gameServer.setFixedTime(kServerTime);
  tools::OnlineShot game(language, gameServer.baseUrl(), *view.renderer, kServerTime * 1000.0);
  GameRoot& root = game.root;
  // A balance common to all screens, set before show so that a picture can replace it, as
  // rescue_done does.
  root.save.saveLocal("gem", 30);
  root.save.saveLocal("gem2", 4);
  root.battle._stageNo = 5;
  shot.show(root, gameServer);
  game.pump(60);  // the answers, then the pop-in ends
  return view.write(root, dir, std::string("bet_") + shot.name);
}

}  // namespace

// Exits with 2 when there is no output folder to use, and with 1 when the view, a server or a
// picture fails.
int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  const std::string& dir = *out;
  tools::ShotScreen view;
  if (!view.ok()) return 1;
  // The name depends on the language, which is known only once a root exists, so it is a function.
  // It gives the same names as pendingBet.
  const auto name = [](GameRoot& r) { return std::string(r._isEnglish ? "Tabo" : "ぴこ"); };
  const Shot shots[] = {
      {"type", [](GameRoot& r, server::GameServer&) { r.ranking.showRanking(nullptr, false, 0, "", true); }},
      {"rankers",
       [](GameRoot& r, server::GameServer&) {
         // The ranking opens first, and onYosouGem then acts on the open screen.
         r.ranking.showRanking();
         r.ranking.onYosouGem();
       }},
      {"ranks",
       [name](GameRoot& r, server::GameServer&) {
         r.ranking.showRanking();
         r.ranking._isYosouGem = true;
         r.ranking.showSelectRank(name(r), ranker(r, name(r)));
       }},
      {"stake",
       [name](GameRoot& r, server::GameServer&) { r.ranking.showSelectGem(name(r), 3, 1.2, 0, ranker(r, name(r))); }},
      {"confirm_gem",
       [name](GameRoot& r, server::GameServer&) { r.ranking.showLastConfirm(name(r), 3, 1.2, 10, ranker(r, name(r))); }},
      {"confirm_coin",
       [name](GameRoot& r, server::GameServer&) { r.ranking.showLastConfirm(name(r), 3, 1.3, -1, ranker(r, name(r))); }},
      {"accepted",
       [name](GameRoot& r, server::GameServer&) {
         // Passes the same ranker uid, rank 3 and rate 1.2 as the gem confirmation, and the dates
         // pendingBet uses.
         r.ranking.showRanking();
         r.ranking.onCompCasino(name(r), 3, 1.2, 10, "demo-0002", "23/11/15", "20231115", r.battle.getHourCoin(10));
       }},
      {"pending",
       [](GameRoot& r, server::GameServer&) {
         pendingBet(r, 10, 1.2);
         r.ranking.showRanking();
       }},
      {"hit",
       [](GameRoot& r, server::GameServer&) {
         // The result matches the saved betRank of 3, which makes this a hit; the miss below
         // passes 0 against the same bet.
         pendingBet(r, 10, 2.5);
         r.ranking.showRanking();
         r.ranking.showYosouResult(3);
       }},
      {"miss",
       [](GameRoot& r, server::GameServer&) {
         pendingBet(r, 5, 2.5);
         r.ranking.showRanking();
         r.ranking.showYosouResult(0);
       }},
      {"rescue",
       [](GameRoot& r, server::GameServer&) {
         r.ranking.showRanking();
         r.ranking.showYosouKyuusai(13);
       }},
      {"rescue_done",
       [](GameRoot& r, server::GameServer&) {
         // The balance after the rescue: from writeShot's 30 and 4, gem falls by 4 to 26 and gem2
         // grows by 13 to 17, in line with the 13 passed below.
         r.save.saveLocal("gem", 26);
         r.save.saveLocal("gem2", 17);
         r.ranking.showRanking();
         r.ranking.showYosouKyuusaiComp(13, 20, 13);
       }},
      {"cheat",
       [](GameRoot& r, server::GameServer& s) {
         // The bet, the mark and the new time must all be in place before loadYosouResult asks the
         // server. Only the server's clock jumps to the next day.
         pendingBet(r, 8, 2);
         s.markCheater("demo-0002");
         s.setFixedTime(kServerTime + 15 * 3600);  // 01:00 the next day
         r.ranking.showRanking();
         r.ranking.loadYosouResult();
       }},
      {"not_ready",
       [](GameRoot& r, server::GameServer& s) {
         // The same bet as in the cheat picture, but asked for 50 minutes earlier, at 00:10
         // instead of 01:00, when the result isn't fixed yet.
         pendingBet(r, 8, 2);
         s.setFixedTime(kServerTime + 14 * 3600 + 600);  // 00:10 the next day
         r.ranking.showRanking();
         r.ranking.loadYosouResult();
       }},
  };
  // Fourteen screens in two languages make 28 pictures, and the first failure stops the run.
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"})
      if (!writeShot(shot, language, dir, view)) return 1;
  return 0;
}
