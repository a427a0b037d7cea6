/*
 * Covers the replay scripts from text to events and back: parsing, reading a file, handing events
 * out by frame, and recording. A script holds one event per line, led by a frame number that
 * starts at 1 and never falls, and the reader and the recorder both hold to that. Failures in
 * reading or opening come back as false with a message in the error argument, while a bad event
 * given to the recorder throws. The parse helper feeds both the parser tests and the cursor test.
 */
#include "core/replay/replay_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/test_dir.h"

namespace pikorin {
namespace {

using Kind = ReplayEvent::Kind;

// A failed parse is reported here and yields an empty list, so callers check the size before they
// index into it.
std::vector<ReplayEvent> parse(const std::string& text) {
  std::string error;
  auto events = parseReplayScript(text, "play.txt", error);
  EXPECT_TRUE(events) << error;
  return events.value_or(std::vector<ReplayEvent>{});
}

// Gives the message of a parse that must fail; a text that parses after all is reported and yields
// whatever error holds, normally nothing.
std::string parseError(const std::string& text) {
  std::string error;
  EXPECT_FALSE(parseReplayScript(text, "play.txt", error)) << text;
  return error;
}

TEST(ReplayScript, ReadsEveryEventKindSkippingCommentsAndBlankLines) {
  // The lines mix both kinds of line ending, leading blanks, tabs and runs of blanks, which count
  // as separators everywhere but inside the text of a text event.
  const auto events = parse(
      "# the intro dialog\r\n"
      "\n"
      "  1 key Enter\r\n"
      "30 down 320 480\n"
      "30\tup  320.5\t480\n"
      "   # indented comment\n"
      "31 move -4 1e3\n"
      "40 key Backspace\n"
      "40 key Escape\n"
      "45 text  ピコ リン \n"
      "50 text #not a comment");
  // Eleven lines less two comments and one blank line.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].frame, 1);
  EXPECT_EQ(events[0].kind, Kind::Key);
  EXPECT_EQ(events[0].key, Key::Enter);
  EXPECT_EQ(events[1].kind, Kind::Down);
  EXPECT_EQ(events[1].x, 320);
  EXPECT_EQ(events[1].y, 480);
  EXPECT_EQ(events[2].kind, Kind::Up);
  EXPECT_EQ(events[2].x, 320.5);
  EXPECT_EQ(events[3].kind, Kind::Move);
  EXPECT_EQ(events[3].x, -4);
  EXPECT_EQ(events[3].y, 1000);
  EXPECT_EQ(events[4].key, Key::Backspace);
  EXPECT_EQ(events[5].key, Key::Escape);
  EXPECT_EQ(events[6].kind, Kind::Text);
  // Two blanks follow the word text: the first separates, the second belongs to what is typed, as
  // does the one at the end.
  EXPECT_EQ(events[6].text, " ピコ リン ") << "the rest of the line after one blank";
  // A # starts a comment only as the first thing on a line that is not blank.
  EXPECT_EQ(events[7].text, "#not a comment");
  EXPECT_TRUE(parse("# nothing but a comment\n\n").empty());
}

TEST(ReplayScript, BadLinesNameTheFileLineAndReason) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 key Enter\n0 key Enter", "play.txt:2: frame must be a whole number from 1, not \"0\""},
      {"x down 1 2", "play.txt:1: frame must be a whole number from 1, not \"x\""},
      {"1.5 down 1 2", "play.txt:1: frame must be a whole number from 1, not \"1.5\""},
      {"5 key Enter\n\n# c\n4 key Enter", "play.txt:4: frame 4 is lower than the frame before it (5)"},
      {"7", "play.txt:1: no event after frame 7"},
      {"7 tap 1 2", "play.txt:1: unknown event \"tap\" (down, up, move, key or text)"},
      {"7 Down 1 2", "play.txt:1: unknown event \"Down\" (down, up, move, key or text)"},
      {"7 down 1", "play.txt:1: down needs X and Y"},
      {"7 move", "play.txt:1: move needs X and Y"},
      {"7 up a 2", "play.txt:1: X must be a number, not \"a\""},
      {"7 up 1 nan", "play.txt:1: Y must be a number, not \"nan\""},
      {"7 up 1 2 3", "play.txt:1: unexpected \"3\" after the event"},
      {"7 key Tab", "play.txt:1: key needs Enter, Escape or Backspace, not \"Tab\""},
      {"7 key", "play.txt:1: key needs Enter, Escape or Backspace, not \"\""},
      {"7 key enter", "play.txt:1: key needs Enter, Escape or Backspace, not \"enter\""},
      {"7 key Enter now", "play.txt:1: unexpected \"now\" after the event"},
      {"7 text", "play.txt:1: text needs something to type"},
      {"7 text ", "play.txt:1: text needs something to type"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseError(c.text), c.error) << c.text;
}

TEST(ReplayScript, AFileThatCannotBeReadIsAnError) {
  testing::TempDir dir;
  std::string error;
  EXPECT_FALSE(readReplayScript(dir.file("missing.txt"), error));
  EXPECT_EQ(error, dir.file("missing.txt") + ": no such file");
  EXPECT_FALSE(readReplayScript(dir.path(), error));
  EXPECT_EQ(error, dir.path() + ": cannot be read");
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(dir.file("bad.txt")) << "1 key Enter\n2 jump\n";
  EXPECT_FALSE(readReplayScript(dir.file("bad.txt"), error));
  EXPECT_EQ(error, dir.file("bad.txt") + ":2: unknown event \"jump\" (down, up, move, key or text)");
}

// due(n) gives the events not yet handed out whose frame is n or lower. That is why due(4) still
// returns the key of frame 3, though due was never called with 3.
TEST(ReplayCursor, HandsOutEachFramesEventsOnceInFileOrder) {
  ReplayCursor cursor(parse("1 down 1 1\n1 up 2 2\n3 key Enter\n5 text a\n"));
  EXPECT_EQ(cursor.lastFrame(), 5);
  const auto first = cursor.due(1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].kind, Kind::Down);
  EXPECT_EQ(first[1].kind, Kind::Up);
  EXPECT_TRUE(cursor.due(1).empty()) << "handed out once";
  EXPECT_TRUE(cursor.due(2).empty());
  EXPECT_EQ(cursor.due(4).size(), 1u) << "a skipped frame number loses nothing";
  EXPECT_FALSE(cursor.finished());
  EXPECT_EQ(cursor.due(5).front().text, "a");
  EXPECT_TRUE(cursor.finished());
  // With no events the last frame is 0, one below the lowest frame a script may use.
  EXPECT_EQ(ReplayCursor({}).lastFrame(), 0);
}

TEST(ReplayRecorder, WritesWhatTheReaderReadsBack) {
  testing::TempDir dir;
  const std::string path = dir.file("rec.txt");
  std::string error;
  ReplayRecorder recorder;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  // Seven events, of which six come back: line breaks are dropped from a text because a script
  // line cannot hold them, so "a\r\nb" returns as ab and "\n" leaves nothing to write.
  const std::vector<ReplayEvent> written = {
      {.frame = 1, .kind = Kind::Key, .key = Key::Escape},
      {.frame = 2, .kind = Kind::Down, .x = 320.25, .y = 480},
      {.frame = 2, .kind = Kind::Move, .x = -3, .y = 959.5},
      {.frame = 9, .kind = Kind::Text, .text = " 名前 "},
      {.frame = 9, .kind = Kind::Text, .text = "a\r\nb"},
      {.frame = 9, .kind = Kind::Text, .text = "\n"},
      {.frame = 12, .kind = Kind::Up, .x = 320, .y = 480},
  };
  for (const ReplayEvent& e : written) recorder.write(e);
  // The recorder is still open here, so its events must reach the file as they are written and not
  // only when it closes.
  const auto read = readReplayScript(path, error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), 6u) << "a text of line breaks only writes nothing";
  // Stops before index 4, where the text read back differs from the one written; from index 5 on
  // the two lists no longer line up.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*read)[i].frame, written[i].frame);
    EXPECT_EQ((*read)[i].kind, written[i].kind);
    EXPECT_EQ((*read)[i].x, written[i].x);
    EXPECT_EQ((*read)[i].y, written[i].y);
    EXPECT_EQ((*read)[i].key, written[i].key);
    EXPECT_EQ((*read)[i].text, written[i].text);
  }
  EXPECT_EQ((*read)[4].text, "ab");
  EXPECT_EQ((*read)[5].kind, Kind::Up);

  // The last frame written was 12, so 11 would go backwards. The next call repeats 12, which is
  // allowed, and so throws for its NaN alone.
  EXPECT_THROW(recorder.write({.frame = 11, .kind = Kind::Up}), std::invalid_argument);
  EXPECT_THROW(recorder.write({.frame = 12, .kind = Kind::Up, .x = std::nan("")}), std::invalid_argument);
  // The recorder does not create missing folders on the way to its file.
  EXPECT_FALSE(ReplayRecorder().open(dir.file("no/such/folder.txt"), error));
  EXPECT_EQ(error, dir.file("no/such/folder.txt") + ": cannot be written");
}

TEST(ReplayRecorder, FramesStartAtOne) {
  testing::TempDir dir;
  std::string error;
  ReplayRecorder recorder;
  ASSERT_TRUE(recorder.open(dir.file("rec.txt"), error));
  // Nothing was written before, so it is the lower bound of 1 that refuses frame 0, not the order
  // of frames.
  EXPECT_THROW(recorder.write({.frame = 0, .kind = Kind::Key}), std::invalid_argument);
}

}  // namespace
}  // namespace pikorin
