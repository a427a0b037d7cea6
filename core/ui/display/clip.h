#pragma once
// A container with numbered frames, as the clips of the art editor have. Children placed on the
// timeline exist only on some frames: gotoAndStop puts each timeline child on the tree or takes it
// off, keeping the depth order in which they were placed, so a named child can exist on frame 2
// only. A timeline child keeps its state while it is off (it is the same object when it comes back).
// Children added with addChild are the clip's own and stay on every frame, above the timeline.

#include <functional>
#include <vector>

#include "core/ui/display/container.h"

namespace pikorin {

class Clip : public Container {
 public:
  Clip() : Container(DisplayKind::Clip) {}

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const { return totalFrames_; }
  // At least 1. A current frame past the new end moves to the last frame.
  void setTotalFrames(int n);

  // Moves to the frame (clamped to 1..totalFrames) and stops there. Timeline children are shown
  // or taken off, then the frame script runs (also when the frame did not change).
  void gotoAndStop(int frame);

  // Places a child on the timeline for the frames first..last (inclusive); frames beyond the
  // current count extend it. The child is on the tree at once when the current frame is inside.
  void addFrameChild(DisplayPtr child, int firstFrame, int lastFrame);
  void addFrameChild(DisplayPtr child, int frame) { addFrameChild(std::move(child), frame, frame); }

  // Called after every gotoAndStop with the new frame, for clips whose frames are drawn by code
  // (the character art, for example).
  std::function<void(Clip&, int frame)> frameScript;

 private:
  struct TimelineChild {
    DisplayPtr child;
    int first;
    int last;
  };
  void applyTimeline();

  int currentFrame_ = 1;
  int totalFrames_ = 1;
  std::vector<TimelineChild> timeline_;
};

}  // namespace pikorin
