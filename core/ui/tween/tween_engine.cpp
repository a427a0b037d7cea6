#include "core/ui/tween/tween_engine.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace pikorin {

namespace {

constexpr double kEpsilon = 1e-9;

// The display object's own numeric fields a tween moves, by name.
constexpr std::pair<std::string_view, double DisplayObject::*> kMembers[] = {
    {"x", &DisplayObject::x},
    {"y", &DisplayObject::y},
    {"scaleX", &DisplayObject::scaleX},
    {"scaleY", &DisplayObject::scaleY},
    {"rotation", &DisplayObject::rotation},
    {"alpha", &DisplayObject::alpha},
    {tween_key::brightness, &DisplayObject::brightness},
};

double quadratic(double p0, double c, double p1, double t) {
  const double u = 1 - t;
  return u * u * p0 + 2 * u * t * c + t * t * p1;
}

// A chain of quadratic curves through the midpoints of neighbouring control values.
double curve(double start, double end, const double* c, int n, double t) {
  if (n == 1) return quadratic(start, c[0], end, t);
  const int i = std::clamp(static_cast<int>(std::floor(t * n)), 0, n - 1);
  const double u = t * n - i;
  const double p0 = i == 0 ? start : (c[i - 1] + c[i]) / 2;
  const double p1 = i == n - 1 ? end : (c[i] + c[i + 1]) / 2;
  return quadratic(p0, c[i], p1, u);
}

double nonNegative(const TweenArg& a) {
  const double v = a.value().toNumber();
  return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace

// --- property access ---

std::optional<TweenEngine::PropertyTween> TweenEngine::resolve(const TweenTarget& target, std::string_view name) {
  using Kind = PropertyTween::Kind;
  PropertyTween p;
  if (DisplayObject* d = target.display()) {
    for (const auto& [memberName, member] : kMembers)
      if (memberName == name) {
        // Its place in the object: a step then writes it without a lookup.
        p.at = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&(d->*member)) - reinterpret_cast<std::uintptr_t>(d));
        return p;
      }
    if (name == "width" || name == "height") {
      p.kind = name == "width" ? Kind::Width : Kind::Height;
      return p;
    }
  } else if (!target.record()) {
    return std::nullopt;  // a key-only target has no properties
  }
  p.kind = Kind::Field;
  auto it = fieldIds_.find(name);
  if (it == fieldIds_.end()) {
    it = fieldIds_.emplace(std::string(name), static_cast<std::uint32_t>(fieldNames_.size())).first;
    fieldNames_.emplace_back(name);
  }
  p.at = it->second;
  return p;
}

namespace {

double& memberAt(void* object, std::uint32_t offset) { return *reinterpret_cast<double*>(static_cast<char*>(object) + offset); }

}  // namespace

double TweenEngine::get(const PropertyTween& p, const Tween& w) const {
  using Kind = PropertyTween::Kind;
  auto* d = static_cast<DisplayObject*>(w.object);
  switch (p.kind) {
    case Kind::Member: return memberAt(w.object, p.at);
    case Kind::Width: return d->width();
    case Kind::Height: return d->height();
    case Kind::Field: break;
  }
  const Record& r = w.display ? d->vars : *static_cast<Record*>(w.object);
  const std::string& name = fieldNames_[p.at];
  const auto valueAt = [&](std::size_t i) {
    const double v = (r.begin() + static_cast<std::ptrdiff_t>(i))->second.toNumber();
    return std::isnan(v) ? 0 : v;  // a field that is absent or no number starts from 0
  };
  if (p.hint < r.size() && (r.begin() + p.hint)->first == name) return valueAt(p.hint);
  for (std::size_t i = 0; i < r.size(); ++i)
    if ((r.begin() + static_cast<std::ptrdiff_t>(i))->first == name) {
      p.hint = static_cast<std::uint16_t>(std::min<std::size_t>(i, 0xFFFF));
      return valueAt(i);
    }
  return 0;
}

void TweenEngine::set(const PropertyTween& p, const Tween& w, double v) const {
  using Kind = PropertyTween::Kind;
  auto* d = static_cast<DisplayObject*>(w.object);
  switch (p.kind) {
    case Kind::Member: memberAt(w.object, p.at) = v; return;
    case Kind::Width: d->setWidth(v); return;
    case Kind::Height: d->setHeight(v); return;
    case Kind::Field: break;
  }
  Record& r = w.display ? d->vars : *static_cast<Record*>(w.object);
  const std::string& name = fieldNames_[p.at];
  if (p.hint < r.size() && (r.begin() + p.hint)->first == name) {
    (r.begin() + p.hint)->second = v;
    return;
  }
  r.set(name, v);
}

// --- properties and the records few tweens need ---

TweenEngine::Calls& TweenEngine::callsOf(std::uint32_t handle) { return calls_.make(handle); }

TweenEngine::Shape& TweenEngine::shapeOf(std::uint32_t handle) {
  std::uint32_t& c = tweenOf(handle).shape;
  if (c == kNone) c = shapes_.take();
  return shapes_[c];
}

TweenEngine::PropertyTween& TweenEngine::addProp(std::uint32_t handle) {
  Tween& w = tweenOf(handle);
  if (!w.spilled && w.propCount == kInlineProps) {
    Shape& shape = shapeOf(handle);
    Tween& spilling = tweenOf(handle);
    shape.props.assign(spilling.props.begin(), spilling.props.end());
    spilling.spilled = true;
  }
  Tween& t = tweenOf(handle);
  ++t.propCount;
  if (t.spilled) return shapes_[t.shape].props.emplace_back();
  PropertyTween& p = t.props[t.propCount - 1u];
  p = PropertyTween{};
  return p;
}

// Removes the properties the taking tween moves too, keeping the order of the rest.
void TweenEngine::dropProps(std::uint32_t handle, std::uint32_t takerHandle) {
  Tween& w = tweenOf(handle);
  Tween& taker = tweenOf(takerHandle);
  PropertyTween* mine = props(w);
  const PropertyTween* theirs = props(taker);
  ControlRange* curves = w.curved ? shapes_[w.shape].curves.data() : nullptr;
  std::uint32_t kept = 0;
  for (std::uint32_t k = 0; k < w.propCount; ++k) {
    const bool taken = std::any_of(theirs, theirs + taker.propCount, [&](const PropertyTween& q) { return q.sameAs(mine[k]); });
    if (taken) continue;
    if (curves) curves[kept] = curves[k];
    mine[kept++] = mine[k];
  }
  w.propCount = static_cast<std::uint8_t>(kept);
  if (w.spilled) shapes_[w.shape].props.resize(kept);
  if (curves) shapes_[w.shape].curves.resize(kept);
}

// --- adding ---

std::uint32_t TweenEngine::allocate() {
  std::uint32_t handle = freeHandle_;
  if (handle != kNone) {
    freeHandle_ = held_[handle].nextOfTarget;
    held_[handle].nextOfTarget = kNone;
  } else {
    handle = static_cast<std::uint32_t>(held_.size());
    held_.emplace_back();
  }
  held_[handle].at = static_cast<std::uint32_t>(tweens_.size());
  tweens_.emplace_back().handle = handle;
  return handle;
}

void TweenEngine::readOptions(std::uint32_t handle, const TweenTarget& target, const TweenOptions& options) {
  using namespace tween_key;
  const TweenArg* curveArg = nullptr;
  // One pass over the keys; each key appears once in a record.
  for (const auto& [key, arg] : options) {
    Tween& w = tweenOf(handle);
    if (key == time) {
      w.duration = nonNegative(arg);
    } else if (key == delay) {
      w.begin = now_ + nonNegative(arg);
    } else if (key == transition) {
      if (arg.value().isText()) {
        w.easing = easingByName(arg.value().asText());
        if (!w.easing) {
          trace("tween: unknown easing " + arg.value().asText());
          w.easing = kDefaultEasing;
        }
      } else {
        w.easing = easing::easeNone;
      }
    } else if (key == onComplete) {
      if (!arg.holdsCall()) continue;
      held_[handle].onComplete = arg.call();
      tweenOf(handle).callsSet |= kCompletes;
    } else if (key == onStart || key == onUpdate) {
      if (!arg.holdsCall()) continue;
      Calls& c = callsOf(handle);
      (key == onStart ? c.onStart : c.onUpdate) = arg.call();
      tweenOf(handle).callsSet |= key == onStart ? kStarts : kUpdates;
    } else if (key == color) {
      if (!w.display) continue;
      Shape& e = shapeOf(handle);
      e.setsTint = true;
      e.tint.reset();
      if (arg.value().isNumber()) e.tint = static_cast<std::uint32_t>(arg.value().toNumber()) & 0xFFFFFF;
    } else if (key == bezier) {
      curveArg = &arg;
    } else if (key.starts_with("_Glow_")) {
      if (!arg.isNumber() || !w.display) continue;  // only display objects glow
      const double v = arg.value().asNumber();
      GlowChange& g = shapeOf(handle).glow;
      if (key == glowColor) g.color = v;
      else if (key == glowAlpha) g.alpha = v;
      else if (key == glowStrength) g.strength = v;
      else if (key == glowBlurX) g.blurX = v;
      else if (key == glowBlurY) g.blurY = v;
      else if (key == glowQuality) g.quality = v;
    } else if (arg.isNumber()) {
      const auto found = resolve(target, key);
      if (!found) {
        trace("tween: '" + key + "' is no property of this target");
        continue;
      }
      if (w.propCount == kMaxProps) continue;
      PropertyTween* p = props(w);
      PropertyTween* same = std::find_if(p, p + w.propCount, [&](const PropertyTween& q) { return q.sameAs(*found); });
      if (same == p + w.propCount) {
        same = &addProp(handle);
        *same = *found;
      }
      same->end = arg.value().asNumber();
    }
  }
  Tween& w = tweenOf(handle);
  if (w.shape != kNone) w.restyles = shapes_[w.shape].setsTint || shapes_[w.shape].glow.any();
  if (!curveArg || w.propCount == 0) return;
  // Each property takes its control value from every control record in turn.
  const Value& v = curveArg->value();
  const auto controlOf = [&](const Record& rec, const PropertyTween& p) -> const Value* {
    if (p.kind == PropertyTween::Kind::Field) return rec.find(fieldNames_[p.at]);
    const Value* c = nullptr;
    for (const auto& [fieldName, fieldValue] : rec) {
      const auto found = resolve(target, fieldName);
      if (found && found->sameAs(p)) c = &fieldValue;
    }
    return c;
  };
  Shape& e = shapeOf(handle);
  const PropertyTween* p = props(tweenOf(handle));
  e.curves.assign(w.propCount, ControlRange{});
  bool curved = false;
  for (std::uint32_t k = 0; k < w.propCount; ++k) {
    if (e.controls.size() > 0xFFFF) break;  // beyond any real curve
    ControlRange& range = e.curves[k];
    range.first = static_cast<std::uint16_t>(e.controls.size());
    const auto take = [&](const Value& item) {
      if (!item.isRecord()) return;
      if (const Value* c = controlOf(item.asRecord(), p[k]); c && c->isNumber()) e.controls.push_back(c->asNumber());
    };
    if (v.isRecord()) take(v);
    if (v.isList())
      for (const Value& item : v.asList()) take(item);
    range.count = static_cast<std::uint16_t>(std::min<std::size_t>(e.controls.size() - range.first, 0xFFFF));
    curved = curved || range.count > 0;
  }
  tweenOf(handle).curved = curved;
  if (!curved) e.curves.clear();
}

void TweenEngine::add(TweenTarget target, const TweenOptions& options, std::shared_ptr<void> keepAlive) {
  if (target.empty()) {
    trace("tween: no target");
    return;
  }
  const std::uint32_t handle = allocate();
  Tween& w = tweens_.back();
  w.display = target.display() != nullptr;
  w.object = w.display ? static_cast<void*>(target.display()) : static_cast<void*>(target.record());
  w.begin = now_;
  if (keepAlive) {
    callsOf(handle).keepAlive = std::move(keepAlive);
    w.callsSet |= kKeeps;
  }
  readOptions(handle, target, options);
  ++liveCount_;
  const std::uint32_t t = entryOf(std::move(target));
  tweenOf(handle).target = t;
  takeOver(handle);
  link(handle, t);
  const Tween& added = tweenOf(handle);
  if (added.begin == now_ && added.duration == 0) {
    ++walking_;  // its calls may re-enter; its handle is freed only after they return
    step(held_[handle].at);
    --walking_;
    sweep();
  }
}

// Older tweens of the target whose running times overlap this one's give up its properties.
void TweenEngine::takeOver(std::uint32_t handle) {
  const Tween& n = tweenOf(handle);
  if (n.propCount == 0) return;
  const double nStart = n.begin - now_, nEnd = nStart + n.duration;
  for (std::uint32_t o = targets_[n.target].newest; o != kNone;) {
    const std::uint32_t next = held_[o].nextOfTarget;
    if (held_[o].at == kNone) {
      o = next;
      continue;
    }
    const Tween& old = tweenOf(o);
    if (old.propCount > 0) {
      // A paused tween's clock stands still: it starts later by the time it has been paused.
      const double oStart = old.paused ? old.begin : old.begin - now_, oEnd = oStart + old.duration;
      const bool overlap = (oStart < nEnd - kEpsilon && oEnd > nStart + kEpsilon) ||
                           (std::abs(oStart - nStart) < kEpsilon && std::abs(oEnd - nEnd) < kEpsilon);
      if (overlap) {
        dropProps(o, handle);
        if (tweenOf(o).propCount == 0) kill(o);
      }
    }
    o = next;
  }
}

// --- targets and their chains ---

std::uint32_t TweenEngine::findTarget(const void* key) const { return targetOfKey_.find(key); }

// The target's entry, made when it has none; a target held already stays as it is held.
std::uint32_t TweenEngine::entryOf(TweenTarget target) {
  const void* key = target.key();
  // Should the lookup fill, the entries without tweens leave it, to be given to new targets: an
  // entry changes hands only together with its key's place in the lookup.
  std::uint32_t& t = targetOfKey_.at(key, [this](const void*, std::uint32_t e) {
    if (targets_[e].newest != kNone) return true;
    freeTargets_.push_back(e);
    return false;
  });
  if (t == kNone) {
    if (freeTargets_.empty()) {
      t = static_cast<std::uint32_t>(targets_.size());
      targets_.emplace_back();
    } else {
      t = freeTargets_.back();
      freeTargets_.pop_back();
    }
  }
  Target& entry = targets_[t];
  if (entry.held.empty()) entry.held = std::move(target);
  ++entry.live;
  return t;
}

void TweenEngine::link(std::uint32_t handle, std::uint32_t target) {
  Held& h = held_[handle];
  std::uint32_t& newest = targets_[target].newest;
  if (newest != kNone) {
    h.nextOfTarget = newest;
    held_[newest].prevOfTarget = handle;
  }
  newest = handle;
}

// Ends a live tween: its handle no longer leads to it. It stays in its target's chain, skipped,
// and keeps its handle and records (whose calls may be running) until it is put back; the next
// step closes its gap in tweens_.
void TweenEngine::kill(std::uint32_t handle) {
  if (held_[handle].at != kNone) ended_.push_back(markEnded(handle));
}

TweenEngine::Ended TweenEngine::markEnded(std::uint32_t handle) {
  Tween& w = tweenOf(handle);
  w.dead = true;
  held_[handle].at = kNone;
  --liveCount_;
  --targets_[w.target].live;
  return {handle, w.target, w.shape, w.callsSet};
}

// Takes an ended tween out of its target's chain and frees its handle and records; the target is
// let go when no tween of it lives. Its entry stays, ready for its next tween, until the lookup
// fills (entryOf). What the releases end (a call's captures, the target itself) may re-enter the
// engine: nothing here is held across them.
void TweenEngine::putBack(const Ended& e) {
  const std::uint32_t handle = e.handle;
  const std::uint32_t t = e.target, prev = held_[handle].prevOfTarget, next = held_[handle].nextOfTarget;
  if (prev != kNone)
    held_[prev].nextOfTarget = next;
  else
    targets_[t].newest = next;
  if (next != kNone) held_[next].prevOfTarget = prev;
  if (e.shape != kNone) shapes_.give(e.shape);
  // The handle is free only once its calls are cleared, since what that ends may add tweens (and
  // so grow held_).
  if (e.callsSet & kCompletes) held_[handle].onComplete = nullptr;
  if (e.callsSet & ~kCompletes) calls_[handle].clear(e.callsSet);
  Held& h = held_[handle];
  h.prevOfTarget = kNone;
  h.nextOfTarget = freeHandle_;
  freeHandle_ = handle;
  if (Target& entry = targets_[t]; entry.live == 0) entry.held.release();
}

void TweenEngine::removeTweensOf(const TweenTarget& target) {
  const std::uint32_t t = findTarget(target.key());
  if (t == kNone) return;
  for (std::uint32_t o = targets_[t].newest; o != kNone; o = held_[o].nextOfTarget) kill(o);
  sweep();
}

bool TweenEngine::hasTweensOf(const TweenTarget& target) const {
  const std::uint32_t t = findTarget(target.key());
  return t != kNone && targets_[t].live > 0;
}

// By handle, so a walk's gaps are never visited: pausing is rare, the order does not matter.
void TweenEngine::pauseAll() {
  for (std::uint32_t handle = 0; handle < held_.size(); ++handle) {
    if (held_[handle].at == kNone) continue;
    Tween& w = tweenOf(handle);
    if (w.paused) continue;
    w.paused = true;
    w.begin -= now_;  // while paused: when it starts, from the moment it was paused
  }
}

void TweenEngine::resumeAll() {
  for (std::uint32_t handle = 0; handle < held_.size(); ++handle) {
    if (held_[handle].at == kNone) continue;
    Tween& w = tweenOf(handle);
    if (!w.paused) continue;
    w.paused = false;
    w.begin += now_;  // it kept its remaining time
  }
}

// --- stepping ---

void TweenEngine::moveDown(std::size_t from, std::size_t to) {
  tweens_[to] = tweens_[from];
  held_[tweens_[to].handle].at = static_cast<std::uint32_t>(to);
}

void TweenEngine::advance(double seconds) {
  if (tweens_.empty()) now_ = 0;  // keeps the clock's numbers small over a long session
  now_ += seconds * timeScale_;
  // A step from inside a call (walking_ > 0) only moves the tweens; the outer one closes the gaps.
  const bool compacts = walking_ == 0;
  ++walking_;
  const std::size_t end = tweens_.size();  // tweens added by the calls below wait for the next step
  std::size_t kept = 0;
  // The array is read in order, which the hardware fetches ahead by itself; the targets lie
  // elsewhere and are fetched a few tweens ahead, so a large pool waits for memory once rather
  // than once per tween, and so is what ending a tween touches. A pool small enough to stay in
  // the core's own cache is not worth the fetching.
  constexpr std::size_t kAhead = 8;
  constexpr std::size_t kFetchAheadFrom = 2048;
  const bool fetchesAhead = end >= kFetchAheadFrom;
  for (std::size_t i = 0; i < end; ++i) {
    if (fetchesAhead && i + kAhead < end) {
      const Tween& ahead = tweens_[i + kAhead];
      const auto object = reinterpret_cast<std::uintptr_t>(ahead.object);
      __builtin_prefetch(reinterpret_cast<const void*>(object + ahead.props[0].at), 1);
      if (now_ + kEpsilon >= ahead.begin + ahead.duration) {  // about to end
        __builtin_prefetch(&held_[ahead.handle], 1);
        __builtin_prefetch(&targets_[ahead.target], 1);
        // A target made by make_shared keeps its counts just before it.
        __builtin_prefetch(reinterpret_cast<const void*>(object - sizeof(int)), 1);
        if (ahead.callsSet & ~kCompletes) __builtin_prefetch(&calls_[ahead.handle], 1);
      }
    }
    // Inside a call, the tweens the outer step already moved down have stale copies here.
    if (!tweens_[i].dead && (compacts || held_[tweens_[i].handle].at == i)) step(static_cast<std::uint32_t>(i));
    if (!compacts || tweens_[i].dead) continue;
    if (kept != i) moveDown(i, kept);
    ++kept;
  }
  if (compacts) {
    for (std::size_t i = end; i < tweens_.size(); ++i)
      if (!tweens_[i].dead) moveDown(i, kept++);
    // A tween a call ended after the walk had moved it down stays, marked, until the next step.
    tweens_.resize(kept);
  }
  --walking_;
  sweep();
}

void TweenEngine::start(std::uint32_t at) {
  Tween& w = tweens_[at];
  w.started = true;
  PropertyTween* p = props(w);
  for (std::uint32_t k = 0; k < w.propCount; ++k) p[k].start = get(p[k], w);
  if (w.restyles) {
    const Shape& e = shapes_[w.shape];
    auto* d = static_cast<DisplayObject*>(w.object);
    if (e.setsTint) d->tint = e.tint;
    if (e.glow.any()) {
      Glow g = d->glow.value_or(Glow{});
      if (e.glow.color) g.color = static_cast<std::uint32_t>(*e.glow.color) & 0xFFFFFF;
      if (e.glow.alpha) g.alpha = *e.glow.alpha;
      if (e.glow.strength) g.strength = *e.glow.strength;
      if (e.glow.blurX) g.blurX = *e.glow.blurX;
      if (e.glow.blurY) g.blurY = *e.glow.blurY;
      if (e.glow.quality) g.quality = static_cast<int>(*e.glow.quality);
      d->glow = g;
    }
  }
  if (!(w.callsSet & kStarts)) return;
  w.callsSet &= ~kStarts;
  Calls& c = calls_[w.handle];
  const TweenCall call = std::move(c.onStart);  // leaves the record's empty
  call();
}

void TweenEngine::step(std::uint32_t at) {
  Tween* w = &tweens_[at];
  if (w->paused) return;
  const double t = now_ - w->begin;
  if (!w->started) {
    if (t + kEpsilon < 0) return;
    start(at);
    w = &tweens_[at];  // a start call may have added tweens (moving the array) or ended this one
    if (w->dead) return;
  }
  const bool done = w->duration <= 0 || t + kEpsilon >= w->duration;
  const double eased = done ? 1 : w->easing(t / w->duration);
  const PropertyTween* p = props(*w);  // read again: a start call may have taken properties away
  const Shape* e = w->curved ? &shapes_[w->shape] : nullptr;
  for (std::uint32_t k = 0; k < w->propCount; ++k) {
    const PropertyTween& q = p[k];
    const ControlRange c = e ? e->curves[k] : ControlRange{};
    const double v = done ? q.end
                   : c.count == 0 ? q.start + (q.end - q.start) * eased
                                  : curve(q.start, q.end, e->controls.data() + c.first, c.count, eased);
    if (q.kind == PropertyTween::Kind::Member)
      memberAt(w->object, q.at) = v;
    else
      set(q, *w, v);
  }
  const bool updates = w->callsSet & kUpdates;
  if (!updates && !done) return;
  const std::uint32_t handle = w->handle;
  if (updates) {
    calls_[handle].onUpdate();
    if (tweens_[at].dead) return;
  }
  if (!done) return;
  Ended ended = markEnded(handle);
  if (ended.callsSet & kCompletes) {
    const TweenCall call = std::move(held_[handle].onComplete);  // held_ may grow while it runs
    ended.callsSet &= ~kCompletes;
    call();
  }
  // With no call of the engine running around this step, nothing of the tween is in use now.
  if (walking_ == 1)
    putBack(ended);
  else
    ended_.push_back(ended);
}

// Puts the tweens that ended outside the outermost step's own walk back together, in one batch.
void TweenEngine::sweep() {
  if (walking_ > 0) return;
  if (!ended_.empty()) {
    // What the releases end (a call's captures, a record kept alive) may end more tweens: they
    // wait in ended_ for the next round.
    ++walking_;
    sweeping_.swap(ended_);
    for (const Ended& e : sweeping_) putBack(e);
    sweeping_.clear();
    --walking_;
    if (!ended_.empty()) return sweep();
  }
  // Tweens that ended outside a step and sit last need no step to close their gap.
  while (!tweens_.empty() && tweens_.back().dead) tweens_.pop_back();
}

}  // namespace pikorin
