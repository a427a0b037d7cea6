// Invite codes: a player's id is their code; a new player who enters a friend's code gets 10
// petit gacha tickets, once per phone (the server pays the friend the same).
#include "core/sound/game_sound.h"
#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "ranking/settings_panel.h"

namespace pikorin {

namespace {
constexpr const char* kInvitePath = "api/invite/invite.php";
// The dialogs and the shared message write this 10 out in their own texts, so a change here has to
// be made there too.
constexpr int kInviteTickets = 10;
}  // namespace

// Offers both sides of an invitation: the first button leads to onInvite, for giving out a code,
// and the second to onInvited, for entering one.
void SettingsPanel::onInvitaion() {
  const bool e = c_.isEnglish;
  c_.ui.dialogs.showDialog3(
      e ? "Select your needs\nIf you invte friend, you can get <font color='#FFFF00'>10 puchi lottery tickets!!</font>\n(also your friend)"
        : "処理を選択してください\n招待するとお互いに\n<font color='#FFFF00'>プチガチャ券10枚</font>プレゼント★",
      e ? "Invite" : "招待する", e ? "invited" : "招待される", e ? "CANCEL" : "キャンセル", [this] { onInvite(); },
      [this] { onInvited(); });
}

// Registers the player's id as an invitation code, then shows it. The dialog is opened from the
// reply callback, so the code appears once the server has answered; the reply's text is not used.
void SettingsPanel::onInvite() {
  postAccount(kInvitePath, std::make_shared<Record>(Record{{"saveInvitation", true}, {"invitationCode", c_.uid}}),
              [this](const std::string&) {
                const bool e = c_.isEnglish;
                const std::string code = "<font size='50'><font color='#FFFF00'>" + c_.uid + "</font></font>\n";
                c_.ui.dialogs.showDialog3(
                    e ? "<font size='30'>Plz inform this code for your friend. And input invitation code in your friend "
                        "app. That way you can get 10 puchi lottery ticket! (also your friend)</font>\n" + code
                      : "<font size='34'>このコードを新しくゲームを始めるお友達に連絡し、招待コードとして入力してもらってください。"
                        "お互いにプチガチャ券10枚プレゼント★</font>\n\n" + code,
                    e ? "COPY" : "コピー", e ? "SELECT\nSEND" : "送信先\nの選択", e ? "CANCEL" : "キャンセル",
                    [this] { copyId(); },
                    [this] {
                      // The name is read when the button is pressed, not when the dialog opens.
                      const std::string name = c_.save.loadLocal("userName").toText();
                      c_.services.setInviteTweet(
                          c_.isEnglish ? name + "'s invitation code. You can get 10 puchi lottery tickets★\n" + c_.uid
                                       : name + "の招待コード。招待されるとプチガチャ券10枚GET★\n" + c_.uid);
                      // The message has to be set before this call, so that sharing starts with
                      // the invitation text in place.
                      onShare();
                    });
              });
}

void SettingsPanel::onInvited() {
  // The flag in the save is tested before the code is asked for, which spares an invited player
  // the typing and the request.
  if (c_.save.loadLocal("isInvited").truthy()) return tell("You are already invited!", "すでに招待されています！");
  askCode("Plz input invitation code!", "招待コードを入力してください", [this](const std::string& typed) {
    checkInvitationCode(typed);
  });
}

// The empty test, the comparison with the player's own id and the request all use the cleaned
// code, so what is checked is also what is sent. The device id goes along with it, because the
// server's ALREADY_EXIST answer speaks of the phone, while isInvited belongs to the save.
void SettingsPanel::checkInvitationCode(const std::string& typed) {
  const std::string code = cleanCode(typed);
  if (code.empty()) return tell("Plz input correct code", "正しいコードを入力してください");
  if (code == c_.uid) return tell("You can't invite yourself..", "自分で自分を招待はできません。。");
  postAccount(kInvitePath,
              std::make_shared<Record>(Record{{"userName", c_.save.loadLocal("userName")},
                                              {"real_dev", c_.device.getDevRealID()},
                                              {"loadInvitation", true},
                                              {"invitationCode", code}}),
              [this](const std::string& reply) { onLoadInvited(reply); });
}

void SettingsPanel::onLoadInvited(const std::string& reply) {
  // The reply is judged by its text: nothing left after RemBlank means an unknown code, and
  // ALREADY_EXIST means a phone that was invited before. Any other text goes on to the reward.
  const std::string answer = RemBlank(reply);
  if (answer.empty())
    return tell("Your input invitation code is not exist.", "入力された招待コードのユーザーは存在しませんでした。。");
  if (answer == "ALREADY_EXIST") return tell("This phone is already invited..", "この端末は、既に招待されています。。");
  // Two codes sent before the first answer came pay once.
  if (c_.save.loadLocal("isInvited").truthy()) return tell("You are already invited!", "すでに招待されています！");
  // The flag and the tickets are set together ahead of one flush, so the saved data holds both. A
  // later answer then meets the flag above and adds nothing.
  c_.save.saveLocal("isInvited", true);
  c_.save.addLocal("item_puchiGacya", kInviteTickets);
  c_.save.flushLocal();
  tell("Done!\nPresent for you 10 puchi lottery tickets!!", "招待コードが承認され、プチガチャ券10枚をプレゼントしました！");
  c_.sound.SndSE("SE_cheer");
}

}  // namespace pikorin
