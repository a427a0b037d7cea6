// The backup with the real programs: two runs leave a backup on the game server, the save is
// lost, and a first run restores it when the player types the old name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings.h"
#include "game_server.h"
#include "support/program_run.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

// The game server lives in the test's own process, while each play() starts the real program
// through the shell. The two meet over the address in settings.json. What carries over from one
// play() to the next is what lies in the data folder and on the server.
class BackupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    server::ServerOptions options;
    options.encryptKey = Settings{}.encryptKey;
    server = std::make_unique<server::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
    std::filesystem::create_directories(data);
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before a play() starts the program.
    std::ofstream(data + "/settings.json") << "{\"serverBase\": \"" << server->baseUrl() << "\"}\n";
  }

  int play(int frames, const std::string& replay = "") {
    std::string command = testing::binDir() + "/pikorin --headless --seed 1 --data-dir '" + data + "' --frames " +
                          std::to_string(frames);
    if (!replay.empty()) {
      const std::string file = dir.file("replay.txt");
      std::ofstream(file) << replay;
      command += " --replay '" + file + "'";
    }
    return std::system((command + " 2>/dev/null").c_str());
  }
  std::map<std::string, std::string> save() { return testing::readWithSqliteTool(data + "/air.zorvant.pikorin.db"); }
  void loseTheSave() {
    // SQLite may keep committed changes in the -wal file, so the side files go with the database.
    // The device-id file stays, which lets the server know the device again. Removing a file that
    // is not there is no error here.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(data + "/air.zorvant.pikorin.db" + suffix);
  }
  // Types the name into the restore prompt, then Enter for its OK and Enter for the dialog after.
  static std::string typing(const std::string& name) { return "20 text " + name + "\n30 key Enter\n60 key Enter\n"; }

  // The order matters: data is built from dir, and on the way out the server goes first and the
  // folder last.
  testing::TempDir dir;
  const std::string data = dir.file("data");
  std::unique_ptr<server::GameServer> server;
};

TEST_F(BackupRun, ALostSaveComesBackForTheOldNameOnly) {
  ASSERT_EQ(play(400), 0);
  testing::runCommand("sqlite3 '" + data + "/air.zorvant.pikorin.db' \"update kv set value = '5' where key = 'stageNo'\"");
  ASSERT_EQ(play(400), 0);
  const auto before = save();
  int firstRunOffers = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& r : server->requests()) firstRunOffers += r.path == "api/backup/loadBackup.php";
  EXPECT_EQ(firstRunOffers, 1) << "only the first run asks for a backup";
  std::string deviceId;
  std::getline(std::ifstream(data + "/device-id"), deviceId);
  const auto backup = server->backupOf(deviceId);
  ASSERT_TRUE(backup) << "the second run's leave uploads";
  EXPECT_TRUE(backup->starts_with("stageNo=5\n")) << *backup;
  const std::string name = before.at("userName").substr(1, before.at("userName").size() - 2);  // without the quotes

  loseTheSave();
  EXPECT_EQ(play(200, typing("not " + name)), 0);
  EXPECT_EQ(save().at("stageNo"), "1") << "a wrong name restores nothing";

  loseTheSave();
  // The run with the wrong name also asked the server, so its requests are dropped before the
  // counts below.
  server->clearRequests();
  EXPECT_EQ(play(400, typing(name)), 0) << "the reboot of a headless run ends it well";
  const auto after = save();
  for (const char* key : {"userName", "coin", "stageNo", "uid"}) EXPECT_EQ(after.at(key), before.at(key)) << key;
  EXPECT_EQ(after.at("myScoreArray"), "[]");
  EXPECT_EQ(after.at("allRepairFIleName"), "null");
  int offers = 0, restores = 0;
  for (const auto& r : server->requests()) {
    if (r.path != "api/backup/loadBackup.php") continue;
    // A request without the repairName field is the offer made at the start; one with it carries
    // the name the player typed.
    if (const auto typed = r.formField("repairName")) {
      EXPECT_EQ(*typed, name);
      ++restores;
    } else {
      ++offers;
    }
  }
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(restores, 1);
}

}  // namespace
}  // namespace pikorin
