// The tween front end: T and its variants rewrite the short option keys into the
// engine's long keys, in place, and hand the record to the engine.
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// Moves a short key to its long form; the short key wins over a long form already there.
void rename(TweenOptions& o, std::string_view shortKey, std::string_view longKey) {
  if (auto v = o.take(shortKey)) o.set(longKey, std::move(*v));
}

// Moves a short key holding a call to its long form; a short key holding no call stays.
void renameCall(TweenOptions& o, std::string_view shortKey, std::string_view longKey) {
  if (const TweenArg* v = o.find(shortKey); v && v->holdsCall()) rename(o, shortKey, longKey);
}

// The keys that only change their name, in the order rewrite() handles them; a call key moves
// only when it holds a call.
struct Rename {
  std::string_view shortKey, longKey;
  bool call = false;
};
constexpr Rename kRenames[] = {
    {"br", tween_key::brightness}, {"r", "rotation"},  {"sx", "scaleX"},         {"sy", "scaleY"},
    {"t", tween_key::time},        {"d", tween_key::delay}, {"a", "alpha"},      {"tr", tween_key::transition},
    {"w", "width"},                {"h", "height"},    {"up", tween_key::onUpdate, true},
    {"comp", tween_key::onComplete, true},             {"glc", tween_key::glowColor}, {"st", tween_key::onStart, true}};

// A key that stands for several (s, be, gl) or is not short at all, so the one-pass rename
// cannot take the record: -1; 0 for a key that stays; else its rank in kRenames from 1.
int renameRank(std::string_view key, const TweenArg& arg) {
  if (key == "s" || key == "be" || key == "gl") return -1;
  for (std::size_t i = 0; i < std::size(kRenames); ++i)
    if (kRenames[i].shortKey == key) return kRenames[i].call && !arg.holdsCall() ? 0 : static_cast<int>(i) + 1;
  return 0;
}

void rewriteSlowly(TweenOptions& o);

void rewrite(TweenOptions& o) {
  // Most records hold only keys that change their name: one pass over them, no lookup per key.
  bool easing = false;
  const bool renamed = o.renameAll([&](std::string_view key, const TweenArg& arg) -> std::pair<int, std::string_view> {
    const int rank = renameRank(key, arg);
    easing = easing || key == "tr";
    return {rank, rank > 0 ? kRenames[rank - 1].longKey : std::string_view{}};
  });
  if (!renamed) return rewriteSlowly(o);
  if (TweenArg* tr = easing ? o.find(tween_key::transition) : nullptr) {
    const Value& v = tr->value();
    if (v.isUndefined() || v.isNull() || (v.isText() && v.asText().empty())) *tr = Value("easeNone");
  }
}

void rewriteSlowly(TweenOptions& o) {
  using namespace tween_key;
  rename(o, "br", brightness);
  if (auto s = o.take("s")) {
    o.set("scaleX", *s);
    o.set("scaleY", *s);
  }
  rename(o, "r", "rotation");
  rename(o, "sx", "scaleX");
  rename(o, "sy", "scaleY");
  rename(o, "t", time);
  rename(o, "d", delay);
  rename(o, "a", "alpha");
  if (auto tr = o.take("tr")) {
    const Value& v = tr->value();
    const bool linear = v.isUndefined() || v.isNull() || (v.isText() && v.asText().empty());
    o.set(transition, linear ? Value("easeNone") : v);
  }
  rename(o, "w", "width");
  rename(o, "h", "height");
  renameCall(o, "up", onUpdate);
  renameCall(o, "comp", onComplete);
  if (auto be = o.take("be")) {
    const Value& curve = be->value();
    if (curve.isRecord()) {
      Record& rec = curve.asRecord();
      if (const double s = rec.get("s").toNumber(); rec.has("s") && s != 0 && !std::isnan(s)) {
        rec.set("scaleX", s);
        rec.set("scaleY", s);
      }
    }
    o.set(bezier, curve);
  }
  if (auto gl = o.take("gl")) {
    o.set(glowColor, 0xFFFFFF);
    o.set(glowStrength, 3333);
    o.set(glowBlurX, *gl);
    o.set(glowBlurY, *gl);
  }
  rename(o, "glc", glowColor);
  renameCall(o, "st", onStart);
}

}  // namespace

void Toolkit::addTween(const TweenTarget& target, TweenOptions& options, std::shared_ptr<void> keepAlive) {
  rewrite(options);
  tweens.add(target, options, std::move(keepAlive));
}

void Toolkit::T(const TweenTarget& target, TweenOptions& options) { addTween(target, options, nullptr); }

void Toolkit::TR(const TweenTarget& target, TweenOptions& options) {
  TweenCall callerEnd;
  if (auto comp = options.take("comp"))
    callerEnd = comp->call();
  else if (const TweenArg* longForm = options.find(tween_key::onComplete))
    callerEnd = longForm->call();
  std::weak_ptr<DisplayObject> obj;
  if (DisplayObject* d = target.display()) obj = d->weak_from_this();
  options.set("comp", [this, callerEnd, obj] {
    if (callerEnd) callerEnd();
    if (auto o = obj.lock()) RM(o);
  });
  T(target, options);
}

void Toolkit::TV(const TweenTarget& target, TweenOptions& options) {
  DisplayObject* d = target.display();
  if (d) d->visible = false;
  const TweenArg* st = options.find("st");
  const TweenArg* longForm = options.find(tween_key::onStart);
  const bool callerStarts = (st && st->holdsCall()) || (longForm && longForm->holdsCall());
  if (d && !callerStarts) {
    std::weak_ptr<DisplayObject> obj = d->weak_from_this();
    options.set("st", [obj] {
      if (auto o = obj.lock()) o->visible = true;
    });
  }
  T(target, options);
}

void Toolkit::IT(const TweenTarget& target, TweenOptions options, int count, TweenCall each) {
  repeatTween(target, std::make_shared<TweenOptions>(std::move(options)), count, each);
}

void Toolkit::repeatTween(const TweenTarget& target, const std::shared_ptr<TweenOptions>& options, int count,
                           const TweenCall& each) {
  if (count == 0) return;
  // The record holds its own end call, so the call names it weakly; the running tween keeps it.
  std::weak_ptr<TweenOptions> weak = options;
  options->set("comp", [this, target, weak, count, each] {
    auto o = weak.lock();
    if (!o) return;
    if (each) each();
    repeatTween(target, o, count - 1, each);
  });
  addTween(target, *options, options);
}

void Toolkit::RT(const TweenTarget& target) { tweens.removeTweensOf(target); }

void Toolkit::delayedCall(double seconds, TweenCall fn) {
  // The call's own empty record is its target; the running tween keeps it alive.
  auto key = std::make_shared<Record>();
  TweenOptions options{{"d", seconds}, {"comp", std::move(fn)}};
  addTween(key, options, key);
}

}  // namespace pikorin
