#pragma once
// The callback shapes of the root's server requests, and the seam through which the common
// request fields read the device identity and the current stage.

#include <functional>
#include <optional>
#include <string>

#include "core/value.h"

namespace pikorin {


// The body of a completed reply and its HTTP status. Every completed reply arrives here, error
// pages included; a caller that applies a reply to the save takes a status outside 2xx as an error.
using TextReplyCallback = std::function<void(const std::string& text, int status)>;
// Why a request failed; no text when it could not even be started (then it runs before the
// request operation returns).
using RequestErrorCallback = std::function<void(std::optional<std::string> error)>;

inline bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }

// A picture as the server sent it: the encoded file and the size its header gives.
struct Picture {
  Bytes file;
  int width = 0;
  int height = 0;
};
using PictureCallback = std::function<void(const Picture& picture)>;

}  // namespace pikorin
