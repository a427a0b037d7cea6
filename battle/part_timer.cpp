// The part-timers: hired tappers who tap the enemy for the player, at most once every 125 ms,
// for the hours bought. Their time left lives in the save, so they go on after a restart, and
// counts only while the game runs: a gap of more than 2 s between two frame steps (the app left,
// a video, a stall) is dropped.
#include <cmath>
#include <memory>
#include <string>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

constexpr double kOrderMs = 7'200'000;  // one order: two hours
constexpr double kTapSpacingMs = 125;
constexpr double kDroppedGapMs = 2000;
constexpr int kStepsPerText = 32;
constexpr int kTextsPerSave = 5;

const char* limitKey(bool isLongTime) { return isLongTime ? "biteLimit2" : "biteLimit"; }

// The time left (ms) as "1h59m59sec" or "1時間59分59秒": hours and minutes only when not 0.
std::string timeText(double remainingMs, bool isEnglish) {
  const double t = remainingMs / 1000;
  const int hours = static_cast<int>(t / 3600);
  const int minutes = static_cast<int>(t / 60 - hours * 60);
  const int seconds = static_cast<int>(t - hours * 3600 - minutes * 60);
  std::string out;
  if (hours != 0) out += std::to_string(hours) + (isEnglish ? "h" : "時間");
  if (minutes != 0) out += std::to_string(minutes) + (isEnglish ? "m" : "分");
  return out + std::to_string(seconds) + (isEnglish ? "sec" : "秒");
}

}  // namespace

void Battle::init_addBite() {
  for (bool isLongTime : {false, true}) {
    const Value& v = save_.loadLocal(limitKey(isLongTime));
    const double left = v.toNumber();
    if (!v.isNumber() || std::isnan(left) || left <= 0) save_.saveLocal(limitKey(isLongTime), 0);
  }
  if (save_.loadNumLocal("biteLimit") != 0) addBite(false, false);
  if (save_.loadNumLocal("biteLimit2") != 0) addBite(true, false);
}

void Battle::addBite(bool isLongTime, bool isAdd) {
  std::shared_ptr<Clip>& field = isLongTime ? _bite6 : _bite1;
  if (field) {
    ui_.RT(field);
    ui_.RM(field);
  }
  auto shift = std::make_shared<PartTimerShift>();
  shift->isLongTime = isLongTime;
  shift->holder = std::make_shared<Clip>();
  shift->holder->name = isLongTime ? "bite6" : "bite1";
  shift->holder->mouseEnabled = shift->holder->mouseChildren = false;
  ui_.AD(_p, shift->holder, isLongTime ? 160 : -160, -300);
  shift->art = ui_.library.make(isLongTime ? "MC_bite_6" : "MC_bite");
  ui_.AD(shift->holder, shift->art);
  ui_.cache(shift->art);
  field = shift->holder;

  shift->lastTap = shift->lastStep = ui_.clock.sinceStartMs();
  shift->txt = ui_.addTxt(shift->holder, "", 0, 40);
  shift->txt->name = "Txt";
  shift->remaining = save_.loadNumLocal(limitKey(isLongTime));
  if (std::isnan(shift->remaining)) shift->remaining = 0;
  if (isAdd) {
    shift->remaining += kOrderMs;
    save_.saveLocal(limitKey(isLongTime), shift->remaining);
  }
  writePartTimerText(*shift);
  if (shift->ended) return;
  ui_.T(shift->holder, {{"delay", isLongTime ? 0.0 : 0.5},
                        {"t", 9'999'999},
                        {"up", TweenCall([this, shift] { stepPartTimer(*shift); })}});
}

void Battle::stepPartTimer(PartTimerShift& shift) {
  if (shift.ended || !shift.holder->parent()) return;
  const double now = ui_.clock.sinceStartMs();
  const double gap = now - shift.lastStep;
  shift.lastStep = now;
  if (gap > kDroppedGapMs) return;
  shift.remaining -= gap;
  if (++shift.steps % kStepsPerText == 0) {
    // Progress is saved only now and then; the store goes to disk with the game's other saves.
    if (++shift.rewrites % kTextsPerSave == 0) save_.saveLocal(limitKey(shift.isLongTime), shift.remaining);
    writePartTimerText(shift);
    if (shift.ended) return;
  }
  if (now - shift.lastTap > kTapSpacingMs) {
    shift.lastTap = now;
    ui_.T(shift.art, {{"s", 1}, {"t", 0.33}, {"be", Value::record({{"scaleX", 2}, {"scaleY", 2}})}});
    attackTap(true);
  }
}

void Battle::writePartTimerText(PartTimerShift& shift) {
  const std::string open = "<font size='16' color='#000000'>";
  if (shift.remaining > 0) {
    shift.txt->child<TextField>("_txt")->setHtmlText(open + (_isEnglish ? "" : "あと") +
                                                     timeText(shift.remaining, _isEnglish) + "</font>");
    return;
  }
  endPartTimer(shift);
}

// The key always ends at 0: a time left only in the last unsaved steps would otherwise bring a
// part-timer back at the next start.
void Battle::endPartTimer(PartTimerShift& shift) {
  shift.ended = true;
  shift.txt->child<TextField>("_txt")->setHtmlText("<font size='16' color='#000000'>" +
                                                   std::string(_isEnglish ? "Finished!" : "バイト終了！") + "</font>");
  save_.saveLocal(limitKey(shift.isLongTime), 0);
  ui_.RT(shift.holder);
  const std::weak_ptr<Clip> art = shift.art;
  ui_.T(shift.art, {{"s", 0}, {"t", 1}, {"be", Value::record({{"scaleX", 2}, {"scaleY", 2}})}, {"comp", TweenCall([this, art] {
                      if (auto a = art.lock()) ui_.RM(a);
                    })}});
  const std::weak_ptr<Clip> holder = shift.holder;
  const bool isLongTime = shift.isLongTime;
  ui_.T(shift.holder, {{"delay", 1.5}, {"t", 0}, {"comp", TweenCall([this, holder, isLongTime] {
                         auto h = holder.lock();
                         if (!h) return;
                         ui_.RM(h);
                         std::shared_ptr<Clip>& field = isLongTime ? _bite6 : _bite1;
                         if (field == h) field = nullptr;
                       })}});
}

}  // namespace pikorin
