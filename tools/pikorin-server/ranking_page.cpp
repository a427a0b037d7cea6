/*
 * Builds the ranking pages as HTML strings, with inline styles and no outside resources. The board
 * type picks either the hall of fame or an entry in a table of texts; the database supplies the
 * rows, and one row builder writes them all. The caller passes the day in as a Japan-time day
 * number, so nothing here reads a clock.
 */
#include "ranking_page.h"
#include "core/text/text_clean.h"
#include "core/text/civil_date.h"

#include <vector>

namespace pikorin::server {

namespace {

constexpr int kTopRows = 100;
constexpr long long kSecondsPerDay = 86400;
constexpr long long kJapanOffsetSeconds = 9 * 3600;

// What one board needs: the type it is asked for by, the database board to query, and its heading
// and value column title in both languages. An entry added to the table below is served without
// further code.
struct BoardText {
  const char* type;
  ServerDatabase::Board board;
  const char* headingJa;
  const char* headingEn;
  const char* valueJa;
  const char* valueEn;
};

constexpr BoardText kBoards[] = {
    {"event", ServerDatabase::Board::Event, "今日のイベント（今日進んだステージ数）", "Today's event (stages climbed today)",
     "進んだ数", "Climbed"},
    {"day", ServerDatabase::Board::Day, "今日のランキング", "Today's ranking", "ステージ", "Stage"},
    {"week", ServerDatabase::Board::Week, "週間ランキング（7日間）", "Weekly ranking (7 days)", "ステージ", "Stage"},
    {"total", ServerDatabase::Board::Total, "総合ランキング", "All-time ranking", "ステージ", "Stage"},
};

// Leaves the table open for the rows; the caller closes table, body and html. The heading goes in
// unescaped, so it must be fixed text.
std::string pageStart(bool isEnglish, const char* heading) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=320, initial-scale=1.0\"><title>";
  html += isEnglish ? "Ranking" : "ランキング";
  html +=
      "</title></head><body style=\"margin:0;background-color:#1b1d3a;color:#ffffff;font-weight:bold;"
      "font-size:24px\"><p style=\"margin:8px;color:#ffc23d;text-align:center\">";
  html += heading;
  html += "</p><table style=\"width:100%;border-collapse:collapse\">";
  return html;
}

void appendRow(std::string& html, const std::string& rank, const std::string& name, const std::string& value,
               bool isMe) {
  // Only the name is escaped. Rank and value are inserted as they are, so callers pass just
  // numbers, dates and fixed labels.
  html += isMe ? "<tr style=\"background-color:#ff6f91\">" : "<tr>";
  html += "<td style=\"border:1px solid #8e95e0;text-align:center;width:20%\">" + rank +
          "</td><td style=\"border:1px solid #8e95e0\">";
  appendHtmlEscaped(html, name);
  html += "</td><td style=\"border:1px solid #8e95e0;color:#ffff00;text-align:right;width:28%\">" + value + "</td></tr>";
}

// Month/day of a Japan-time day number, for the hall of fame.
std::string dayText(long long day) {
  const CivilDate d = civilFromDays(day);
  // Year first and without padding: day 0 gives "1970/1/1".
  return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
}

}  // namespace

const char* const kNotFoundPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>404 Not Found</title></head>"
    "<body><h1>Not Found</h1></body></html>";

long long japanDay(std::int64_t unixSeconds) {
  const long long t = unixSeconds + kJapanOffsetSeconds;
  // Rounds down for times before 1970 too, where plain division would round towards zero: t = -1
  // gives -86400 / 86400 = -1, not 0. With the offset, a day starts at 15:00 UTC, so 54000 belongs
  // to day 1.
  return t >= 0 ? t / kSecondsPerDay : (t - kSecondsPerDay + 1) / kSecondsPerDay;
}

std::optional<std::string> rankingPage(const ServerDatabase& db, const std::string& type, bool isEnglish,
                                       const std::string& myID, long long today) {
  // Handled apart from the table because its rows are led by the date of the win instead of a
  // place, and it has no column titles or "your place" line.
  if (type == "dendou") {
    std::string html = pageStart(isEnglish, isEnglish ? "Hall of fame: each day's event winner" : "殿堂入り（毎日のイベント1位）");
    for (const RankedRow& row : db.hallOfFame(today, kTopRows))
      appendRow(html, dayText(row.day), row.name, std::to_string(row.value), row.uid == myID);
    return html + "</table></body></html>";
  }
  for (const BoardText& b : kBoards) {
    if (type != b.type) continue;
    std::string html = pageStart(isEnglish, isEnglish ? b.headingEn : b.headingJa);
    // The column titles go through the same row builder, never marked as the player's own.
    appendRow(html, isEnglish ? "Rank" : "順位", isEnglish ? "Name" : "名前", isEnglish ? b.valueEn : b.valueJa, false);
    const std::vector<RankedRow> rows = db.ranking(b.board, today, kTopRows);
    bool meShown = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool isMe = rows[i].uid == myID;
      meShown = meShown || isMe;
      // The place is the position in the query's result, so players with equal values still get
      // successive numbers.
      appendRow(html, std::to_string(i + 1), rows[i].name, std::to_string(rows[i].value), isMe);
    }
    html += "</table>";
    if (!meShown && !myID.empty()) {
      // The extra query runs only for a known player missing from the listed rows; a place of 0 or
      // less adds no line.
      if (const long long place = db.placeOf(b.board, today, myID); place > 0) {
        html += "<p style=\"margin:8px;text-align:center\">";
        html += isEnglish ? "Your place: " + std::to_string(place) : "あなたの順位: " + std::to_string(place) + "位";
        html += "</p>";
      }
    }
    return html + "</body></html>";
  }
  return std::nullopt;
}

}  // namespace pikorin::server
