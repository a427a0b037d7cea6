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
// Tweens live in one dense array in the order they were added, the properties inline, holding only
// what a step reads; a step walks it front to back and closes the gaps ended tweens leave as it
// goes, so no step visits an ended tween twice. Each tween also has a handle that never moves (what
// a target's chain of tweens and the pool's slot count speak of) and a record by that handle that
// also keeps its end call, taken out of the record to be made. Only when it needs them, a tween has
// a record of its other calls kept by that handle (which stays in place while they run) and one of
// its curve, tint, glow or further properties. Each target with tweens has one entry, found by its
// identity, that holds the target while one of its tweens lives and leads to its chain; a tween
// names its target's entry by number, so ending one touches no table. An entry outlives its
// target's last tween, ready for the next; the entries without tweens are given away when the
// lookup fills. A tween that ends in a step that no call of the engine's runs around is put back
// together at once, while what it touched is at hand; one ended otherwise is marked, and put back
// after the outermost step. Property names are resolved once, when the tween is added (a display
// object's field to its place in the object, a named field to a number standing for its name), and
// the engine's clock is one number, so a step writes only the targets and allocates nothing per
// tween once the pool has grown.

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
#include "core/ui/tween/record_pool.h"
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
  // Handles in the pool, live or free: stays flat while tweens come and go.
  std::size_t slotCount() const { return held_.size(); }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static constexpr std::uint32_t kInlineProps = 2;
  static constexpr std::uint32_t kMaxProps = 255;

  // One property and where it lives: a field of the display object (at: its offset in the
  // object), its width or height, or a named numeric field (at: the name's id in fieldNames_) of
  // a record or of a display object's vars.
  struct PropertyTween {
    enum class Kind : std::uint8_t { Member, Width, Height, Field };
    double start = 0;
    double end = 0;
    std::uint32_t at = 0;
    mutable std::uint16_t hint = 0;  // a named field: where it was found last time
    Kind kind = Kind::Member;
    bool sameAs(const PropertyTween& o) const { return kind == o.kind && at == o.at; }
  };

  // What a step reads, 96 bytes for a tween of two properties.
  struct Tween {
    void* object = nullptr;  // the display object or record the properties are set on
    double begin = 0;        // on the engine's clock, when the tween starts moving
    double duration = 0;
    EasingFn easing = kDefaultEasing;
    std::uint32_t handle = kNone;
    std::uint32_t target = kNone;  // in targets_
    std::uint32_t shape = kNone;   // in shapes_, or none
    std::uint8_t propCount = 0;
    bool display : 1 = false;  // object is a DisplayObject, else a Record
    bool dead : 1 = false;
    bool started : 1 = false;
    bool paused : 1 = false;
    bool spilled : 1 = false;  // more properties than fit inline: all of them are in the shape record
    bool curved : 1 = false;
    bool restyles : 1 = false;  // sets a tint or a glow at its start
    std::uint8_t callsSet = 0;  // the calls its handle holds (CallBit)
    std::array<PropertyTween, kInlineProps> props;
  };

  // Per handle: where its tween is, how its target's tweens are chained, and its end call, the
  // common call, kept here so that ending a tween touches one record. Ending a tween writes at and
  // then reads the links: at comes after them, so those reads never wait on that write. The
  // records move when a tween is added, so the end call is moved out before it is made.
  struct Held {
    std::uint32_t prevOfTarget = kNone;
    std::uint32_t nextOfTarget = kNone;  // of a free handle: the next free one
    std::uint32_t at = kNone;  // in tweens_, or none once the tween ended
    TweenCall onComplete;
  };

  // A target with tweens, live or ended but not yet put back, or one whose tweens all ended: that
  // entry waits for the target's next tween until the lookup fills.
  struct Target {
    TweenTarget held;           // empty once no tween of it lives
    std::uint32_t newest = kNone;  // the handle its chain starts from
    std::uint32_t live = 0;        // its tweens that have not ended
  };

  struct GlowChange {
    std::optional<double> color, alpha, strength, blurX, blurY, quality;
    bool any() const { return color || alpha || strength || blurX || blurY || quality; }
  };

  struct ControlRange {
    std::uint16_t first = 0;  // curve control values, in order, in the shape record's controls
    std::uint16_t count = 0;
  };

  enum CallBit : std::uint8_t { kCompletes = 1, kStarts = 2, kUpdates = 4, kKeeps = 8 };

  // The calls of a tween other than its end call, and what it keeps alive, kept by its handle. Its
  // tween's CallBits say which of them it holds, so clearing it reads no more of it than was set.
  struct Calls {
    TweenCall onStart, onUpdate;
    std::shared_ptr<void> keepAlive;
    void clear(std::uint8_t set) {
      if (set & kStarts) onStart = nullptr;
      if (set & kUpdates) onUpdate = nullptr;
      if (set & kKeeps) keepAlive.reset();
    }
  };

  // What a tween with a curve, a tint, a glow or many properties needs beyond the inline part.
  struct Shape {
    std::vector<PropertyTween> props;  // when spilled
    std::vector<double> controls;
    std::vector<ControlRange> curves;  // when curved: one per property, parallel to them
    std::optional<std::uint32_t> tint;
    bool setsTint = false;
    GlowChange glow;
    // The vectors keep their capacity for the next tween that needs a shape.
    void clear() {
      props.clear();
      controls.clear();
      curves.clear();
      tint.reset();
      setsTint = false;
      glow = {};
    }
  };

  struct Ended {
    std::uint32_t handle;
    std::uint32_t target;
    std::uint32_t shape;
    std::uint8_t callsSet;
  };

  Tween& tweenOf(std::uint32_t handle) { return tweens_[held_[handle].at]; }
  const Tween& tweenOf(std::uint32_t handle) const { return tweens_[held_[handle].at]; }
  PropertyTween* props(Tween& w) { return w.spilled ? shapes_[w.shape].props.data() : w.props.data(); }
  Calls& callsOf(std::uint32_t handle);
  Shape& shapeOf(std::uint32_t handle);
  PropertyTween& addProp(std::uint32_t handle);
  void dropProps(std::uint32_t handle, std::uint32_t takerHandle);

  std::optional<PropertyTween> resolve(const TweenTarget& target, std::string_view name);
  double get(const PropertyTween& p, const Tween& w) const;
  void set(const PropertyTween& p, const Tween& w, double v) const;

  std::uint32_t allocate();
  void readOptions(std::uint32_t handle, const TweenTarget& target, const TweenOptions& options);
  std::uint32_t findTarget(const void* key) const;
  std::uint32_t entryOf(TweenTarget target);
  void takeOver(std::uint32_t handle);
  void link(std::uint32_t handle, std::uint32_t target);
  void kill(std::uint32_t handle);
  Ended markEnded(std::uint32_t handle);
  [[gnu::always_inline]] inline void putBack(const Ended& e);
  void start(std::uint32_t at);
  void step(std::uint32_t at);
  void moveDown(std::size_t from, std::size_t to);
  void sweep();

  std::vector<Tween> tweens_;        // in the order added; may move when a call adds a tween
  std::vector<Held> held_;           // per handle
  std::uint32_t freeHandle_ = kNone;  // the first free handle
  RecordBlocks<Calls> calls_;        // per handle, made for the handles of tweens with calls
  RecordPool<Shape> shapes_;
  std::vector<Ended> ended_;         // ended since the last sweep
  std::vector<Ended> sweeping_;
  std::vector<Target> targets_;
  std::vector<std::uint32_t> freeTargets_;
  TargetIndex targetOfKey_;  // a key leaves it together with its entry
  std::vector<std::string> fieldNames_;
  std::unordered_map<std::string, std::uint32_t, FieldNameHash, std::equal_to<>> fieldIds_;
  std::size_t liveCount_ = 0;
  double now_ = 0;  // the engine's clock: scaled seconds since it was made
  double timeScale_ = 1;
  int walking_ = 0;
};

}  // namespace pikorin
