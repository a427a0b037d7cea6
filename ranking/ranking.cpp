// The ranking's screens built and put on the root, and the seams of the betting game.
#include "ranking/ranking.h"

#include "core/log.h"
#include "core/net/server_client.h"
#include "core/ui/toolkit.h"
#include "core/ui/web_view_host.h"
#include "ranking/ranking_art.h"

namespace pikorin {

Ranking::Ranking(RankingContext context)
    : _avatarBodyFrame(context.avatarBodyFrame),
      casino(ranking_art::casino(context.isEnglish)),
      rankingMc(ranking_art::rankingPages(context.isEnglish)),
      nameSetting(ranking_art::nameSetting(context.isEnglish)),
      save_(context.save),
      ui_(context.ui),
      sound_(context.sound),
      server_(context.server),
      web_(context.web),
      clock_(context.clock),
      device_(context.device),
      _isEnglish(context.isEnglish),
      rankingPageUrl_(context.rankingPageUrl),
      battle_(context.battle) {
  for (const auto& screen : {casino, rankingMc, nameSetting}) ui_.rootMc->addChild(screen);
}

// The betting game comes later; until then its steps only leave a trace.
void Ranking::onYosou() { trace("ranking: the bet type choice is not built yet"); }
void Ranking::loadYosouResult() { trace("ranking: the bet result is not built yet"); }

// The result-day check asks the server later; a run that has seen the result day goes on to it.
void Ranking::loadServerTime() {
  if (_isOKResultTime) return tShowBtns();
  trace("ranking: the result-day check is not built yet");
}

void Ranking::showYosouLog() {
  if (auto log = casino->child<TextField>("log_txt")) log->setHtmlText("");
}

}  // namespace pikorin
