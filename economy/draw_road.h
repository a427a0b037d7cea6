#pragma once
// The one road every kind of draw runs along: what a draw remembers of the lineup while it runs,
// where and when its cards come into view, and what its result screen is told. The kinds (the
// character draw here, the weapon, coin and evolution draws beside it) plug in their own card
// operation, light-ray rule and result list; the road does the animation, the pop-in of the cards
// and the result line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pikorin {

class Clip;

// One lineup record while a draw runs: written when the draw starts, dropped when its result shows.
struct GachaResult {
  std::string key;  // the save key counting its copies
  std::string name;
  int prebCount = 0;  // copies when the draw started
  int resultCount = 0;
  int rare = 0;  // its lineup row, 1 to 4
  int bunbo = 5;  // the next evolution target
};

// Where and when one card comes into view, counted from the moment the cards are dealt.
struct CardPlace {
  double delay = 0;  // tween seconds
  double x = 0, y = 0;
  double scale = 1;
  bool isLast = false;
};

// The places of a draw of count cards: one card in the middle at scale 2 after 0.5 s; up to six in
// two rows of three at 1.15; twelve in three rows of four at twelveScale. Batch cards come 1.1 s
// apart from 0.3 s.
std::vector<CardPlace> cardPlaces(int count, double twelveScale = 0.8);

// A kind's card operation: turns the roll into the card's prize, stores it, makes the card and
// hands it to the road (Economy::popInCard).
using CardDealer = std::function<void(const CardPlace& place, double roll)>;
// A kind's light-ray frame of one roll.
using RayFrameRule = std::function<int(double roll)>;

// What the result screen of a draw shows, and what its OK brings back.
struct GachaResultLine {
  bool isWepon = false;         // the base tap power line
  std::function<double()> newBaseTapPow;  // with isWepon: the base tap power after the draw
  double prebGachaHoise = 1;    // the "before" figure
  std::vector<GachaResult>* resultArray = nullptr;  // emptied when the result shows
  std::shared_ptr<Clip> dialog;  // the kind's panel, brought to the front by OK
  bool isGacha12 = false;       // the line sits 16 higher
  bool isMugen = false;         // the line sits another 40 higher, a smaller OK
  double coin = 0;              // the coins a coin draw won: the coin line
  bool isEvo = false;           // the evolution growth line
  // The panel a coin or evolution draw closed, opened again after OK; none for the panels that
  // stay open beneath the draw.
  std::function<void()> reopenPanel;
};

// One card dealt: its clip, made by the kind at scale 0, and what the road does with it.
struct DealtCard {
  std::shared_ptr<Clip> clip;
  CardPlace place;
  int rare = 1;  // 3 and above shake the screen, 2 and above flash
  // Runs when the card has grown: the kind's bursts and floating texts (their removers go into
  // the draw's list).
  std::function<void()> onGrown;
};

}  // namespace pikorin
