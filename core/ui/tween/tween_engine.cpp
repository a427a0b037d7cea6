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

std::optional<TweenEngine::Access> TweenEngine::resolve(const TweenTarget& target, std::string_view name) {
  Access a;
  if (target.display()) {
    for (std::uint8_t i = 0; i < std::size(kMembers); ++i)
      if (kMembers[i].first == name) {
        a.member = i;
        return a;
      }
    if (name == "width" || name == "height") {
      a.kind = name == "width" ? Access::Kind::Width : Access::Kind::Height;
      return a;
    }
  } else if (!target.record()) {
    return std::nullopt;  // a key-only target has no properties
  }
  a.kind = Access::Kind::Field;
  auto it = fieldIds_.find(name);
  if (it == fieldIds_.end()) {
    it = fieldIds_.emplace(std::string(name), static_cast<std::uint32_t>(fieldNames_.size())).first;
    fieldNames_.emplace_back(name);
  }
  a.field = it->second;
  return a;
}

double TweenEngine::get(const Access& a, const Slot& s) const {
  auto* d = static_cast<DisplayObject*>(s.object);
  switch (a.kind) {
    case Access::Kind::Member: return d->*kMembers[a.member].second;
    case Access::Kind::Width: return d->width();
    case Access::Kind::Height: return d->height();
    case Access::Kind::Field: break;
  }
  const Record& r = s.display ? d->vars : *static_cast<Record*>(s.object);
  const std::string& name = fieldNames_[a.field];
  const auto valueAt = [&](std::size_t i) {
    const double v = (r.begin() + static_cast<std::ptrdiff_t>(i))->second.toNumber();
    return std::isnan(v) ? 0 : v;  // a field that is absent or no number starts from 0
  };
  if (a.hint < r.size() && (r.begin() + static_cast<std::ptrdiff_t>(a.hint))->first == name) return valueAt(a.hint);
  for (std::size_t i = 0; i < r.size(); ++i)
    if ((r.begin() + static_cast<std::ptrdiff_t>(i))->first == name) {
      a.hint = static_cast<std::uint32_t>(i);
      return valueAt(i);
    }
  return 0;
}

void TweenEngine::set(const Access& a, const Slot& s, double v) const {
  auto* d = static_cast<DisplayObject*>(s.object);
  switch (a.kind) {
    case Access::Kind::Member: d->*kMembers[a.member].second = v; return;
    case Access::Kind::Width: d->setWidth(v); return;
    case Access::Kind::Height: d->setHeight(v); return;
    case Access::Kind::Field: break;
  }
  Record& r = s.display ? d->vars : *static_cast<Record*>(s.object);
  const std::string& name = fieldNames_[a.field];
  if (a.hint < r.size() && (r.begin() + static_cast<std::ptrdiff_t>(a.hint))->first == name) {
    (r.begin() + static_cast<std::ptrdiff_t>(a.hint))->second = v;
    return;
  }
  r.set(name, v);
}

// --- properties of a slot ---

TweenEngine::PropertyTween& TweenEngine::addProp(std::uint32_t id) {
  Slot& s = slots_[id];
  if (!s.spilled && s.propCount == kInlineProps) {
    std::vector<PropertyTween>& more = extras_[id].props;
    more.assign(s.inlineProps.begin(), s.inlineProps.end());
    s.spilled = true;
  }
  if (s.spilled) {
    extras_[id].props.emplace_back();
    ++s.propCount;
    return extras_[id].props.back();
  }
  PropertyTween& p = s.inlineProps[s.propCount++];
  p = PropertyTween{};
  return p;
}

// Removes the properties the taking tween moves too, keeping the order of the rest.
void TweenEngine::dropProps(std::uint32_t id, const Slot& taker, std::uint32_t takerId) {
  PropertyTween* mine = props(id);
  const PropertyTween* theirs = props(takerId);
  std::uint32_t kept = 0;
  for (std::uint32_t k = 0; k < slots_[id].propCount; ++k) {
    const bool taken = std::any_of(theirs, theirs + taker.propCount, [&](const PropertyTween& q) { return q.access == mine[k].access; });
    if (!taken) mine[kept++] = mine[k];
  }
  slots_[id].propCount = kept;
  if (slots_[id].spilled) extras_[id].props.resize(kept);
}

// --- adding ---

std::uint32_t TweenEngine::allocate() {
  if (!free_.empty()) {
    const std::uint32_t id = free_.back();
    free_.pop_back();
    return id;
  }
  slots_.emplace_back();
  extras_.emplace_back();
  liveOf_.push_back(0);
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

void TweenEngine::readOptions(std::uint32_t id, const TweenOptions& options) {
  using namespace tween_key;
  Slot& s = slots_[id];
  SlotExtra& e = extras_[id];
  const TweenArg* curveArg = nullptr;
  // One pass over the keys; each key appears once in a record.
  for (const auto& [key, arg] : options) {
    if (key == time) {
      s.duration = nonNegative(arg);
      s.rate = s.duration > 0 ? 1 / s.duration : 0;
    } else if (key == delay) {
      s.delay = nonNegative(arg);
    } else if (key == transition) {
      if (arg.value().isText()) {
        s.easing = easingByName(arg.value().asText());
        if (!s.easing) {
          trace("tween: unknown easing " + arg.value().asText());
          s.easing = kDefaultEasing;
        }
      } else {
        s.easing = easing::easeNone;
      }
    } else if (key == onStart) {
      e.onStart = arg.call();
    } else if (key == onUpdate) {
      e.onUpdate = arg.call();
      s.updates = static_cast<bool>(e.onUpdate);
    } else if (key == onComplete) {
      e.onComplete = arg.call();
    } else if (key == color) {
      if (s.display) {
        e.setsTint = true;
        if (arg.value().isNumber()) e.tint = static_cast<std::uint32_t>(arg.value().toNumber()) & 0xFFFFFF;
      }
    } else if (key == bezier) {
      curveArg = &arg;
    } else if (key.starts_with("_Glow_")) {
      if (!arg.isNumber() || !s.display) continue;  // only display objects glow
      const double v = arg.value().asNumber();
      if (key == glowColor) e.glow.color = v;
      else if (key == glowAlpha) e.glow.alpha = v;
      else if (key == glowStrength) e.glow.strength = v;
      else if (key == glowBlurX) e.glow.blurX = v;
      else if (key == glowBlurY) e.glow.blurY = v;
      else if (key == glowQuality) e.glow.quality = v;
    } else if (arg.isNumber()) {
      const auto access = resolve(e.target, key);
      if (!access) {
        trace("tween: '" + key + "' is no property of this target");
        continue;
      }
      if (s.propCount == kMaxProps) continue;
      PropertyTween* p = props(id);
      PropertyTween* same = std::find_if(p, p + s.propCount, [&](const PropertyTween& q) { return q.access == *access; });
      if (same == p + s.propCount) {
        same = &addProp(id);
        same->access = *access;
      }
      same->end = arg.value().asNumber();
    }
  }
  s.restyles = e.setsTint || e.glow.any();
  if (!curveArg) return;
  // Each property takes its control value from every control record in turn.
  const Value& v = curveArg->value();
  const auto controlOf = [&](const Record& rec, const PropertyTween& p) -> const Value* {
    if (p.access.kind == Access::Kind::Field) return rec.find(fieldNames_[p.access.field]);
    const Value* c = nullptr;
    for (const auto& [fieldName, fieldValue] : rec) {
      const auto acc = resolve(e.target, fieldName);
      if (acc && *acc == p.access) c = &fieldValue;
    }
    return c;
  };
  PropertyTween* p = props(id);
  for (std::uint32_t k = 0; k < s.propCount; ++k) {
    if (e.controls.size() > 0xFFFF) break;  // beyond any real curve
    p[k].firstControl = static_cast<std::uint16_t>(e.controls.size());
    const auto take = [&](const Value& item) {
      if (!item.isRecord()) return;
      if (const Value* c = controlOf(item.asRecord(), p[k]); c && c->isNumber()) e.controls.push_back(c->asNumber());
    };
    if (v.isRecord()) take(v);
    if (v.isList())
      for (const Value& item : v.asList()) take(item);
    p[k].controlCount = static_cast<std::uint16_t>(std::min<std::size_t>(e.controls.size() - p[k].firstControl, 0xFFFF));
    s.curved = s.curved || p[k].controlCount > 0;
  }
}

void TweenEngine::add(TweenTarget target, const TweenOptions& options, std::shared_ptr<void> keepAlive) {
  if (target.empty()) {
    trace("tween: no target");
    return;
  }
  const std::uint32_t id = allocate();
  Slot& s = slots_[id];
  SlotExtra& e = extras_[id];
  s.display = target.display() != nullptr;
  s.object = s.display ? static_cast<void*>(target.display()) : static_cast<void*>(target.record());
  e.target = std::move(target);
  e.keepAlive = std::move(keepAlive);
  readOptions(id, options);
  s.live = true;
  liveOf_[id] = 1;
  ++liveCount_;
  takeOver(id);
  link(id);
  order_.push_back(id);
  if (s.delay == 0 && s.duration == 0) {
    ++walking_;  // its calls may re-enter; the slot is freed only after they return
    step(id, 0);
    --walking_;
    sweep();
  }
}

// Older tweens of the target whose running times overlap this one's give up its properties.
void TweenEngine::takeOver(std::uint32_t id) {
  const Slot& n = slots_[id];
  if (n.propCount == 0) return;
  const double nStart = n.delay, nEnd = n.delay + n.duration;
  for (std::uint32_t o = firstOfTarget_.find(extras_[id].target.key()); o != kNone;) {
    Slot& old = slots_[o];
    const std::uint32_t next = extras_[o].nextOfTarget;
    if (old.live && old.propCount > 0) {
      const double oStart = old.delay - old.elapsed, oEnd = oStart + old.duration;
      const bool overlap = (oStart < nEnd - kEpsilon && oEnd > nStart + kEpsilon) ||
                           (std::abs(oStart - nStart) < kEpsilon && std::abs(oEnd - nEnd) < kEpsilon);
      if (overlap) {
        dropProps(o, n, id);
        if (old.propCount == 0) kill(o);
      }
    }
    o = next;
  }
}

// --- the per-target chains ---

void TweenEngine::link(std::uint32_t id) {
  SlotExtra& e = extras_[id];
  std::uint32_t& first = firstOfTarget_.at(e.target.key());
  if (first != kNone) {
    e.nextOfTarget = first;
    extras_[first].prevOfTarget = id;
  }
  first = id;
}

void TweenEngine::unlink(std::uint32_t id) {
  SlotExtra& e = extras_[id];
  if (e.prevOfTarget != kNone) {
    extras_[e.prevOfTarget].nextOfTarget = e.nextOfTarget;
  } else if (e.nextOfTarget != kNone) {
    firstOfTarget_.at(e.target.key()) = e.nextOfTarget;
  } else {
    firstOfTarget_.erase(e.target.key());
  }
  if (e.nextOfTarget != kNone) extras_[e.nextOfTarget].prevOfTarget = e.prevOfTarget;
  e.prevOfTarget = e.nextOfTarget = kNone;
}

// Marks a tween dead; its slot (and the calls it holds, which may be running) is freed by sweep().
void TweenEngine::kill(std::uint32_t id) {
  Slot& s = slots_[id];
  if (!s.live) return;
  s.live = false;
  liveOf_[id] = 0;
  --liveCount_;
  unlink(id);
  needsSweep_ = true;
}

void TweenEngine::removeTweensOf(const TweenTarget& target) {
  for (std::uint32_t o = firstOfTarget_.find(target.key()); o != kNone;) {
    const std::uint32_t next = extras_[o].nextOfTarget;
    kill(o);
    o = next;
  }
}

bool TweenEngine::hasTweensOf(const TweenTarget& target) const { return firstOfTarget_.find(target.key()) != kNone; }

void TweenEngine::pauseAll() {
  for (std::uint32_t id : order_) slots_[id].paused = slots_[id].live;
}

void TweenEngine::resumeAll() {
  for (std::uint32_t id : order_) slots_[id].paused = false;
}

// --- stepping ---

void TweenEngine::advance(double seconds) {
  const double dt = seconds * timeScale_;
  ++walking_;
  const std::size_t end = order_.size();  // tweens added by the calls below wait for the next step
  // Slots and their targets lie apart in memory: they are fetched a few tweens ahead, so a large
  // pool waits for memory once rather than once per tween; so is what ending a tween touches.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < end; ++i) {
    if (i + 2 * kAhead < end) __builtin_prefetch(&slots_[order_[i + 2 * kAhead]]);
    if (i + kAhead < end) {
      const std::uint32_t id = order_[i + kAhead];
      const Slot& ahead = slots_[id];
      __builtin_prefetch(ahead.object, 1);
      if (ahead.elapsed + dt + kEpsilon >= ahead.delay + ahead.duration) {
        __builtin_prefetch(&extras_[id], 1);
        firstOfTarget_.prefetch(ahead.object);  // the key of a display object's or record's tweens
      }
    }
    step(order_[i], dt);
  }
  --walking_;
  sweep();
}

void TweenEngine::start(std::uint32_t id) {
  Slot& s = slots_[id];
  SlotExtra& e = extras_[id];
  s.started = true;
  PropertyTween* p = props(id);
  for (std::uint32_t k = 0; k < s.propCount; ++k) p[k].start = get(p[k].access, s);
  if (s.restyles) {
    auto* d = static_cast<DisplayObject*>(s.object);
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
  if (e.onStart) {
    const TweenCall call = std::move(e.onStart);
    e.onStart = nullptr;
    call();
  }
}

void TweenEngine::step(std::uint32_t id, double dt) {
  Slot* s = &slots_[id];
  if (!s->live || s->paused) return;
  s->elapsed += dt;
  if (!s->started) {
    if (s->elapsed + kEpsilon < s->delay) return;
    start(id);
    s = &slots_[id];
    if (!s->live) return;
  }
  const double t = s->elapsed - s->delay;
  const bool done = s->duration <= 0 || t + kEpsilon >= s->duration;
  const double eased = done ? 1 : s->easing(t * s->rate);
  const PropertyTween* p = props(id);  // read again: a start call may have taken properties away
  const double* controls = s->curved ? extras_[id].controls.data() : nullptr;
  for (std::uint32_t k = 0; k < s->propCount; ++k) {
    const PropertyTween& q = p[k];
    const double v = done ? q.end
                   : q.controlCount == 0 ? q.start + (q.end - q.start) * eased
                                         : curve(q.start, q.end, controls + q.firstControl, static_cast<int>(q.controlCount), eased);
    set(q.access, *s, v);
  }
  if (s->updates) {
    extras_[id].onUpdate();
    s = &slots_[id];
    if (!s->live) return;
  }
  if (done) {
    const TweenCall call = std::move(extras_[id].onComplete);
    extras_[id].onComplete = nullptr;
    kill(id);
    if (call) call();
  }
}

void TweenEngine::sweep() {
  if (walking_ > 0 || !needsSweep_) return;
  needsSweep_ = false;
  std::erase_if(order_, [&](std::uint32_t id) {
    if (liveOf_[id]) return false;
    // Reset in place: the extra part's vectors keep their capacity for the next tween here; only
    // what the tween used is touched.
    Slot& s = slots_[id];
    SlotExtra& e = extras_[id];
    e.target = {};
    e.keepAlive.reset();
    e.onStart = e.onComplete = nullptr;
    if (s.updates) e.onUpdate = nullptr;
    if (s.spilled) e.props.clear();
    if (s.curved) e.controls.clear();
    if (s.restyles) {
      e.setsTint = false;
      e.tint.reset();
      e.glow = {};
    }
    // The header only: the inline properties are set afresh as a next tween adds them.
    s.object = nullptr;
    s.delay = s.duration = s.rate = s.elapsed = 0;
    s.easing = kDefaultEasing;
    s.propCount = 0;
    s.display = s.started = s.paused = s.spilled = s.curved = s.updates = s.restyles = false;
    free_.push_back(id);
    return true;
  });
}

}  // namespace pikorin
