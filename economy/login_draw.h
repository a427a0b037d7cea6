#pragma once
// The login draw: once a day (and after each update) a free draw whose prize is kept at the first
// press, before four prize icons fly into the machine and the one won comes out. A ticket win
// offers the way into the four gachas.

#include <functional>
#include <memory>

#include "core/net/login_draw.h"
#include "core/ui/display/clip.h"

namespace pikorin {

class Battle;
class Economy;
class GameSound;
class LocalSave;
class Toolkit;
class WebViewHost;

struct LoginDrawContext {
  LocalSave& save;
  Toolkit& ui;
  Battle& battle;  // the screen the draw covers, the drink and the magic circle
  Economy& economy;  // the shop and the gachas the entries open
  WebViewHost& web;  // the page view and the ranking panel the draw closes
  bool isEnglish;
};

class LoginDraw final : public LoginDrawOpener {
 public:
  enum class Prize { None, RareTicket, Drink, MagicCircle, PetitTicket };

  explicit LoginDraw(LoginDrawContext context);
  LoginDraw(const LoginDraw&) = delete;
  LoginDraw& operator=(const LoginDraw&) = delete;

  void showLoginGacha() override;
  // The prize of a random number: the rare ticket up to 0.01, the drink up to 0.1, the magic
  // circle up to 0.2, else the petit ticket.
  static Prize prizeOf(double r);

  // The open draw dialog, none when closed; the prize of the last draw.
  std::shared_ptr<Clip> box() const { return box_; }
  Prize prize() const { return prize_; }

 private:
  void onDraw(bool isClose);
  void givePrize();
  void playShow();
  void showPrize();
  void showEntries();
  void close();
  void openEntry(const std::function<void()>& open);
  std::shared_ptr<Clip> piece(const std::string& name) const;

  LoginDrawContext c_;
  std::shared_ptr<Clip> box_;
  std::shared_ptr<Clip> body_;
  int pressCount_ = 0;
  Prize prize_ = Prize::None;
  bool isTicket_ = false;
};

}  // namespace pikorin
