#pragma once
// Input replays: a text file of the player's input, one event a line, played into the game at
// the start of the frames it names (`--replay`), and written from a window's input (`--record`).
//
//   # comment; blank lines are skipped too
//   1 key Enter
//   30 down 320 480      pointer press in design coordinates (640 x 960)
//   30 up 320 480
//   31 move 100.5 200
//   40 text Hello there  the rest of the line, typed into the text entry
//
// Frames count from 1 and never decrease; events of one frame come in file order.

#include <cstddef>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/key.h"

namespace pikorin {

struct ReplayEvent {
  enum class Kind { Down, Up, Move, Key, Text };
  long frame = 1;
  Kind kind = Kind::Down;
  double x = 0, y = 0;  // Down, Up, Move
  Key key = Key::Enter;  // Key
  std::string text{};    // Text
};

// Reads a replay from `text`; `fileName` names it in errors. On a bad line returns nothing and
// sets error to "FILE:LINE: reason".
std::optional<std::vector<ReplayEvent>> parseReplayScript(std::string_view text, const std::string& fileName,
                                                          std::string& error);
// Reads the replay file at `path`; a file that cannot be read gives "FILE: reason".
std::optional<std::vector<ReplayEvent>> readReplayScript(const std::string& path, std::string& error);

// Hands out a replay's events frame by frame.
class ReplayCursor {
 public:
  explicit ReplayCursor(std::vector<ReplayEvent> events) : events_(std::move(events)) {}

  // The events due at the start of `frame`, in file order: every event not handed out yet whose
  // frame is at most `frame` (so a skipped frame number loses nothing).
  std::span<const ReplayEvent> due(long frame);
  // The frame of the last event; 0 for an empty replay.
  long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
  bool finished() const { return next_ == events_.size(); }

 private:
  std::vector<ReplayEvent> events_;
  std::size_t next_ = 0;
};

// Writes a recording, one event a line, each line flushed at once so that a run that ends
// abruptly keeps what it recorded.
class ReplayRecorder {
 public:
  // Creates or empties the file. On failure returns false and sets error to "FILE: reason".
  bool open(const std::string& path, std::string& error);
  // Appends one event. Frames must start at 1 and never decrease, and coordinates be finite
  // (std::invalid_argument otherwise). Line breaks in a text cannot be written; they are left
  // out, and a text left empty writes nothing.
  void write(const ReplayEvent& event);

 private:
  std::ofstream out_;
  long lastFrame_ = 1;
};

}  // namespace pikorin
