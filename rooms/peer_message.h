#pragma once
// The one record the members of a room post to each other: positions, taps, the logout and chat
// lines, told apart by which fields are present. Its JSON form uses the same field names.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pikorin {

struct PeerMessage {
  std::string userName = {};
  std::string uid = {};
  bool isChangeFrame = true;
  int bodyFrame = 1;
  int frame = 0;
  double x = 0;
  double y = 0;
  std::optional<bool> isDown = std::nullopt;    // tap posts only
  std::optional<int> tapCount = std::nullopt;   // tap posts only
  std::optional<bool> isLogout = std::nullopt;  // the logout post only
  std::optional<std::string> msg = std::nullopt;         // chat posts only
  std::optional<std::string> chatRoomID = std::nullopt;  // while the sender has a chat room
  // Every current sender sets it; a member whose posts lack it cannot chat.
  std::optional<bool> isChatVer = std::nullopt;
  std::uint32_t count = 0;
  std::string neighborID = {};

  bool tapped() const { return isDown.value_or(false); }
  bool loggedOut() const { return isLogout.value_or(false); }
  bool hasChat() const { return msg && !msg->empty(); }
};

// Larger records are refused: a real one is a few hundred bytes, a chat line included.
constexpr std::size_t kMaxPeerMessageBytes = 4096;

std::string encodePeerMessage(const PeerMessage& m);
// Nothing for text over the size limit, that is not a JSON object, lacks one of the fields every
// record carries (userName, uid, x, y, neighborID) or holds a field of the wrong type.
std::optional<PeerMessage> decodePeerMessage(std::string_view text);

}  // namespace pikorin
