/*
 * Writes a room record as flat JSON text and reads one back, giving the caller a whole record or
 * nothing. Encoding leaves out unset optional fields, so their absence survives the trip. Decoding
 * limits size and nesting first, then passes the known fields through typed readers, and fills a
 * PeerMessage only once the types fit and the required fields are present. Unknown fields are
 * ignored.
 */
#include "rooms/peer_message.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace pikorin {

namespace {

using json = nlohmann::json;

template <class T>
void putOptional(json& j, const char* name, const std::optional<T>& v) {
  // An unset value is left out rather than written as null, because the readers treat null as a
  // wrong type and the whole record would be refused.
  if (v) j[name] = *v;
}

// Reads one field; false when it is present with a type that does not fit.
bool readText(const json& j, const char* name, std::optional<std::string>& out) {
  const auto it = j.find(name);
  // Absence is not an error at this level: out stays empty, and decodePeerMessage() decides which
  // fields are required.
  if (it == j.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool readFlag(const json& j, const char* name, std::optional<bool>& out) {
  const auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool readWhole(const json& j, const char* name, std::optional<std::int64_t>& out, std::int64_t lo, std::int64_t hi) {
  const auto it = j.find(name);
  if (it == j.end()) return true;
  // A number written as 3.0 is parsed as floating point and refused, although its value is whole.
  if (!it->is_number_integer()) return false;
  // An unsigned value too large for int64 would turn negative when converted, so anything above hi
  // becomes hi + 1 and fails the range test. With hi at 2147483647, the input 18446744073709551615
  // is tested as 2147483648. hi must be non-negative and below the int64 maximum, or the cast or
  // the addition would go wrong.
  const std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                             ? hi + 1
                             : it->get<std::int64_t>();
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

bool readNumber(const json& j, const char* name, std::optional<double>& out) {
  const auto it = j.find(name);
  if (it == j.end()) return true;
  // Whole numbers pass too, so an x of 5 reads as 5.0.
  if (!it->is_number()) return false;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

}  // namespace

std::string encodePeerMessage(const PeerMessage& m) {
  // A NaN or infinite coordinate would be dumped as null, which readNumber() refuses on the other
  // side.
  json j = {{"userName", m.userName}, {"uid", m.uid},   {"isChangeFrame", m.isChangeFrame},
            {"bodyFrame", m.bodyFrame}, {"frame", m.frame}, {"x", m.x},
            {"y", m.y}};
  putOptional(j, "isDown", m.isDown);
  putOptional(j, "tapCount", m.tapCount);
  putOptional(j, "isLogout", m.isLogout);
  putOptional(j, "msg", m.msg);
  putOptional(j, "chatRoomID", m.chatRoomID);
  putOptional(j, "isChatVer", m.isChatVer);
  j["count"] = m.count;
  j["neighborID"] = m.neighborID;
  // Invalid UTF-8 from a typed line must not throw on the way out.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<PeerMessage> decodePeerMessage(std::string_view text) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMaxPeerMessageBytes) return std::nullopt;
  // Parsed without exceptions; a record is flat, so anything nested deeper than one level is refused.
  bool tooDeep = false;
  // The callback only notes the depth and keeps every value. The record's own fields arrive at
  // depth 1 and those of an object inside it at 2, so a value one object further down arrives at 3
  // and sets tooDeep. The final false turns a syntax error into a discarded value.
  const json j = json::parse(
      text,
      [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > 2) tooDeep = true;
        return true;
      },
      false);
  if (tooDeep || j.is_discarded() || !j.is_object()) return std::nullopt;

  std::optional<std::string> userName, uid, msg, chatRoomID, neighborID;
  std::optional<bool> isChangeFrame, isDown, isLogout, isChatVer;
  std::optional<std::int64_t> bodyFrame, frame, tapCount, count;
  std::optional<double> x, y;
  const bool typesFit = readText(j, "userName", userName) && readText(j, "uid", uid) &&
                        readText(j, "msg", msg) && readText(j, "chatRoomID", chatRoomID) &&
                        readText(j, "neighborID", neighborID) && readFlag(j, "isChangeFrame", isChangeFrame) &&
                        readFlag(j, "isDown", isDown) && readFlag(j, "isLogout", isLogout) &&
                        readFlag(j, "isChatVer", isChatVer) && readWhole(j, "bodyFrame", bodyFrame, 0, kIntMax) &&
                        readWhole(j, "frame", frame, 0, kIntMax) && readWhole(j, "tapCount", tapCount, 0, kIntMax) &&
                        readWhole(j, "count", count, 0, std::numeric_limits<std::uint32_t>::max()) &&
                        readNumber(j, "x", x) && readNumber(j, "y", y);
  if (!typesFit || !userName || !uid || !neighborID || !x || !y) return std::nullopt;

  PeerMessage m;
  m.userName = std::move(*userName);
  m.uid = std::move(*uid);
  // Absent fields take the same defaults as the struct. Fields that are optional in PeerMessage
  // stay empty instead, so a missing isDown remains distinct from a false one.
  m.isChangeFrame = isChangeFrame.value_or(true);
  // The casts to int lose nothing, because readWhole() has already held these values between 0 and
  // kIntMax.
  m.bodyFrame = static_cast<int>(bodyFrame.value_or(1));
  m.frame = static_cast<int>(frame.value_or(0));
  m.x = *x;
  m.y = *y;
  m.isDown = isDown;
  if (tapCount) m.tapCount = static_cast<int>(*tapCount);
  m.isLogout = isLogout;
  m.msg = std::move(msg);
  m.chatRoomID = std::move(chatRoomID);
  m.isChatVer = isChatVer;
  m.count = static_cast<std::uint32_t>(count.value_or(0));
  m.neighborID = std::move(*neighborID);
  return m;
}

}  // namespace pikorin
