// The ranking's screens built and put on the root.
#include "ranking/ranking.h"

#include "core/net/server_client.h"
#include "core/ui/toolkit.h"
#include "core/ui/web_view_host.h"
#include "ranking/ranking_art.h"

namespace pikorin {

// The screens are built from context.isEnglish because _isEnglish is declared after them and is
// not yet set. The services, the page address, the avatar frame and the capped ids are kept as
// references, so their owners must outlive this object, and later changes show through.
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
      battle_(context.battle),
      gems_(context.gems),
      rateCapUids_(context.rateCapUids) {
  for (const auto& screen : {casino, rankingMc, nameSetting}) ui_.rootMc->addChild(screen);
}

}  // namespace pikorin
