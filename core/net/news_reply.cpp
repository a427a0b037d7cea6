/*
 * Turns the login reply into a news text and lists, and splits the news into message and link.
 * readNewsReply cuts out each tagged section, trims it and breaks the list sections into lines. A
 * missing tag simply gives an empty field, so reading never reports a failure. Lists are matched
 * by position, so blank lines inside them are kept.
 */
#include "core/net/news_reply.h"

#include "core/text/text_clean.h"

namespace pikorin {

namespace {

std::vector<std::string> splitList(std::string_view section) {
  std::vector<std::string> entries;
  if (section.empty()) return entries;
  std::size_t start = 0;
  // For "a\n\nb" start takes the values 0, 2 and 3, then 5, which is past the size of 4 and ends
  // the loop. The empty middle entry keeps "b" at index 2.
  while (start <= section.size()) {
    std::size_t end = section.find('\n', start);
    if (end == std::string_view::npos) end = section.size();
    std::string_view entry = section.substr(start, end - start);
    while (!entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
    entries.emplace_back(entry);
    start = end + 1;
  }
  return entries;
}

std::string section(std::string_view text, std::string_view tag) {
  // The closing bracket is part of the search, so "ios" does not match "<ios_off>".
  const std::string open = "<" + std::string(tag) + ">";
  const std::string close = "</" + std::string(tag) + ">";
  return trim(getBetweenStr(text, open, close));
}

}  // namespace

std::string getBetweenStr(std::string_view text, std::string_view startTag, std::string_view endTag) {
  if (text.empty() || startTag.empty() || endTag.empty()) return "";
  const std::size_t start = text.find(startTag);
  if (start == std::string_view::npos) return "";
  const std::size_t from = start + startTag.size();
  const std::size_t end = text.find(endTag, from);
  if (end == std::string_view::npos) return "";
  return std::string(text.substr(from, end - from));
}

NewsReply readNewsReply(std::string_view text) {
  NewsReply reply;
  reply.news = section(text, "news");
  reply.ios = splitList(section(text, "ios"));
  reply.android = splitList(section(text, "android"));
  reply.iconUrl = splitList(section(text, "iconUrl"));
  reply.iosOff = splitList(section(text, "ios_off"));
  return reply;
}

std::optional<NewsMessage> splitNews(std::string_view news) {
  constexpr std::string_view kHttp = "http";
  const std::size_t first = news.find(kHttp);
  if (first == std::string_view::npos) return std::nullopt;
  // Searching from just past the first "http" keeps it from being found again. Without a second
  // one the link runs to the end of the text.
  const std::size_t second = news.find(kHttp, first + kHttp.size());
  const std::size_t linkEnd = second == std::string_view::npos ? news.size() : second;
  return NewsMessage{std::string(news.substr(0, first)), std::string(news.substr(first, linkEnd - first))};
}

}  // namespace pikorin
