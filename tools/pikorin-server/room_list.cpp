/*
 * Holds the rooms in a plain vector and applies expiry lazily: listing, reporting and reading
 * first drop the rooms that have gone quiet, so no timer is needed. Times come from the caller as
 * Unix seconds and must share one clock.
 */
#include "room_list.h"

#include <algorithm>

namespace pikorin::server {

namespace {

// A field may not break the line or the columns it travels in.
std::string field(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

void RoomList::create(ServerRoom room, std::int64_t now) {
  remove(room.uid);
  // Overwrites whatever times the caller filled in.
  room.created = room.touched = now;
  rooms_.push_back(std::move(room));
}

std::string RoomList::listing(bool supportsLock, std::int64_t now) {
  std::string reply;
  std::size_t listed = 0;
  for (const ServerRoom& r : rooms(now)) {
    if (listed == kListed) break;
    // Skipped before counting, so locked rooms take no place in the limit.
    if (!supportsLock && !r.password.empty()) continue;
    reply += field(r.uid) + '\t' + field(r.name) + '\t' + field(r.frame) + '\t' + std::to_string(r.userCount) + '\t' +
             std::to_string(r.bodyFrame) + '\t' + field(r.password) + '\t' + std::to_string(r.created) + '\n';
    ++listed;
  }
  return reply;
}

bool RoomList::report(const std::string& ownerUid, int userCount, std::int64_t now) {
  // Dropping first keeps a late report from reviving an expired room.
  dropStale(now);
  for (ServerRoom& r : rooms_) {
    if (r.uid != ownerUid) continue;
    r.userCount = userCount;
    r.touched = now;
    return true;
  }
  return false;
}

void RoomList::remove(const std::string& ownerUid) {
  std::erase_if(rooms_, [&](const ServerRoom& r) { return r.uid == ownerUid; });
}

std::vector<ServerRoom> RoomList::rooms(std::int64_t now) {
  dropStale(now);
  // Reversed before the stable sort, so of rooms created in the same second the later added comes
  // first.
  std::vector<ServerRoom> newest(rooms_.rbegin(), rooms_.rend());
  std::stable_sort(newest.begin(), newest.end(),
                   [](const ServerRoom& a, const ServerRoom& b) { return a.created > b.created; });
  return newest;
}

void RoomList::dropStale(std::int64_t now) {
  // A room touched at 1000 is gone from 11800 on.
  std::erase_if(rooms_, [now](const ServerRoom& r) { return now - r.touched >= kLifetimeSeconds; });
}

}  // namespace pikorin::server
