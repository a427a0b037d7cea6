#pragma once
// The angel event: now and then an angel carrying a treasure chest flies across the top of the
// battle. A tap drops the chest, which opens into a short buff (auto tap, critical chance, party
// speed, double damage) or a handful of coins; from the second chest on it may instead offer a
// larger reward after an interstitial, left on the field as a chest of its own. The visits and
// the chests counted here last for the run only.

#include <memory>
#include <string>

#include "battle/angel_rules.h"

namespace pikorin {

class Battle;
class Clip;
class GameSound;
class LocalSave;
class RandomSource;
class Toolkit;

struct AngelContext {
  Battle& battle;
  Toolkit& ui;
  GameSound& sound;
  LocalSave& save;
  RandomSource& random;
  bool isEnglish;
};

class AngelEvent {
 public:
  explicit AngelEvent(AngelContext context);

  // The angel on the root, its press handling and the first flight (once, at the battle's start).
  void initAngelEvent();

  std::shared_ptr<Clip> _takaraMc;  // the angel, none before the event started
  int angelCount = 0;   // flights scheduled this run
  int takaraCount = 0;  // chests opened this run

  // Schedules the next flight (and hides the angel until it starts).
  void setAngerTimer();
  double getNextAngelDelay(int n);
  // Pays coins and flies count coin clips from (x, y) on the battle view to the counter; with
  // text also the floating "+coins" at that place, unless the trial castle's panel is up.
  void spreadCoin(double x, double y, double coins, int count, double sizeRate = 1, bool isTxt = false);
  // The countdown label of a buff of sec seconds started at startMs (the clock since the start),
  // at (x, y) on the battle view; it goes when the buff ends.
  void setCountDown(const std::string& label, double sec, double startMs, double x, double y);
  // The ad reward offer of reward coins.
  void confirmRewardBanner();
  // The chest an accepted offer leaves on the field; its tap pays reward coins.
  void addCmTakara(double reward);

 private:
  bool passesShowTest() const;
  void showAngel();
  void onAngelPress();
  void afterBurst();
  bool offersAd();
  void openBuffChest();
  void setTakaraCommon(const std::string& label, rules::ChestKind kind, double sec);
  void endBuffText(const char* en, const char* ja);
  void openTakara(const std::shared_ptr<Clip>& chest, double reward);
  std::string coinWord() const;

  AngelContext c_;
};

}  // namespace pikorin
