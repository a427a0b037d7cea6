// The chat window of a room: built the first time a room is joined, dragged anywhere, minimised
// to its two top buttons, scrolled by line, and fed by the typed lines and the members' lines.
#include <cstdio>

#include "core/local_save.h"
#include "core/local_time.h"
#include "core/net/server_client.h"
#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "rooms/chat_text.h"
#include "rooms/rooms.h"

namespace pikorin {

namespace {

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

}  // namespace

std::shared_ptr<TextField> Rooms::chatLog() const { return chat->child<TextField>("log_txt"); }

void Rooms::showChat() {
  if (!_isInitChat) {
    _isInitChat = true;
    initChat();
  }
  ui_.HD(chat, true);
  // The window's parts are drawn from cached bitmaps, but not the log and the input: a bitmap of
  // the whole window would be drawn again at every line and every typed character.
  ui_.exeChild(chat, [this](const DisplayPtr& part) {
    if (part->name != "log_txt" && part->name != "input_txt") ui_.cache(part);
  }, 1);
}

// Without clear, the log stays for the next showChat. With it, the field and _chat_log are emptied
// together, because onChat rebuilds the field from _chat_log and would bring old lines back.
void Rooms::hideChat(bool clear) {
  chat->visible = false;
  if (!clear) return;
  chatLog()->setHtmlText("");
  _chat_log.clear();
}

void Rooms::initChat() {
  // The notice is the log's first content. New lines go in front of it, so it is the first to be
  // cut when the log grows too long.
  _chat_log = std::string("<font color='#444444' size='17'>") +
              (_isEnglish ? "You can drag chat window anywhere.\nPlease refrain personal information, slander, illegal "
                            "word.\nIf heavy, plz chat panel minimization."
                          : "チャットウィンドウは、お好きな位置にドラッグできます。\n個人情報、誹謗中傷、違法単語はお控えくださ"
                            "いませ。\n重いときは縮小してください。マターリ話してもROMっても自由です。") +
              "</font>";
  chatLog()->setHtmlText(_chat_log);
  ui_.setLang(chat->getChildByName("BtnScale"));
  ui_.Btn(chat->getChildByName("BtnOK"), [this] { onChat(); });
  ui_.Btn(chat->getChildByName("BtnScale"), [this] { toggleChatScale(); });
  auto input = chat->child<TextField>("input_txt");
  // The handler is stored on the input itself, so it holds a weak pointer; a shared one would keep
  // the field alive through its own listener.
  input->on(PointerEventType::Press, [this, weak = std::weak_ptr<TextField>(input)](const PointerEvent&) {
    ui_.textEntry.focus(weak.lock());
  });
  initChatDrag();
  initChatScroll();
}

// The frame of the sign is the only record of the state: 1 is the full window, 2 the minimised
// one. It is flipped last because the branch above reads it.
void Rooms::toggleChatScale() {
  auto sign = chat->child<Clip>("BtnScale")->child<Clip>("Txt");
  if (sign->currentFrame() == 1) {
    // Hides every part first, then brings back the two buttons that must stay reachable.
    ui_.exeChild(chat, [](const DisplayPtr& c) { c->visible = false; }, 1);
    chat->getChildByName("BtnScale")->visible = true;
    chat->getChildByName("BtnScaleDrag")->visible = true;
    ui_.textEntry.blurInside(*chat);
  } else {
    ui_.exeChild(chat, [](const DisplayPtr& c) { c->visible = true; });
  }
  sign->gotoAndStop(sign->currentFrame() == 1 ? 2 : 1);
}

void Rooms::initChatDrag() {
  chat->on(PointerEventType::Press, [this](const PointerEvent&) {
    Stage& stage = *ui_.stage;
    // A second press before the release would overwrite the stored listener handles, and the old
    // listeners could no longer be removed.
    if (drag_) {
      stage.removeScreenListener(PointerEventType::Move, dragMove_);
      stage.removeScreenListener(PointerEventType::Release, dragRelease_);
    }
    // Keeps where the window and the pointer started. Each move adds the pointer's whole distance
    // to that start: window x 100, pointer from 300 to 340, gives 140.
    drag_ = std::make_pair(Point{chat->x, chat->y}, stage.pointer());
    dragMove_ = stage.addScreenListener(PointerEventType::Move, [this](const PointerEvent&) {
      const Point p = ui_.stage->pointer();
      chat->x = drag_->first.x + (p.x - drag_->second.x);
      chat->y = drag_->first.y + (p.y - drag_->second.y);
    });
    dragRelease_ = stage.addScreenListener(PointerEventType::Release, [this](const PointerEvent&) {
      ui_.stage->removeScreenListener(PointerEventType::Move, dragMove_);
      ui_.stage->removeScreenListener(PointerEventType::Release, dragRelease_);
      drag_.reset();
    });
  });
}

void Rooms::scrollChatTo(int line) { chatLog()->setScrollV(line); }

void Rooms::initChatScroll() {
  const auto byLine = [this](int step) {
    // The scroll position is read when the step runs, not when the button is set up, so repeated
    // steps keep moving on.
    return [this, step] { scrollChatTo(chatLog()->scrollV() + step); };
  };
  ui_.Btn(chat->getChildByName("BtnUp"), byLine(-1), false, nullptr, false, true, 0.1, byLine(-1));
  ui_.Btn(chat->getChildByName("BtnDown"), byLine(1), false, nullptr, false, true, 0.1, byLine(1));
  ui_.Btn(chat->getChildByName("BtnTop"), [this] { scrollChatTo(1); });
  ui_.Btn(chat->getChildByName("BtnBottom"), [this] { scrollChatTo(chatLog()->maxScrollV()); });
}

// With a line, this shows a member's message; without one, it takes the player's own text from the
// input. Blank input is dropped before anything is cleared or sent.
void Rooms::onChat(const std::optional<std::string>& line) {
  auto input = chat->child<TextField>("input_txt");
  const std::string text = line ? *line : trim(input->text());
  if (text.empty()) return;
  std::string shown;
  if (line) {
    // A received line is only shown and never sent on, so members do not echo each other's lines.
    shown = clampChatSizes(text);
  } else {
    input->setText("");
    if (ui_.textEntry.focused() == input) ui_.textEntry.focus(input);
    const LocalTime t = localTimeOf(clock_.deviceMs());
    // Gives for example "09:05 name:hello", with the name in colour. The same finished string goes
    // to the server, the peers and the player's own log, so all carry the sender's time.
    shown = twoDigits(t.hour) + ":" + twoDigits(t.minute) + " <font color='#008800'>" + userName() + "</font>:" +
            typedChatText(text) + "\n";
    sendChatLog(shown);
    if (_P2P) _P2P->send(false, false, false, shown);
  }
  // The newest line goes in front, so the cut takes the oldest text from the end.
  _chat_log = cutChatLog(shown + _chat_log);
  chatLog()->setHtmlText(_chat_log);
}

void Rooms::sendChatLog(const std::string& msg) {
  // Both callbacks below are empty: a failed post is not reported or retried, and the line still
  // appears in the player's own log.
  auto form = std::make_shared<Record>(Record{{"msg", msg}, {"roomID", P2P::_chatRoomID.value_or("")}});
  server_.loadTxt(server_._DOMAIN + "api/chat/chat_manager.php", [](const std::string&, int) {},
                  [](std::optional<std::string>) {}, form);
}

}  // namespace pikorin
