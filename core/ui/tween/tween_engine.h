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
// Tweens live in one pool of reused slots. What a step reads sits together in one contiguous
// array, the properties inline; the calls, the target and what a start reads sit apart, in a
// deque, so a call never moves while it runs. Property names are resolved once, when the tween
// is added (a named field to a number standing for its name), so a step touches no string of a
// display object's tween and the engine allocates nothing per tween once its pool has grown.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ui/tween/easing.h"
#include "core/ui/tween/target_index.h"
#include "core/ui/tween/tween_options.h"
#include "core/ui/tween/tween_target.h"

namespace pikorin {

class TweenEngine {
  // Looks field names up by string_view without making a string.
  struct FieldNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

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
  static constexpr std::uint32_t kInlineProps = 4;
  static constexpr std::uint32_t kMaxProps = 255;

  // A property resolved to where it lives: a field of the display object, its width or height,
  // or a named numeric field (of a record, or of a display object's vars).
  struct Access {
    enum class Kind : std::uint8_t { Member, Width, Height, Field };
    std::uint32_t field = 0;         // the field's name, in fieldNames_
    mutable std::uint32_t hint = 0;  // where the field was found last time
    Kind kind = Kind::Member;
    std::uint8_t member = 0;  // which field of the display object (tween_engine.cpp lists them)
    bool operator==(const Access& o) const { return kind == o.kind && member == o.member && field == o.field; }
  };

  struct PropertyTween {
    double start = 0;
    double end = 0;
    Access access;
    std::uint16_t firstControl = 0;  // curve control values, in order, in the tween's controls
    std::uint16_t controlCount = 0;
  };

  struct GlowChange {
    std::optional<double> color, alpha, strength, blurX, blurY, quality;
    bool any() const { return color || alpha || strength || blurX || blurY || quality; }
  };

  // What every step reads, in as few cache lines as a tween of two properties allows.
  struct alignas(64) Slot {
    void* object = nullptr;  // the display object or record the properties are set on
    double delay = 0;
    double duration = 0;
    double rate = 0;  // 1 / duration
    double elapsed = 0;
    EasingFn easing = kDefaultEasing;
    std::uint8_t propCount = 0;
    bool display : 1 = false;  // object is a DisplayObject, else a Record
    bool live : 1 = false;
    bool started : 1 = false;
    bool paused : 1 = false;
    bool spilled : 1 = false;  // more properties than fit inline: all of them are in the extra part
    bool curved : 1 = false;
    bool updates : 1 = false;  // has an update call
    bool restyles : 1 = false;  // sets a tint or a glow at its start
    std::array<PropertyTween, kInlineProps> inlineProps;
  };

  // What a step reads only at the start and the end, or never; what ending a tween touches first.
  struct SlotExtra {
    std::uint32_t prevOfTarget = kNone;
    std::uint32_t nextOfTarget = kNone;
    TweenTarget target;
    std::shared_ptr<void> keepAlive;
    TweenCall onComplete, onStart, onUpdate;
    std::vector<PropertyTween> props;  // when spilled
    std::vector<double> controls;
    std::optional<std::uint32_t> tint;
    bool setsTint = false;
    GlowChange glow;
  };

  PropertyTween* props(std::uint32_t id) {
    Slot& s = slots_[id];
    return s.spilled ? extras_[id].props.data() : s.inlineProps.data();
  }
  PropertyTween& addProp(std::uint32_t id);
  void dropProps(std::uint32_t id, const Slot& taker, std::uint32_t takerId);

  std::optional<Access> resolve(const TweenTarget& target, std::string_view name);
  double get(const Access& a, const Slot& s) const;
  void set(const Access& a, const Slot& s, double v) const;

  std::uint32_t allocate();
  void readOptions(std::uint32_t id, const TweenOptions& options);
  void takeOver(std::uint32_t id);
  void link(std::uint32_t id);
  void unlink(std::uint32_t id);
  void kill(std::uint32_t id);
  void start(std::uint32_t id);
  void step(std::uint32_t id, double dt);
  void sweep();

  std::vector<Slot> slots_;           // may move when a call adds a tween: read again after calls
  std::deque<SlotExtra> extras_;       // parallel to slots_; stays in place while its calls run
  std::vector<std::uint8_t> liveOf_;   // per slot, for the sweep
  std::vector<std::uint32_t> order_;   // live (and not yet swept) slots in the order they were added
  std::vector<std::uint32_t> free_;
  TargetIndex firstOfTarget_;
  std::vector<std::string> fieldNames_;
  std::unordered_map<std::string, std::uint32_t, FieldNameHash, std::equal_to<>> fieldIds_;
  std::size_t liveCount_ = 0;
  double timeScale_ = 1;
  int walking_ = 0;
  bool needsSweep_ = false;
};

}  // namespace pikorin
