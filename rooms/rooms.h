#pragma once
// The rooms: the Multi tab's panel that creates, lists, joins, closes and leaves rooms on the game
// server, the room object of the room the player is in, the members' avatars over every screen
// (their taps hit the player's own enemy), and the chat window of the room.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/later_parts.h"
#include "core/ui/avatar_layer.h"
#include "core/ui/scroll_list.h"
#include "rooms/memory_peer_network.h"
#include "rooms/p2p.h"

namespace pikorin {

class Battle;
class Clip;
class Clock;
class GameSound;
class LocalSave;
class ServerClient;
class TextField;
class Toolkit;

struct RoomsContext {
  LocalSave& save;
  Toolkit& ui;
  GameSound& sound;
  ServerClient& server;
  Clock& clock;
  // The battle: its screen, whose visibility decides whether a member's tap attacks, and the tap.
  Battle& battle;
  // The player's id; the first frame writes it.
  const std::string& uid;
  bool isEnglish;
  // The peer group service of the rooms; none: every room fails with the network error.
  PeerTransportFactory makeTransport;
  // The avatar's body look, which the field characters choose.
  const int& avatarBodyFrame;
};

class Rooms final : public MultiTab, private AvatarLayer, private ScrollListGame {
 public:
  explicit Rooms(RoomsContext context);
  ~Rooms() override;
  Rooms(const Rooms&) = delete;
  Rooms& operator=(const Rooms&) = delete;

  // --- the rooms panel ---
  void showMulti() override;
  // Builds the room object of a group (the password part, when given, joins the group name).
  // isLeader: the player made the room.
  void initP2P(const std::string& groupName, std::function<void()> callBackMyLogin, const std::string& password = "",
               bool isLeader = false);
  void crateP2pRoom(const std::string& password = "");
  void loadP2pRoom();
  void addRoomScroll(const std::vector<std::string>& lineArray);
  // Reports the room's member count (read when it goes out, 1 s later) to the server.
  void updateP2pRoom(const std::string& groupName, bool isLogin = false);
  void removeP2pRoom();
  void leaveRoom();
  // An iOS app in the background loses its connections: the room is closed a minute after the
  // app was left, unless the player comes back first (keepRoomOnReturn).
  void disposeRoomAfterLeaving();
  void keepRoomOnReturn();

  const std::shared_ptr<Clip> multi;  // `Multi`
  std::unique_ptr<P2P> _P2P;          // the latest room object, kept after its dispose
  bool _isMultiPlay = false;

  // --- the chat window ---
  void showChat();
  void hideChat(bool clear = true);
  // With a line: adds it to the log. Without: sends what the player typed.
  void onChat(const std::optional<std::string>& line = std::nullopt);
  void sendChatLog(const std::string& msg);

  const std::shared_ptr<Clip> chat;  // `Chat`
  std::string _chat_log;
  bool _isInitChat = false;

 private:
  // The key of the room's own delayed calls; removing its tweens cancels them.
  const std::shared_ptr<Record> roomTimers_ = std::make_shared<Record>();

  struct RoomRow;

  void initMulti();
  void showEntryButtons(bool shown);
  void askPassword();
  void tryPassword(const std::string& typed);
  void sendCreate(const std::string& password);
  void chooseRoom(const RoomRow& row);
  void callBackList(const RoomRow& row, const std::string& password = "");
  // A failed connection or group, or a room whose line broke: the network error, then the room
  // is closed as its own buttons would close it.
  void onRoomError();
  void callBackDispose();
  // The avatar art frame the player shows: the stored "avatar", 0 when unset.
  int avatarFrame() const;
  int avatarBodyFrame() const { return avatarBodyFrame_; }
  std::string userName() const;
  P2PCallbacks roomCallbacks(std::function<void()> callBackMyLogin);

  DisplayPtr fLoginFriend(const std::string& userName, double x, double y, int frame, const PeerMessage& m);
  void fMove(const DisplayPtr& avatar, double x, double y, const PeerMessage* m);
  void fTap(const DisplayPtr& avatar, double x, double y, const PeerMessage& m);
  void fLogoutFriend(const DisplayPtr& avatar, int userCount, const std::string& groupName, bool isLeader);
  void avatarsToFront() override;

  void initChat();
  void initChatDrag();
  void initChatScroll();
  void toggleChatScale();
  void scrollChatTo(int line);
  std::shared_ptr<TextField> chatLog() const;

  // ScrollListGame: the room list buys nothing; only its closing has the banner chance.
  double getTotalFriendPow() override { return 0; }
  void afterSkillPurchase() override {}
  void afterFriendPurchase() override {}
  void afterPurchase() override {}
  void updateGemTxt() override {}
  void showLargeBanner() override;
  void sendOtoiawase() override {}

  LocalSave& save_;
  Toolkit& ui_;
  GameSound& sound_;
  ServerClient& server_;
  Clock& clock_;
  Battle& battle_;
  const std::string& uid_;
  const bool _isEnglish;
  PeerTransportFactory makeTransport_;
  const int& avatarBodyFrame_;

  bool isInit_ = false;
  bool madeRoom_ = false;  // a room object was made in this run
  // The tap-count label's markup around the count.
  std::string tag1_, tag2_;
  // The create request went out for the room: closing it must take it off the server's list.
  bool registered_ = false;
  // The peer group service of a game without one: it refuses every connection.
  std::unique_ptr<MemoryPeerNetwork> offline_;
  std::uint64_t frameListener_ = 0;
  std::uint64_t dragMove_ = 0, dragRelease_ = 0;
  // The chat window's drag: where the window and the pointer were at the press.
  std::optional<std::pair<Point, Point>> drag_;
};

}  // namespace pikorin
