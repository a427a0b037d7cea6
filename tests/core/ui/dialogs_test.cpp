/*
 * Opens dialogs on a booted root, presses their buttons by tap or key, and checks which callbacks
 * ran, whether they ran before or after the close, and what is left on the screen. A press acts
 * only 180 ms later, so the tests step the clock past that, mostly by 200 ms, before they read a
 * result. Callbacks made by logs() write to the shared log and look at current to tell whether the
 * dialog has gone, so a test that uses them points current at the dialog it checks.
 * root.ui.dialogs.dialog is the top open dialog and is null when none is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::dialogPart;
using testing::pressDirectly;
using testing::tapOn;
using DialogBox = Dialogs::DialogBox;
using DialogCall = Dialogs::DialogCall;

// From here on this fixture hides the core class of the same name. That is why DialogBox and
// DialogCall are aliased above it, and why the tests write pikorin::Dialogs when they need the
// core class.
class Dialogs : public ::testing::Test {
 protected:
  // The language goes into the harness before the root boots, so a derived fixture can choose it
  // only through this constructor.
  explicit Dialogs(std::string language = "ja-JP")
      : f({.randoms = {0.5}, .deviceLanguage = std::move(language)}), root(f.root()) {
    f.frame();  // boots
    // The intro has to be gone before a test starts, or it would still be an open dialog
    // underneath and dialogs.dialog would not return to null.
    EXPECT_TRUE(testing::answerIntroDialog(root, f.clock)) << "the first run's intro comes first";
    root.web.view().attach(*root.ui.stage);  // as when a page is open
  }
  // A callback that logs its name, marked "/closed" when the dialog under test is already off the
  // screen as it runs.
  DialogCall logs(std::string name) {
    // current is read when the callback runs, not when it is made, so logs() can be passed to the
    // very call whose result is then stored in current. While current is null, entries are marked
    // "/closed" too.
    return [this, name] { log.push_back(name + (current && current->parent() ? "" : "/closed")); };
  }
  // Runs whole 10 ms frames, so step(250) is 25 frames. The small margin keeps a rounding error in
  // t from adding a frame.
  void step(double ms) {
    for (double t = 0; t < ms - 1e-9; t += 10) f.frame(10);
  }
  // Reads the plain text of a button's own "_txt" field. The button must exist on the dialog's
  // present frame; "(none)" covers only a button without a text field.
  std::string label(const DialogBox& d, const char* button) {
    auto txt = as<Container>(dialogPart(d, button))->child<TextField>("_txt");
    return txt ? txt->text() : "(none)";
  }

  testing::RootHarness f{{.randoms = {0.5}}};
  // Bound to f's root, so it must stay declared after f: members are initialised in the order of
  // their declaration.
  GameRoot& root;
  std::vector<std::string> log;
  // The constructor attaches the view, an open dialog takes it off the stage, and closing the last
  // one puts it back.
  bool viewShown() const { return root.web.view().attached(); }
  // The dialog whose parent logs() checks. With two dialogs open it has to be the one whose
  // callback is expected.
  DialogBox current;
};

// The same boot on an English device, for the texts that depend on the language.
class DialogsEn : public Dialogs {
 protected:
  DialogsEn() : Dialogs("en-US") {}
};

// One- and two-button dialogs leave the screen before their callback runs, hence "/closed". The
// three-button dialog runs its callback first and closes afterwards, hence the bare names.
TEST_F(Dialogs, EachButtonRunsItsCallbackInItsOrderWithTheClose) {
  using Open = std::function<DialogBox()>;
  // One button press on a freshly opened dialog. expected is the whole log in order, so a callback
  // that runs by mistake fails the case as well.
  struct Case {
    const char* what;
    Open open;
    const char* button;
    std::vector<std::string> expected;
    // True where isClose is false: OK and cancel then run their callbacks but leave the dialog up.
    bool staysOpen;
  } cases[] = {
      {"1 OK", [&] { return root.ui.dialogs.showDialog1("m", logs("cb"), logs("cb2")); }, "BtnOK", {"cb/closed"}, false},
      {"1 close", [&] { return root.ui.dialogs.showDialog1("m", logs("cb"), logs("cb2")); }, "BtnClose", {"cb2/closed"}, false},
      {"2 OK", [&] { return root.ui.dialogs.showDialog2("m", logs("cb"), logs("cb2")); }, "BtnOK", {"cb/closed"}, false},
      {"2 cancel", [&] { return root.ui.dialogs.showDialog2("m", logs("cb"), logs("cb2")); }, "BtnCancel", {"cb2/closed"}, false},
      {"2 close",
       [&] { return root.ui.dialogs.showDialog2("m", logs("cb"), logs("cb2"), true, {}, {}, 1, true, logs("cb3")); },
       "BtnClose",
       {"cb2/closed", "cb3/closed"},
       false},
      {"2 close, isCloseExe false",
       [&] { return root.ui.dialogs.showDialog2("m", logs("cb"), logs("cb2"), true, {}, {}, 1, false, logs("cb3")); },
       "BtnClose",
       {"cb3/closed"},
       false},
      {"2 OK, isClose false",
       [&] { return root.ui.dialogs.showDialog2("m", logs("cb"), logs("cb2"), true, {}, {}, 1, true, {}, false); },
       "BtnOK",
       {"cb"},
       true},
      {"2 cancel, isClose false",
       [&] { return root.ui.dialogs.showDialog2("m", logs("cb"), logs("cb2"), true, {}, {}, 1, true, {}, false); },
       "BtnCancel",
       {"cb2"},
       true},
      {"2 OK2 on the gacha frame",
       [&] {
         // The seventh argument, 2, picks the body's frame that has a second OK. Its callback and
         // label are the last two arguments.
         return root.ui.dialogs.showDialog2("m", logs("cb"), logs("cb2"), true, {}, {}, 2, true, {}, true, 0.2, logs("cb4"),
                                 "Free");
       },
       "BtnOK2",
       {"cb4/closed"},
       false},
      {"3 first", [&] { return root.ui.dialogs.showDialog3("m", "a", "b", "c", logs("cb1"), logs("cb2"), 0.2, logs("cb3")); },
       "Btn1", {"cb1"}, false},
      {"3 second", [&] { return root.ui.dialogs.showDialog3("m", "a", "b", "c", logs("cb1"), logs("cb2"), 0.2, logs("cb3")); },
       "Btn2", {"cb2"}, false},
      {"3 third", [&] { return root.ui.dialogs.showDialog3("m", "a", "b", "c", logs("cb1"), logs("cb2"), 0.2, logs("cb3")); },
       "Btn3", {"cb3"}, false},
      {"3 close without callBack4",
       [&] { return root.ui.dialogs.showDialog3("m", "a", "b", "c", logs("cb1"), logs("cb2"), 0.2, logs("cb3")); },
       "BtnClose",
       {"cb3"},
       false},
      {"3 close with callBack4",
       [&] {
         // With a ninth argument the close button runs that callback in place of the third
         // button's.
         return root.ui.dialogs.showDialog3("m", "a", "b", "c", logs("cb1"), logs("cb2"), 0.2, logs("cb3"), logs("cb4"));
       },
       "BtnClose",
       {"cb4"},
       false},
      {"3 close with neither", [&] { return root.ui.dialogs.showDialog3("m", "a", "b", "c", logs("cb1"), logs("cb2")); },
       "BtnClose", {}, false},
  };
  // The cases share one root, so each must end with its dialog closed before the next one opens.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // Set before the tap, since the callbacks judge "/closed" by it.
    current = c.open();
    EXPECT_EQ(root.ui.dialogs.dialog, current);
    step(250);  // the pop-in ends
    tapOn(root, dialogPart(current, c.button));
    // The two steps of 100 ms lie on either side of the 180 ms delay: nothing at 100, done by 200.
    step(100);
    EXPECT_TRUE(log.empty()) << "acts 180 ms after the press";
    step(100);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(current->parent() != nullptr, c.staysOpen);
    EXPECT_EQ(root.ui.dialogs.dialog == current, c.staysOpen);
    if (c.staysOpen) {  // only the close button closes it
      // This works only if the first press gave the input back after it acted. The close button
      // may log as well, which the next case clears.
      tapOn(root, dialogPart(current, "BtnClose"));
      step(200);
      EXPECT_EQ(root.ui.dialogs.dialog, nullptr);
    }
  }
}

// Closing a dialog that is not on top must neither change which one counts as the top nor bring
// the view back early.
TEST_F(Dialogs, ClosingALowerDialogLeavesTheUpperOneOnTopAndTheViewAway) {
  current = root.ui.dialogs.showDialog1("lower", logs("lower"));
  // Keeps a second handle under a clearer name; current stays on the lower dialog, so its callback
  // is logged as "/closed".
  auto lower = current;
  EXPECT_FALSE(viewShown());
  auto upper = root.ui.dialogs.showDialog2("upper", logs("upper"));
  EXPECT_EQ(root.ui.dialogs.dialog, upper);
  pressDirectly(dialogPart(lower, "BtnOK"));  // the upper dialog covers it on the screen
  step(200);
  // Only the lower dialog's callback has run, and after its close.
  EXPECT_EQ(log, std::vector<std::string>{"lower/closed"});
  EXPECT_EQ(root.ui.dialogs.dialog, upper);
  EXPECT_FALSE(viewShown()) << "the view stays away while a dialog is open";
  tapOn(root, dialogPart(upper, "BtnOK"));
  step(200);
  EXPECT_EQ(root.ui.dialogs.dialog, nullptr);
  EXPECT_TRUE(viewShown());
}

// The callback runs while the three-button dialog is still up, so the new dialog opens above it
// and the old one closes afterwards. That late close must not clear dialogs.dialog or show the
// view.
TEST_F(Dialogs, ADialogOpenedFromAThreeButtonCallbackStaysOnTop) {
  DialogBox next;
  // next is captured by reference because it is filled only when the callback runs.
  current = root.ui.dialogs.showDialog3("m", "a", "b", "c", [&] { next = root.ui.dialogs.showDialog1("next"); }, logs("cb2"));
  step(250);
  tapOn(root, dialogPart(current, "Btn1"));
  step(200);
  ASSERT_TRUE(next);
  EXPECT_EQ(current->parent(), nullptr);
  EXPECT_EQ(root.ui.dialogs.dialog, next);
  EXPECT_FALSE(viewShown());
}

TEST_F(Dialogs, TheFirstPressWinsOverASecondButtonPressedBeforeTheClose) {
  current = root.ui.dialogs.showDialog2("pay?", logs("ok"), logs("cancel"), true, {}, {}, 1, true, logs("close"));
  step(250);
  tapOn(root, dialogPart(current, "BtnOK"));
  step(100);
  tapOn(root, dialogPart(current, "BtnClose"));  // 100 ms later, before OK acts
  // 400 ms after the first press, which is past the 280 ms at which the second would have acted,
  // so a late "cancel" or "close" would show in the log.
  step(300);
  EXPECT_EQ(log, std::vector<std::string>{"ok/closed"});
  EXPECT_EQ(root.ui.dialogs.dialog, nullptr);
}

// The pop-in scales only the body, so the position of the dialog itself holds from the start.
TEST_F(Dialogs, TheBodyPopsInFromHalfSizeUnlessT0IsZero) {
  auto d = root.ui.dialogs.showDialog1("m");
  auto body = d->child<Clip>("Body");
  EXPECT_EQ(body->scaleX, 0.5);
  step(250);
  EXPECT_NEAR(body->scaleX, 1, 1e-9);
  // The last argument is t0. At 0 the body has its full size at once, with no frame stepped.
  auto still = root.ui.dialogs.showDialog2("m", {}, {}, true, {}, {}, 1, true, {}, true, 0);
  EXPECT_EQ(still->child<Clip>("Body")->scaleY, 1);
  EXPECT_EQ(still->x, 320);
  EXPECT_EQ(still->y, 480);
  // A new dialog is the last child of rootMc, which puts it above the two-button and one-button
  // dialogs' other siblings.
  EXPECT_EQ(root.ui.rootMc->getChildAt(root.ui.rootMc->numChildren() - 1), still);
}

TEST_F(Dialogs, LabelsAndVisibility) {
  auto plain = root.ui.dialogs.showDialog2("m");
  // Without a label of its own the cancel button gets the default text of the device's language.
  EXPECT_EQ(label(plain, "BtnCancel"), "あとで");
  EXPECT_EQ(label(plain, "BtnOK"), "OK");
  EXPECT_EQ(dialogPart(plain, "BtnOK2"), nullptr) << "frame 1 has no second OK";
  // Labels are taken as HTML, so the tags do not appear in the text that is read back.
  auto named = root.ui.dialogs.showDialog2("m", {}, {}, false, "<b>Buy</b>", "No");
  EXPECT_EQ(label(named, "BtnOK"), "Buy");
  EXPECT_EQ(label(named, "BtnCancel"), "No");
  // Hidden, not missing: dialogPart still finds the button, unlike BtnOK2 on frame 1.
  EXPECT_FALSE(dialogPart(named, "BtnClose")->visible);
  auto noOk2 = root.ui.dialogs.showDialog2("m", {}, {}, true, {}, {}, 2);
  // Frame 2 has the second OK, but it stays hidden when neither a callback nor a label is given
  // for it.
  EXPECT_FALSE(dialogPart(noOk2, "BtnOK2")->visible);
  auto ok2 = root.ui.dialogs.showDialog2("m", {}, {}, true, {}, {}, 2, true, {}, true, 0.2, {}, "Free ticket");
  EXPECT_TRUE(dialogPart(ok2, "BtnOK2")->visible);
  EXPECT_EQ(label(ok2, "BtnOK2"), "Free ticket");
  auto one = root.ui.dialogs.showDialog1("m", {}, {}, 1, false, "Close it");
  EXPECT_EQ(label(one, "BtnOK"), "Close it");
  EXPECT_FALSE(dialogPart(one, "BtnClose")->visible);
  auto three = root.ui.dialogs.showDialog3("m", "one", "two", "three", {}, {});
  // Joined into one string, so two swapped labels would fail as well.
  EXPECT_EQ(label(three, "Btn1") + label(three, "Btn2") + label(three, "Btn3"), "onetwothree");
}

TEST_F(Dialogs, MessagesAreCentredOnTheBody) {
  auto d = root.ui.dialogs.showDialog2("one\ntwo\nthree");
  auto txt = as<Container>(d->getChildByName("Body"))->child<TextField>("_txt");
  EXPECT_EQ(txt->text(), "one\ntwo\nthree");
  // The body's origin is its centre, so a centred field starts half its height above it and half
  // its width to the left. Both follow the measured text, here three lines.
  EXPECT_NEAR(txt->y, -txt->height() / 2, 1e-9);
  EXPECT_NEAR(txt->x + txt->width() / 2, 0, 1e-9);
}

TEST_F(Dialogs, AThreeButtonMessageStaysAboveItsButtonsInsideTheBox) {
  // Six lines, as the invite code's explanation with the code under it.
  auto d = root.ui.dialogs.showDialog3("one\ntwo\nthree\nfour\nfive\n<font size='50'>261227-2341-1111</font>", "a",
                                       "b", "c", {}, {});
  auto body = as<Container>(d->getChildByName("Body"));
  // All the boxes are measured in the body's own space, so they compare directly even though the
  // pop-in has only begun and the body is at half size.
  const Box message = body->child<TextField>("_txt")->boundsIn(body.get());
  EXPECT_LE(message.bottom(), dialogPart(d, "Btn1")->boundsIn(body.get()).top());
  EXPECT_GE(message.top(), dialogPart(d, "Base")->boundsIn(body.get()).top());
}

// OK is placed from the stretched height: its y is half the base's height less 25, so it moves
// down with the rim as the scale grows.
TEST_F(Dialogs, OneButtonLayoutStretchesTheBaseAndPutsOKOnItsRim) {
  auto d = root.ui.dialogs.showDialog1("m", {}, {}, 1.5);
  auto base = dialogPart(d, "Base");
  EXPECT_EQ(base->scaleY, 1.5);
  EXPECT_NEAR(dialogPart(d, "BtnOK")->y, base->height() / 2 - 25, 1e-9);
  auto longer = root.ui.dialogs.showDialog1Long("m");
  EXPECT_NEAR(dialogPart(longer, "Base")->height(), 700, 1e-9);
}

TEST_F(Dialogs, NotEnoughGemShowsNeedAndBalanceAndEveryButtonGoesBack) {
  // The balance in the message is read from the save: 3 here against the 10 asked for.
  root.save.saveLocal("gem", 3);
  for (const char* button : {"BtnOK", "BtnCancel", "BtnClose"}) {
    SCOPED_TRACE(button);
    // A fresh count for each button. The steps below let the press act before this variable goes
    // out of scope, as the callback holds a reference to it.
    int back = 0;
    auto d = root.ui.dialogs.showDialogNotEnoughGem(10, "siren", [&] { ++back; });
    // Checked as HTML, because the colours of the two numbers are part of the message.
    EXPECT_EQ(as<Container>(d->getChildByName("Body"))->child<TextField>("_txt")->htmlText(),
              "タボー石が足りません\n\n必要タボー石 : <font color='#FFFF00'>10</font>個\n現在のタボー石 : <font "
              "color='#00FFFF'>3</font>個");
    EXPECT_EQ(label(d, "BtnCancel"), "もどる");
    step(250);
    tapOn(root, dialogPart(d, button));
    step(200);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(root.ui.dialogs.dialog, nullptr);
  }
}

TEST_F(Dialogs, NetworkErrorRunsItsCallbackOnOKOnly) {
  int called = 0;
  root.ui.dialogs.showDialogNetworkError([&] { ++called; });
  // The dialog is picked up from dialogs.dialog rather than from the call.
  auto d = root.ui.dialogs.dialog;
  EXPECT_EQ(as<Container>(d->getChildByName("Body"))->child<TextField>("_txt")->htmlText(),
            "ネットワークエラー\n\n少し時間をおいて、電波の良いところでアクセスしてください。");
  step(250);
  tapOn(root, dialogPart(d, "BtnClose"));
  step(200);
  // The close button only dismisses the dialog, so it has to be opened again to try OK.
  EXPECT_EQ(called, 0);
  root.ui.dialogs.showDialogNetworkError([&] { ++called; });
  step(250);
  tapOn(root, dialogPart(root.ui.dialogs.dialog, "BtnOK"));
  step(200);
  EXPECT_EQ(called, 1);
}

TEST_F(DialogsEn, TextsInEnglish) {
  root.save.saveLocal("gem", 42);
  struct Case {
    const char* name;
    std::function<DialogBox()> open;
    const char* body;    // nullptr: the caller's own message
    const char* cancel;  // nullptr: no cancel button to read
  };
  // The dialogs are opened one above the other and not closed in between. That does no harm, as
  // each check reads the dialog its own case returned.
  const Case cases[] = {
      {"plain", [&] { return root.ui.dialogs.showDialog2("m"); }, nullptr, "Later"},
      {"not enough gem", [&] { return root.ui.dialogs.showDialogNotEnoughGem(500, "casino"); },
       "Gem is not enough.\nNeed gem：<font color='#FFFF00'>500</font>\nNow gem：<font color='#00FFFF'>42</font>\n",
       "Back"},
      {"network error",
       [&] {
         root.ui.dialogs.showDialogNetworkError();
         return root.ui.dialogs.dialog;
       },
       "Network Error!\nplease access later.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DialogBox d = c.open();
    ASSERT_TRUE(d);
    if (c.body) {
      EXPECT_EQ(as<Container>(d->getChildByName("Body"))->child<TextField>("_txt")->htmlText(), c.body);
    }
    if (c.cancel) {
      EXPECT_EQ(label(d, "BtnCancel"), c.cancel);
    }
  }
}

// The text must outlive the close, because the callback reads it when the dialog is already off
// the screen.
TEST_F(Dialogs, InputDialogKeepsTheTypedTextReadableAfterItClosed) {
  std::string read;
  current = root.ui.dialogs.showDialogInput("name?", [&] { read = pikorin::Dialogs::inputTextOf(current) + (current->parent() ? "" : "/closed"); },
                                 {});
  auto field = as<TextField>(dialogPart(current, "input_txt"));
  ASSERT_TRUE(field);
  // Opening the dialog starts the text entry; the field needs no tap.
  EXPECT_TRUE(root.ui.textEntry.active());
  root.ui.textEntry.commit("ぴこ");
  root.ui.textEntry.compose("りん");
  EXPECT_EQ(field->text(), "ぴこりん") << "the composition shows after the committed text";
  // An empty composition withdraws what was being composed and keeps the committed text.
  root.ui.textEntry.compose("");
  EXPECT_EQ(field->text(), "ぴこ");
  root.ui.textEntry.compose("りん");
  // The commit replaces the composition "りん", giving "ぴこリン". Backspace then takes off one whole
  // character, "ン", and the next commit puts "ン!" in its place.
  root.ui.textEntry.commit("リン");
  root.ui.keyDown(Key::Backspace);
  root.ui.textEntry.commit("ン!");
  step(250);
  tapOn(root, dialogPart(current, "BtnOK"));
  step(200);
  EXPECT_EQ(read, "ぴこリン!/closed");
  // Closing the dialog ends the entry, yet the field still gives its text.
  EXPECT_FALSE(root.ui.textEntry.active());
  EXPECT_EQ(pikorin::Dialogs::inputTextOf(current), "ぴこリン!");
}

TEST_F(Dialogs, InputFieldKeepsToItsLimitAndOneLine) {
  auto d = root.ui.dialogs.showDialogInput("code?", {}, {});
  auto field = as<TextField>(dialogPart(d, "input_txt"));
  // The limit is read from the field's vars and counts characters, not bytes: "え" takes one of the
  // five.
  field->vars.set(TextEntry::kMaxCharsKey, 5);
  // The line break is dropped, so four characters are in. Of the next three only the first fits,
  // and "x" then finds the field full.
  root.ui.textEntry.commit("ab\ncd");
  EXPECT_EQ(field->text(), "abcd");
  root.ui.textEntry.commit("えおか");
  EXPECT_EQ(field->text(), "abcdえ");
  root.ui.textEntry.commit("x");
  EXPECT_EQ(field->text(), "abcdえ");
  root.ui.keyDown(Key::Backspace);
  root.ui.keyDown(Key::Backspace);
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(Dialogs, InputDialogsMoveTheirFieldDownAndTheSecondEndsAtItsNaturalSize) {
  // Frame 4 opened as a two-button dialog shows the field where the layout puts it, to measure the
  // shift of 30 against.
  auto plain = root.ui.dialogs.showDialog2("m", {}, {}, true, {}, {}, 4);
  auto input = root.ui.dialogs.showDialogInput("m", {}, {});
  EXPECT_EQ(dialogPart(input, "input_txt")->y, dialogPart(plain, "input_txt")->y + 30);
  auto tall = root.ui.dialogs.showDialogInput2("m", {}, {});
  auto body = tall->child<Clip>("Body");
  EXPECT_EQ(body->currentFrame(), 5);
  step(250);
  // Both axes are checked, since the pop-in has to end at 1 in each.
  EXPECT_NEAR(body->scaleX, 1, 1e-9);
  EXPECT_NEAR(body->scaleY, 1, 1e-9);
  int cancels = 0;
  auto closing = root.ui.dialogs.showDialogInput("m", {}, [&] { ++cancels; });
  step(250);
  tapOn(root, dialogPart(closing, "BtnClose"));
  step(200);
  EXPECT_EQ(cancels, 1) << "the close button runs the cancel callback";
}

// Escape stands for the close button and, where that is hidden, for cancel. A one-button dialog
// without a close button has neither, so Escape does nothing there.
TEST_F(Dialogs, EnterPressesTheDefaultButtonAndEscapeTheCloseOrCancel) {
  struct Case {
    const char* what;
    std::function<DialogBox()> open;
    Key key;
    std::vector<std::string> expected;
  } cases[] = {
      {"1 Enter", [&] { return root.ui.dialogs.showDialog1("m", logs("ok"), logs("close")); }, Key::Enter, {"ok/closed"}},
      {"1 Escape", [&] { return root.ui.dialogs.showDialog1("m", logs("ok"), logs("close")); }, Key::Escape, {"close/closed"}},
      {"1 Escape without close", [&] { return root.ui.dialogs.showDialog1("m", logs("ok"), logs("close"), 1, false); },
       Key::Escape, {}},
      {"2 Escape without close",
       [&] { return root.ui.dialogs.showDialog2("m", logs("ok"), logs("cancel"), false); },
       Key::Escape,
       {"cancel/closed"}},
      {"3 Enter", [&] { return root.ui.dialogs.showDialog3("m", "a", "b", "c", logs("cb1"), logs("cb2")); }, Key::Enter, {"cb1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    current = c.open();
    root.ui.keyDown(c.key);
    root.ui.keyDown(c.key);  // a second key within 180 ms presses nothing more
    step(200);
    EXPECT_EQ(log, c.expected);
    // Only the case in which Escape does nothing comes here with its dialog open. OK closes it so
    // that the next case starts with none.
    if (root.ui.dialogs.dialog) {
      pressDirectly(dialogPart(root.ui.dialogs.dialog, "BtnOK"));
      step(200);
    }
  }
}

// While a composition is open, Enter belongs to the IME and must not press OK. Once the text is
// committed, the same key presses the top dialog's button.
TEST_F(Dialogs, KeysAnswerTheTopDialogAndLeaveTheIMEItsKeys) {
  current = root.ui.dialogs.showDialog1("lower", logs("lower"));
  auto lower = current;
  current = root.ui.dialogs.showDialogInput("upper", logs("upper"), {});
  root.ui.textEntry.compose("か");
  root.ui.keyDown(Key::Enter);  // the IME commits with it
  // Long enough for a press to have acted, so an empty log means that there was none.
  step(200);
  EXPECT_TRUE(log.empty());
  root.ui.textEntry.commit("か");
  root.ui.keyDown(Key::Enter);
  step(200);
  EXPECT_EQ(log, std::vector<std::string>{"upper/closed"});
  // With the upper dialog gone the lower one is the top again, untouched by either key.
  EXPECT_EQ(root.ui.dialogs.dialog, lower);
}

}  // namespace
}  // namespace pikorin
