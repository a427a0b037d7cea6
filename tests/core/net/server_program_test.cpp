// The pikorin-server program as scripts/play starts it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "support/root_harness.h"
#include "support/test_dir.h"

// Runs the pikorin-server binary as a child process and checks what it prints, serves and exits
// with. Started spawns it with its standard output on a pipe, firstLine reads from that pipe, and
// stop ends and reaps the child. A test reads the first line before it sends a request, since that
// line carries the address and shows that the program has got that far. The destructor calls stop
// too, so a test that fails early leaves no child behind.
extern char** environ;

namespace pikorin {
namespace {

std::string programPath() { return std::string(PIKORIN_BIN_DIR) + "/pikorin-server"; }

// The program started with its standard output on a pipe.
struct Started {
  pid_t pid = -1;
  FILE* out = nullptr;

  explicit Started(std::vector<std::string> args) {
    args.insert(args.begin(), programPath());
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change before posix_spawn
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or fgets would wait forever on a child that exits
    // without printing, as in RefusesABadPort.
    close(fds[1]);
    out = fdopen(fds[0], "r");
  }
  std::string firstLine() {
    char line[256] = {};
    if (!out || !std::fgets(line, sizeof line, out)) return "";
    std::string s = line;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  // Sends SIGTERM and gives the exit status.
  int stop() {
    int status = -1;
    if (pid > 0 && kill(pid, SIGTERM) == 0) waitpid(pid, &status, 0);
    // Marks the child as reaped, so the call from the destructor sends no signal to a pid that may
    // by then belong to another process.
    pid = -1;
    return status;
  }
  ~Started() {
    stop();
    if (out) std::fclose(out);
  }
};

TEST(ServerProgram, PrintsTheBaseAddressServesAndStopsOnTerm) {
  testing::TempDir dir;
  Started server({"--port", "0", "--data-dir", dir.file("data")});
  const std::string base = server.firstLine();
  // rfind from position 0 can match only at the start, which makes this a prefix test; the port
  // after it is the one picked for --port 0.
  ASSERT_EQ(base.rfind("http://127.0.0.1:", 0), 0u) << base;
  ASSERT_EQ(base.back(), '/');

  testing::RootHarness net{{.randoms = {0.25}, .loopbackServer = true}};  // only its root and frame pump; the request goes to the program
  std::string text;
  net.root().server.loadTxt(base + "pikorin/api/time.php", [&](const std::string& t, int) { text = t; }, nullptr,
                    std::make_shared<Record>());
  ASSERT_TRUE(net.runFramesUntil([&] { return !text.empty(); }));
  // The first line of the reply is the scrambled time in seconds; 1.6e9 lies in September 2020, so
  // a real clock reads more.
  EXPECT_GT(textToNumber(net.root().server.Decrypt(text.substr(0, text.find('\n')))), 1.6e9);

  const int status = server.stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("data/pikorin-server.db")));
}

TEST(ServerProgram, PrintsTheServerTheSettingsName) {
  testing::TempDir dir;
  const std::string file = dir.file("settings.json");
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("{\"serverBase\": \"https://game.example.org/\"}", f);
  // Closing flushes the text to disk before the program is started to read it.
  std::fclose(f);
  Started named({"--settings", file, "--print-game-server"});
  EXPECT_EQ(named.firstLine(), "https://game.example.org/");
  Started fallback({"--print-game-server"});
  EXPECT_EQ(fallback.firstLine(), Settings{}.serverBase);
}

TEST(ServerProgram, RefusesABadPort) {
  Started server({"--port", "70000"});
  EXPECT_EQ(server.firstLine(), "");
  int status = -1;
  // Waits without a signal, because SIGTERM could end the program before it reaches its own exit
  // with status 2.
  waitpid(server.pid, &status, 0);
  server.pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
}  // namespace pikorin
