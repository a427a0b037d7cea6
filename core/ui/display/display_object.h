#pragma once
// The base of the display tree. Every object has a transform in its parent (x, y, scales,
// rotation in degrees), alpha, visibility, colour effects (brightness, tint, glow outline), an
// optional mask, a bitmap-cache flag and pointer switches. Objects are always held by
// std::shared_ptr (make them with std::make_shared); a parent holds its children, a child knows
// its parent by a plain pointer that is cleared when it leaves.
//
// The renderer walks the tree from the Stage: kind() tells what to draw, Container::children()
// gives the order (index 0 at the back), and every property below is public or has a getter.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/display/geometry.h"
#include "core/ui/display/listener_list.h"
#include "core/value.h"

namespace pikorin {

class Container;
class Stage;
class DisplayObject;
using DisplayPtr = std::shared_ptr<DisplayObject>;

enum class DisplayKind { Container, Clip, Shape, Bitmap, Text, Stage };

// A solid or soft outline drawn around the object's opaque pixels.
struct Glow {
  std::uint32_t color = 0xFFFFFF;
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;  // 3333 makes it a solid outline
  int quality = 1;
};

// The default pose a clip remembers (InitMat) and the effects return to.
struct StoredPose {
  bool isInitMat = false;
  double dr = 0;   // rotation
  double dx = 0;   // position
  double dy = 0;
  double ds = 1;   // horizontal scale, also kept as dsx
  double dsx = 1;
  double dsy = 1;
  double da = 1;   // alpha
};

enum class PointerEventType { Press, Release, Move, Click };

struct PointerEvent {
  PointerEventType type;
  Point stagePoint;                      // where the pointer is, in stage coordinates
  DisplayObject* target = nullptr;       // the deepest enabled object under the pointer (or the stage)
  DisplayObject* currentTarget = nullptr;  // the object whose listener runs now
};
using PointerListener = std::function<void(const PointerEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(DisplayKind kind) : kind_(kind) {}
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject() = default;

  DisplayKind kind() const { return kind_; }

  // --- transform and look ---
  std::string name;
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;     // drawn clamped to [0, 1]; tweens may pass through larger values
  bool visible = true;
  double brightness = 0;               // -2 .. 2: negative darkens towards black, positive lightens to white
  std::optional<std::uint32_t> tint;   // drawn entirely in this 0xRRGGBB colour, keeping its shape
  std::optional<Glow> glow;
  DisplayPtr mask;                     // only the parts under the mask's shape are drawn and hit
  bool cacheAsBitmap = false;          // the renderer draws the object once into a texture and reuses it
  bool cacheWithTransform = false;     // with the cache: reused while the object moves, scales or rotates

  // --- pointer switches ---
  bool mouseEnabled = true;   // the object itself can be the target of pointer events
  bool buttonMode = false;    // acts as a button (the pointer shows a hand)
  bool useHandCursor = false;

  // The default pose of InitMat and the motion effects.
  StoredPose pose;
  // Fields that screens add to their clips at run time (and numeric fields a tween may drive).
  Record vars;

  // --- tree ---
  Container* parent() const { return parent_; }
  // The stage this object is shown on, or none when it is off the tree.
  Stage* stage() const;
  bool onTree() const { return stage() != nullptr; }

  // --- geometry ---
  Matrix localMatrix() const { return Matrix::compose(x, y, scaleX, scaleY, rotation); }
  // From own coordinates to the coordinates of the top of the tree this object hangs in.
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

  // Bounds of the content in own coordinates; withStrokes false leaves outlines out.
  virtual Box contentBounds(bool withStrokes) const = 0;
  // Bounds in the coordinates of another object of the same tree (none: the top of the tree).
  Box boundsIn(const DisplayObject* space, bool withStrokes = true) const;

  // Size in the parent's coordinates, strokes included. Setting it changes the scale (by the
  // unrotated size of the content).
  double width() const { return localMatrix().mapBox(contentBounds(true)).width; }
  double height() const { return localMatrix().mapBox(contentBounds(true)).height; }
  void setWidth(double w);
  void setHeight(double h);

  // Whether a point of the top-level coordinates lies on the object: on its drawn shape when
  // shapeFlag is true, inside its bounds otherwise. Visibility is not looked at.
  bool hitTestPoint(Point global, bool shapeFlag = true) const;
  // The shape test in own coordinates.
  virtual bool hitsLocal(Point local) const = 0;

  // --- pointer listeners ---
  // A listener must not hold its own object strongly (that object would never be freed): use
  // event.currentTarget, or capture a weak_ptr.
  ListenerId on(PointerEventType type, PointerListener fn);
  void off(PointerEventType type, ListenerId id);
  // Runs this object's listeners of the event's type (the stage does the bubbling).
  void deliver(PointerEvent event);
  // Containers and text fields can be event targets; shapes and bitmaps hand a hit to their parent.
  virtual bool interactive() const { return false; }

 private:
  friend class Container;
  DisplayKind kind_;
  Container* parent_ = nullptr;
  ListenerList<const PointerEvent&> listeners_[4];
};

// A typed view of an object; none when it is no T.
template <class T>
std::shared_ptr<T> as(const DisplayPtr& obj) {
  return std::dynamic_pointer_cast<T>(obj);
}

}  // namespace pikorin
