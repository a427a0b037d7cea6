/*
 * Feeds argument lists to parseCommandLine and checks both of its results: the parsed options on
 * success, or no value and a message in the error string on failure. The messages are compared
 * word for word, so a change of wording in the parser has to be made here too. One test works on
 * real files, because two different paths can name the same file.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_dir.h"

namespace pikorin {
namespace {

// Returns the message of a refused command line. An accepted one fails the test here.
std::string parseError(const std::vector<std::string>& args) {
  std::string error;
  EXPECT_FALSE(parseCommandLine(args, error));
  return error;
}

TEST(CommandLine, ReplayRecordAndSeedAreRead) {
  std::string error;
  const auto cl = parseCommandLine(
      {"--headless", "--replay", "in.txt", "--record", "out.txt", "--seed", "18446744073709551615", "--frames", "60"},
      error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->replayFile, "in.txt");
  EXPECT_EQ(cl->recordFile, "out.txt");
  // This is 2^64 - 1, the largest seed; a parser going through a signed type or a double would
  // lose it.
  EXPECT_EQ(cl->seed, 18446744073709551615u);
  EXPECT_EQ(cl->frames, 60);
  const auto plain = parseCommandLine({"--headless"}, error);
  ASSERT_TRUE(plain);
  // No seed is told apart from a seed of 0, which is a valid one.
  EXPECT_EQ(plain->seed, std::nullopt);
  EXPECT_TRUE(plain->replayFile.empty());
  for (const char* flag : {"--replay FILE", "--record FILE", "--seed N"})
    EXPECT_NE(std::string(kUsage).find(flag), std::string::npos) << flag;
}

// The seed one above the largest must be refused rather than wrap round to 0.
TEST(CommandLine, BadReplayRecordAndSeedValuesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "1.5"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"1.5\""},
      {{"--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
      {{"--seed", ""}, "--seed needs a whole number from 0 to 18446744073709551615, not \"\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--replay"}, "--replay needs a value"},
      {{"--replay", ""}, "--replay needs a file name"},
      {{"--record", ""}, "--record needs a file name"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--replay", "a.txt", "--record", "a.txt"}, "--record cannot write the file that --replay reads"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseError(c.args), c.error) << c.args.front();
}

TEST(CommandLine, RecordingIntoTheReplayUnderAnotherNameIsRefused) {
  testing::TempDir dir;
  // The file is made first, so that both spellings lead to one existing file. The record file
  // accepted below does not exist yet.
  std::ofstream(dir.file("play.txt")) << "1 key Enter\n";
  EXPECT_EQ(parseError({"--replay", dir.file("play.txt"), "--record", dir.path() + "/./play.txt"}),
            "--record cannot write the file that --replay reads");
  std::string error;
  EXPECT_TRUE(parseCommandLine({"--replay", dir.file("play.txt"), "--record", dir.file("rec.txt")}, error)) << error;
}

}  // namespace
}  // namespace pikorin
