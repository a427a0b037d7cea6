#include "core/ui/display/clip.h"

#include <algorithm>

namespace pikorin {

void Clip::setTotalFrames(int n) {
  totalFrames_ = std::max(1, n);
  if (currentFrame_ > totalFrames_) gotoAndStop(totalFrames_);
}

void Clip::gotoAndStop(int frame) {
  currentFrame_ = std::clamp(frame, 1, totalFrames_);
  applyTimeline();
  if (frameScript) frameScript(*this, currentFrame_);
}

void Clip::addFrameChild(DisplayPtr child, int firstFrame, int lastFrame) {
  if (!child) return;
  firstFrame = std::max(1, firstFrame);
  lastFrame = std::max(firstFrame, lastFrame);
  totalFrames_ = std::max(totalFrames_, lastFrame);
  timeline_.push_back({std::move(child), firstFrame, lastFrame});
  applyTimeline();
}

void Clip::applyTimeline() {
  // A child coming back goes just above the nearest timeline child placed before it that is
  // present, or to the back; children that are present keep wherever code has moved them.
  const DisplayObject* previous = nullptr;
  for (auto& t : timeline_) {
    const bool wanted = currentFrame_ >= t.first && currentFrame_ <= t.last;
    const bool present = t.child->parent() == this;
    if (wanted && !present) addChildAt(t.child, previous ? getChildIndex(previous) + 1 : 0);
    if (!wanted && present) removeChild(t.child.get());
    if (wanted) previous = t.child.get();
  }
}

}  // namespace pikorin
