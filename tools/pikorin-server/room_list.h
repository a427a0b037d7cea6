#pragma once
// The rooms players have opened, kept in memory: one per owner, gone three hours after its last
// create or count report. The caller serialises access.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pikorin::server {

struct ServerRoom {
  std::string uid = {};  // the owner's player id
  std::string name = {};  // the owner's user name
  std::string frame = {};  // the owner's avatar art frame
  int userCount = 0;     // as last reported
  int bodyFrame = 1;     // the owner's avatar body look
  std::string password = {};  // empty: an open room
  std::int64_t created = 0;  // Unix seconds
  std::int64_t touched = 0;  // the last create or count report
};

class RoomList {
 public:
  static constexpr std::int64_t kLifetimeSeconds = 3 * 60 * 60;
  static constexpr std::size_t kListed = 100;

  // Keeps the owner's room, replacing an older one of the same owner.
  void create(ServerRoom room, std::int64_t now);
  // The reply of the room list: the newest rooms first, one tab-separated line each (uid, name,
  // frame, userCount, bodyFrame, password, created). Without lock support locked rooms are left
  // out, since such a game would join them without the password.
  std::string listing(bool supportsLock, std::int64_t now);
  // False when the owner has no room (any more).
  bool report(const std::string& ownerUid, int userCount, std::int64_t now);
  void remove(const std::string& ownerUid);

  // Newest first, after dropping the stale ones.
  std::vector<ServerRoom> rooms(std::int64_t now);
  void setRooms(std::vector<ServerRoom> rooms) { rooms_ = std::move(rooms); }

 private:
  void dropStale(std::int64_t now);
  std::vector<ServerRoom> rooms_;  // in order of creation
};

}  // namespace pikorin::server
