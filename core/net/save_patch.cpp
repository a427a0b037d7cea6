/*
 * Turns a server text into classified patch lines without touching a store. The byte-order mark
 * goes first, then an error page ends the reading with no lines, and what remains is split and
 * sorted by key. Values stay raw texts until patchValue types them for whoever applies the line.
 */
#include "core/net/save_patch.h"

#include <cmath>

#include "core/net/server_answers.h"
#include "core/number_text.h"
#include "core/text/text_clean.h"

namespace pikorin {

namespace {

std::string withoutLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

PatchLine readLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  PatchLine out;
  // Without "=" eq is npos, so the whole line becomes the key and the value is empty.
  out.key = withoutLineEnds(line.substr(0, eq));
  out.value = eq == std::string_view::npos ? "" : withoutLineEnds(line.substr(eq + 1));
  constexpr std::string_view kAdd = "add:";
  // Tested before "add:", so a key holding both is a Message and keeps its prefix.
  if (out.key.find("hoten_info") != std::string::npos) {
    out.kind = PatchKind::Message;
  } else if (out.key.rfind(kAdd, 0) == 0) {
    out.kind = PatchKind::Add;
    out.key.erase(0, kAdd.size());
  }
  return out;
}

// Only plain decimal writing counts: "0x10" or "Infinity" stay texts.
bool looksDecimal(std::string_view text) {
  for (char c : text)
    if (!(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E' &&
        c != ' ' && c != '\t')
      return false;
  return true;
}

}  // namespace

SavePatch readSavePatch(std::string_view text) {
  SavePatch patch;
  const std::string body = remBOM(text);
  if (isServerError(body)) {
    patch.isServerError = true;
    return patch;
  }
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    const std::string_view line(body.data() + start, end - start);
    if (!RemBlank(line).empty()) patch.lines.push_back(readLine(line));
    // Steps past the line end; after the last line start exceeds the size and the loop ends.
    start = end + 1;
  }
  return patch;
}

Value patchValue(std::string_view value) {
  if (value == "false") return false;
  const double n = textToNumber(value);
  // looksDecimal checks characters alone, so "1-2" passes it and the finite test has to turn such
  // a text away.
  if (looksDecimal(value) && std::isfinite(n)) return n;
  if (RemBlank(value).empty()) return 0;  // blank, with ideographic spaces too
  return std::string(value);
}

}  // namespace pikorin
