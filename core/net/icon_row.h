#pragma once
// The row of up to six icons the login reply names, each opening a link: where each slot sits,
// what it opens and the picture it shows once the picture is at hand.

#include <optional>
#include <string>
#include <vector>

#include "core/net/request_types.h"

namespace pikorin {

struct IconSlot {
  double x = 0;  // of the slot; the picture stands 22 further right, its button from x + 11
  double y = 0;
  std::string link;
  std::string pictureUrl;
  std::optional<Picture> picture;  // none while loading, or for good when it cannot be had
};

}  // namespace pikorin
