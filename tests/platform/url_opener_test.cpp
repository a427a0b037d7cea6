/*
 * Checks three steps of handing a link to the desktop: the address filter, the opener that turns
 * an accepted address into a command line, and the spawning of that program. The opener gets a
 * fake launcher that records its arguments, so no browser starts. The spawn tests run real child
 * processes and look at what they leave on disk.
 */
#include "platform/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "support/test_dir.h"

namespace pikorin {
namespace {

// The scheme is matched without regard to case, http and https need "//" and a host after it, and
// a space or line break anywhere refuses the address.
TEST(OpenableAddress, OnlyWebAndMailAddresses) {
  struct Case {
    const char* address;
    bool ok;
  } cases[] = {
      {"https://example.com/a?b=c", true},
      {"HTTP://example.com", true},
      {"mailto:a@example.com?subject=x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"http:example.com", false},
      {"http:///etc/passwd", false},
      {"https://", false},
      {"--help", false},
      {"/usr/bin/xterm", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableAddress(c.address), c.ok) << c.address;
}

TEST(XdgOpener, StartsXdgOpenWithTheAddressAsItsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  XdgOpener opener([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  // Shell characters alone do not refuse an address, since it travels as one argv entry. The
  // similar address refused below differs in having spaces.
  const std::string tricky = "https://example.com/?q=$(id)`id`;x|y&z";
  EXPECT_TRUE(opener.open(tricky));
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  EXPECT_FALSE(opener.open("javascript:alert(1)"));
  EXPECT_FALSE(opener.open("https://example.com/?q=a; rm -rf ~"));
  // One launch after four calls shows that a refused address never reaches the launcher.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));
}

TEST(SpawnProgram, PassesArgumentsWithoutAShell) {
  testing::TempDir dir;
  // A shell would split this at the spaces, run "touch pwned" after the ";" and expand $(...).
  const std::string name = dir.file("a b;touch pwned $(echo c)");
  const auto pid = spawnProgram({"touch", name});
  ASSERT_TRUE(pid.has_value());
  int status = 0;
  // Waiting reaps the child and makes sure touch has finished before the folder is listed.
  ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> made;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) made.push_back(e.path().string());
  EXPECT_EQ(made, std::vector<std::string>{name});
}

TEST(SpawnProgram, MissingProgramFails) {
  // A program that cannot be started must show up in the return value, not as a child that exits
  // with an error.
  EXPECT_FALSE(spawnProgram({"pikorin-no-such-program"}).has_value());
  EXPECT_FALSE(spawnProgram({}).has_value());
  EXPECT_FALSE(spawnDetached({"pikorin-no-such-program", "x"}));
}

}  // namespace
}  // namespace pikorin
