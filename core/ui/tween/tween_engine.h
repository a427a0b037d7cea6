#pragma once
// The tween engine: moves numeric properties of targets over time and runs the calls of delayed
// and timed jobs. It reads options in their long keys (tween_options.h); the short-key front end
// is GameRoot::T.
//
// Behaviour the game relies on:
// - A tween with no duration and no delay is applied, calls included, before add() returns.
// - A tween starts at the first step at which its delay has passed: it makes its start call and
//   takes the target's values of that moment as start values. Each step sets the properties by
//   the eased progress and makes the update call; the last sets the end values and makes the end
//   call. A tween without properties still waits its delay and duration and makes its calls.
// - Adding a tween makes every older tween of the same target whose running time overlaps the
//   new one's give up the properties they share; an older tween left with no property is dropped
//   with all its calls. Tweens whose times do not overlap, and tweens without properties, are
//   left alone, so chained tweens of one property run in turn.
// - A curve (_bezier) draws each named property towards its control value (one record: a
//   quadratic curve; a list: through each control value in turn).
// - pauseAll() freezes the tweens that exist at that moment; later ones run. The time scale
//   speeds every tween and delay. removeTweensOf() drops every tween of a target, calls included.
// - Calls may re-enter the engine (add, remove, also their own tween). Tweens added during a step
//   first move at the next step; tweens of one step run in the order they were added.
//
// Properties of a display object: x, y, scaleX, scaleY, rotation, alpha, width, height and
// _brightness; any other name is a numeric field of its vars. Of a record: its numeric fields (an
// absent field starts from 0). Tint (_color) and glow (_Glow_*) are set at the start, not faded.
//
// Tweens live in one pool of reused slots (a deque, so a slot never moves while its call runs);
// property names are resolved to accessors once, when the tween is added.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ui/tween/easing.h"
#include "core/ui/tween/tween_options.h"
#include "core/ui/tween/tween_target.h"

namespace pikorin {

class TweenEngine {
 public:
  // Adds one tween. keepAlive is held as long as the tween lives (the front end keeps repeating
  // option records alive with it).
  void add(TweenTarget target, const TweenOptions& options, std::shared_ptr<void> keepAlive = {});
  // Moves every tween by this many seconds of real time (scaled by the time scale).
  void advance(double seconds);

  // Drops every tween of the target; none of their calls runs afterwards.
  void removeTweensOf(const TweenTarget& target);
  bool hasTweensOf(const TweenTarget& target) const;

  void pauseAll();
  void resumeAll();
  void setTimeScale(double scale) { timeScale_ = scale; }
  double timeScale() const { return timeScale_; }

  // Tweens that still run or wait.
  std::size_t liveCount() const { return liveCount_; }
  // Slots in the pool, live or free: stays flat while tweens come and go.
  std::size_t slotCount() const { return slots_.size(); }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // A property resolved to where it lives: a field of the display object, its width or height,
  // or a named numeric field (of a record, or of a display object's vars).
  struct Access {
    enum class Kind : std::uint8_t { Member, Width, Height, Field };
    Kind kind = Kind::Member;
    double DisplayObject::*member = nullptr;
    std::string field;
    mutable std::size_t hint = 0;  // where the field was found last time

    static std::optional<Access> resolve(const TweenTarget& target, const std::string& name);
    double get(const TweenTarget& target) const;
    void set(const TweenTarget& target, double v) const;
    bool operator==(const Access& o) const { return kind == o.kind && member == o.member && field == o.field; }
  };

  struct PropertyTween {
    Access access;
    double start = 0;
    double end = 0;
    std::vector<double> controls;  // curve control values, in order
  };

  struct GlowChange {
    std::optional<double> color, alpha, strength, blurX, blurY, quality;
    bool any() const { return color || alpha || strength || blurX || blurY || quality; }
  };

  struct Slot {
    TweenTarget target;
    std::shared_ptr<void> keepAlive;
    std::vector<PropertyTween> props;
    double delay = 0;
    double duration = 0;
    double elapsed = 0;
    EasingFn easing = kDefaultEasing;
    TweenCall onStart, onUpdate, onComplete;
    bool setsTint = false;
    std::optional<std::uint32_t> tint;
    GlowChange glow;
    bool live = false;
    bool started = false;
    bool paused = false;
    std::uint32_t prevOfTarget = kNone;
    std::uint32_t nextOfTarget = kNone;
  };

  std::uint32_t allocate();
  void readOptions(Slot& s, const TweenOptions& options);
  void takeOver(std::uint32_t id);
  void link(std::uint32_t id);
  void unlink(std::uint32_t id);
  void kill(std::uint32_t id);
  void step(std::uint32_t id, double dt);
  void sweep();

  std::deque<Slot> slots_;
  std::vector<std::uint32_t> order_;   // live (and not yet swept) slots in the order they were added
  std::vector<std::uint32_t> free_;
  std::unordered_map<const void*, std::uint32_t> firstOfTarget_;
  std::size_t liveCount_ = 0;
  double timeScale_ = 1;
  int walking_ = 0;
  bool needsSweep_ = false;
};

}  // namespace pikorin
