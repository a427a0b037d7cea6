// The small display operations every screen uses: placing, stacking, scaling, caching and
// enabling clips, plain rectangles and text clips, bitmap copies, random picks.
#include <algorithm>

#include "core/ui/display/shape.h"
#include "core/ui/toolkit.h"
#include "core/log.h"

namespace pikorin {

// Returns child so that calls can be nested. An unset option leaves what the child already has,
// without a parent it is only configured, and frame acts on a Clip alone.
DisplayPtr Toolkit::AD(ParentRef parent, DisplayPtr child, std::optional<double> x, std::optional<double> y,
                        std::optional<double> scale, std::optional<int> frame, bool caching) {
  if (!child) return child;
  if (parent.p) parent.p->addChild(child);
  if (scale) child->scaleX = child->scaleY = *scale;
  if (x) child->x = *x;
  if (y) child->y = *y;
  if (frame)
    if (auto clip = as<Clip>(child)) clip->gotoAndStop(*frame);
  if (caching) cache(child);
  return child;
}

void Toolkit::RM(const DisplayPtr& obj) {
  if (obj && obj->parent()) obj->parent()->removeChild(obj.get());
}

// Moves the object to the last index among its siblings. Without a parent it returns early, so
// show does not reveal a detached object.
void Toolkit::HD(const DisplayPtr& obj, bool show) {
  if (!obj || !obj->parent()) return;
  obj->parent()->setChildIndex(obj.get(), obj->parent()->numChildren() - 1);
  if (show) obj->visible = true;
}

DisplayPtr Toolkit::XY(const DisplayPtr& obj, double x, double y) {
  if (!obj) return obj;
  obj->x = x;
  obj->y = y;
  HD(obj);
  return obj;
}

void Toolkit::SC(const DisplayPtr& obj, double s) {
  if (obj) obj->scaleX = obj->scaleY = s;
}

DisplayPtr Toolkit::cache(const DisplayPtr& obj, bool withTransform) {
  if (obj) {
    obj->cacheAsBitmap = true;
    obj->cacheWithTransform = withTransform;
  }
  return obj;
}

void Toolkit::cacheOff(const DisplayPtr& obj) {
  if (obj) obj->cacheAsBitmap = obj->cacheWithTransform = false;
}

void Toolkit::BtnOff(const DisplayPtr& clip, bool off) {
  if (!clip) return;
  // One switch drives all three flags, so BtnOn also gives button mode and the hand cursor to a
  // clip that had neither.
  clip->mouseEnabled = clip->buttonMode = clip->useHandCursor = !off;
  if (auto c = as<Container>(clip)) c->mouseChildren = !off;
}

void Toolkit::BtnOn(const DisplayPtr& clip) { BtnOff(clip, false); }

void Toolkit::setLang(const DisplayPtr& clip) {
  if (auto c = as<Clip>(clip)) c->gotoAndStop(_isEnglish ? 2 : 1);
}

// Scales a random draw to an index: n = 4 and a draw of 0.6 give 2.4, cut to 2. The cap keeps a
// product that reaches n at n - 1. For n = 0 the result is 0, which is no index into an empty
// list, so RadArray tests for that first.
std::size_t Toolkit::pickIndex(std::size_t n) {
  const auto i = static_cast<std::size_t>(static_cast<double>(n) * random.next());
  return std::min(i, n - 1);
}

int Toolkit::RadFrame(const DisplayPtr& clip) {
  auto c = as<Clip>(clip);
  if (!c) return 1;
  const int frame = 1 + static_cast<int>(pickIndex(static_cast<std::size_t>(c->totalFrames())));
  c->gotoAndStop(frame);
  return frame;
}

Value Toolkit::RadArray(const Value& list) {
  if (!list.isList() || list.asList().empty()) return {};
  return list.asList()[pickIndex(list.asList().size())];
}

Value Toolkit::Shuffle(const Value& list) {
  if (list.isList()) Shuffle(list.asList());
  return list;
}

std::shared_ptr<Clip> Toolkit::Rect(ParentRef parent, double x, double y, double w, double h, double alpha,
                                     std::uint32_t colour) {
  auto clip = std::make_shared<Clip>();
  auto shape = std::make_shared<Shape>();
  shape->beginFill(colour, alpha);
  // The position goes into the drawing, not into the clip's own x and y, so scaling the clip by 2
  // moves a corner drawn at 10 to 20.
  shape->drawRect(x, y, w, h);
  clip->addChild(shape);
  return AD(parent, clip);
}

std::shared_ptr<Clip> Toolkit::addTxt(ParentRef parent, const std::string& html, double x, double y) {
  auto clip = library.make("MC_txt");
  auto txt = clip->child<TextField>("_txt");
  if (!txt) {
    trace("addTxt: MC_txt has no _txt field");
    txt = std::make_shared<TextField>();
    txt->name = "_txt";
    clip->addChild(txt);
  }
  txt->wordWrap = false;
  txt->multiline = true;
  txt->setAutoSize(AutoSize::Center);
  txt->selectable = false;
  txt->setHtmlText(html);
  // Comes after the text is set, because that layout fixes the width and itself moves x. Half the
  // size is then taken off so that the clip's origin is the middle of the text: a field 60 wide
  // starts at -30.
  txt->x = -txt->width() / 2;
  txt->y = -txt->height() / 2;
  AD(parent, clip, x, y);
  BtnOff(clip);
  return clip;
}

bool Toolkit::drawIntoBitmap(const DisplayObject& source, BitmapData& into, double offsetX, double offsetY) {
  if (!drawIntoBitmap_) return false;
  drawIntoBitmap_(source, into, offsetX, offsetY);
  return true;
}

BitmapCopy Toolkit::convertToBmp(const DisplayPtr& obj, ParentRef parent) {
  if (!obj) return {nullptr, [] {}};
  Container* into = parent.p ? parent.p : obj->parent();
  const Box bounds = obj->contentBounds(true);
  auto data = std::make_shared<BitmapData>(static_cast<int>(obj->width() + 2), static_cast<int>(obj->height() + 2));
  if (drawIntoBitmap_) {
    // The offset brings the content's top-left corner to the bitmap's origin: bounds starting at x
    // = -15 are drawn 15 to the right.
    drawIntoBitmap_(*obj, *data, bounds.empty ? 0 : -bounds.x, bounds.empty ? 0 : -bounds.y);
    data->touch();
  }
  obj->visible = false;
  auto bmp = std::make_shared<Bitmap>(data);
  bmp->smoothing = true;
  bmp->x = obj->x;
  bmp->y = obj->y;
  if (into) into->addChild(bmp);
  std::weak_ptr<Bitmap> weak = bmp;
  // Shared by copies of the returned function, so the first call cleans up and later ones do
  // nothing. The function captures this, so the Toolkit must outlive it.
  auto disposed = std::make_shared<bool>(false);
  return {bmp, [this, weak, data, disposed] {
            if (*disposed) return;
            *disposed = true;
            data->dispose();
            if (auto b = weak.lock()) RM(b);
          }};
}

double Toolkit::TopSize(const DisplayPtr& obj) { return obj ? obj->contentBounds(false).top() : 0; }
double Toolkit::BottomSize(const DisplayPtr& obj) { return obj ? obj->contentBounds(false).bottom() : 0; }
double Toolkit::LeftSize(const DisplayPtr& obj) { return obj ? obj->contentBounds(false).left() : 0; }

// A count of -1 walks the whole subtree, each child before its own descendants. Other values visit
// the direct children only; they do not limit how many.
void Toolkit::exeChild(const DisplayPtr& container, const std::function<void(const DisplayPtr&)>& callBack,
                        int count) {
  auto c = as<Container>(container);
  if (!c || !callBack) return;
  const std::vector<DisplayPtr> children = c->children();  // the callback may change the list
  for (const auto& child : children) {
    callBack(child);
    if (count == -1) exeChild(child, callBack, count);
  }
}

double Toolkit::getRootX(const DisplayPtr& obj) {
  if (!obj) return 0;
  double sum = obj->x;
  int n = 0;
  // Adds the plain x of up to ten ancestors: 5 inside 20 inside 100 gives 125. Scale and rotation
  // are left out, so the sum is the true root position only where the ancestors have neither.
  for (const DisplayObject* p = obj->parent(); p && n < 10; p = p->parent(), ++n) sum += p->x;
  return sum;
}

double Toolkit::getRootY(const DisplayPtr& obj) {
  if (!obj) return 0;
  double sum = obj->y;
  int n = 0;
  for (const DisplayObject* p = obj->parent(); p && n < 10; p = p->parent(), ++n) sum += p->y;
  return sum;
}

void Toolkit::updateHD() {
  // The avatars go first so that Chat is restacked after them.
  if (avatarLayer_) avatarLayer_->avatarsToFront();
  HD(rootMc->getChildByName("Chat"));
}

}  // namespace pikorin
