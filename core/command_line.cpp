#include "core/command_line.h"

#include <charconv>

namespace pikorin {

const char* const kUsage =
    "usage: pikorin [--headless] [--data-dir DIR] [--settings FILE] [--frames N] [--screenshot FILE]\n"
    "               [--help] [--version]\n"
    "  --headless         run with no display and no sound device\n"
    "  --data-dir DIR     where the save and per-install files live\n"
    "  --settings FILE    deployment settings (JSON); default DIR/settings.json, else built-in defaults\n"
    "  --frames N         run N frames, then leave the app as a player would\n"
    "  --screenshot FILE  after the last frame, write the screen as PNG\n";

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") cl.headless = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--version") cl.version = true;
    else if (a == "--data-dir" || a == "--settings" || a == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (a == "--data-dir" && v->empty()) {  // never the player's own folder by accident
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      (a == "--data-dir" ? cl.dataDir : a == "--settings" ? cl.settingsFile : cl.screenshot) = *v;
    } else if (a == "--frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      long n = -1;
      auto res = std::from_chars(v->data(), v->data() + v->size(), n);
      if (res.ec != std::errc() || res.ptr != v->data() + v->size() || n < 0) {
        error = "--frames needs a whole number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      cl.frames = n;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace pikorin
