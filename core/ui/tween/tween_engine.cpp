#include "core/ui/tween/tween_engine.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace pikorin {

namespace {

constexpr double kEpsilon = 1e-9;

double quadratic(double p0, double c, double p1, double t) {
  const double u = 1 - t;
  return u * u * p0 + 2 * u * t * c + t * t * p1;
}

// A chain of quadratic curves through the midpoints of neighbouring control values.
double curve(double start, double end, const std::vector<double>& c, double t) {
  const int n = static_cast<int>(c.size());
  if (n == 1) return quadratic(start, c[0], end, t);
  const int i = std::clamp(static_cast<int>(std::floor(t * n)), 0, n - 1);
  const double u = t * n - i;
  const double p0 = i == 0 ? start : (c[i - 1] + c[i]) / 2;
  const double p1 = i == n - 1 ? end : (c[i] + c[i + 1]) / 2;
  return quadratic(p0, c[i], p1, u);
}

double nonNegative(const TweenArg* a) {
  if (!a) return 0;
  const double v = a->value().toNumber();
  return std::isfinite(v) && v > 0 ? v : 0;
}

bool isEngineKey(std::string_view k) {
  using namespace tween_key;
  return k == time || k == delay || k == transition || k == onStart || k == onUpdate || k == onComplete ||
         k == bezier || k == color || k.starts_with("_Glow_");
}

}  // namespace

// --- property access ---

std::optional<TweenEngine::Access> TweenEngine::Access::resolve(const TweenTarget& target, const std::string& name) {
  Access a;
  if (target.display()) {
    static const std::pair<std::string_view, double DisplayObject::*> kMembers[] = {
        {"x", &DisplayObject::x},
        {"y", &DisplayObject::y},
        {"scaleX", &DisplayObject::scaleX},
        {"scaleY", &DisplayObject::scaleY},
        {"rotation", &DisplayObject::rotation},
        {"alpha", &DisplayObject::alpha},
        {tween_key::brightness, &DisplayObject::brightness},
    };
    for (const auto& [n, m] : kMembers)
      if (n == name) {
        a.member = m;
        return a;
      }
    if (name == "width" || name == "height") {
      a.kind = name == "width" ? Kind::Width : Kind::Height;
      return a;
    }
  } else if (!target.record()) {
    return std::nullopt;  // a key-only target has no properties
  }
  a.kind = Kind::Field;
  a.field = name;
  return a;
}

double TweenEngine::Access::get(const TweenTarget& target) const {
  DisplayObject* d = target.display();
  switch (kind) {
    case Kind::Member: return d->*member;
    case Kind::Width: return d->width();
    case Kind::Height: return d->height();
    case Kind::Field: break;
  }
  Record& r = d ? d->vars : *target.record();
  if (hint < r.size() && (r.begin() + static_cast<std::ptrdiff_t>(hint))->first == field) {
    const double v = (r.begin() + static_cast<std::ptrdiff_t>(hint))->second.toNumber();
    return std::isnan(v) ? 0 : v;
  }
  for (std::size_t i = 0; i < r.size(); ++i)
    if ((r.begin() + static_cast<std::ptrdiff_t>(i))->first == field) {
      hint = i;
      const double v = (r.begin() + static_cast<std::ptrdiff_t>(i))->second.toNumber();
      return std::isnan(v) ? 0 : v;  // a field that is absent or no number starts from 0
    }
  return 0;
}

void TweenEngine::Access::set(const TweenTarget& target, double v) const {
  DisplayObject* d = target.display();
  switch (kind) {
    case Kind::Member: d->*member = v; return;
    case Kind::Width: d->setWidth(v); return;
    case Kind::Height: d->setHeight(v); return;
    case Kind::Field: break;
  }
  Record& r = d ? d->vars : *target.record();
  if (hint < r.size() && (r.begin() + static_cast<std::ptrdiff_t>(hint))->first == field) {
    (r.begin() + static_cast<std::ptrdiff_t>(hint))->second = v;
    return;
  }
  r.set(field, v);
}

// --- adding ---

std::uint32_t TweenEngine::allocate() {
  if (!free_.empty()) {
    const std::uint32_t id = free_.back();
    free_.pop_back();
    return id;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

void TweenEngine::readOptions(Slot& s, const TweenOptions& options) {
  using namespace tween_key;
  s.duration = nonNegative(options.find(time));
  s.delay = nonNegative(options.find(delay));
  if (const TweenArg* tr = options.find(transition)) {
    if (tr->value().isText()) {
      s.easing = easingByName(tr->value().asText());
      if (!s.easing) {
        trace("tween: unknown easing " + tr->value().asText());
        s.easing = kDefaultEasing;
      }
    } else {
      s.easing = easing::easeNone;
    }
  }
  if (const TweenArg* a = options.find(onStart)) s.onStart = a->call();
  if (const TweenArg* a = options.find(onUpdate)) s.onUpdate = a->call();
  if (const TweenArg* a = options.find(onComplete)) s.onComplete = a->call();
  if (const TweenArg* a = options.find(color); a && s.target.display()) {
    s.setsTint = true;
    if (a->value().isNumber()) s.tint = static_cast<std::uint32_t>(a->value().toNumber()) & 0xFFFFFF;
  }
  const auto glowPart = [&](std::string_view key, std::optional<double>& into) {
    if (const TweenArg* a = options.find(key); a && a->isNumber()) into = a->value().asNumber();
  };
  glowPart(glowColor, s.glow.color);
  glowPart(glowAlpha, s.glow.alpha);
  glowPart(glowStrength, s.glow.strength);
  glowPart(glowBlurX, s.glow.blurX);
  glowPart(glowBlurY, s.glow.blurY);
  glowPart(glowQuality, s.glow.quality);

  for (const auto& [key, arg] : options) {
    if (isEngineKey(key) || !arg.isNumber()) continue;
    auto access = Access::resolve(s.target, key);
    if (!access) {
      trace("tween: '" + key + "' is no property of this target");
      continue;
    }
    auto same = std::find_if(s.props.begin(), s.props.end(), [&](const PropertyTween& p) { return p.access == *access; });
    if (same == s.props.end()) {
      s.props.emplace_back();
      same = s.props.end() - 1;
      same->access = std::move(*access);
    }
    same->end = arg.value().asNumber();
  }

  if (const TweenArg* be = options.find(bezier)) {
    const Value& v = be->value();
    const auto addControls = [&](const Record& rec) {
      for (auto& p : s.props) {
        const std::string_view name = p.access.kind == Access::Kind::Field ? std::string_view(p.access.field) : "";
        const Value* c = nullptr;
        if (!name.empty()) {
          c = rec.find(name);
        } else {
          for (const auto& [fieldName, fieldValue] : rec) {
            auto acc = Access::resolve(s.target, fieldName);
            if (acc && *acc == p.access) c = &fieldValue;
          }
        }
        if (c && c->isNumber()) p.controls.push_back(c->asNumber());
      }
    };
    if (v.isRecord()) addControls(v.asRecord());
    if (v.isList())
      for (const Value& item : v.asList())
        if (item.isRecord()) addControls(item.asRecord());
  }
}

void TweenEngine::add(TweenTarget target, const TweenOptions& options, std::shared_ptr<void> keepAlive) {
  if (target.empty()) {
    trace("tween: no target");
    return;
  }
  const std::uint32_t id = allocate();
  Slot& s = slots_[id];
  s.target = std::move(target);
  s.keepAlive = std::move(keepAlive);
  readOptions(s, options);
  s.live = true;
  ++liveCount_;
  takeOver(id);
  link(id);
  order_.push_back(id);
  if (s.delay == 0 && s.duration == 0) step(id, 0);
}

// Older tweens of the target whose running times overlap this one's give up its properties.
void TweenEngine::takeOver(std::uint32_t id) {
  const Slot& n = slots_[id];
  if (n.props.empty()) return;
  const auto it = firstOfTarget_.find(n.target.key());
  if (it == firstOfTarget_.end()) return;
  const double nStart = n.delay, nEnd = n.delay + n.duration;
  for (std::uint32_t o = it->second; o != kNone;) {
    Slot& old = slots_[o];
    const std::uint32_t next = old.nextOfTarget;
    if (old.live && !old.props.empty()) {
      const double oStart = old.delay - old.elapsed, oEnd = oStart + old.duration;
      const bool overlap = (oStart < nEnd - kEpsilon && oEnd > nStart + kEpsilon) ||
                           (std::abs(oStart - nStart) < kEpsilon && std::abs(oEnd - nEnd) < kEpsilon);
      if (overlap) {
        std::erase_if(old.props, [&](const PropertyTween& p) {
          return std::any_of(n.props.begin(), n.props.end(), [&](const PropertyTween& q) { return q.access == p.access; });
        });
        if (old.props.empty()) kill(o);
      }
    }
    o = next;
  }
}

// --- the per-target chains ---

void TweenEngine::link(std::uint32_t id) {
  Slot& s = slots_[id];
  auto [it, inserted] = firstOfTarget_.try_emplace(s.target.key(), id);
  if (!inserted) {
    s.nextOfTarget = it->second;
    slots_[it->second].prevOfTarget = id;
    it->second = id;
  }
}

void TweenEngine::unlink(std::uint32_t id) {
  Slot& s = slots_[id];
  if (s.prevOfTarget != kNone) {
    slots_[s.prevOfTarget].nextOfTarget = s.nextOfTarget;
  } else if (s.nextOfTarget != kNone) {
    firstOfTarget_[s.target.key()] = s.nextOfTarget;
  } else {
    firstOfTarget_.erase(s.target.key());
  }
  if (s.nextOfTarget != kNone) slots_[s.nextOfTarget].prevOfTarget = s.prevOfTarget;
  s.prevOfTarget = s.nextOfTarget = kNone;
}

// Marks a tween dead; its slot (and the calls it holds, which may be running) is freed by sweep().
void TweenEngine::kill(std::uint32_t id) {
  Slot& s = slots_[id];
  if (!s.live) return;
  s.live = false;
  --liveCount_;
  unlink(id);
  needsSweep_ = true;
}

void TweenEngine::removeTweensOf(const TweenTarget& target) {
  const auto it = firstOfTarget_.find(target.key());
  if (it == firstOfTarget_.end()) return;
  for (std::uint32_t o = it->second; o != kNone;) {
    const std::uint32_t next = slots_[o].nextOfTarget;
    kill(o);
    o = next;
  }
}

bool TweenEngine::hasTweensOf(const TweenTarget& target) const { return firstOfTarget_.contains(target.key()); }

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
  for (std::size_t i = 0; i < end; ++i) step(order_[i], dt);
  --walking_;
  sweep();
}

void TweenEngine::step(std::uint32_t id, double dt) {
  Slot& s = slots_[id];  // a deque element: stays in place while calls add tweens
  if (!s.live || s.paused) return;
  s.elapsed += dt;
  if (!s.started) {
    if (s.elapsed + kEpsilon < s.delay) return;
    s.started = true;
    for (auto& p : s.props) p.start = p.access.get(s.target);
    if (DisplayObject* d = s.target.display()) {
      if (s.setsTint) d->tint = s.tint;
      if (s.glow.any()) {
        Glow g = d->glow.value_or(Glow{});
        if (s.glow.color) g.color = static_cast<std::uint32_t>(*s.glow.color) & 0xFFFFFF;
        if (s.glow.alpha) g.alpha = *s.glow.alpha;
        if (s.glow.strength) g.strength = *s.glow.strength;
        if (s.glow.blurX) g.blurX = *s.glow.blurX;
        if (s.glow.blurY) g.blurY = *s.glow.blurY;
        if (s.glow.quality) g.quality = static_cast<int>(*s.glow.quality);
        d->glow = g;
      }
    }
    if (s.onStart) {
      const TweenCall call = std::move(s.onStart);
      s.onStart = nullptr;
      call();
      if (!s.live) return;
    }
  }
  const double t = s.elapsed - s.delay;
  const bool done = s.duration <= 0 || t + kEpsilon >= s.duration;
  const double eased = done ? 1 : s.easing(t / s.duration);
  for (const auto& p : s.props) {
    const double v = done ? p.end : p.controls.empty() ? p.start + (p.end - p.start) * eased
                                                      : curve(p.start, p.end, p.controls, eased);
    p.access.set(s.target, v);
  }
  if (s.onUpdate) {
    s.onUpdate();
    if (!s.live) return;
  }
  if (done) {
    const TweenCall call = std::move(s.onComplete);
    s.onComplete = nullptr;
    kill(id);
    if (call) call();
  }
}

void TweenEngine::sweep() {
  if (walking_ > 0 || !needsSweep_) return;
  needsSweep_ = false;
  std::erase_if(order_, [&](std::uint32_t id) {
    Slot& s = slots_[id];
    if (s.live) return false;
    // Reset in place: the vectors keep their capacity for the next tween of this slot.
    s.target = {};
    s.keepAlive.reset();
    for (auto& p : s.props) p.controls.clear();
    s.props.clear();
    s.delay = s.duration = s.elapsed = 0;
    s.easing = kDefaultEasing;
    s.onStart = s.onUpdate = s.onComplete = nullptr;
    s.setsTint = false;
    s.tint.reset();
    s.glow = {};
    s.started = s.paused = false;
    free_.push_back(id);
    return true;
  });
}

}  // namespace pikorin
