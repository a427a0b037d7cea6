// The members' avatars: made at a login, moved, popped at a tap (which also hits the player's own
// enemy while the battle shows), and taken off at a logout.
#include <algorithm>

#include "battle/battle.h"
#include "core/ui/dialogs/dialogs.h"
#include "core/ui/text_entry.h"
#include "core/ui/toolkit.h"
#include "rooms/rooms.h"

namespace pikorin {

namespace {

constexpr double kAvatarScale = 0.5;
constexpr double kNameGap = 20;
constexpr double kCountGap = 10;
constexpr double kMoveSeconds = 0.25;
// Must stay below kAvatarScale for the pop to show: a tap drops the avatar to 0.05 and it grows
// back to 0.5 within kPopSeconds.
constexpr double kPopScale = 0.05;
constexpr double kPopSeconds = 0.2;

// Gives null when the label or its text field is missing, and fTap() then shows no count.
std::shared_ptr<TextField> countTxtOf(const Clip& avatar) {
  auto label = avatar.child<Clip>("count_txt");
  return label ? label->child<TextField>("_txt") : nullptr;
}

}  // namespace

DisplayPtr Rooms::fLoginFriend(const std::string& name, double x, double y, int frame, const PeerMessage& m) {
  auto avatar = ui_.library.make("MC_chara");
  // A record without a frame decodes to 0, which is raised to 1 here.
  avatar->gotoAndStop(std::max(1, frame));
  if (auto body = avatar->child<Clip>("Body"); body && m.bodyFrame > 1) body->gotoAndStop(m.bodyFrame);
  avatar->mouseEnabled = avatar->mouseChildren = false;
  ui_.AD(ui_.rootMc, avatar, x, y, kAvatarScale);
  // The resting scale is kept on the avatar because fTap() shrinks it and needs the value to grow
  // back to.
  avatar->vars.set("ds", kAvatarScale);
  // The name comes from another player's game: it shows as text, never as markup.
  std::string html = "<font size='32' color='#000000'><b>" + escapeMarkup(name) + "</b></font>";
  // What counts is whether the field is present, not its value; a record without it gets the
  // second line under the name.
  if (!m.isChatVer)
    html += std::string("\n<font size='26' color='#000000'>") +
            (_isEnglish ? "(Chat not available ver.)" : "※チャットできないバージョン") + "</font>";
  auto nameLabel = ui_.addTxt(avatar, html, 0, ui_.BottomSize(avatar) + kNameGap);
  nameLabel->name = "name_txt";
  auto countLabel = ui_.addTxt(avatar, "", 0, ui_.BottomSize(avatar) + kCountGap);
  // countTxtOf() finds the label by this name. It stays empty until a tap brings a count.
  countLabel->name = "count_txt";
  return avatar;
}

void Rooms::fMove(const DisplayPtr& avatar, double x, double y, const PeerMessage* m) {
  if (!avatar) return;
  ui_.T(avatar, {{"t", kMoveSeconds}, {"x", x}, {"y", y}, {"tr", nullptr}});
  auto clip = as<Clip>(avatar);
  // fTap() passes null to move the avatar without touching its art frames. A record with
  // isChangeFrame false does the same.
  if (!m || !m->isChangeFrame || !clip) return;
  clip->gotoAndStop(std::max(1, m->frame));
  // A bodyFrame of 0 or 1 leaves the body on the frame it already shows.
  if (auto body = clip->child<Clip>("Body"); body && m->bodyFrame > 1) body->gotoAndStop(m->bodyFrame);
}

void Rooms::fTap(const DisplayPtr& avatar, double x, double y, const PeerMessage& m) {
  if (!avatar) return;
  fMove(avatar, x, y, nullptr);
  // Read from vars and not from the current scale: a second tap during the pop would find a value
  // between 0.05 and 0.5, and the avatar would stay too small.
  const double ds = avatar->vars.get("ds").toNumber();
  ui_.SC(avatar, kPopScale);
  ui_.T(avatar, {{"t", kPopSeconds}, {"scaleX", ds}, {"scaleY", ds}, {"tr", "easeOutQuad"}});
  if (battle_._p->visible) battle_.attackTap();
  // A non-zero result means tapCount is present, so it can be dereferenced below.
  if (m.tapCount.value_or(0) != 0)
    if (auto clip = as<Clip>(avatar))
      if (auto count = countTxtOf(*clip)) Dialogs::CenteringTxt(count, tag1_ + std::to_string(*m.tapCount) + tag2_);
  ui_.HD(avatar);
}

void Rooms::fLogoutFriend(const DisplayPtr& avatar, int, const std::string& groupName, bool isLeader) {
  if (avatar) ui_.RM(avatar);
  // The leader check keeps the other members' games from updating the room for the same logout.
  if (isLeader) updateP2pRoom(groupName, false);
}

}  // namespace pikorin
