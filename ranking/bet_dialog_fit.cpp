/*
 * Makes room for a dialog's text above its buttons. It tries the smallest change first: nothing if
 * the text is clear already, then moving the text, and only then a taller box with the buttons
 * shifted down.
 */
#include "ranking/bet_dialog_fit.h"

#include <algorithm>
#include <vector>

namespace pikorin {

namespace {

constexpr double kTextMargin = 24;  // between the text and the box's top, and its buttons

}  // namespace

void fitDialogToText(const Dialogs::DialogBox& box) {
  auto body = box ? box->child<Clip>("Body") : nullptr;
  auto txt = body ? body->child<TextField>("_txt") : nullptr;
  auto base = body ? body->getChildByName("Base") : nullptr;
  if (!txt || !base) return;
  std::vector<DisplayPtr> buttons;
  double buttonsTop = 1e9;
  for (const char* name : {"BtnOK", "BtnCancel", "Btn1", "Btn2", "Btn3"}) {
    auto button = body->getChildByName(name);
    // Hidden buttons neither limit the text nor move.
    if (!button || !button->visible) continue;
    buttons.push_back(button);
    buttonsTop = std::min(buttonsTop, button->boundsIn(body.get(), false).top());
  }
  if (buttons.empty()) return;
  const Box before = base->boundsIn(body.get(), false);
  const double needed = txt->height() + 2 * kTextMargin;
  if (txt->y + txt->height() + kTextMargin <= buttonsTop) return;  // clear of the buttons already
  if (buttonsTop - before.top() >= needed) {
    txt->y = (before.top() + buttonsTop - txt->height()) / 2;  // the room above the buttons is enough
    return;
  }
  // Grows by what is lacking: a text 200 high needs 248, so with 180 above the buttons the box
  // gains 68.
  base->setHeight(base->height() + needed - (buttonsTop - before.top()));
  const Box after = base->boundsIn(body.get(), false);
  // Measured from the bounds, since the base may also grow upwards.
  const double down = after.bottom() - before.bottom();
  for (const auto& button : buttons) button->y += down;
  txt->y = after.top() + kTextMargin;
  if (auto close = box->getChildByName("BtnClose")) {
    // The close button belongs to the box, not to the body, hence the body's offset.
    close->x = body->x + after.right() - 18;
    close->y = body->y + after.top() + 18;
  }
}

}  // namespace pikorin
