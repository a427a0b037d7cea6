#include "battle/helper_rules.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_format.h"
#include "core/value.h"

namespace pikorin::rules {

namespace {

constexpr double kWeakestRate = 0.1;
constexpr int kBodyFrames = 5;
constexpr int kPlaceholders = 10;
constexpr int kPlaceholderRankStep = 4;

std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t i = text.find(at); i != text.npos; i = text.find(at, from)) {
    parts.push_back(text.substr(from, i - from));
    from = i + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r\f\v") == line.npos; }

// A whole number from lo to hi; fallback for anything else.
int frameIn(std::string_view text, int lo, int hi, int fallback) {
  const double n = Value(std::string(text)).toNumber();
  return std::isfinite(n) && n >= lo && n <= hi && n == std::floor(n) ? static_cast<int>(n) : fallback;
}

}  // namespace

std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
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
  for (std::string_view line : split(reply, '\n')) {
    if (isBlank(line)) continue;
    if (line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> f = split(line, '\t');
    if (f.size() < 5) continue;
    helpers.push_back({.name = escapeMarkup(f[0]),
                       .rank = std::string(f[1]),
                       .score = escapeMarkup(f[2]),
                       .uid = std::string(f[3]),
                       .frame = frameIn(f[4], 1, maxFrame, 1),
                       .bodyFrame = f.size() > 5 ? frameIn(f[5], 1, kBodyFrames, 1) : 1});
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
