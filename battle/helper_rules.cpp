/*
 * Turns a tab-separated reply into helper records, and a record into a strike multiple and the
 * markup of its row. Name and score are escaped once, while the reply is read, so the row text
 * inserts them as they stand; escaping again there would show entities to the player. The stray
 * helper and the placeholders fill the same record without a reply. No state is kept between
 * calls, and the row takes the multiple from its caller instead of working it out from the rank.
 */
#include "battle/helper_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/text/number_format.h"
#include "core/value.h"

namespace pikorin::rules {

namespace {

constexpr double kWeakestRate = 0.1;
constexpr int kBodyFrames = 5;
constexpr int kPlaceholders = 10;
constexpr int kPlaceholderRankStep = 4;

constexpr std::size_t kFields = 6;  // name, rank, score, uid, frame, body frame

// Tabs count as blank, so a line of nothing but tabs is skipped although it would split into
// enough fields.
bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r\f\v") == line.npos; }

// A whole number from lo to hi; fallback for anything else. Plain digits are read directly, any
// other text as the game reads a number ("3.0", " 4").
int frameIn(std::string_view text, int lo, int hi, int fallback) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be used up: "3.0" stops at the point and goes on to the slower reading
  // below. Digits too large for an int go there too and then fail the range check.
  if (ec == std::errc() && end == text.data() + text.size()) return n >= lo && n <= hi ? n : fallback;
  const double d = Value(std::string(text)).toNumber();
  return std::isfinite(d) && d >= lo && d <= hi && d == std::floor(d) ? static_cast<int>(d) : fallback;
}

}  // namespace

std::string escapeMarkup(std::string_view text) {
  if (text.find_first_of("<>&") == text.npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    // One pass over the input, so an added "&" is not escaped again: "<b" gives "&lt;b", not
    // "&amp;lt;b".
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<HelperLine> readHelperReply(std::string_view reply, int maxFrame) {
  std::vector<HelperLine> helpers;
  helpers.reserve(static_cast<std::size_t>(std::count(reply.begin(), reply.end(), '\n')) + 1);
  while (!reply.empty()) {
    const std::size_t lineEnd = std::min(reply.find('\n'), reply.size());
    std::string_view line = reply.substr(0, lineEnd);
    // The last line may lack a newline; the cap keeps the cut within the text.
    reply.remove_prefix(std::min(lineEnd + 1, reply.size()));
    if (isBlank(line)) continue;
    if (line.back() == '\r') line.remove_suffix(1);
    std::array<std::string_view, kFields> f{};
    std::size_t count = 0;
    for (std::size_t from = 0; count < kFields; ++count) {
      const std::size_t tab = line.find('\t', from);
      f[count] = line.substr(from, tab == line.npos ? line.npos : tab - from);
      if (tab == line.npos) {
        // The break skips the loop's own increment, so the last field is counted here. Four tabs
        // give five fields, empty ones included; text after a sixth tab is dropped.
        ++count;
        break;
      }
      from = tab + 1;
    }
    if (count < 5) continue;
    helpers.push_back({.name = escapeMarkup(f[0]),
                       .rank = std::string(f[1]),
                       .score = escapeMarkup(f[2]),
                       .uid = std::string(f[3]),
                       .frame = frameIn(f[4], 1, maxFrame, 1),
                       .bodyFrame = count > 5 ? frameIn(f[5], 1, kBodyFrames, 1) : 1});
  }
  return helpers;
}

HelperLine strayHelper() {
  return {.name = "野良ショボーン", .rank = "99999", .score = "1", .uid = "-1", .frame = 172, .isNone = true};
}

std::vector<HelperLine> placeholderHelpers(int firstRank, bool isEnglish) {
  std::vector<HelperLine> helpers;
  for (int k = 1; k <= kPlaceholders; ++k)
    helpers.push_back({.name = (isEnglish ? "Student player" : "練習生") + std::to_string(k),
                       .rank = std::to_string(firstRank + kPlaceholderRankStep * (k - 1)),
                       .score = "???",
                       .uid = std::to_string(k)});
  return helpers;
}

double powRate(std::string_view rank) {
  const double r = Value(std::string(rank)).toNumber();
  if (!std::isfinite(r) || r < 1) return kWeakestRate;
  // Shown with two decimals, and the strike uses what is shown.
  return Value(toFixed(std::max(kWeakestRate, (100 / r) * 0.1), 2)).toNumber();
}

std::string helperRowText(const HelperLine& helper, double rate, bool isEnglish) {
  const double score = Value(helper.score).toNumber();
  const std::string scoreText = std::isnan(score) || helper.score.empty() ? helper.score : addComma(score, !isEnglish, isEnglish);
  return "<font color='#FF0000' size='26'>" + helper.name + "</font>\n<font size='18'>" +
         (isEnglish ? "Today's rank" : "本日") + "<font color='#0000CC'>" + helper.rank + (isEnglish ? "" : "位") +
         "</font>…" + (isEnglish ? "clear count" : "クリア数") + " " + scoreText + "\n" +
         (isEnglish ? "SuperSlash" : "超斬り") + "x<font color='#0000CC'>" + Value(rate).toText() +
         (isEnglish ? "times" : "倍") + "</font>" + (isEnglish ? " POW" : "の攻撃力") + "</font>";
}

}  // namespace pikorin::rules
