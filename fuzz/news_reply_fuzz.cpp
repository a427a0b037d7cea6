// Any text as a login reply: never a crash; list entries hold no line end and the news link,
// when there is one, begins with "http".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/net/news_reply.h"

namespace {
void checkEntries(const std::vector<std::string>& list) {
  for (const std::string& e : list)
    if (e.find('\n') != std::string::npos || (!e.empty() && e.back() == '\r')) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const pikorin::NewsReply reply = pikorin::readNewsReply(input);
  checkEntries(reply.ios);
  checkEntries(reply.android);
  checkEntries(reply.iconUrl);
  checkEntries(reply.iosOff);
  if (const auto news = pikorin::splitNews(reply.news)) {
    if (news->link.rfind("http", 0) != 0) std::abort();
    if (news->message.size() + news->link.size() > reply.news.size()) std::abort();
  }
  return 0;
}
