// The page of the player's own bests, made on the device from the local score list.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/local_save.h"
#include "core/text/text_clean.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

// The page shows this many bests; older, lower ones are dropped from the list for good.
constexpr std::size_t kMaxRows = 3000;

// A stage that reads as no number sorts below every real one.
double stageOf(const Value& entry) {
  const double s = entry["stage"].toNumber();
  return std::isnan(s) ? -std::numeric_limits<double>::infinity() : s;
}

// A field of an entry as the page shows it; a patched entry may lack it, or be no record at all.
std::string fieldText(const Value& entry, const char* field) {
  const Value& v = entry[field];
  return v.isUndefined() || v.isNull() ? std::string() : v.toText();
}

}  // namespace

std::string getMyRankHtml(LocalSave& save) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=320, initial-scale=1.0, minimum-scale=1.0, maximum-scale=2.0\">"
      "<title>My Ranking</title><style>"
      "body{margin:0;background-color:#037b00;color:#ffffff;font-weight:bold;font-size:26px}"
      "table{width:100%;border-collapse:collapse}td,th{border:2px solid #ffffff}"
      "td.r{text-align:center}td.s{color:#ffff00;text-align:right}"
      "</style></head><body><table>"
      "<tr><th width=\"18%\">Rank</th><th>Date</th><th width=\"24%\">Stage</th></tr>";
  const Value& stored = save.loadLocal("myScoreArray");
  if (stored.isList()) {
    List& entries = stored.asList();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Value& a, const Value& b) { return stageOf(a) > stageOf(b); });
    if (entries.size() > kMaxRows) {
      entries.resize(kMaxRows);
      save.saveLocal("myScoreArray", stored);
    }
    html.reserve(html.size() + entries.size() * 80);
    std::size_t rank = 0;
    for (const Value& entry : entries) {
      html += "<tr><td class=\"r\">";
      html += std::to_string(++rank);
      html += "</td><td>";
      appendHtmlEscaped(html, fieldText(entry, "date"));
      html += "</td><td class=\"s\">";
      appendHtmlEscaped(html, fieldText(entry, "stage"));
      html += "</td></tr>";
    }
  }
  html += "</table></body></html>";
  return html;
}

}  // namespace pikorin
