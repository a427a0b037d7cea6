/*
 * Runs one player's stay in a room by turning transport events into room screen callbacks and
 * pointer events into posts. The constructor connects; connectionUp starts the join and the stage
 * listeners, and groupJoined posts the login. After that receive() sorts incoming records into
 * chat, login, logout, tap and move. _userMap ties a member's address to its avatar, and the
 * player's own posts are echoed through the same login and move paths. Network events run only
 * when tick() polls the connection.
 */
#include "rooms/p2p.h"

#include <cstdio>
#include <utility>

#include "core/local_time.h"
#include "core/ui/toolkit.h"
#include "rooms/room_text.h"

namespace pikorin {

namespace {

// The player's own avatar floats this far above the pointer, so the finger does not hide it.
constexpr double kOwnAvatarLift = 140;
constexpr double kLoginLineDelaySeconds = 1;
// The tap limit is counted over this window, so a change here changes what kMaxMemberTapsPerSecond
// means.
constexpr double kTapWindowMs = 1000;

std::string twoDigits(int n) {
  char buf[8];
  // The remainder keeps the last two digits, so 2025 gives "25" and 7 gives "07".
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

}  // namespace

P2P::P2P(P2PContext context, std::string uid, std::string userName, std::string groupName, bool isLeader,
         P2PCallbacks callbacks, int frame)
    : ctx_(std::move(context)),
      _uid(std::move(uid)),
      _userName(std::move(userName)),
      _isLeader(isLeader),
      callbacks_(std::move(callbacks)),
      _frame(frame) {
  // The name is static and setChatLogID() reads it, so it must be stored before that call. A new
  // room object overwrites the name of the one before.
  _groupName = std::move(groupName);
  setChatLogID();
  init();
}

P2P::~P2P() {
  Stage& stage = *ctx_.toolkit.stage;
  // The listeners capture this and must not outlive it. After dispose() both handles are empty, so
  // these lines matter for an object destroyed without it. No logout post or callback runs from
  // here.
  if (moveListener_) stage.removeScreenListener(PointerEventType::Move, *moveListener_);
  if (pressListener_) stage.removeScreenListener(PointerEventType::Press, *pressListener_);
  if (_connection) _connection->close();
}

void P2P::setChatLogID() {
  const LocalTime t = localTimeOf(ctx_.clock.deviceMs());
  _chatRoomID = twoDigits(t.year) + twoDigits(t.month) + twoDigits(t.day) + "_" + escapeRoomText(_groupName);
}

void P2P::init() {
  _connection = ctx_.makeTransport();
  PeerEvents events;
  events.connectionUp = [this] { initNetGroup(); };
  events.connectionFailed = [this] {
    if (callbacks_.error) callbacks_.error();
  };
  events.connectionLost = [this] { onConnectionLost(); };
  events.groupJoined = [this] { onGroupJoined(); };
  events.groupFailed = [this] {
    if (callbacks_.error) callbacks_.error();
  };
  events.posted = [this](const PeerMessage& record) { receive(record); };
  // A newcomer takes this post as the player's login.
  events.neighborConnected = [this](const std::string&) { send(); };
  events.neighborGone = [this](const std::string& address) { logout_other_user(address); };
  _connection->connect(_groupName, _uid, std::move(events));
}

void P2P::initNetGroup() {
  connectionUp_ = true;
  _connection->joinGroup();
  // Set before the group has answered, so this alone does not mean joined; _connected says that,
  // and dispose() checks both.
  groupMade_ = true;
  // Needed before the first send(): it is the neighborID under which the others file the player,
  // and the key of the player's own entry in _userMap.
  _sender = _connection->ownAddress();
  Stage& stage = *ctx_.toolkit.stage;
  // Pointer moves can reach send() before the group is joined. The transport drops those posts and
  // receive_move() finds no own entry yet, but _count still goes up.
  moveListener_ = stage.addScreenListener(PointerEventType::Move, [this](const PointerEvent&) { onMove(); });
  pressListener_ = stage.addScreenListener(PointerEventType::Press, [this](const PointerEvent&) { onDown(); });
  if (callbacks_.myLogin) callbacks_.myLogin();
}

void P2P::onGroupJoined() {
  _connected = true;
  if (callbacks_.login) callbacks_.login();
  send(false, false, true);
}

// The room screen learns of the break through the error callback, so a
// lost room does not sit frozen on the screen.
void P2P::onConnectionLost() {
  _connected = false;
  if (callbacks_.error) callbacks_.error();
}

void P2P::send(bool isDown, bool isLogout, bool isMyLogin, const std::string& msg) {
  const Point pointer = ctx_.toolkit.stage->pointer();
  PeerMessage record;
  record.userName = _userName;
  record.uid = _uid;
  record.isChangeFrame = true;
  record.bodyFrame = ctx_.avatarBodyFrame ? ctx_.avatarBodyFrame() : 1;
  record.frame = _frame;
  record.x = pointer.x;
  record.y = pointer.y;
  if (isDown) {
    record.isDown = true;
    record.tapCount = _tapCount;
  }
  if (isLogout) record.isLogout = true;
  if (!msg.empty()) record.msg = msg;
  // dispose() clears the id before the logout post, so that record carries none.
  if (_chatRoomID) record.chatRoomID = *_chatRoomID;
  record.isChatVer = true;
  record.count = ++_count;
  record.neighborID = _sender;

  if (_connection) _connection->post(record);

  if (!msg.empty()) return;  // chat lines have no echo
  PeerMessage echo = record;
  // Only the echo is lifted: with the pointer at y 500 the others receive 500, while the player's
  // own avatar goes to 360.
  echo.y -= kOwnAvatarLift;
  if (!isMyLogin) return receive_move(echo);
  _myMc = receive_login(echo);
  // The weak pointer expires with the object, so a late call does not touch freed memory. An
  // object that is merely disposed still exists, which is why sendLoginMsg() checks disposed_ as
  // well.
  std::weak_ptr<bool> alive = alive_;
  ctx_.toolkit.delayedCall(kLoginLineDelaySeconds, [this, alive] {
    if (!alive.expired()) sendLoginMsg();
  });
}

void P2P::sendLoginMsg() {
  if (disposed_) return;
  const LocalTime t = localTimeOf(ctx_.clock.deviceMs());
  const std::string time = twoDigits(t.hour) + ":" + twoDigits(t.minute);
  const std::string line =
      ctx_.isEnglish
          ? time + " <font color='#0000FF'>" + _userName + " logined.(User ID " + _uid + ")</font>\n"
          : time + " <font color='#0000FF'>" + _userName + " がログインしました（ユーザーID " + _uid + ")</font>\n";
  send(false, false, false, line);
  // send() returns before the echo for chat lines, so the player's own line has to be handed to
  // the chat window here.
  if (!ctx_.onChat) return;
  PeerMessage own;
  own.userName = _userName;
  own.uid = _uid;
  own.msg = line;
  own.neighborID = _sender;
  ctx_.onChat(line, own);
}

void P2P::receive(const PeerMessage& record) {
  // Chat is tested before membership, so a line from an address not yet in _userMap is shown
  // without making an avatar.
  if (record.hasChat()) {
    if (ctx_.onChat) ctx_.onChat(*record.msg, record);
    return;
  }
  // A record with the player's own uid under an unknown address is dropped here. receive_login()
  // would take it for a return under a new address and remove the player's own avatar.
  if (!_userMap.contains(record.neighborID)) {
    // Any first record of a member is its login, whatever it carries.
    if (record.uid != _uid) receive_login(record);
    return;
  }
  if (record.loggedOut()) return logout_other_user(record.neighborID);
  // A tap over the limit is dropped whole, its position included.
  if (record.tapped() && !tapAllowed(record.neighborID)) return;
  receive_move(record);
}

DisplayPtr P2P::receive_login(const PeerMessage& record) {
  // A player who comes back under a new address replaces its old avatar.
  for (auto it = _userMap.begin(); it != _userMap.end(); ++it) {
    if (it->second.uid != record.uid) continue;
    ctx_.toolkit.RM(it->second.m);
    // The erase invalidates the iterator, so the loop must end here. One entry per uid is enough
    // to look for, since every login clears the previous one. logoutFriend does not run for a
    // replaced avatar.
    _userMap.erase(it);
    break;
  }
  DisplayPtr avatar = callbacks_.loginFriend
                          ? callbacks_.loginFriend(record.userName, record.x, record.y, record.frame, record)
                          : nullptr;
  // The position and isDown stored here stay those of the login record; receive_move() passes
  // later ones on without storing them.
  _userMap[record.neighborID] =
      Member{avatar, record.uid, record.userName, record.x, record.y, record.tapped(), record.neighborID};
  return avatar;
}

void P2P::receive_move(const PeerMessage& record) {
  const auto it = _userMap.find(record.neighborID);
  if (it == _userMap.end()) return;
  const DisplayPtr avatar = it->second.m;  // a callback may log the member out meanwhile
  const auto& call = record.tapped() ? callbacks_.tap : callbacks_.move;
  if (call) call(avatar, record.x, record.y, record);
}

void P2P::logout_other_user(const std::string& neighborID) {
  for (auto it = _userMap.begin(); it != _userMap.end(); ++it) {
    if (it->second.neighborID != neighborID) continue;
    const DisplayPtr avatar = it->second.m;
    // The entry goes before the callback runs, so a callback that disposes the room does not
    // remove this avatar a second time. A logout post may be followed by neighborGone for the same
    // address; the second call finds no entry and does nothing.
    _userMap.erase(it);
    recentTaps_.erase(neighborID);
    if (callbacks_.logoutFriend) callbacks_.logoutFriend(avatar, getUserCount(), _groupName, _isLeader);
    return;
  }
}

bool P2P::tapAllowed(const std::string& neighborID) {
  const double now = ctx_.clock.sinceStartMs();
  auto& times = recentTaps_[neighborID];
  while (!times.empty() && now - times.front() >= kTapWindowMs) times.pop_front();
  // With 30 taps between 0 and 900 ms, one at 950 is refused, and one at 1000 passes because the
  // tap at 0 has left the window. Refused taps are not recorded, so a flood does not prolong its
  // own block.
  if (static_cast<int>(times.size()) >= kMaxMemberTapsPerSecond) return false;
  times.push_back(now);
  return true;
}

void P2P::onDown() {
  ++_tapCount;
  send(true);
}

int P2P::getUserCount() const { return _connection && groupMade_ ? _connection->estimatedMemberCount() : 1; }

void P2P::setFrame(int frame) {
  _frame = frame;
  // The cast gives null before the login or when the avatar is not a Clip; then the new frame
  // shows up only in later posts.
  if (auto clip = std::dynamic_pointer_cast<Clip>(_myMc)) clip->gotoAndStop(frame);
}

void P2P::dispose() {
  // The id is shared by all room objects, so an old room must be disposed before the next one is
  // constructed, or the new id is lost.
  _chatRoomID.reset();
  for (const auto& [address, member] : _userMap) ctx_.toolkit.RM(member.m);
  Stage& stage = *ctx_.toolkit.stage;
  // The exchange empties the handle, so neither a second dispose() nor the destructor removes the
  // same listener again.
  if (moveListener_) stage.removeScreenListener(PointerEventType::Move, *std::exchange(moveListener_, {}));
  if (pressListener_) stage.removeScreenListener(PointerEventType::Press, *std::exchange(pressListener_, {}));
  // The farewell needs an open connection, so it precedes close(). After a lost connection, or on
  // a second call, _connected is false and no post is made.
  if (connectionUp_ && _connected && groupMade_) logout_me();
  if (_connection) _connection->close();
  _connected = false;
  disposed_ = true;
  if (callbacks_.dispose) callbacks_.dispose();
}

void P2P::tick() {
  if (_connection) _connection->poll();
}

}  // namespace pikorin
