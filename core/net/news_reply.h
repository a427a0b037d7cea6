#pragma once
// Reading the login reply: tagged sections with the news text and the icon row's lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pikorin {

// The text between the first start tag and the first end tag after it; empty when any of the
// three is empty, the start tag is missing or no end tag follows it.
std::string getBetweenStr(std::string_view text, std::string_view startTag, std::string_view endTag);

struct NewsReply {
  std::string news;                  // a message, then a link beginning with "http"
  std::vector<std::string> ios;      // icon links on iOS; its length sets the icon count everywhere
  std::vector<std::string> android;  // icon links on every other platform, by position
  std::vector<std::string> iconUrl;  // icon pictures, by position
  std::vector<std::string> iosOff;   // package names for which neither icons nor news show
};

// Each section trimmed of spaces, CR and LF at its ends; each list split at every LF, an entry
// losing the CRs at its end (so replies with CR LF line ends read as with LF); an empty section
// gives no entries.
NewsReply readNewsReply(std::string_view text);

struct NewsMessage {
  std::string message;
  std::string link;  // "http" and what follows, up to a second "http"
};
// Splits the news text at "http": the message before the first, the link from it; nothing when
// the text holds no "http".
std::optional<NewsMessage> splitNews(std::string_view news);

}  // namespace pikorin
