#pragma once
// The system clipboard through SDL; needs SDL's video part to be running.

#include "core/net/device_services.h"

namespace pikorin {

class SdlClipboard final : public Clipboard {
 public:
  bool setText(const std::string& text) override;
};

}  // namespace pikorin
