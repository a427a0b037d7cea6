#pragma once
// One stay in a room: the connection to the peer group named after the room, the posts of the
// player's pointer moves, presses, login, logout and chat lines, and the calls that turn the
// other members' posts into avatars moving and tapping on this screen.
//
// The room screen makes one object per room joined or created and keeps the latest, also after
// dispose(). The frame tick calls tick(); every callback runs inside it or inside the player's
// own pointer events, on the game thread. A callback may dispose() the object, but must not
// destroy it: the next room's object is made outside them.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/ui/display/display_object.h"
#include "rooms/peer_transport.h"

namespace pikorin {

class Toolkit;

struct P2PContext {
  Toolkit& toolkit;  // the stage's pointer, delayed calls, taking avatars off the screen
  Clock& clock;      // the chat room's date, the login line's time, the tap limit
  bool isEnglish;
  std::function<int()> avatarBodyFrame;  // the player's avatar body look at the time of a post
  // The chat window's onChat: a line to show, with the record it came in.
  std::function<void(const std::string& line, const PeerMessage& record)> onChat;
  PeerTransportFactory makeTransport;
};

// What the room screen does with the events of the room.
struct P2PCallbacks {
  // The group's own connection succeeded (before the own login post).
  std::function<void()> login;
  // A member logged in, the player included: makes and returns its avatar.
  std::function<DisplayPtr(const std::string& userName, double x, double y, int frame, const PeerMessage&)>
      loginFriend;
  std::function<void(const DisplayPtr& avatar, double x, double y, const PeerMessage&)> move;
  std::function<void(const DisplayPtr& avatar, double x, double y, const PeerMessage&)> tap;
  std::function<void(const DisplayPtr& avatar, int userCount, const std::string& groupName, bool isLeader)>
      logoutFriend;
  // The rendezvous connection is up (the group is being joined).
  std::function<void()> myLogin;
  // The connection or the group failed, or a connection that was up broke off.
  std::function<void()> error;
  // The end of every dispose().
  std::function<void()> dispose;
};

class P2P {
 public:
  // The group name last given to a room object (its owner's id, plus the escaped password of a
  // locked room).
  static inline std::string _groupName;
  // "yymmdd_" + the escaped group name, of the local date when the room object was made; none
  // before the first room and after dispose().
  static inline std::optional<std::string> _chatRoomID;

  struct Member {
    DisplayPtr m;
    std::string uid;
    std::string userName;
    double x = 0;
    double y = 0;
    bool isDown = false;
    std::string neighborID;
  };

  // isLeader: the player made this room (the creator's path says so, not the name).
  P2P(P2PContext context, std::string uid, std::string userName, std::string groupName, bool isLeader,
      P2PCallbacks callbacks, int frame);
  ~P2P();
  P2P(const P2P&) = delete;
  P2P& operator=(const P2P&) = delete;

  // Posts one record to the others and echoes it on the player's own avatar.
  void send(bool isDown = false, bool isLogout = false, bool isMyLogin = false, const std::string& msg = {});
  // The group's estimate of its members, the player included; 1 while no group exists.
  int getUserCount() const;
  // Leaves the room: avatars off the screen, the logout post, the connection closed. Again: only
  // the dispose callback runs.
  void dispose();
  // The frame tick: runs what arrived from the group.
  void tick();

  // The player's avatar art frame: posted with every record; a new choice shows on _myMc.
  int frame() const { return _frame; }
  void setFrame(int frame);

  const DisplayPtr& myMc() const { return _myMc; }
  bool isLeader() const { return _isLeader; }
  bool isDisposed() const { return disposed_; }
  const std::map<std::string, Member>& userMap() const { return _userMap; }

 private:
  void setChatLogID();
  void init();
  void initNetGroup();
  void sendLoginMsg();
  void receive(const PeerMessage& record);
  DisplayPtr receive_login(const PeerMessage& record);
  void receive_move(const PeerMessage& record);
  void logout_other_user(const std::string& neighborID);
  void logout_me() { send(false, true); }
  void onMove() { send(); }
  void onDown();
  void onGroupJoined();
  void onConnectionLost();
  // One more tap of the member is within its limit (taps a second).
  bool tapAllowed(const std::string& neighborID);

  P2PContext ctx_;
  const std::string _uid;
  const std::string _userName;
  const bool _isLeader;
  P2PCallbacks callbacks_;
  int _frame;
  DisplayPtr _myMc;
  std::map<std::string, Member> _userMap;

  std::unique_ptr<PeerTransport> _connection;
  bool connectionUp_ = false;
  bool groupMade_ = false;
  bool _connected = false;
  bool disposed_ = false;
  std::string _sender;
  std::uint32_t _count = 0;
  int _tapCount = 0;
  std::optional<std::uint64_t> moveListener_, pressListener_;
  std::map<std::string, std::deque<double>> recentTaps_;
  // Delayed calls hold it weakly, so one that comes after the object is gone does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The most taps of one member a second that are run; a modified client could send thousands.
constexpr int kMaxMemberTapsPerSecond = 30;

}  // namespace pikorin
