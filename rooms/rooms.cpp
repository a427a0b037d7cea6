// The rooms put on the root, the room object of a room with the callbacks that show its members,
// and the end of a room.
#include "rooms/rooms.h"

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/ui/toolkit.h"
#include "rooms/room_text.h"
#include "rooms/rooms_art.h"

namespace pikorin {

// The panel goes onto the root before the chat window, so the window starts above it. uid_ and
// avatarBodyFrame_ are references: the rooms read their current values at each use, and what they
// refer to must outlive this object.
Rooms::Rooms(RoomsContext context)
    : multi(rooms_art::multiPanel(context.isEnglish)),
      chat(rooms_art::chatWindow(context.isEnglish)),
      save_(context.save),
      ui_(context.ui),
      sound_(context.sound),
      server_(context.server),
      clock_(context.clock),
      battle_(context.battle),
      uid_(context.uid),
      _isEnglish(context.isEnglish),
      makeTransport_(std::move(context.makeTransport)),
      avatarBodyFrame_(context.avatarBodyFrame) {
  ui_.rootMc->addChild(multi);
  ui_.rootMc->addChild(chat);
  ui_.setAvatarLayer(this);
  // The frame loop drives the room object, disposed or not: _P2P stays set until another room or
  // the destructor takes its place.
  frameListener_ = ui_.stage->addFrameListener([this] {
    if (_P2P) _P2P->tick();
  });
}

// Members are destroyed in reverse order of declaration, which would take offline_ before _P2P;
// the explicit reset turns that round.
Rooms::~Rooms() {
  // The room object's transport may belong to the offline service, which goes with the rooms.
  _P2P.reset();
  ui_.stage->removeFrameListener(frameListener_);
  ui_.setAvatarLayer(nullptr);
  // Without a drag the two handles may still be 0, so they are used only while drag_ holds a
  // value.
  if (drag_) {
    ui_.stage->removeScreenListener(PointerEventType::Move, dragMove_);
    ui_.stage->removeScreenListener(PointerEventType::Release, dragRelease_);
  }
}

int Rooms::avatarFrame() const {
  const Value v = save_.loadLocal("avatar");
  return v.isUndefined() || v.isNull() ? 0 : static_cast<int>(v.toNumber());
}

std::string Rooms::userName() const { return save_.loadLocal("userName").toText(); }

void Rooms::initP2P(const std::string& groupName, std::function<void()> callBackMyLogin, const std::string& password,
                    bool isLeader) {
  _isMultiPlay = true;
  madeRoom_ = true;
  // The server does not know the new room yet; sendCreate sets this just before its request.
  registered_ = false;
  // Creator and joiner must arrive at the same group name. With group "u7" and password "a b" both
  // get "u7a%20b"; without a password the group name stands alone.
  const std::string group = password.empty() ? groupName : groupName + escapeRoomText(password);
  // tag1_ leaves its font and bold tags open and tag2_ closes them, so the two work only as a
  // pair.
  tag1_ = "<font size='36' color='#000000'><b>";
  tag2_ = std::string("<font size='12'> </font>") + (_isEnglish ? "tap" : "回") + "</b></font>";
  PeerTransportFactory transports = makeTransport_;
  if (!transports) {
    // The offline service is made once and kept, because the transports its factory makes depend
    // on it.
    if (!offline_) {
      offline_ = std::make_unique<MemoryPeerNetwork>();
      offline_->refuseConnections = true;
    }
    transports = offline_->factory();
  }
  P2PContext context{ui_, clock_, _isEnglish, [this] { return avatarBodyFrame(); },
                     [this](const std::string& line, const PeerMessage&) { onChat(line); }, std::move(transports)};
  _P2P = std::make_unique<P2P>(std::move(context), uid_, userName(), group, isLeader,
                               roomCallbacks(std::move(callBackMyLogin)), avatarFrame());
}

P2PCallbacks Rooms::roomCallbacks(std::function<void()> callBackMyLogin) {
  P2PCallbacks calls;
  calls.login = [this] { showChat(); };
  calls.loginFriend = [this](const std::string& name, double x, double y, int frame, const PeerMessage& m) {
    return fLoginFriend(name, x, y, frame, m);
  };
  // fMove takes the message by pointer; it is valid for the length of this call only.
  calls.move = [this](const DisplayPtr& avatar, double x, double y, const PeerMessage& m) { fMove(avatar, x, y, &m); };
  calls.tap = [this](const DisplayPtr& avatar, double x, double y, const PeerMessage& m) { fTap(avatar, x, y, m); };
  calls.logoutFriend = [this](const DisplayPtr& avatar, int count, const std::string& group, bool leader) {
    fLogoutFriend(avatar, count, group, leader);
  };
  calls.myLogin = std::move(callBackMyLogin);
  calls.error = [this] { onRoomError(); };
  calls.dispose = [this] { callBackDispose(); };
  return calls;
}

// The error comes from inside the room object, maybe while it is being made: the room is closed
// on the next timer run, once the object stands.
void Rooms::onRoomError() {
  ui_.dialogs.endLoader();
  ui_.dialogs.showDialogNetworkError();
  P2P* failed = _P2P.get();
  ui_.startTimer(0, [this, failed] {
    if (_P2P.get() != failed || !_isMultiPlay) return;
    if (_P2P->isLeader() && registered_)
      removeP2pRoom();
    else
      leaveRoom();
  });
}

// Puts the panel back to its state without a room. _P2P is not reset here, since the call comes
// from that very object, which must survive its own callback.
void Rooms::callBackDispose() {
  hideChat(true);
  showEntryButtons(true);
  for (const char* name : {"BtnLeave", "header_txt", "BtnRemove"}) multi->getChildByName(name)->visible = false;
  multi->child<TextField>("roomName_txt")->setHtmlText("");
  _isMultiPlay = false;
}

void Rooms::avatarsToFront() {
  if (!_P2P) return;
  for (const auto& [address, member] : _P2P->userMap())
    if (member.m && member.m->parent()) ui_.HD(member.m);
}

}  // namespace pikorin
