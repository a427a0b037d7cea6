#pragma once
// The panel of the horizontal button list (GameRoot::addScrollUIX): a clip holding one button per
// item side by side, with the buttons in item order.

#include <memory>
#include <vector>

#include "core/ui/display/clip.h"

namespace pikorin {

class ScrollPanelX : public Clip {
 public:
  // The buttons in item order; button i carries item i in its vars as "o".
  std::vector<std::shared_ptr<Clip>> _mcs;
};

}  // namespace pikorin
