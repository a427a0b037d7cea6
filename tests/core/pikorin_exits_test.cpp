// How the game binary ends when it cannot or must not play: a second copy on one data folder, a
// settings file it cannot read, an empty data folder name, the terminal closing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "support/test_dir.h"

namespace pikorin {
namespace {

namespace fs = std::filesystem;

// The programs next to the tests (the test main names the folder).
std::string program(const char* name) { return std::string(std::getenv("PIKORIN_BIN_DIR")) + "/" + name; }

struct Outcome {
  int status = -1;     // the exit status; -1 when killed by a signal
  std::string errors;  // what it wrote to stderr
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the game with a shell command line (arguments after the program), stderr to a file.
pid_t start(const std::string& arguments, const std::string& errorsFile) {
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", ("exec '" + program("pikorin") + "' " + arguments + " 2>'" + errorsFile + "'").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

Outcome finish(pid_t child, const std::string& errorsFile) {
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errorsFile)};
}

Outcome run(const std::string& arguments, const testing::TempDir& dir) {
  const std::string errors = dir.file("errors.txt");
  return finish(start(arguments, errors), errors);
}

// True once some process holds the data folder's lock.
bool lockIsHeld(const std::string& dataDir) {
  const int fd = ::open((dataDir + "/lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

bool waitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class RunningCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.file("data");
    first = start("--headless --data-dir '" + data + "'", dir.file("first.txt"));
    ASSERT_TRUE(waitFor([&] { return lockIsHeld(data); })) << readFile(dir.file("first.txt"));
  }
  void TearDown() override {
    if (first > 0) {
      kill(first, SIGKILL);
      waitpid(first, nullptr, 0);
    }
  }
  Outcome stopFirst(int signal) {
    kill(first, signal);
    const Outcome outcome = finish(first, dir.file("first.txt"));
    first = -1;
    return outcome;
  }

  testing::TempDir dir;
  std::string data;
  pid_t first = -1;
};

TEST_F(RunningCopy, ASecondCopyOnTheSameFolderSaysSoAndLeaves) {
  const Outcome second = run("--headless --data-dir '" + data + "' --frames 1", dir);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errors, "pikorin: the game is already running with the data folder " + data + "\n");

  // Another folder plays alongside.
  EXPECT_EQ(run("--headless --data-dir '" + dir.file("other") + "' --frames 1", dir).status, 0);
  EXPECT_EQ(stopFirst(SIGTERM).status, 0);
  // Once the first has gone, the folder is free again.
  EXPECT_EQ(run("--headless --data-dir '" + data + "' --frames 1", dir).status, 0);
}

// The terminal closing sends SIGHUP: the game leaves through its usual way out, which saves.
TEST_F(RunningCopy, TheTerminalClosingLeavesAsAnyOtherQuit) {
  EXPECT_EQ(stopFirst(SIGHUP).status, 0);
}

TEST(PikorinExits, WhatCannotBeUsedIsOneLineAndNoStart) {
  testing::TempDir dir;
  fs::create_directories(dir.file("data/settings.json"));
  fs::create_directories(dir.file("folder"));
  struct Case {
    std::string arguments;
    int status;
    std::string errorsStartWith;
  } cases[] = {
      {"--headless --data-dir ''", 2, "pikorin: --data-dir needs a folder\n"},
      {"--headless --data-dir '" + dir.file("data") + "'", 1,
       "pikorin: cannot read settings file " + dir.file("data/settings.json") + ": it is a folder\n"},
      {"--headless --data-dir '" + dir.file("d2") + "' --settings '" + dir.file("folder") + "'", 1,
       "pikorin: cannot read settings file " + dir.file("folder") + ": it is a folder\n"},
      {"--headless --data-dir '" + dir.file("d3") + "' --settings '" + dir.file("absent.json") + "'", 1,
       "pikorin: cannot read settings file " + dir.file("absent.json") + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.arguments, dir);
    EXPECT_EQ(outcome.status, c.status) << c.arguments;
    EXPECT_TRUE(outcome.errors.starts_with(c.errorsStartWith)) << c.arguments << "\n" << outcome.errors;
  }
}

TEST(PikorinServerExits, ASettingsFolderIsOneLineAndStatusOne) {
  testing::TempDir dir;
  const std::string server = program("pikorin-server");
  const std::string errors = dir.file("errors.txt");
  const int status = std::system(("'" + server + "' --port 0 --settings '" + dir.path() + "' 2>'" + errors + "'").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readFile(errors), "pikorin-server: cannot read settings file " + dir.path() + ": it is a folder\n");
}

}  // namespace
}  // namespace pikorin
