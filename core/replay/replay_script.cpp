/*
 * Turns replay text into events and events back into text. Reading goes from readReplayScript
 * through parseReplayScript to readEvent, and the first bad line rejects the whole script.
 * ReplayCursor then hands the events out by frame, relying on the order the parser enforced.
 * ReplayRecorder checks the same frame order and writes lines through formatLine, which shares its
 * name tables with the parser.
 */
#include "core/replay/replay_script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "core/number_text.h"

namespace pikorin {
namespace {

constexpr std::string_view kBlanks = " \t";

struct KeyName {
  Key key;
  std::string_view name;
};
constexpr KeyName kKeyNames[] = {{Key::Enter, "Enter"}, {Key::Escape, "Escape"}, {Key::Backspace, "Backspace"}};

struct KindName {
  ReplayEvent::Kind kind;
  std::string_view name;
};
constexpr KindName kKindNames[] = {{ReplayEvent::Kind::Down, "down"},
                                   {ReplayEvent::Kind::Up, "up"},
                                   {ReplayEvent::Kind::Move, "move"},
                                   {ReplayEvent::Kind::Key, "key"},
                                   {ReplayEvent::Kind::Text, "text"}};

// Takes the next blank-separated word off the front of `rest`; empty when none is left.
std::string_view takeWord(std::string_view& rest) {
  const std::size_t start = rest.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  // find_first_of gives npos for the last word, and min turns that into the remaining length. The
  // blank after a word stays in rest, which the text event depends on.
  const std::size_t end = std::min(rest.find_first_of(kBlanks), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

// Succeeds only if the whole word is used up, so "12a" fails. For a double, from_chars also
// accepts "inf" and "nan", which is why readEvent checks isfinite as well.
template <class N>
bool readNumber(std::string_view word, N& n) {
  const auto res = std::from_chars(word.data(), word.data() + word.size(), n);
  return res.ec == std::errc() && res.ptr == word.data() + word.size();
}

// Reads the event after the frame; returns the reason when the line is bad.
std::optional<std::string> readEvent(std::string_view rest, ReplayEvent& e) {
  const std::string_view verb = takeWord(rest);
  if (verb.empty()) return "no event after frame " + std::to_string(e.frame);
  const KindName* kind = nullptr;
  for (const KindName& k : kKindNames)
    if (k.name == verb) kind = &k;
  if (!kind) return "unknown event \"" + std::string(verb) + "\" (down, up, move, key or text)";
  e.kind = kind->kind;
  if (e.kind == ReplayEvent::Kind::Text) {
    if (!rest.empty()) rest.remove_prefix(1);  // the one blank after the word; the rest is typed as it stands
    // Reached for a bare "text" and for "text" with a single blank; a second blank would count as
    // typed text.
    if (rest.empty()) return "text needs something to type";
    e.text = std::string(rest);
    return std::nullopt;
  }
  if (e.kind == ReplayEvent::Kind::Key) {
    const std::string_view name = takeWord(rest);
    const KeyName* key = nullptr;
    for (const KeyName& k : kKeyNames)
      if (k.name == name) key = &k;
    if (!key) return "key needs Enter, Escape or Backspace, not \"" + std::string(name) + "\"";
    e.key = key->key;
  } else {
    // Fills x, then y, and leaves with a reason at the first missing or bad word.
    for (double* coordinate : {&e.x, &e.y}) {
      const std::string_view word = takeWord(rest);
      const char* axis = coordinate == &e.x ? "X" : "Y";
      if (word.empty()) return std::string(verb) + " needs X and Y";
      if (!readNumber(word, *coordinate) || !std::isfinite(*coordinate))
        return std::string(axis) + " must be a number, not \"" + std::string(word) + "\"";
    }
  }
  // Text events have already returned, so this applies to keys and pointers: "1 key Enter x" is
  // refused.
  if (const std::string_view extra = takeWord(rest); !extra.empty())
    return "unexpected \"" + std::string(extra) + "\" after the event";
  return std::nullopt;
}

// Writes the form readEvent accepts. numberToText keeps coordinates exact when they are read back.
std::string formatLine(const ReplayEvent& e) {
  std::string line = std::to_string(e.frame) + " ";
  for (const KindName& k : kKindNames)
    if (k.kind == e.kind) line += k.name;
  switch (e.kind) {
    case ReplayEvent::Kind::Key:
      for (const KeyName& k : kKeyNames)
        if (k.key == e.key) line += " " + std::string(k.name);
      break;
    case ReplayEvent::Kind::Text: line += " " + e.text; break;
    default: line += " " + numberToText(e.x) + " " + numberToText(e.y); break;
  }
  return line;
}

}  // namespace

std::optional<std::vector<ReplayEvent>> parseReplayScript(std::string_view text, const std::string& fileName,
                                                          std::string& error) {
  std::vector<ReplayEvent> events;
  long lineNo = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // Steps over the "\n" too, clamped for a last line that has none.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNo;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto fail = [&](const std::string& reason) {
      error = fileName + ":" + std::to_string(lineNo) + ": " + reason;
      return std::nullopt;
    };
    std::string_view rest = line;
    const std::string_view first = takeWord(rest);
    // Skipped lines have already been counted, so error line numbers match the file. A "#" later
    // in a line starts no comment.
    if (first.empty() || first.starts_with('#')) continue;
    ReplayEvent e;
    if (!readNumber(first, e.frame) || e.frame < 1)
      return fail("frame must be a whole number from 1, not \"" + std::string(first) + "\"");
    // Equal frames are allowed. A lower one is refused because ReplayCursor::due stops at the
    // first later frame and would hold back events behind it.
    if (!events.empty() && e.frame < events.back().frame)
      return fail("frame " + std::to_string(e.frame) + " is lower than the frame before it (" +
                  std::to_string(events.back().frame) + ")");
    if (const auto reason = readEvent(rest, e)) return fail(*reason);
    events.push_back(std::move(e));
  }
  return events;
}

std::optional<std::vector<ReplayEvent>> readReplayScript(const std::string& path, std::string& error) {
  // Only a regular file is opened: opening a FIFO would wait for a writer.
  std::error_code ec;
  // The error_code form reports a failure through status instead of throwing.
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = path + ": no such file";
    return std::nullopt;
  }
  std::ifstream in;
  // A directory or device leaves the stream closed and so gets the same error as a file that fails
  // to open.
  if (std::filesystem::is_regular_file(status)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseReplayScript(text.str(), path, error);
}

// Moves next_ past the events it returns, so they are handed out once. With frames 1, 30, 30 and
// 31, due(30) after due(1) gives two events, and a second due(30) gives none. The span points into
// events_, so it must not outlive the cursor.
std::span<const ReplayEvent> ReplayCursor::due(long frame) {
  const std::size_t first = next_;
  while (next_ < events_.size() && events_[next_].frame <= frame) ++next_;
  return std::span<const ReplayEvent>(events_).subspan(first, next_ - first);
}

bool ReplayRecorder::open(const std::string& path, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) error = path + ": cannot be written";
  return static_cast<bool>(out_);
}

void ReplayRecorder::write(const ReplayEvent& event) {
  // lastFrame_ starts at 1, so this one test also refuses frame 0 and negative frames.
  if (event.frame < lastFrame_) throw std::invalid_argument("replay frames must start at 1 and never decrease");
  // Applies to key and text events too, although their coordinates are not written.
  if (!std::isfinite(event.x) || !std::isfinite(event.y))
    throw std::invalid_argument("replay coordinates must be finite");
  ReplayEvent e = event;
  // A line break inside the text would make the reader see its remainder as a new line.
  std::erase_if(e.text, [](char c) { return c == '\n' || c == '\r'; });
  // The parser refuses an empty text, so none is written. The skipped event does not advance
  // lastFrame_.
  if (e.kind == ReplayEvent::Kind::Text && e.text.empty()) return;
  lastFrame_ = e.frame;
  out_ << formatLine(e) << '\n' << std::flush;
}

}  // namespace pikorin
