#pragma once
// The dialogs: one, two and three buttons, the text inputs and the loading overlay. Open dialogs
// stack; `dialog` names the top one. While any is open, whatever a dialog must cover (the web
// page view) is told to step off the screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/display/clip.h"
#include "core/ui/display/text_field.h"
#include "core/ui/key.h"
#include "core/ui/parent_ref.h"

namespace pikorin {

class Toolkit;

// Told when the first dialog opens and when the last one closes.
class DialogCoverListener {
 public:
  virtual ~DialogCoverListener() = default;
  virtual void hideWebViewForDialog() = 0;
  virtual void restoreWebViewAfterDialog() = 0;
};

class Dialogs {
 public:
  using DialogBox = std::shared_ptr<Clip>;
  using DialogCall = std::function<void()>;

  explicit Dialogs(Toolkit& ui) : ui_(ui) {}
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  void setCoverListener(DialogCoverListener* listener) { cover_ = listener; }

  // The topmost open dialog; none when no dialog is open.
  DialogBox dialog;
  // The loading overlay shown last (still named after its time-out removed it).
  std::shared_ptr<Clip> _MC_Loader;

  // One button: OK closes, then callBack; the close button closes, then callBack2.
  DialogBox showDialog1(const std::string& msg, DialogCall callBack = {}, DialogCall callBack2 = {}, double scaleY = 1,
                        bool isCloseVisible = true, std::optional<std::string> okName = {},
                        std::optional<AutoSize> autoSize = {}, double t0 = 0.2, int frame = 1, ParentRef p0 = nullptr);
  // showDialog1 in a tall box.
  DialogBox showDialog1Long(const std::string& msg, DialogCall callBack = {}, DialogCall callBack2 = {},
                            double scaleY = 1, bool isCloseVisible = true, std::optional<std::string> okName = {},
                            std::optional<AutoSize> autoSize = {}, double t0 = 0.2, int frame = 1,
                            ParentRef p0 = nullptr);
  // OK (callBack), cancel labelled "Later" (callBack2), the second OK when btnOk2Str is given
  // (callBack4); each closes first when isClose. The close button always closes, then runs
  // callBack2 when isCloseExe, then callBack3.
  DialogBox showDialog2(const std::string& msg, DialogCall callBack = {}, DialogCall callBack2 = {},
                        bool isCloseVisible = true, std::optional<std::string> okName = {},
                        std::optional<std::string> cancelName = {}, int frame = 1, bool isCloseExe = true,
                        DialogCall callBack3 = {}, bool isClose = true, double t0 = 0.2, DialogCall callBack4 = {},
                        const std::string& btnOk2Str = "");
  // Three buttons, each running its callback and then closing; the close button runs callBack4,
  // else callBack3.
  DialogBox showDialog3(const std::string& msg, const std::string& btn1s, const std::string& btn2s,
                        const std::string& btn3s, DialogCall callBack1, DialogCall callBack2, double t0 = 0.2,
                        DialogCall callBack3 = {}, DialogCall callBack4 = {});
  // A two-button dialog with a text field; the OK callback reads the text (inputTextOf) after the
  // dialog closed. The close button runs the cancel callback.
  DialogBox showDialogInput(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                            std::optional<std::string> okName = {}, std::optional<std::string> cancelName = {},
                            int frame = 4);
  DialogBox showDialogInput2(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                             std::optional<std::string> okName = {}, std::optional<std::string> cancelName = {},
                             int frame = 5);
  // The text typed into a dialog's field (Body.input_txt), also after it closed; "" without one.
  static std::string inputTextOf(const DialogBox& d);
  // Sets the HTML text when given, then centres the field on its origin.
  static void CenteringTxt(const std::shared_ptr<TextField>& txt, std::optional<std::string> html = {});
  // "Not enough gems" with the need and the balance; every button closes and runs callBack0.
  DialogBox showDialogNotEnoughGem(int need_gem, const std::string& analiticsName, DialogCall callBack0 = {});
  // The common network error dialog; OK runs callBack, the close button nothing.
  void showDialogNetworkError(DialogCall callBack = {});
  // The loading overlay, replacing one already shown. After d0 whole seconds callBack runs and
  // the overlay goes; its close button ends it and runs callBack2.
  std::shared_ptr<Clip> showLoader(double d0 = 8, DialogCall callBack = {}, DialogCall callBack2 = {},
                                   const std::string& txtStr = "");
  void endLoader();
  // Opens a box the caller made (an MC_Dialog2 on a frame of its own pieces) as the top dialog at
  // the screen centre; the caller wires its buttons and closes it with closeBox.
  DialogBox openBox(const DialogBox& box, int frame, double t0 = 0.2);
  // Closes an open dialog; nothing for one already closed.
  void closeBox(const DialogBox& box);
  // Brings obj to the front of its parent, but under the open dialogs and the overlay there: a
  // button the screen raises never covers a question the player is answering.
  void bringToFrontUnderDialogs(const DisplayPtr& obj);
  // Enter and Escape answer the top dialog (or the overlay above it); Backspace erases in the
  // focused field. Keys the IME is composing with are left to it.
  void keyDown(Key key);

 private:
  struct OpenDialog;
  std::shared_ptr<OpenDialog> openDialog(const DialogBox& box, ParentRef parent, int frame, double t0);
  void closeDialog(const std::shared_ptr<OpenDialog>& entry);
  // Wires a dialog button through Btn; its action runs only while the dialog is still open, so
  // a second button pressed just before the first one closed the dialog does nothing.
  void wireDialogButton(const std::shared_ptr<OpenDialog>& entry, const DisplayPtr& button, DialogCall action,
                        bool isCancel, bool isUp, bool keepRemover);
  void followInputField(const std::shared_ptr<OpenDialog>& entry);

  Toolkit& ui_;
  DialogCoverListener* cover_ = nullptr;
  std::vector<std::shared_ptr<OpenDialog>> openDialogs_;
};

}  // namespace pikorin
