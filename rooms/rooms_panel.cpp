// The rooms panel and the four room requests: creating a room (open or locked), the list of the
// other players' rooms and joining one, the count reports, closing and leaving.
#include <sstream>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/net/server_client.h"
#include "core/text/text_clean.h"
#include "core/ui/text_entry.h"
#include "core/ui/toolkit.h"
#include "rooms/rooms.h"
#include "rooms/rooms_art.h"

namespace pikorin {

namespace {

// The "/5" in the row titles and the 5 in the info text are written out separately and must change
// along with this.
constexpr int kRoomSize = 5;
constexpr std::size_t kMaxPassword = 20;
// Both the create request and the count reports wait this long before they read the member count.
constexpr double kReportDelaySeconds = 1;

// An empty text gives no parts at all. getline drops an empty piece after the last separator, so
// it is added by hand: "a,b," split at the comma gives "a", "b" and "".
std::vector<std::string> splitAt(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, at)) parts.push_back(part);
  if (!text.empty() && text.back() == at) parts.emplace_back();
  return parts;
}

// Cuts the fraction off, so "3.9" gives 3; text that is not a number gives the fallback instead of
// an undefined cast.
int wholeNumber(const std::string& text, int otherwise) {
  const double n = Value(text).toNumber();
  return std::isnan(n) ? otherwise : static_cast<int>(n);
}

}  // namespace

// One room of the server's list.
struct Rooms::RoomRow {
  // An empty password marks an open room. The frame stays text until the list item is built, while
  // the counts are converted when the line is read.
  std::string groupName, name, frame, password;
  int userCount = 0;
  int bodyFrame = 1;
};

// Works out the visible parts anew on each showing. A disposed room object is kept and can still
// answer isLeader, so _isMultiPlay has to agree before a close or leave button shows. The handlers
// are attached once, on the first showing.
void Rooms::showMulti() {
  ui_.HD(multi, true);
  const bool leader = _P2P && _P2P->isLeader();
  showEntryButtons(!_isMultiPlay);
  multi->getChildByName("BtnRemove")->visible = _isMultiPlay && leader;
  multi->getChildByName("BtnLeave")->visible = _isMultiPlay && !leader;
  multi->getChildByName("header_txt")->visible = _isMultiPlay;
  // Before the first room of this run the field is cleared; after that its text survives tab
  // changes until callBackDispose empties it.
  if (!madeRoom_) multi->child<TextField>("roomName_txt")->setHtmlText("");
  sound_.startBGM("BGM_shop", "BGM_shop");
  if (!isInit_) initMulti();
}

void Rooms::initMulti() {
  isInit_ = true;
  for (const char* name : {"BtnEnter", "BtnCall", "BtnCall2", "BtnRemove", "BtnLeave"})
    ui_.setLang(multi->getChildByName(name));
  ui_.Btn(multi->getChildByName("BtnEnter"), [this] { loadP2pRoom(); });
  ui_.Btn(multi->getChildByName("BtnCall"), [this] { crateP2pRoom(); });
  ui_.Btn(multi->getChildByName("BtnCall2"), [this] { askPassword(); });
  ui_.Btn(multi->getChildByName("BtnRemove"), [this] { removeP2pRoom(); });
  ui_.Btn(multi->getChildByName("BtnLeave"), [this] { leaveRoom(); });
  multi->child<TextField>("title_txt")->setHtmlText(_isEnglish ? "Multiplay" : "マルチプレイ");
  multi->child<TextField>("info_txt")
      ->setHtmlText(_isEnglish ? "You can multiplay max 5 users.\nAt the moment, you can only tap attack.\nShare is tap "
                                 "only.\n not shared enemy etc."
                               : "最大5人まで協力してタップ攻撃できます\n現時点では通常タップ攻撃のみです。タップ以外(敵や"
                                 "ボタンなど）は共有されません。");
}

void Rooms::showEntryButtons(bool shown) {
  for (const char* name : {"BtnEnter", "BtnCall", "BtnCall2"}) multi->getChildByName(name)->visible = shown;
}

void Rooms::askPassword() {
  // The OK callback needs the box that showDialogInput returns only after the callback was handed
  // over. Both therefore share a box made beforehand, which is filled by the assignment.
  auto box = std::make_shared<Dialogs::DialogBox>();
  *box = ui_.dialogs.showDialogInput(
      _isEnglish ? "Please set password." : "パスワードを設定してください",
      [this, box] { tryPassword(Dialogs::inputTextOf(*box)); }, {}, "OK", _isEnglish ? "CANCEL" : "もどる");
}

// The checks run on the cleaned text, and that text becomes the password. Input that cleans away
// to nothing counts as empty. Twenty characters pass and 21 do not, counted as characters, not
// bytes. Closing either error dialog asks again.
void Rooms::tryPassword(const std::string& typed) {
  const std::string password = getValidName(RemBlank(typed));
  if (password.empty()) {
    ui_.dialogs.showDialog1(_isEnglish ? "Password is incorrect" : "パスワードを入力してください。", [this] { askPassword(); });
  } else if (utf8Length(password) > kMaxPassword) {
    ui_.dialogs.showDialog1(_isEnglish ? "Please input within 20 characters." : "パスワードは20文字以内で入力してください。",
                            [this] { askPassword(); });
  } else {
    crateP2pRoom(password);
  }
}

// The room's group is the player's own id, which is also how addRoomScroll recognises the player's
// own room. The server hears of the room only after the group login has succeeded: the login
// callback ends the loader, shows the room's name and schedules sendCreate.
void Rooms::crateP2pRoom(const std::string& password) {
  initP2P(uid_, [this, password] {
    ui_.dialogs.endLoader();
    const std::string name = userName();
    ui_.dialogs.showDialog1(_isEnglish ? "Created\n<font color='#FFFF00'>\"" + name + "'s room!\"</font>\n"
                                       : "<font color='#FFFF00'>" + name + "の部屋</font>\nを生成しました！\n友達を招待できます。");
    multi->child<TextField>("roomName_txt")
        ->setHtmlText(_isEnglish ? "Created\n<font color='#FF0000' size='38'>\"" + name + "'s room!\"</font>\n"
                                 : "<font color='#FF0000' size='38'>" + name + "の部屋</font>\nを生成しました！友達を招待できます。");
    multi->getChildByName("BtnRemove")->visible = true;
    P2P* room = _P2P.get();
    // During the delay the player may close the room or open another one. The create request goes
    // out only if the same room object is still current and in play.
    ui_.delayedCall(kReportDelaySeconds, [this, room, password] {
      if (_P2P.get() == room && _isMultiPlay) sendCreate(password);
    });
  }, password, true);
  showEntryButtons(false);
  // The loader stays up until the login callback or onRoomError ends it.
  ui_.dialogs.showLoader();
}

void Rooms::sendCreate(const std::string& password) {
  // Set before the answer arrives, so that an error while the request is still under way also
  // closes the room through removeP2pRoom.
  registered_ = true;
  const Value stored = save_.loadLocal("avatar");
  const double avatar = stored.toNumber();
  auto form = std::make_shared<Record>(Record{
      {"avatar", std::isnan(avatar) || avatar == 0 ? 1 : avatar},
      {"userCount", _P2P ? _P2P->getUserCount() : 0},
      {"isAvatarBody", true},
      {"avatarBodyFrame", avatarBodyFrame()},
      {"password", password},
  });
  server_.loadTxt(
      server_._DOMAIN + "api/P2P/createP2pRoom.php",
      [this](const std::string& text, int status) {
        if (!isSuccessStatus(status)) return ui_.dialogs.showDialogNetworkError();
        const auto lines = splitAt(text, '\n');
        // Success is decided by the last line alone, which must be exactly "OK". A line break
        // after it would make the last part empty and count as a refusal.
        if (!lines.empty() && lines.back() == "OK") return;
        ui_.dialogs.showDialog1(_isEnglish ? "Room is can not generate..\n(May be server is busy.)"
                                           : "部屋が作れませんでした。。\n（サーバーが込んでいるかもしれません。）");
      },
      [this](std::optional<std::string>) { ui_.dialogs.showDialogNetworkError(); }, form, true);
}

// The entry buttons are hidden while the list loads, so a second request or a new room cannot be
// started from them meanwhile. Success and failure both end the loader and settle the buttons.
void Rooms::loadP2pRoom() {
  showEntryButtons(false);
  ui_.dialogs.showLoader();
  // Used for a bad status as well as a failed connection; the callbacks hold copies because they
  // run after this function has returned.
  const auto failed = [this] {
    ui_.dialogs.endLoader();
    ui_.dialogs.showDialogNetworkError();
    showEntryButtons(true);
  };
  server_.loadTxt(
      server_._DOMAIN + "api/P2P/loadP2pRoom.php",
      [this, failed](const std::string& text, int status) {
        if (!isSuccessStatus(status)) return failed();
        ui_.dialogs.endLoader();
        addRoomScroll(splitAt(text, '\n'));
        // The buttons come back under the list unless a room was entered in the meantime.
        showEntryButtons(!_isMultiPlay);
      },
      [failed](std::optional<std::string>) { failed(); }, std::make_shared<Record>(Record{{"isSupportLock", true}}),
      true);
}

void Rooms::addRoomScroll(const std::vector<std::string>& lineArray) {
  // createRoomArray: the lines that name a room of another player, in the server's order.
  auto rows = std::make_shared<std::vector<RoomRow>>();
  for (const std::string& line : lineArray) {
    if (RemBlank(line).empty()) continue;
    const auto f = splitAt(line, '\t');
    // Three fields are not enough for a count, so such a line is dropped. The first field is the
    // owner's id, which filters out the player's own room.
    if (f.size() < 4 || f[0] == uid_) continue;
    // The fields are group, name, frame, count, body frame and password. A line of four gives body
    // frame 1 and no password. The password is read from seven fields up: "g1", "Bob", "3", "2",
    // "4", "key" and an empty seventh give two members, body frame 4 and the password "key".
    // splitAt keeps that empty last field.
    RoomRow row{f[0], f[1], f[2], f.size() >= 7 ? RemBlank(f[5]) : "", wholeNumber(f[3], 0),
                f.size() >= 5 ? wholeNumber(f[4], 1) : 1};
    rows->push_back(std::move(row));
  }
  if (rows->empty()) {
    ui_.dialogs.showDialog1(_isEnglish ? "Room is not exist now." : "現在、選択できる部屋は\n存在しません。");
    return;
  }
  ScrollListItems items;
  for (const RoomRow& row : *rows) {
    auto item = std::make_shared<ScrollListItem>();
    item->frame = wholeNumber(row.frame, 1);
    item->bodyFrame = row.bodyFrame;
    // Names come from other players' games: they show as text, never as markup.
    const std::string name = escapeMarkup(row.name);
    const std::string count = std::to_string(row.userCount);
    const bool locked = !row.password.empty();
    // Holds copies of the texts, as it is called by the list later, when this loop is over.
    item->update = [this, name, count, locked](const std::shared_ptr<Clip>& m) {
      auto txt = m->child<TextField>("_txt");
      txt->setHtmlText(_isEnglish ? "<font color='#FF0000' size='26'>" + name + "'s room</font><font color='#000000' "
                                    "size='22'> " + count + "/5</font></font>"
                                  : "<font color='#FF0000' size='26'>" + name + "の部屋</font><font color='#000000' "
                                    "size='22'> " + count + "/5</font>人</font>");
      // A room row is a title and its button: no caption, nothing to level.
      for (const char* unused : {"_txt3", "BtnLvMAX"})
        if (auto part = m->getChildByName(unused)) part->visible = false;
      auto button = m->child<Clip>("BtnOK");
      ui_.HD(txt);
      ui_.HD(button);
      auto lock = button->getChildByName("Lock");
      // The lock is added once and found by its name afterwards. Its visibility is set either way,
      // so a clip that showed a locked room does not keep the lock for an open one.
      if (!lock) lock = ui_.AD(button, rooms_art::lockIcon(), -58.0, -22.0);
      lock->visible = locked;
    };
    items.push_back(std::move(item));
  }
  // Items and rows were filled in the same order, one for one, so the item's index picks its row.
  // Filtering or sorting one without the other would open the wrong room.
  addScrollUI(ui_, *this, std::move(items),
              [this, rows](ScrollListItem& item, const std::shared_ptr<Clip>&) { chooseRoom((*rows)[item.i]); },
              "helperScrollPos", ui_.rootMc, 8, false, 0);
}

void Rooms::chooseRoom(const RoomRow& row) {
  // The count is the one from when the list was loaded; a room at 5 of 5 is refused here without
  // asking the server.
  if (row.userCount >= kRoomSize) {
    ui_.dialogs.showDialog1(_isEnglish ? "Room is full!" : "部屋が満杯です！");
    return;
  }
  if (row.password.empty()) return callBackList(row);
  auto box = std::make_shared<Dialogs::DialogBox>();
  *box = ui_.dialogs.showDialogInput(
      _isEnglish ? "Please enter room password." : "入室にはパスワードが必要です",
      [this, box, row] {
        // Cleaned as the creator's was, so a password with "<" matches its own room.
        const std::string typed = getValidName(RemBlank(Dialogs::inputTextOf(*box)));
        // A wrong password shows the message and ends there; the list is closed by callBackList
        // alone, so the player can choose again.
        if (typed != row.password) {
          ui_.dialogs.showDialog1(_isEnglish ? "Password is incorrect" : "パスワードが違います。。");
          return;
        }
        callBackList(row, typed);
      },
      {}, "OK", _isEnglish ? "CANCEL" : "もどる");
}

// Joins with the owner's group name and the cleaned password, from which initP2P forms the same
// group as the creator did. Once the login succeeds, the leave button and the header appear and
// the new count is reported.
void Rooms::callBackList(const RoomRow& row, const std::string& password) {
  showEntryButtons(false);
  // The row is copied because the reference points into the list's rows, which may be gone when
  // the login arrives.
  initP2P(row.groupName, [this, row] {
    multi->getChildByName("BtnLeave")->visible = true;
    auto header = multi->child<TextField>("header_txt");
    header->visible = true;
    header->setHtmlText(_isEnglish ? "Now Multiplaying" : "マルチプレイ中です。");
    const std::string name = escapeMarkup(row.name);
    ui_.dialogs.showDialog1(_isEnglish ? "You ente " + name + "'s room!\nLet's look room owner's phone and atk tap!"
                                       : name + "の部屋に入りました！\n部屋主のスマフォを見ながら\nタップ攻撃できます。");
    updateP2pRoom(row.groupName, true);
  }, password);
  // Comes last, since closing the list can free the row this function was given. The closer is
  // taken out of the field before it runs, so it cannot be run a second time from there.
  if (ui_._disposeScroll) std::exchange(ui_._disposeScroll, nullptr)();
}

void Rooms::updateP2pRoom(const std::string& groupName, bool isLogin) {
  ui_.delayedCall(kReportDelaySeconds, [this, groupName, isLogin] {
    auto form = std::make_shared<Record>(Record{
        {"userCount", _P2P ? _P2P->getUserCount() : 0},
        {"groupName", groupName},
        {"isAvatarBody", true},
        {"isLogin", isLogin},
    });
    // The answer and any error are ignored: a lost count report does not disturb the player.
    server_.loadTxt(server_._DOMAIN + "api/P2P/updateP2pRoom.php", [](const std::string&, int) {},
                    [](std::optional<std::string>) {}, form, true);
  });
}

// The dispose comes first, so the room ends on this device even if the request fails. The form is
// empty: no group is named in it.
void Rooms::removeP2pRoom() {
  if (_P2P) _P2P->dispose();
  registered_ = false;
  server_.loadTxt(server_._DOMAIN + "api/P2P/removeP2pRoom.php", [](const std::string&, int) {},
                  [](std::optional<std::string>) {}, std::make_shared<Record>(), true);
}

// Sends nothing to the server itself, in contrast to removeP2pRoom.
void Rooms::leaveRoom() {
  if (_P2P) _P2P->dispose();
}

void Rooms::disposeRoomAfterLeaving() {
  if (!_P2P) return;
  constexpr double kRoomKeptAwaySeconds = 60;
  // The tween changes no property and serves as a timer that keepRoomOnReturn can cancel through
  // its key. When it ends, the room may have been closed already, hence the second check.
  ui_.T(roomTimers_, TweenOptions{{"d", kRoomKeptAwaySeconds}, {"comp", TweenCall([this] {
                                     if (_P2P && !_P2P->isDisposed()) _P2P->dispose();
                                   })}});
}

void Rooms::keepRoomOnReturn() { ui_.RT(roomTimers_); }

void Rooms::showLargeBanner() { battle_.links.around->showLargeBanner(); }

}  // namespace pikorin
