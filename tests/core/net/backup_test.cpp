// The backup of the save on the game server: the text it is made of, the uploads and their
// limits, and the restore a player gets by naming the backup's owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup_answer.h"
#include "core/net/save_text.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::RootHarness;

// The backup is one "key=value" line per entry, so a line break inside a value would start a false
// entry; the name "Piko\nrin\r" is therefore written as "Pikorin". The order of the lines is fixed
// and not that of saving: highScore is saved before wazaLv0 but written after friendLv1.
TEST(SaveText, WritesEachKindOfLineInItsPlaceAndNeverALineBreakInAValue) {
  ManualClock clock;
  LocalSave save("", clock);
  save.saveLocal("userName", "Piko\nrin\r");  // a name the server sent with line breaks
  save.saveLocal("coin", 0);                   // held: written with 0
  save.saveLocal("gem", 0);                    // set: no line
  save.saveLocal("highScore", 1e21);
  save.saveLocal("wazaLv0", 3);
  save.saveLocal("wazaGoalTime1", 0);
  save.saveLocal("item_resume", 1);
  save.saveLocal("friendLv1", 12);
  save.saveLocal("cheatCount", 3);
  save.saveLocal("item_freeGacya", 2.7);
  save.saveLocal("item_mahouzin", "x");  // truthy, no number: 0
  save.saveLocal("isSiren", true);
  save.saveLocal("betRate", 1.5);
  save.saveLocal("betUid", "260101-0000-0000");
  save.saveLocal("chara1", 2);
  save.saveLocal("chara3", 0);
  // The frames name the characters to look up: chara1 holds 2 and gets a line, while chara2 was
  // never saved and chara3 holds 0, so neither appears.
  const SaveTextSources sources{.stageNo = 7, .uid = "u-1", .devRefID = "MODEL-none/lang:en/ver=1.0", .charaFrames = {1, 2, 3}};

  EXPECT_EQ(getAllSaveDataStr(save, sources),
            "stageNo=7\nuid=u-1\nuserName=Pikorin\ncoin=0\nwazaLv0=3\nitem_resume=1\nfriendLv1=12\n"
            "highScore=1e+21\ncheatCount=3\nitem_freeGacya=2\nitem_mahouzin=0\nisSiren=true\nbetRate=1.5\n"
            "betUid=260101-0000-0000\ndevRefID=MODEL-none/lang:en/ver=1.0\nchara1=2\n");
}

// A restore writes over the keys the text names and leaves others, such as tapLv, alone, but it
// also clears the backup's file name and empties the score list. Number-like values become
// numbers, except under keys such as userName, betName and hotenID: "007" must not turn into 7.
TEST(SaveText, RestoreKeepsNamesAsTextsAndReadsOtherValuesByTheirLook) {
  ManualClock clock;
  LocalSave save("", clock);
  save.saveLocal("tapLv", 40);  // not in the backup: kept
  save.saveLocal("allRepairFIleName", "backup_1.txt");
  save.saveLocal("myScoreArray", Value::list({Value::record({{"score", 9}})}));
  restoreSaveText(save,
                  "stageNo=12\r\nuserName=007\nbetName=123\nisSiren=true\nloginBonusDate=2026/12/20\n"
                  "coin=1.5e+21\ngem=\n  \nitem_drink=-2\nhotenID=20261220\nnoEquals\n");
  struct Case {
    const char* key;
    Value expected;
  };
  for (const Case& c : std::vector<Case>{{"stageNo", 12},
                                         {"userName", "007"},
                                         {"betName", "123"},
                                         {"isSiren", "true"},
                                         {"loginBonusDate", "2026/12/20"},
                                         {"coin", 1.5e21},
                                         {"gem", 0},
                                         {"item_drink", -2},
                                         {"hotenID", "20261220"},
                                         {"noEquals", 0},
                                         {"tapLv", 40},
                                         {"allRepairFIleName", nullptr}}) {
    // The type is compared too, because the number 123 and the text "123" give the same text.
    EXPECT_EQ(save.loadLocal(c.key).type(), c.expected.type()) << c.key;
    EXPECT_EQ(save.loadLocal(c.key).toText(), c.expected.toText()) << c.key;
  }
  ASSERT_TRUE(save.loadLocal("myScoreArray").isList());
  EXPECT_TRUE(save.loadLocal("myScoreArray").asList().empty());
}

// Without a name the answer holds just the stage and the file line, so a device key alone does not
// reveal the player's data. The exact name brings the whole backup. An empty name is a wrong name,
// not a missing one, and the stage 1 backup of dev-b is answered like an unknown device, with
// nothing.
TEST(BackupServer, OffersOnlyTheStageUntilTheOwnerIsNamed) {
  server::ServerDatabase db("");
  const std::string backup = "stageNo=5\nuid=u-1\nuserName= Piko 7 \ncoin=99\n";
  ASSERT_TRUE(db.putBackup("dev-a", "u-1", "Piko 7", backup));
  ASSERT_TRUE(db.putBackup("dev-b", "u-2", "x", "stageNo=1\nuserName=x\n"));
  const std::string file = "allRepairFileName=backup_1.txt\n";
  struct Case {
    const char* devKey;
    std::optional<std::string> name;
    std::string answer;
  };
  for (const Case& c : std::vector<Case>{{"dev-a", std::nullopt, "stageNo=5\n" + file},
                                         {"dev-a", "Piko 7", backup + file},
                                         {"dev-a", "piko 7", ""},
                                         {"dev-a", "", ""},
                                         {"dev-b", std::nullopt, ""},
                                         {"dev-none", std::nullopt, ""}})
    EXPECT_EQ(server::loadBackupAnswer(db, c.devKey, c.name), c.answer) << c.devKey << " " << c.name.value_or("-");
}

// Runs the game against a loopback server, so each test can check both the dialogs the player sees
// and the requests the server received. Requests move on only while frames run, hence the
// runFramesUntilIdle calls before a result is read.
class BackupFlow : public ::testing::Test {
 protected:
  RootHarness net{{.randoms = {0.25}, .deviceLanguage = "en-US", .loopbackServer = true}};
  // Bound from net, so it must be declared after it.
  GameRoot& root = net.root();

  // Lets requests under way arrive first, then returns copies of the backup uploads among the
  // requests the server holds; without that wait an upload just started would be missed.
  std::vector<server::ReceivedRequest> uploads() {
    net.runFramesUntilIdle();
    std::vector<server::ReceivedRequest> sent;
    for (const auto& r : net.server->requests())
      if (r.path == "api/backup/saveBackup.php") sent.push_back(r);
    return sent;
  }
  // Enters a name in the open dialog and presses BtnOK, then runs frames until the answer is in,
  // so that the caller can read the dialog that follows at once.
  void type(const std::string& text) {
    root.ui.textEntry.commit(text);
    net.run(0.3);
    testing::answerTopDialog(root, net.clock, "BtnOK");
    net.runFramesUntilIdle();
    net.run(0.3);
  }
};

TEST_F(BackupFlow, UnforcedUploadsWaitForTheSecondStartAndTenSecondsForcedOnesGoAtOnce) {
  const auto send = [&](double afterMs, bool isForce) {
    net.frame(afterMs);
    root.backup.sendAllData(isForce);
    net.runFramesUntilIdle();  // each upload arrives before the next starts
  };
  root._isFirstBoot2 = true;
  send(0, false);  // the first start: nothing
  send(0, true);
  send(1000, true);
  root.save.saveLocal("bootCount", 2);
  // The next call comes 10.5 s after the last upload but just 1.5 s after this one, so it also
  // shows that a held-back call does not restart the wait.
  send(9000, false);  // 9 s after the last send: held back
  send(1500, false);
  const auto sent = uploads();
  ASSERT_EQ(sent.size(), 3u);
  // The unforced call that sent nothing has not used up the first-send mark; the first upload that
  // really goes out carries it.
  EXPECT_EQ(sent[0].formField("isFirstSend"), "true");
  EXPECT_EQ(sent[1].formField("isFirstSend"), "false");
  EXPECT_EQ(sent[2].formField("isFirstSend"), "false");
  EXPECT_EQ(sent[2].formField("allData"), root.backup.getAllSaveDataStr());
  EXPECT_EQ(sent[2].formField("dev"), root.save.loadLocal("userName").asText());
  EXPECT_EQ(sent[2].formField("dev_key"), root.device.getDevRealID());
}

TEST_F(BackupFlow, ALeaveInTheFirstThreeSecondsUploadsNothingALaterOneDoes) {
  root.save.saveLocal("bootCount", 2);
  // Counts from the start of the run, so time the harness has already used is taken off: the first
  // leave comes at 2900 ms and the second at 3100 ms or later.
  net.clock.advance(2900 - net.clock.sinceStartMs());
  root.leave();
  EXPECT_TRUE(uploads().empty());
  root.Activate();
  net.clock.advance(200);
  root.leave();
  EXPECT_EQ(uploads().size(), 1u);
}

// Follows one restore from the offer through a wrong name to the right one. The wrong name must
// keep the stored file name and the local save as they were, so that the player can try again.
TEST_F(BackupFlow, TheOwnersNameRestoresTheBackupAndOnlyTheRebootIsLeft) {
  ASSERT_TRUE(net.server->storeBackup(root.device.getDevRealID(),
                                      "stageNo=5\nuid=old-uid\nuserName=Piko 7\ncoin=1234\ntapLv=30\n"));
  root.save.saveLocal("myScoreArray", Value::list({Value::record({{"score", 9}})}));
  root.backup.checkRepairAllData();
  net.runFramesUntilIdle();
  ASSERT_EQ(net.dialogs().back(),
            "If you play this app in this device, Please input your name, You can repair data.");
  EXPECT_EQ(root.save.loadLocal("allRepairFIleName").toText(), "backup_1.txt");

  type("piko 7");  // the case differs
  EXPECT_EQ(net.dialogs().back(), "Inputed user \"piko 7\" is not exist.\nIt is also possible to later in setting page.");
  EXPECT_EQ(root.save.loadLocal("coin").toNumber(), 0) << "nothing restored";
  EXPECT_EQ(root.save.loadLocal("allRepairFIleName").toText(), "backup_1.txt");
  testing::answerTopDialog(root, net.clock, "BtnOK");

  // After a refused name the offer is raised again with true; after the network error in the next
  // test a plain call does it.
  root.backup.checkRepairAllData(true);
  net.runFramesUntilIdle();
  // Blanks around the name are dropped and the one inside is kept, so this matches "Piko 7".
  type("  Piko 7 ");
  EXPECT_EQ(net.dialogs().back(), "Restored!\nplease input reboot app.");
  EXPECT_EQ(root.save.loadLocal("coin").toNumber(), 1234);
  EXPECT_EQ(root.save.loadLocal("uid").toText(), "old-uid");
  EXPECT_TRUE(root.save.loadLocal("allRepairFIleName").isNull());
  EXPECT_TRUE(root.save.loadLocal("myScoreArray").asList().empty());

  // Play goes no further: no upload, no score send, no flush.
  net.server->clearRequests();
  // Written out, this 1 would replace the restored 1234; the save must stay as restored until the
  // reboot.
  root.save.saveLocal("coin", 1);
  EXPECT_EQ(root.save.flushLocal(), "");
  // Forced, so the ten-second wait cannot be what stops it: the pending reboot does.
  root.backup.sendAllData(true);
  root.ranking.sendRanking("99", true);
  EXPECT_TRUE(uploads().empty());
  EXPECT_TRUE(net.server->requests().empty());
  // The restore alone does not reboot; closing its dialog does.
  EXPECT_FALSE(root.backup.rebooted());
  testing::answerTopDialog(root, net.clock, "BtnClose");
  EXPECT_TRUE(root.backup.rebooted());
}

TEST_F(BackupFlow, AnEmptyNameAsksAgainAFailedRequestSaysSoAndACutBackupRestoresNothing) {
  ASSERT_TRUE(net.server->storeBackup(root.device.getDevRealID(), "stageNo=5\nuserName=Piko\n"));
  root.backup.checkRepairAllData();
  net.runFramesUntilIdle();
  type("  ");
  EXPECT_EQ(net.dialogs().back(), "Please input name.");
  testing::answerTopDialog(root, net.clock, "BtnOK");
  // The name dialog returns by itself, without another checkRepairAllData call.
  EXPECT_EQ(net.dialogs().back(), "If you play this app in this device, Please input your name, You can repair data.");

  net.server->scriptReply("api/backup/loadBackup.php", server::CannedReply{.status = 500, .body = ""});
  type("Piko");
  EXPECT_EQ(net.dialogs().back(), "Network Error!\nplease access later.");
  testing::answerTopDialog(root, net.clock, "BtnOK");

  // A backup without its file line is not the whole backup: nothing is written.
  root.backup.checkRepairAllData();
  net.runFramesUntilIdle();
  // Scripted after the offer has been answered, so that this reply goes to the request with the
  // name. It has the right name and a coin line and lacks just the file line, which makes the game
  // treat it like an unknown user.
  net.server->scriptReply("api/backup/loadBackup.php", server::CannedReply{.status = 200, .body = "stageNo=5\nuserName=Piko\ncoin=77\n"});
  type("Piko");
  EXPECT_EQ(net.dialogs().back(), "Inputed user \"Piko\" is not exist.\nIt is also possible to later in setting page.");
  EXPECT_NE(root.save.loadLocal("coin").toNumber(), 77);
  // With no reboot pending, saving and uploading are not shut off as they are after a real
  // restore.
  EXPECT_FALSE(root.backup.isRebootPending());
}

}  // namespace
}  // namespace pikorin
