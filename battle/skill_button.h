#pragma once
// One button of the skill bar: the library clip "MC_charaBtn" with the state the bar keeps on it.
//
// Frames: 1 an unowned skill (greyed), id + 1 the art of skill id (2 to 12). Children: `_txt` the
// state label; `Bg` the background (frame 2 owned and ready, frame 1 fired or cooling); `Mask` the
// cover that slides off the face while a timed effect runs (shown only over the face); `Title` the
// skill's name on each art frame (frame 1 Japanese, 2 English); on frame 2 `Body`, the Super
// Slash art (frame 2 with the double sword). Its origin is the middle of the face.

#include <functional>
#include <memory>
#include <string>

#include "core/ui/display/clip.h"

namespace pikorin {

class SkillButton final : public Clip {
 public:
  int id = 0;                        // the skill id, 1 to 11
  std::function<void()> btnCallBack;  // the press handler, run by the bar after a tap
  bool isValid = false;              // the label says "GO!" (written once per ready period)
  bool isDoing = false;              // a timed effect of this skill runs; its label stays

  // Writes the state label, only when the markup differs from what it shows; a label wider than
  // labelWidth is narrowed to fit, centred on (0, labelMiddleY).
  void setLabel(const std::string& html);
  double labelWidth = 0;
  double labelMiddleY = 0;

 private:
  std::string label_;
};

}  // namespace pikorin
