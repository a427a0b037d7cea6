/*
 * Room texts are percent-encoded with no extra characters left unescaped.
 */
#include "rooms/room_text.h"

#include "core/net/url_encode.h"

namespace pikorin {

std::string escapeRoomText(std::string_view text) { return percentEncode(text, ""); }

}  // namespace pikorin
