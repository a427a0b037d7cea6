/*
 * Turns the argument list into one CommandLine in a single pass from left to right, with options
 * that take a value consuming the argument after them. The first bad option ends the parse with no
 * result and its reason in error, so a half-filled CommandLine never gets out. A repeated option
 * keeps its last value. The clash between the replay and record files is tested only after the
 * pass, when both names are known whatever their order.
 */
#include "core/command_line.h"

#include <charconv>
#include <filesystem>

namespace pikorin {
namespace {

// Accepts text only when the number takes up all of it: "12x" stops at the x and fails, as do
// empty text, a leading space or plus sign, and a number too large for N.
template <class N>
bool readWhole(const std::string& text, N& n) {
  const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Recording into the replay being played would empty it before it is read.
bool isSameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // The plain comparison catches equal names even before the file exists; equivalent then catches
  // two spellings of one existing file, such as a.txt and ./a.txt. With ec it gives false instead
  // of throwing when a file is missing.
  return a == b || std::filesystem::equivalent(a, b, ec);
}

}  // namespace

const char* const kUsage =
    "usage: pikorin [--headless] [--data-dir DIR] [--settings FILE] [--frames N] [--screenshot FILE]\n"
    "               [--replay FILE] [--record FILE] [--seed N] [--help] [--version]\n"
    "  --headless         run with no display and no sound device\n"
    "  --data-dir DIR     where the save and per-install files live\n"
    "  --settings FILE    deployment settings (JSON); default DIR/settings.json, else built-in defaults\n"
    "  --frames N         run N frames, then leave the app as a player would\n"
    "  --screenshot FILE  after the last frame, write the screen as PNG\n"
    "  --replay FILE      play the input in FILE into the game (one event a line: FRAME down|up|move X Y,\n"
    "                     FRAME key Enter|Escape|Backspace, FRAME text STRING); headless runs end 60\n"
    "                     frames after the last event unless --frames says otherwise\n"
    "  --record FILE      write the window's input to FILE in the --replay format\n"
    "  --seed N           seed the random source with N (0 to 18446744073709551615)\n";

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      // Moves i onto the value, so the loop's own step then passes it: with --frames at i = 3, the
      // value is 4 and the next option 5.
      return &args[++i];
    };
    if (a == "--headless") cl.headless = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--version") cl.version = true;
    else if (a == "--data-dir" || a == "--settings" || a == "--screenshot" || a == "--replay" || a == "--record") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // An empty name would silently mean none: for the data folder, the player's own.
      if (v->empty() && a != "--screenshot" && a != "--settings") {
        error = a + (a == "--data-dir" ? " needs a folder" : " needs a file name");
        return std::nullopt;
      }
      (a == "--data-dir"     ? cl.dataDir
       : a == "--settings"   ? cl.settingsFile
       : a == "--screenshot" ? cl.screenshot
       : a == "--replay"     ? cl.replayFile
                             : cl.recordFile) = *v;
    } else if (a == "--frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      long n = -1;
      if (!readWhole(*v, n) || n < 0) {
        error = "--frames needs a whole number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      cl.frames = n;
    } else if (a == "--seed") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      std::uint64_t n = 0;
      // An unsigned N takes no minus sign, so -1 fails here without a range test.
      if (!readWhole(*v, n)) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + *v + "\"";
        return std::nullopt;
      }
      cl.seed = n;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (!cl.replayFile.empty() && !cl.recordFile.empty() && isSameFile(cl.replayFile, cl.recordFile)) {
    error = "--record cannot write the file that --replay reads";
    return std::nullopt;
  }
  return cl;
}

}  // namespace pikorin
