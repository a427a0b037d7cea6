// The dialogs: one, two and three buttons and the text inputs. Open dialogs stack;
// `dialog` names the top one, and the web page view is off the screen while any is open.
#include "core/ui/dialogs/dialogs.h"

#include <algorithm>
#include <optional>

#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"
#include "core/ui/text_entry.h"

namespace pikorin {

using DialogBox = Dialogs::DialogBox;

// One entry of the open stack. Button handlers refer to it through weak pointers, because the
// entry itself owns the box and the handlers' removers.
struct Dialogs::OpenDialog {
  DialogBox box;
  std::shared_ptr<Clip> body;
  // Set once, at the start of closeDialog; both a repeated close and a late button press test it.
  bool closed = false;
  std::vector<std::function<void()>> removers;  // the Btn handlers taken away at the close
  DisplayPtr defaultButton;                     // Enter
  DisplayPtr cancelButton;                      // Escape, when the close button is hidden
  // 0 means that no frame listener was registered, so closeDialog has none to remove.
  ListenerId fieldFollower = 0;
};

namespace {

constexpr double kInputDrop = 30;         // the input dialogs move their field this much down
constexpr double kLongBaseHeight = 700;   // the box of showDialog1Long
constexpr double kInput2BodyHeight = 800;

std::shared_ptr<TextField> txtOf(const DisplayPtr& parent) {
  auto c = as<Container>(parent);
  return c ? c->child<TextField>("_txt") : nullptr;
}

DisplayPtr childOf(const std::shared_ptr<Clip>& c, std::string_view name) {
  return c ? c->getChildByName(name) : nullptr;
}

// The field typed into: a text input's, or the stage count of the stage input.
std::shared_ptr<TextField> typedField(const std::shared_ptr<Clip>& body) {
  if (!body) return nullptr;
  if (auto field = body->child<TextField>("input_txt")) return field;
  return body->child<TextField>("stage_txt");
}

// Presses a button as a tap would: a press and a release, so its Btn handler runs whichever it
// waits for. A button that is hidden or not taking input (just pressed) is left alone.
void tapButton(const DisplayPtr& b) {
  if (!b || !b->visible || !b->mouseEnabled || !b->onTree()) return;
  const Point centre = b->localToGlobal({0, 0});
  for (PointerEventType type : {PointerEventType::Press, PointerEventType::Release})
    b->deliver(PointerEvent{type, centre, b.get(), b.get()});
}

// Puts the close button on the top right corner of the body's box (the body at its own scale).
void placeCloseButton(const DialogBox& box, const std::shared_ptr<Clip>& body) {
  auto close = box->getChildByName("BtnClose");
  auto base = childOf(body, "Base");
  if (!close || !base) return;
  // Measured in the body's own coordinates, so halving its scale for the pop-in does not shift the
  // result. With the body at x 0 and a right edge at 300, the button goes to x 282.
  const Box b = base->boundsIn(body.get(), false);
  close->x = body->x + b.right() - 18;
  close->y = body->y + b.top() + 18;
}

}  // namespace

// Puts a laid-out box on the stack and the screen. The caller must have stretched Base beforehand,
// or place the close button again afterwards, since its corner is measured here.
std::shared_ptr<Dialogs::OpenDialog> Dialogs::openDialog(const DialogBox& box, ParentRef parent, int frame,
                                                           double t0) {
  // Tested before the push, so only the first dialog of a stack hides the web view; one opened on
  // top of another finds the stack filled.
  if (cover_ && openDialogs_.empty()) cover_->hideWebViewForDialog();
  auto entry = std::make_shared<OpenDialog>();
  entry->box = box;
  entry->body = box->child<Clip>("Body");
  openDialogs_.push_back(entry);
  dialog = box;
  ui_.AD(parent.p ? parent.p : ui_.rootMc.get(), box, ui_.W2, ui_.H2, 1.0);
  if (!entry->body) return entry;
  // The frame comes before the close button, since frames can carry different pieces. Callers that
  // already went to this frame lose no layout: the timeline leaves children that are present where
  // they were moved.
  entry->body->gotoAndStop(frame);
  placeCloseButton(box, entry->body);
  // With t0 at 0 there is no pop-in: the dim and the body stand at their final look at once.
  if (t0 != 0) {
    if (auto dim = box->getChildByName("Backdrop")) {
      dim->alpha = 0;
      ui_.T(dim, {{"a", 1}, {"t", t0}, {"tr", easeOutQuad}});
    }
    // The body's own scales are kept as the tween's targets before being halved: a body at scale 1
    // starts at 0.5 and grows back to 1.
    const double sx = entry->body->scaleX, sy = entry->body->scaleY;
    entry->body->scaleX = sx / 2;
    entry->body->scaleY = sy / 2;
    ui_.T(entry->body, {{"sx", sx}, {"sy", sy}, {"t", t0}, {"tr", easeOutBack}});
  }
  return entry;
}

// Takes one dialog off the screen and the stack, wherever in the stack it is. It runs no callback;
// the button wrappers do that.
void Dialogs::closeDialog(const std::shared_ptr<OpenDialog>& entry) {
  if (entry->closed) return;
  // Marked before the teardown, so a call that comes back here meanwhile returns at once.
  entry->closed = true;
  ui_.RM(entry->box);
  for (const auto& remove : entry->removers) remove();
  entry->removers.clear();
  if (entry->fieldFollower) ui_.stage->removeFrameListener(entry->fieldFollower);
  // Ends typing into a field of this box. The text stays in the field, which is why inputTextOf
  // still works in a callback that runs after the close.
  ui_.textEntry.blurInside(*entry->box);
  std::erase(openDialogs_, entry);
  // The dialog underneath becomes the top one again. Closing a lower dialog leaves the top as it
  // was.
  dialog = openDialogs_.empty() ? nullptr : openDialogs_.back()->box;
  // Counterpart of the hide in openDialog: only the close that empties the stack brings the web
  // view back.
  if (openDialogs_.empty() && cover_) cover_->restoreWebViewAfterDialog();
}

// A button the frame lacks is skipped, so callers pass lookups unchecked. With keepRemover false
// the handler is not taken away at the close, and the closed test inside it is what silences it.
void Dialogs::wireDialogButton(const std::shared_ptr<OpenDialog>& entry, const DisplayPtr& button, DialogCall action,
                                bool isCancel, bool isUp, bool keepRemover) {
  if (!button) return;
  std::weak_ptr<OpenDialog> weak = entry;
  auto remover = ui_.Btn(
      button,
      [weak, action] {
        auto e = weak.lock();
        if (!e || e->closed) return;  // the first press won: this dialog is gone
        if (action) action();
      },
      isCancel, nullptr, isUp);
  if (keepRemover) entry->removers.push_back(std::move(remover));
}

// The face and the blinking caret of an input frame follow its field, wherever a caller puts it.
void Dialogs::followInputField(const std::shared_ptr<OpenDialog>& entry) {
  auto field = typedField(entry->body);
  // showDialog2 calls this for every frame; those without a field to type in leave here.
  if (!field) return;
  // Focused on opening, so the player can type without tapping the field first.
  ui_.textEntry.focus(field);
  std::weak_ptr<TextField> weakField = field;
  field->on(PointerEventType::Press, [this, weakField](const PointerEvent&) { ui_.textEntry.focus(weakField.lock()); });
  std::weak_ptr<Clip> weakBody = entry->body;
  // Holds the field and body weakly, since the stage keeps this function as a listener until the
  // close. Each run reads the field's current position, so later moves need no extra call.
  auto place = [this, weakField, weakBody] {
    auto f = weakField.lock();
    auto body = weakBody.lock();
    if (!f || !body) return;
    if (auto face = body->getChildByName("InputFace")) {
      face->x = f->x - 12;
      face->y = f->y - 6;
    }
    if (auto caret = body->getChildByName("Caret")) {
      // Measures the last line, so the caret stands after the end of the text; an empty field
      // counts as width 0.
      const double lineW = f->lines().empty() ? 0 : f->lines().back().width;
      caret->x = f->x + TextField::kGutter + lineW + 1;
      caret->y = f->y + 5;
      // Blinks in half-second turns while the field has the focus and the IME is not composing: at
      // 1200 ms the quotient is 2, even, so it shows; at 1700 ms it is 3 and it hides.
      caret->visible = ui_.textEntry.focused() == f && !ui_.textEntry.composing() && static_cast<long>(ui_.clock.sinceStartMs() / 500) % 2 == 0;
    }
  };
  // Placed once now, so face and caret are right before the first frame callback.
  place();
  entry->fieldFollower = ui_.stage->addFrameListener(place);
}

// The entry gets no default or cancel button, so Enter does nothing here and Escape works only
// through a visible close button. No input field is followed or focused either.
Dialogs::DialogBox Dialogs::openBox(const DialogBox& box, int frame, double t0) {
  openDialog(box, nullptr, frame, t0);
  return box;
}

void Dialogs::closeBox(const DialogBox& box) {
  for (const auto& entry : openDialogs_)
    if (entry->box == box) {
      closeDialog(entry);
      // The walk has to end here, as closeDialog has just removed an element from the vector being
      // looped over.
      return;
    }
}

std::string Dialogs::inputTextOf(const DialogBox& d) {
  // Reads the box itself and not the stack, so it makes no difference whether the dialog is still
  // open.
  auto field = typedField(d ? d->child<Clip>("Body") : nullptr);
  return field ? field->text() : std::string();
}

void Dialogs::CenteringTxt(const std::shared_ptr<TextField>& txt, std::optional<std::string> html) {
  if (!txt) return;
  // Set before the height is read, because the height depends on the text. An absent value keeps
  // the label as it is, while an empty string clears it.
  if (html) txt->setHtmlText(std::move(*html));
  txt->setAutoSize(AutoSize::Center);
  txt->y = -txt->height() / 2;
}

Dialogs::DialogBox Dialogs::showDialog1(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                                          double scaleY, bool isCloseVisible, std::optional<std::string> okName,
                                          std::optional<AutoSize> autoSize, double t0, int frame, ParentRef p0) {
  auto box = ui_.library.make("MC_Dialog1");
  auto body = box->child<Clip>("Body");
  // The frame is set before any lookup, since pieces of other frames are not children of the body
  // at that time.
  if (body) body->gotoAndStop(frame);
  if (auto txt = txtOf(body)) {
    txt->setAutoSize(autoSize.value_or(AutoSize::Center));
    txt->setHtmlText(msg);
    // Only frame 1 is laid out by code; on other frames the message and the button keep their
    // places.
    if (frame == 1) {
      txt->y = -txt->height() / 2;
      if (auto base = childOf(body, "Base")) {
        // Multiplies the scale the box already has. The button then sits 25 above the lower edge:
        // a height of 400 gives y 175.
        base->scaleY *= scaleY;
        if (auto ok = childOf(body, "BtnOK")) ok->y = base->height() / 2 - 25;
      }
    }
  }
  // Opened only after Base is stretched, so the close button lands on the corner of the final box.
  auto entry = openDialog(box, p0, frame, t0);
  auto ok = childOf(body, "BtnOK");
  if (okName) CenteringTxt(txtOf(ok), okName);
  auto close = box->getChildByName("BtnClose");
  std::weak_ptr<OpenDialog> weak = entry;
  // Closes before the callback runs, so a dialog opened by the callback is not stacked on this
  // one. If this was the last one, the web view is restored and then hidden again by the new
  // dialog.
  const auto closeThen = [this, weak](DialogCall then) {
    return [this, weak, then] {
      if (auto e = weak.lock()) closeDialog(e);
      if (then) then();
    };
  };
  wireDialogButton(entry, ok, closeThen(callBack), false, false, true);
  wireDialogButton(entry, close, closeThen(callBack2), true, false, true);
  // When hidden, Escape does nothing either, because this dialog names no cancel button.
  if (close) close->visible = isCloseVisible;
  entry->defaultButton = ok;
  return box;
}

Dialogs::DialogBox Dialogs::showDialog1Long(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                                              double scaleY, bool isCloseVisible, std::optional<std::string> okName,
                                              std::optional<AutoSize> autoSize, double t0, int frame, ParentRef p0) {
  auto box = showDialog1(msg, std::move(callBack), std::move(callBack2), scaleY, isCloseVisible, std::move(okName),
                         autoSize, t0, frame, p0);
  auto body = box->child<Clip>("Body");
  if (frame == 1 && body) {
    // Replaces the height showDialog1 gave the box, so scaleY has no lasting effect on it in frame
    // 1.
    if (auto base = childOf(body, "Base")) base->setHeight(kLongBaseHeight);
    if (auto ok = childOf(body, "BtnOK")) ok->y = body->height() / 2 + ok->height();
    // Needed a second time: openDialog placed the button against the shorter or taller box from
    // before.
    placeCloseButton(box, body);
  }
  return box;
}

Dialogs::DialogBox Dialogs::showDialog2(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                                          bool isCloseVisible, std::optional<std::string> okName,
                                          std::optional<std::string> cancelName, int frame, bool isCloseExe,
                                          DialogCall callBack3, bool isClose, double t0, DialogCall callBack4,
                                          const std::string& btnOk2Str) {
  auto box = ui_.library.make("MC_Dialog2");
  auto body = box->child<Clip>("Body");
  if (body) body->gotoAndStop(frame);
  if (auto txt = txtOf(body)) {
    txt->setAutoSize(AutoSize::Center);
    txt->setHtmlText(msg);
    txt->y = -txt->height() / 2;
  }
  auto entry = openDialog(box, nullptr, frame, t0);
  auto ok = childOf(body, "BtnOK");
  auto cancel = childOf(body, "BtnCancel");
  auto ok2 = childOf(body, "BtnOK2");
  auto close = box->getChildByName("BtnClose");
  // The default label comes first, and cancelName overwrites it below when given.
  if (auto label = txtOf(cancel)) {
    label->setText(ui_._isEnglish ? "Later" : "あとで");
    label->y = -label->height() / 2;
  }
  if (okName) CenteringTxt(txtOf(ok), okName);
  if (cancelName) CenteringTxt(txtOf(cancel), cancelName);

  std::weak_ptr<OpenDialog> weak = entry;
  // When closes is false the dialog stays on the stack and its buttons keep working, so each
  // further press runs the callback again until something else, such as closeBox, ends it.
  const auto closeWhen = [this, weak](bool closes, DialogCall then) {
    return [this, weak, closes, then] {
      if (auto e = weak.lock(); e && closes) closeDialog(e);
      if (then) then();
    };
  };
  if (ok2) {
    // An empty label hides the button. It is wired all the same.
    ok2->visible = !btnOk2Str.empty();
    CenteringTxt(txtOf(ok2), btnOk2Str);
    wireDialogButton(entry, ok2, closeWhen(isClose, callBack4), true, false, true);
  }
  wireDialogButton(entry, ok, closeWhen(isClose, callBack), false, false, true);
  wireDialogButton(entry, cancel, closeWhen(isClose, callBack2), true, false, true);
  wireDialogButton(entry, close,
                   closeWhen(true,
                             [isCloseExe, callBack2, callBack3] {
                               if (isCloseExe && callBack2) callBack2();
                               if (callBack3) callBack3();
                             }),
                   true, false, true);
  if (close) close->visible = isCloseVisible;
  entry->defaultButton = ok;
  // Escape falls back to this when the close button is hidden.
  entry->cancelButton = cancel;
  followInputField(entry);
  return box;
}

Dialogs::DialogBox Dialogs::showDialog3(const std::string& msg, const std::string& btn1s, const std::string& btn2s,
                                          const std::string& btn3s, DialogCall callBack1, DialogCall callBack2,
                                          double t0, DialogCall callBack3, DialogCall callBack4) {
  auto box = ui_.library.make("MC_Dialog3");
  auto body = box->child<Clip>("Body");
  auto b1 = childOf(body, "Btn1"), b2 = childOf(body, "Btn2"), b3 = childOf(body, "Btn3");
  if (auto txt = txtOf(body)) {
    txt->setAutoSize(AutoSize::Center);
    txt->setHtmlText(msg);
    // The three buttons fill the box's lower half: the message centres in the space above them,
    // so a long one (an invite code under its explanation) stays clear of the first button.
    const auto base = childOf(body, "Base");
    // Example: a box top at -300, a first button starting at 0 and a text 100 high give y -200,
    // which leaves 100 free above and below. Without Base and button the formula comes down to
    // minus half the height.
    const double top = base ? base->y - base->height() / 2 : -txt->height() / 2;
    const double bottom = b1 ? b1->y - b1->height() / 2 : txt->height() / 2;
    txt->y = (top + bottom - txt->height()) / 2;
  }
  CenteringTxt(txtOf(b1), btn1s);
  CenteringTxt(txtOf(b2), btn2s);
  CenteringTxt(txtOf(b3), btn3s);
  auto entry = openDialog(box, nullptr, 1, t0);
  std::weak_ptr<OpenDialog> weak = entry;
  // Each button runs its call first and closes afterwards; a call that opens another dialog
  // leaves that one open and on top.
  const auto thenClose = [this, weak](DialogCall first) {
    return [this, weak, first] {
      // During this call the dialog is still open and on the stack. The close below removes this
      // very entry, not whichever is on top, so a dialog opened by the call survives.
      if (first) first();
      if (auto e = weak.lock()) closeDialog(e);
    };
  };
  wireDialogButton(entry, b1, thenClose(callBack1), false, true, false);
  wireDialogButton(entry, b2, thenClose(callBack2), false, true, false);
  wireDialogButton(entry, b3, thenClose(callBack3), true, false, false);
  wireDialogButton(entry, box->getChildByName("BtnClose"), thenClose(callBack4 ? callBack4 : callBack3), true, true,
                   false);
  entry->defaultButton = b1;
  entry->cancelButton = b3;
  return box;
}

Dialogs::DialogBox Dialogs::showDialogInput(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                                              std::optional<std::string> okName,
                                              std::optional<std::string> cancelName, int frame) {
  auto box = showDialog2(msg, std::move(callBack), callBack2, true, std::move(okName), std::move(cancelName), frame);
  auto body = box->child<Clip>("Body");
  // Moved after showDialog2 has already placed the face and caret; the frame listener brings them
  // along. A stage_txt field is not moved.
  if (auto field = body ? body->getChildByName("input_txt") : nullptr) field->y += kInputDrop;
  return box;
}

Dialogs::DialogBox Dialogs::showDialogInput2(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                                               std::optional<std::string> okName,
                                               std::optional<std::string> cancelName, int frame) {
  auto box = showDialogInput(msg, std::move(callBack), std::move(callBack2), std::move(okName), std::move(cancelName),
                             frame);
  // The pop-in under way brings both scales back to the body's own, so the box ends at its
  // natural size.
  if (auto body = box->child<Clip>("Body")) body->setHeight(kInput2BodyHeight);
  return box;
}

Dialogs::DialogBox Dialogs::showDialogNotEnoughGem(int need_gem, const std::string& analiticsName,
                                                     DialogCall callBack0) {
  (void)analiticsName;  // names the calling screen; the dialog itself sends nothing
  const std::string need = std::to_string(need_gem);
  const std::string balance = std::to_string(ui_.save.loadNumLocal("gem"));
  const std::string msg =
      ui_._isEnglish ? "Gem is not enough.\nNeed gem：<font color='#FFFF00'>" + need + "</font>\nNow gem：<font color='#00FFFF'>" +
                       balance + "</font>\n"
                 : "タボー石が足りません\n\n必要タボー石 : <font color='#FFFF00'>" + need +
                       "</font>個\n現在のタボー石 : <font color='#00FFFF'>" + balance + "</font>個";
  // The same callback goes to OK and cancel, and the close button runs it through the default
  // isCloseExe.
  return showDialog2(msg, callBack0, callBack0, true, std::nullopt, std::string(ui_._isEnglish ? "Back" : "もどる"));
}

void Dialogs::showDialogNetworkError(DialogCall callBack) {
  showDialog1(ui_._isEnglish ? "Network Error!\nplease access later."
                         : "ネットワークエラー\n\n少し時間をおいて、電波の良いところでアクセスしてください。",
              std::move(callBack));
}

void Dialogs::bringToFrontUnderDialogs(const DisplayPtr& obj) {
  Container* parent = obj ? obj->parent() : nullptr;
  if (!parent) return;
  // Raised first, so that obj lies above the covers and the indices read below are not shifted by
  // its later removal from that place.
  ui_.HD(obj);
  std::optional<int> lowest;
  const auto lower = [&](const DisplayPtr& cover) {
    // Covers under another parent do not count, nor does an overlay that timed out, which is named
    // but no longer attached.
    if (cover && cover->parent() == parent) {
      const int at = parent->getChildIndex(cover.get());
      lowest = lowest ? std::min(*lowest, at) : at;
    }
  };
  for (const auto& entry : openDialogs_) lower(entry->box);
  lower(_MC_Loader);
  // Taking the lowest cover's index pushes the covers up by one: with covers at 3 and 5 and obj at
  // 6, obj goes to 3 and they move to 4 and 6.
  if (lowest) parent->setChildIndex(obj.get(), *lowest);
}

void Dialogs::keyDown(Key key) {
  if (key == Key::Backspace) {
    ui_.textEntry.backspace();
    return;
  }
  if (ui_.textEntry.composing()) return;  // the IME commits or cancels with these keys
  // The overlay covers a dialog shown before it; a dialog opened after it covers the overlay.
  const bool loaderOnTop = _MC_Loader && _MC_Loader->parent() == ui_.rootMc.get() &&
                           (openDialogs_.empty() || openDialogs_.back()->box->parent() != ui_.rootMc.get() ||
                            ui_.rootMc->getChildIndex(_MC_Loader.get()) > ui_.rootMc->getChildIndex(openDialogs_.back()->box.get()));
  // While the overlay is on top, Enter is swallowed, so it cannot answer a dialog hidden beneath.
  if (loaderOnTop) {
    if (key == Key::Escape) tapButton(_MC_Loader->getChildByName("BtnClose"));
    return;
  }
  if (openDialogs_.empty()) return;
  // A copy, so the entry and its button pointers outlive the tap, which may close the dialog and
  // erase it from the stack.
  const auto top = openDialogs_.back();
  if (key == Key::Enter) {
    tapButton(top->defaultButton);
    return;
  }
  auto close = top->box->getChildByName("BtnClose");
  tapButton(close && close->visible ? close : top->cancelButton);
}

}  // namespace pikorin
