// The first half of a bet: the bet type, today's rankers, yesterday's places and the hundred
// ranks of the picked ranker with their rates.
#include <algorithm>

#include "battle/battle.h"
#include "core/net/device.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "ranking/betting_items.h"
#include "ranking/ranker_line.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

// Today's list shows at most this many places, the player's own among them.
constexpr int kMaxRankerPlaces = 102;

// Children with a higher index are drawn over the others, so the last place is the front. A row
// without the named child is left as it is.
void bringToFront(const std::shared_ptr<Clip>& row, const char* name) {
  if (auto child = row->getChildByName(name)) row->setChildIndex(child.get(), row->numChildren() - 1);
}

// Fills a row clip for either list. The clip must have _txt and _txt3; the avatar and the level
// button may be missing. The text is raised first and BtnOK after it, so the button ends up on
// top.
void writeRow(const std::shared_ptr<Clip>& row, const std::string& html, bool showAvatar) {
  auto txt = row->child<TextField>("_txt");
  txt->setHtmlText(html);
  if (!showAvatar) {
    txt->setAutoSize(AutoSize::Left);
    if (auto chara = row->getChildByName("Chara")) chara->visible = false;
  }
  row->getChildByName("_txt3")->visible = false;
  if (auto max = row->getChildByName("BtnLvMAX")) max->visible = false;  // a bet row has no levels
  bringToFront(row, "_txt");
  bringToFront(row, "BtnOK");
}

}  // namespace

void Ranking::onYosou() {
  device_.analiticsEvent("Yosou.BtnRankingYosou1022", device_.getAnalitcsUID());
  const std::string msg =
      _isEnglish ? "You can select bet type!"
                 : "ランキング予想の種類を\n選べるようになりました！<font size='18'>\n\n※コインの場合は倍率x１時間分のコインが貰えるようになりました。"
                   "これにより無駄なプレイ待ちや、コインが増えなさすぎる恐れがなくなれば幸いです。</font>";
  // Its close button starts a coin bet, as every two-button dialog's close runs the second button.
  ui_.dialogs.showDialog2(
      msg, [this] { onYosouGem(); }, [this] { onYosouCoin(); }, true,
      std::string(_isEnglish ? "<font size='20'>Increase\nGem</font>" : "<font size='20'>タボー石\nを増やす</font>"),
      std::string(_isEnglish ? "<font size='20'>Increase\nCoin</font>" : "<font size='20'>コイン\nを増やす</font>"));
}

// The flag is set before the lists open, because it picks the rate table when a ranker is chosen
// and the next step when a rank is chosen.
void Ranking::onYosouGem() {
  _isYosouGem = true;
  showSelectRanker();
}

void Ranking::onYosouCoin() {
  _isYosouGem = false;
  showSelectRanker();
}

// Both bet types meet here. The reply leads to onLoadRanker, which opens the ranker list; from
// there a pick leads to yesterday's places and then to the list of ranks.
void Ranking::showSelectRanker() {
  sound_.startBGM("BGM_casino", "BGM_casino");
  ui_.dialogs.showLoader();
  postCasino(
      "api/casino/load_casino_ranker.php", nullptr,
      [this](const std::string& s) {
        ui_.dialogs.endLoader();
        // Trimmed before comparing, so that a line break around the word does not turn it into a
        // ranker line.
        if (trim(s) == "TIME-OUT") return showDialogYosouTimeOut();
        onLoadRanker(s);
      },
      [this] { casinoFailed(); });
}

// Rebuilds today's list from the reply, one ranker per line in order of place. An empty reply
// changes nothing and opens no list.
void Ranking::onLoadRanker(const std::string& s) {
  if (s.empty()) return;
  const std::string ownUid = save_.loadLocal("uid").toText();
  _casinoRankerArray.clear();
  // Yesterday's places are dropped along with the old list, so the next pick asks the server for
  // them again.
  _yesterdayRankArray.clear();
  int rank = 0;
  for (const std::string& line : splitReplyLines(s)) {
    if (rank >= kMaxRankerPlaces) break;
    if (isBlankRankerLine(line)) continue;
    const RankerLine ranker = readRankerLine(line);
    // Blank lines take no place, but the player's own line does: if it is third, the list shows
    // ranks 1, 2 and 4.
    ++rank;
    if (ranker.uid() == ownUid) continue;  // the player's own line takes its place unlisted
    auto item = std::make_shared<RankerItem>();
    item->uid = ranker.uid();
    item->name = ranker.name();
    item->frame = ranker.frame();
    item->bodyFrame = ranker.bodyFrame();
    item->rank = rank;
    item->score = addComma(Value(ranker.score()), true, _isEnglish);
    // The values are copied into the callback. Capturing the item itself would make it hold a
    // reference to itself and never be freed.
    item->update = [this, rank, name = item->name, score = item->score](const std::shared_ptr<Clip>& row) {
      const std::string r = std::to_string(rank);
      writeRow(row,
               _isEnglish ? "<font size='26'><font size='20'>Now rank " + r + ". </font><font color='#FF0000'>" + name +
                                "</font>\n<font size='18'>Today's score:" + score + " stage</font>"
                          : "<font size='26'><font size='20'>現在" + r + "位. </font><font color='#FF0000'>" + name +
                                "</font>\n<font size='18'>今日のスコア:" + score + " ステージ</font>",
               true);
    };
    _casinoRankerArray.push_back(std::move(item));
  }
  showCasinoRankerScroll();
}

// Shared by both lists of a bet. The caller gives the rows, the header's frame, what a pick does
// and what the close callback does.
void Ranking::openBetList(ScrollListItems items, int headerFrame, std::function<void(ScrollListItem&)> onPick,
                          std::function<void()> onClose) {
  auto list = addScrollUI(
      ui_, battle_.listGame(), std::move(items),
      [this, onPick = std::move(onPick)](ScrollListItem& item, const std::shared_ptr<Clip>&) {
        // The open list is disposed of before onPick runs, since onPick may open the next one.
        if (ui_._disposeScroll) ui_._disposeScroll();
        onPick(item);
      },
      "casinoScrollPos", nullptr, headerFrame, false, 0);
  list->callBackClose = std::move(onClose);
}

// Opens from _casinoRankerArray without asking the server, so it also serves as the way back from
// the list of ranks.
void Ranking::showCasinoRankerScroll() {
  ScrollListItems items(_casinoRankerArray.begin(), _casinoRankerArray.end());
  openBetList(
      std::move(items), 11,
      [this](ScrollListItem& picked) {
        // Trades the picked reference for the shared pointer to the same item, which keeps the
        // ranker alive while yesterday's places are loading.
        const auto found = std::find_if(_casinoRankerArray.begin(), _casinoRankerArray.end(),
                                        [&picked](const auto& item) { return item.get() == &picked; });
        if (found == _casinoRankerArray.end()) return;
        std::shared_ptr<RankerItem> item = *found;
        loadYesterdayRanking(item->uid, [this, item](int yesterdayRank) {
          // A place of 0 falls back on today's: a ranker who is 7th today gets base rank 7 with 0,
          // and base rank 3 with a 3.
          const int base = yesterdayRank != 0 ? yesterdayRank : item->rank;
          item->rateArray = getCasinoRateArray(base, false, item->uid);  // the list of capped ids is looked up there
          showSelectRank(item->name, item);
        });
      },
      [this] { sound_.startBGM("BGM_ranking", "BGM_ranking"); });
}

// Calls back with the place of uid0 in yesterday's list. The lines are kept after the first load,
// so later picks are answered at once, before this returns; otherwise the answer comes after the
// reply, and on a failure callBack is not run.
void Ranking::loadYesterdayRanking(const std::string& uid0, std::function<void(int)> callBack) {
  if (!_yesterdayRankArray.empty()) return tSetArray(_yesterdayRankArray, uid0, callBack);
  ui_.dialogs.showLoader();
  postCasino(
      "api/casino/load_yesterday_ranking.php", nullptr,
      [this, uid0, callBack](const std::string& s) {
        ui_.dialogs.endLoader();
        _yesterdayRankArray = splitReplyLines(s);
        tSetArray(_yesterdayRankArray, uid0, callBack);
      },
      [this] { casinoFailed(); });
}

void Ranking::tSetArray(const std::vector<std::string>& lines, const std::string& uid0,
                        const std::function<void(int)>& callBack) {
  callBack(placeInEveryLine(lines, uid0));
}

// The cap applies if the caller asks for it or if uid is among rateCapUids_. The bet type comes
// from _isYosouGem, so that must be set before.
std::array<double, kRateRows> Ranking::getCasinoRateArray(int baseRank, bool isSpecial, const std::string& uid) const {
  const bool capped = isSpecial || std::find(rateCapUids_.begin(), rateCapUids_.end(), uid) != rateCapUids_.end();
  return casinoRates(baseRank, _isYosouGem, capped);
}

// Needs o0->rateArray filled in already, as showCasinoRankerScroll does just before the call. Rank
// 1 is at index 0.
void Ranking::showSelectRank(const std::string& userName, const std::shared_ptr<RankerItem>& o0) {
  ScrollListItems items;
  for (int rank = 1; rank <= kRateRows; ++rank) {
    auto item = std::make_shared<RankRateItem>();
    item->rank = rank;
    item->rate = o0->rateArray[rank - 1];
    const std::string r = std::to_string(rank);
    const std::string rate = numberToText(item->rate);
    item->name = _isEnglish ? "<font size='28'>" + r + " … <font color='#FF0000'>x" + rate + "</font></font>"
                            : "<font size='28'>" + r + "位 … <font color='#FF0000'>" + rate + "倍</font></font>";
    // Takes a copy of the markup, so the callback does not depend on the item that holds it.
    item->update = [html = item->name](const std::shared_ptr<Clip>& row) { writeRow(row, html, false); };
    items.push_back(std::move(item));
  }
  // Closing this list goes back to the rankers, so another one can be picked without a new
  // download.
  openBetList(
      std::move(items), 12,
      [this, userName, o0](ScrollListItem& picked) {
        // The cast holds because this list is filled only with RankRateItem rows, in the loop
        // above.
        const auto& row = static_cast<RankRateItem&>(picked);
        // A gem bet still has a stake to choose, while a coin bet goes straight to the
        // confirmation.
        if (_isYosouGem)
          showSelectGem(userName, row.rank, row.rate, 0, o0);
        else
          showLastConfirm(userName, row.rank, row.rate, -1, o0);
      },
      [this] { showCasinoRankerScroll(); });
}

}  // namespace pikorin
