// The short motion effects: the stored default pose, flashes, outlines, shakes, hops, the sway
// and the pop-in. Each is one or two tweens of the front end; none keeps state outside its clip.
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"
#include "core/log.h"

namespace pikorin {

void Toolkit::InitMat(const DisplayPtr& clip) {
  if (!clip) {
    trace("InitMat: no clip");
    return;
  }
  StoredPose& p = clip->pose;
  p.isInitMat = true;
  p.dr = clip->rotation;
  p.dx = clip->x;
  p.dy = clip->y;
  // ds repeats the horizontal scale only; ResetMat restores from dsx and dsy, so an unevenly
  // scaled clip keeps both.
  p.ds = p.dsx = clip->scaleX;
  p.dsy = clip->scaleY;
  p.da = clip->alpha;
}

void Toolkit::ResetMat(const DisplayPtr& clip) {
  if (!clip || !clip->pose.isInitMat) {
    trace("ResetMat: no stored pose for '" + (clip ? clip->name : std::string("none")) + "'");
    return;
  }
  const StoredPose& p = clip->pose;
  clip->scaleX = p.dsx;
  clip->scaleY = p.dsy;
  clip->x = p.dx;
  clip->y = p.dy;
  clip->rotation = p.dr;
  clip->alpha = p.da;
}

// The first call stores the pose and later calls return to it, so an effect can be restarted
// midway without its displaced state becoming the new default.
void Toolkit::InitMat2(const DisplayPtr& clip) {
  if (clip && clip->pose.isInitMat)
    ResetMat(clip);
  else
    InitMat(clip);
}

void Toolkit::Flash(const DisplayPtr& obj, std::optional<double> br, double t) {
  if (!obj) return;
  if (!br) {
    T(obj, _flash1Obj);
    T(obj, _flash2Obj);
    return;
  }
  T(obj, {{"br", *br}});
  // The 0.01 delay places the return to 0 after the jump to br made just above.
  T(obj, {{"d", 0.01}, {"t", t}, {"br", 0}, {"tr", nullptr}});
}

void Toolkit::FlashCol(const DisplayPtr& obj, std::uint32_t colour, double t) {
  if (!obj) return;
  T(obj, {{"_color", colour}});
  // t is passed as the delay, not as the tween's time: the colour stays for t and is then taken
  // away.
  T(obj, {{"d", t}, {"_color", nullptr}});
}

void Toolkit::Edge(const DisplayPtr& obj, double blur, std::uint32_t colour, int quality) {
  if (!obj) return;
  T(obj, {{"gl", blur}, {"glc", colour}, {"_Glow_quality", quality}});
}

void Toolkit::Shake(const DisplayPtr& clip, double amp, double t, std::string_view axes, int n) {
  if (!clip) return;
  const bool alongX = axes.find('W') != std::string_view::npos;
  const bool alongY = axes.find('H') != std::string_view::npos;
  // The stored pose is preferred as the centre, because a shake begun during another would
  // otherwise take the displaced position as home and leave the clip there.
  const double bx = clip->pose.isInitMat ? clip->pose.dx : clip->x;
  const double by = clip->pose.isInitMat ? clip->pose.dy : clip->y;
  Value controls = Value::list();
  const auto point = [&](double px, double py) {
    Value rec = Value::record();
    if (alongX) rec.asRecord().set("x", px);
    if (alongY) rec.asRecord().set("y", py);
    controls.asList().push_back(rec);
  };
  for (int i = 0; i < n; ++i) {
    // With amp 5 around (100, 50) a round adds (95, 55), (105, 45) and (95, 45); n rounds give 3n
    // control points, and the tween still ends on the centre.
    point(bx - amp, by + amp);
    point(bx + amp, by - amp);
    point(bx - amp, by - amp);
  }
  TweenOptions o{{"t", t}, {"tr", easeOutBack}, {"be", controls}};
  // An axis missing from axes gets neither control points nor a goal, so this tween leaves it
  // alone.
  if (alongX) o.set("x", bx);
  if (alongY) o.set("y", by);
  T(clip, o);
}

void Toolkit::Tonton(const DisplayPtr& clip, double d) {
  if (!clip) return;
  const double y0 = clip->y;
  T(clip, {{"y", y0}, {"t", 0.25}, {"d", d}, {"tr", easeOutInQuad}, {"be", Value::record({{"y", y0 - 100}})}});
  // The second, lower hop starts 0.251 after the first, just past that one's 0.25. Both use the y
  // read on entry, so the clip lands where it began.
  T(clip, {{"y", y0}, {"t", 0.2}, {"d", d + 0.251}, {"tr", easeOutInQuad}, {"be", Value::record({{"y", y0 - 50}})}});
}

void Toolkit::Rizumu(const DisplayPtr& m, double t, double r, int count, double scaleRate) {
  if (!m) return;
  // The rest angle must be stored before the first swing: each pass calls this method again, and
  // would otherwise measure from an already turned clip.
  if (!m->pose.isInitMat) InitMat(m);
  const double dr = m->pose.dr;
  // Odd counts swing to one side, even ones to the other, and 0 comes home: count 3 runs dr - r,
  // dr + r, dr - r, then dr.
  const double target = count == 0 ? dr : count % 2 == 0 ? dr + r : dr - r;
  std::weak_ptr<DisplayObject> weak = m;
  T(m, {{"r", target},
        {"sx", m->scaleX},
        {"sy", m->scaleY},
        {"t", t},
        {"tr", easeInOutBack},
        {"be", Value::record({{"scaleY", m->scaleY * scaleRate}})},
        {"comp", [this, weak, t, r, count, scaleRate] {
           // Each pass starts the next from its completion, so a clip that has left the tree ends
           // the chain here and is brought back to rest.
           auto clip = weak.lock();
           if (!clip) return;
           if (!clip->onTree())
             EndRizumu(clip);
           else if (count >= 1)
             Rizumu(clip, t, r, count - 1, scaleRate);
         }}});
}

void Toolkit::EndRizumu(const DisplayPtr& clip) {
  if (!clip) return;
  // Taking over rotation and both scales drops the running pass, and with it the next ones.
  const StoredPose& p = clip->pose;
  T(clip, {{"r", p.isInitMat ? p.dr : 0.0}, {"sx", p.isInitMat ? p.dsx : 1.0}, {"sy", p.isInitMat ? p.dsy : 1.0},
           {"t", 0.3}});
}

void Toolkit::Poyon(const DisplayPtr& m, double startScale, double goalScale, double time) {
  if (!m) return;
  m->scaleX = m->scaleY = startScale;
  const bool stored = m->pose.isInitMat;
  // goalScale counts only for a clip without a stored pose; otherwise the pop-in ends at the
  // stored scales, which may differ per axis.
  T(m, {{"sx", stored ? m->pose.dsx : goalScale}, {"sy", stored ? m->pose.dsy : goalScale}, {"t", time},
        {"tr", easeOutBack}});
}

}  // namespace pikorin
