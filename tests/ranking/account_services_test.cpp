// The account services of the settings panel against the loopback server: invite codes, moving
// the save to a second phone, compensation and the restore.
#include <gtest/gtest.h>

#include "ranking/settings_panel.h"
#include "settings_fixture.h"

namespace pikorin {
namespace {

using testing::SettingsRun;

// Presses the settings panel's buttons as a player would and follows each service through its
// dialogs, its request and the resulting save. choose() opens a menu and picks an entry,
// run.type() answers an input dialog, and run.topDialog() tells what the player is shown. Where
// two phones are involved, SettingsRun::secondPhone(run) gives another game that shares the first
// one's server, so what one phone stores can reach the other. Values are read both from the
// running save and with onDisk(), which shows whether they were flushed.
constexpr const char* kInvite = "api/invite/invite.php";
constexpr const char* kModelChange = "api/modelChange/modelChange.php";
constexpr const char* kRepair = "api/repair/repair.php";

// Opens the settings panel before each test. run has to be declared before root, because members
// are initialized in that order and root refers to the game inside run.
class AccountServices : public ::testing::Test {
 protected:
  AccountServices() { run.open(); }
  // A menu of the panel and one of its three choices ("Btn1".."Btn3").
  void choose(const std::string& panelButton, const std::string& choice) {
    run.pressPanel(panelButton);
    run.answer(choice);
  }
  SettingsRun run;
  GameRoot& root = run.root();
};

// The count after the first dot goes up by one, as a number and not as a digit: "x.9" becomes
// "x.10". Whatever follows a second dot is dropped, so "x.2.7" gives "x.3". An id without a usable
// count, whether absent, not numeric or negative, gets ".2".
TEST(NewPlayerId, CountsTheMovesIntoAPhone) {
  struct Case {
    const char* uid;
    const char* next;
  };
  const Case cases[] = {
      {"231115-1200-0001", "231115-1200-0001.2"}, {"x.2", "x.3"},  {"x.9", "x.10"},
      {"x.2.7", "x.3"},                             {"x.abc", "x.2"}, {"x.", "x.2"},
      {"x.-4", "x.2"},                              {".5", ".6"},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingsPanel::nextModelChangeUid(c.uid), c.next) << c.uid;
}

TEST_F(AccountServices, ShowingOnesCodeRegistersItAndCopiesIt) {
  choose("BtnInvitation", "Btn1");
  // Opening the dialog is enough to register the code; neither copying nor sending is needed.
  EXPECT_EQ(run.server().inviteCodes(), std::vector<std::string>{root._uid});
  EXPECT_NE(run.topDialog().find(root._uid), std::string::npos);
  run.answer("Btn1");  // COPY
  EXPECT_EQ(run.h.fake.clipboard->texts.back(), root._uid);
  EXPECT_EQ(run.topDialog(), "copy text\nDone!");
}

TEST_F(AccountServices, ARefusedCopySaysSo) {
  // Makes the clipboard report failure, so the dialog must follow the result of the copy and not
  // assume that it worked.
  run.h.fake.clipboard->works = false;
  choose("BtnInvitation", "Btn1");
  run.answer("Btn1");  // COPY
  EXPECT_EQ(run.topDialog(), "The text could not be copied.");
}

TEST_F(AccountServices, SelectSendSharesTheInviteTextOnce) {
  choose("BtnInvitation", "Btn1");
  run.answer("Btn2");  // SELECT SEND
  // Reading the message uses it up, so the full comparison has to be the first call; the second
  // already gets the ordinary text.
  EXPECT_EQ(root.share.getTweetMsg(), root.save.loadLocal("userName").toText() +
                                          "'s invitation code. You can get 10 puchi lottery tickets★\n" + root._uid);
  EXPECT_NE(root.share.getTweetMsg().find("http"), std::string::npos) << "the next text is the ordinary one";
}

TEST_F(AccountServices, EnteredCodesAreCheckedAtHomeThenByTheServer) {
  struct Case {
    std::string typed;
    std::string dialog;
    bool reachesServer;
  };
  // The friend needs a game of their own: a code has to be registered from another phone before
  // this one can redeem it.
  SettingsRun friendPhone(SettingsRun::secondPhone(run));
  friendPhone.open();
  friendPhone.pressPanel("BtnInvitation");
  friendPhone.answer("Btn1");  // the friend registers their code
  const std::string code = friendPhone.root()._uid;
  // Blanks are trimmed before the checks at home, so blanks alone count as no code and the
  // player's own id is recognized with a space and a line break around it. Only the third code
  // passes these checks and costs a request.
  const Case cases[] = {
      {"  \t ", "Plz input correct code", false},
      {" " + root._uid + "\n", "You can't invite yourself..", false},
      {"nobody", "Your input invitation code is not exist.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied for each row, so that the count below belongs to this entry alone.
    run.server().clearRequests();
    choose("BtnInvitation", "Btn2");
    run.type(c.typed);
    EXPECT_EQ(run.topDialog(), c.dialog);
    EXPECT_EQ(run.requestsTo(kInvite).size(), c.reachesServer ? 1u : 0u);
    run.answer("BtnOK");
  }
  // None of the refused entries may mark the phone as invited, or the valid code below would be
  // turned away.
  EXPECT_FALSE(root.save.loadLocal("isInvited").truthy());

  const double tickets = root.save.loadNumLocal("item_puchiGacya");
  run.server().clearRequests();
  choose("BtnInvitation", "Btn2");
  run.type(" " + code + " ");
  ASSERT_EQ(run.requestsTo(kInvite).size(), 1u);
  EXPECT_EQ(run.requestsTo(kInvite)[0].formField("invitationCode"), code) << "sent without its blanks";
  EXPECT_EQ(run.requestsTo(kInvite)[0].formField("real_dev"), root.device.getDevRealID());
  EXPECT_EQ(run.topDialog(), "Done!\nPresent for you 10 puchi lottery tickets!!");
  EXPECT_TRUE(root.save.loadLocal("isInvited").truthy());
  EXPECT_EQ(root.save.loadNumLocal("item_puchiGacya"), tickets + 10);
  EXPECT_TRUE(run.onDisk("isInvited").truthy()) << "flushed";
  run.answer("BtnOK");

  // A second entry is refused at home; a phone whose flag was lost is refused by the server.
  run.server().clearRequests();
  choose("BtnInvitation", "Btn2");
  EXPECT_EQ(run.topDialog(), "You are already invited!");
  EXPECT_TRUE(run.requestsTo(kInvite).empty());
  run.answer("BtnOK");
  // Without the flag the check at home passes, and the server's own record of the device is what
  // refuses the code. The tickets must not be paid a second time.
  root.save.saveLocal("isInvited", false);
  choose("BtnInvitation", "Btn2");
  run.type(code);
  EXPECT_EQ(run.topDialog(), "This phone is already invited..");
  EXPECT_EQ(root.save.loadNumLocal("item_puchiGacya"), tickets + 10);
  run.answer("BtnOK");

  // The friend's next time answer pays them.
  const double friendTickets = friendPhone.root().save.loadNumLocal("item_puchiGacya");
  friendPhone.h.run(11);
  // The friend's reward travels as a patch in the time answer, so it is this request that pays it.
  // The callback is empty because the time itself is of no interest.
  friendPhone.root().server.loadTime([](double) {});
  friendPhone.run(0.5);
  EXPECT_EQ(friendPhone.root().save.loadNumLocal("item_puchiGacya"), friendTickets + 10);
}

TEST_F(AccountServices, FailedRequestsSayNetworkErrorAndChangeNothing) {
  const double tickets = root.save.loadNumLocal("item_puchiGacya");
  // The body reads like a success, so the test fails if the reply is judged by its text without
  // regard to the status.
  run.server().scriptReply(kInvite, server::CannedReply{.status = 500, .body = "OK"});
  choose("BtnInvitation", "Btn2");
  run.type("somebody");
  // The loader counts as gone if it was either never kept or taken off its parent.
  EXPECT_FALSE(root.ui.dialogs._MC_Loader && root.ui.dialogs._MC_Loader->parent()) << "the loader is gone";
  EXPECT_EQ(run.topDialog(), "Network Error!\nplease access later.");
  EXPECT_FALSE(root.save.loadLocal("isInvited").truthy());
  EXPECT_EQ(root.save.loadNumLocal("item_puchiGacya"), tickets);
}

TEST_F(AccountServices, TheCodeInputTakesAtMost64Characters) {
  choose("BtnInvitation", "Btn2");
  // Of 80 typed characters the first 64 are sent; the rest is cut off without refusing the entry.
  run.type(std::string(80, 'c'));
  ASSERT_EQ(run.requestsTo(kInvite).size(), 1u);
  EXPECT_EQ(run.requestsTo(kInvite)[0].formField("invitationCode"), std::string(64, 'c'));
}

TEST_F(AccountServices, AMovedSaveArrivesInASecondPhoneWithANewIdAndTheOldPhoneIsMarked) {
  root.save.saveLocal("coin", 4321);
  // A name made of digits shows whether the type survives the move: read back as a number, it
  // would turn into 7.
  root.save.saveLocal("userName", "007");
  const std::string oldUid = root._uid;
  choose("BtnKisyuHen", "Btn1");
  ASSERT_EQ(run.server().modelChangeSaves().size(), 1u);
  EXPECT_EQ(run.server().modelChangeSaves()[0].first, oldUid);
  EXPECT_NE(run.topDialog().find(oldUid), std::string::npos);
  run.answer("Btn2");  // MAIL
  const std::string mail = run.h.fake.opener->opened.back();
  EXPECT_TRUE(mail.starts_with("mailto:?")) << mail;
  EXPECT_NE(mail.find("Model%20change%20ID" + oldUid), std::string::npos) << mail;

  SettingsRun newPhone(SettingsRun::secondPhone(run));
  GameRoot& phone = newPhone.root();
  // Kept as a copy, because the move changes the phone's id and the new one is compared with this.
  const std::string phoneUid = phone._uid;
  // Gives the new phone a score of its own, so that the empty list after the move is a real
  // change.
  phone.save.pushLocal("myScoreArray", Value::record({{"stage", 3}}));
  newPhone.open();
  newPhone.pressPanel("BtnKisyuHen");
  newPhone.answer("Btn2");
  // The receiving phone's own id is refused before anything is applied, and the panel can be used
  // again afterwards.
  newPhone.type(phoneUid);
  EXPECT_EQ(newPhone.topDialog(), "You can not modelchange same device..");
  newPhone.answer("BtnOK");

  newPhone.pressPanel("BtnKisyuHen");
  newPhone.answer("Btn2");
  newPhone.type("\t" + oldUid + " ");
  EXPECT_EQ(newPhone.topDialog(),
            "Done!\nApp is automatically terminated.\nPlease restart app.\nSorry to trouble you.");
  EXPECT_EQ(phone.save.loadNumLocal("coin"), 4321);
  EXPECT_EQ(phone.save.loadLocal("userName").toText(), "007");
  EXPECT_TRUE(phone.save.loadLocal("userName").isText());
  // The new id is built from the receiving phone's id, not from the one that was typed in. The
  // running game and the save must agree on it.
  EXPECT_EQ(phone._uid, phoneUid + ".2");
  EXPECT_EQ(phone.save.loadLocal("uid").toText(), phoneUid + ".2");
  EXPECT_TRUE(phone.save.loadLocal("myScoreArray").asList().empty());
  EXPECT_EQ(newPhone.onDisk("uid").toText(), phoneUid + ".2") << "flushed";
  EXPECT_TRUE(newPhone.onDisk("myScoreArray").asList().empty()) << "flushed";
  // Applying the save does not restart the app by itself; that waits until the player closes the
  // dialog.
  EXPECT_FALSE(phone.backup.rebooted());
  newPhone.answer("BtnClose");
  EXPECT_TRUE(phone.backup.rebooted());
  EXPECT_TRUE(run.server().modelChangeSaves().empty()) << "handed out once";

  // The old phone's next time answer marks it; it refuses a further move and its ranking says so.
  run.h.run(11);
  // The old phone learns of the move only through a time answer, so one has to be fetched before
  // the flag can be expected.
  root.server.loadTime([](double) {});
  run.run(0.5);
  EXPECT_TRUE(root.save.loadLocal("isModelChanged").truthy());
  choose("BtnKisyuHen", "Btn1");
  EXPECT_EQ(run.topDialog(),
            "This phone data is already model changed. Therefore, you can't model change from this phone.");
}

TEST_F(AccountServices, ASecondMoveIntoThePhoneCountsOn) {
  // Both the running id and the saved one are set, so the two agree before the move starts.
  root._uid = "p-1.2";
  root.save.saveLocal("uid", "p-1.2");
  SettingsRun oldPhone(SettingsRun::secondPhone(run));
  oldPhone.open();
  oldPhone.pressPanel("BtnKisyuHen");
  oldPhone.answer("Btn1");
  // Here the fixture's phone is the receiver. Its id already carries a count, which must go from 2
  // to 3 and not gain a second suffix.
  choose("BtnKisyuHen", "Btn2");
  run.type(oldPhone.root()._uid);
  EXPECT_EQ(root._uid, "p-1.3");
}

TEST_F(AccountServices, AnUnknownIdOrAnErrorReplyAppliesNothing) {
  const double coin = root.save.loadNumLocal("coin");
  choose("BtnKisyuHen", "Btn2");
  run.type("nobody-there");
  EXPECT_EQ(run.topDialog(), "Model Change date is not exist.");
  run.answer("BtnOK");
  // The body holds well-formed save lines, so coins and id stay unchanged only if the error status
  // keeps them from being applied.
  run.server().scriptReply(kModelChange, server::CannedReply{.status = 500, .body = "coin=999999\nuid=evil\n"});
  choose("BtnKisyuHen", "Btn2");
  run.type("someone");
  EXPECT_EQ(root.save.loadNumLocal("coin"), coin);
  EXPECT_NE(root.save.loadLocal("uid").toText(), "evil");
  EXPECT_FALSE(root.backup.rebooted());
}

TEST_F(AccountServices, CompensationIsAppliedAndReportedBeforeTheAppEnds) {
  const double gems = root.save.loadNumLocal("gem");
  ASSERT_TRUE(run.server().setCompensation(root._uid, "add:gem=50\n"));
  run.pressPanel("BtnHoten");
  // The service is called twice: this request only asks what is on offer, and the one with isEnd
  // reports that it was applied.
  ASSERT_EQ(run.requestsTo(kRepair).size(), 1u);
  EXPECT_FALSE(run.requestsTo(kRepair)[0].formField("isEnd")) << "the ask carries no isEnd";
  EXPECT_EQ(run.topDialog(), "Do you want to compensation the data?\n\n※require app auto restart.");
  run.answer("BtnOK");
  EXPECT_EQ(root.save.loadNumLocal("gem"), gems + 50);
  EXPECT_EQ(run.onDisk("gem").toNumber(), gems + 50) << "on disk before the player is told";
  ASSERT_EQ(run.requestsTo(kRepair).size(), 2u);
  EXPECT_EQ(run.requestsTo(kRepair)[1].formField("isEnd"), "true");
  run.answer("BtnOK");
  EXPECT_TRUE(root.backup.rebooted());
  root.backup.reboot();  // nothing more to do: the server no longer offers it
  run.server().clearRequests();
  // Compensation is kept by player id, so another phone given the same id asks for the same
  // player.
  SettingsRun again(SettingsRun::secondPhone(run));
  again.root()._uid = root._uid;
  again.open();
  again.pressPanel("BtnHoten");
  EXPECT_EQ(again.topDialog(), "No recovery data for now.");
}

TEST_F(AccountServices, WithTheReportLostTheAppEndsFiveSecondsAfterTheDialog) {
  ASSERT_TRUE(run.server().setCompensation(root._uid, "coin=77\n"));
  run.pressPanel("BtnHoten");
  // Scripted only after the ask has been answered, so that the lost connection hits the report and
  // not the offer.
  run.server().scriptReply(kRepair, server::CannedReply{.body = "OK", .dropConnection = true});
  run.answer("BtnOK");
  run.answer("BtnOK");
  EXPECT_EQ(root.save.loadNumLocal("coin"), 77);
  EXPECT_FALSE(root.backup.rebooted());
  // The two waits bracket the five seconds: no restart after 4.5, but one by 5.2.
  run.h.run(4.5);
  EXPECT_FALSE(root.backup.rebooted());
  run.h.run(0.7);
  EXPECT_TRUE(root.backup.rebooted());
}

TEST_F(AccountServices, ShortCompensationRepliesAndMissingBackupsMeanNoData) {
  struct Case {
    const char* reply;
    bool offered;
  };
  // The limit is three characters once blanks are removed. " o k \n" shrinks to two, and "補填" also
  // counts as two although it takes six bytes in UTF-8, while "a=1" just reaches three.
  const Case cases[] = {{"", false}, {" o k \n", false}, {"補填", false}, {"a=1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    run.server().scriptReply(kRepair, server::CannedReply{.body = c.reply});
    run.pressPanel("BtnHoten");
    EXPECT_EQ(run.topDialog(), c.offered ? "Do you want to compensation the data?\n\n※require app auto restart."
                                         : "No recovery data for now.");
    run.answer("BtnClose");
  }
  // With no backup name in the save, the button finds nothing to offer.
  root.save.saveLocal("allRepairFIleName", nullptr);
  run.pressPanel("BtnRepairAll");
  EXPECT_EQ(run.topDialog(), "No recovery data for now.");
  run.answer("BtnOK");

  // With a backup's name kept, the backup's own offer asks for its player.
  ASSERT_TRUE(run.server().storeBackup(root.device.getDevRealID(), "stageNo=5\nuserName=Piko 7\n"));
  root.save.saveLocal("allRepairFIleName", "backup_1.txt");
  run.pressPanel("BtnRepairAll");
  EXPECT_EQ(run.topDialog(), "If you play this app in this device, Please input your name, You can repair data. And It is "
                             "also possible to later in setting page.");
}

}  // namespace
}  // namespace pikorin
