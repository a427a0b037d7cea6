// The login at boot: the icon row and the news the server sends, or the last reply it sent.
#include <algorithm>
#include <memory>

#include "core/game_root.h"
#include "core/log.h"
#include "core/net/icon_pictures.h"
#include "core/net/news_reply.h"
#include "core/net/picture_size.h"
#include "core/net/url_opener.h"
#include "core/ui/text_clean.h"

namespace pikorin {

namespace {

constexpr std::size_t kMaxIcons = 6;
constexpr double kSlotStep = 106;

// Links from the server open only as web pages: no mail composer, no other scheme.
bool isWebLink(const std::string& link) {
  return isOpenableAddress(link) && (link.starts_with("http://") || link.starts_with("https://"));
}

// A reply of our server: a success status and at least one of its sections. Anything else (an
// error page, a captive portal's page) must not replace the cached reply.
bool isGenuineNewsReply(const std::string& text, int status) {
  if (!isSuccessStatus(status)) return false;
  // One opening tag is enough, so a reply whose sections are all empty still counts and replaces
  // the cached one.
  for (const char* tag : {"<news>", "<ios>", "<android>", "<iconUrl>", "<ios_off>"})
    if (text.find(tag) != std::string::npos) return true;
  return false;
}

}  // namespace

// Posts the login form and ends in handleNewsReply, either with the new reply or, when the request
// fails or the reply is not genuine, with the saved one.
void GameRoot::initLogin() {
  auto form = std::make_shared<Record>(Record{
      {"isAmazon", _isAmazon},
      {"packageName", getPackageName()},
      {"uid", loadLocal("uid")},
      {"isPopOK", "true"},
      {"ver", getAppVersion()},
      {"dev", getDevID()},
      {"type", isIOS() ? "ios" : "android"},
      {"isFirstBoot", loadLocal("bootCount").toNumber() == 1},
      {"isEnglish", _isEnglish},
  });
  if (!loadLocal("server_id").truthy()) form->set("isSaveServerID", "true");
  iconBannerHeader = IconRow{};

  // Shared by both callbacks so that they agree on one outcome: the cache is replayed at most
  // once, and not after a genuine reply.
  auto answered = std::make_shared<bool>(false);
  auto replayCache = [this, answered] {
    if (*answered) return;
    *answered = true;
    const Value& cache = loadLocal("news_cache");
    if (cache.isText() && !cache.asText().empty()) handleNewsReply(cache.asText());
  };
  loadTxt(
      _API_LOGIN,
      [this, answered, replayCache](const std::string& text, int status) {
        if (!isGenuineNewsReply(text, status)) return replayCache();
        *answered = true;
        saveLocal("news_cache", trim(text));
        // Runs before handleNewsReply, whose fillIconSlot looks up saved pictures by these same
        // addresses and may add new ones.
        keepOnlyIconPictures(_so, readNewsReply(text).iconUrl);
        handleNewsReply(text);
      },
      [replayCache](std::optional<std::string>) { replayCache(); }, std::move(form));
}

void GameRoot::handleNewsReply(const std::string& text) {
  // With banners off nothing is shown, but initLogin has already saved a new reply by then.
  if (!_isBannerOK) return;
  const NewsReply reply = readNewsReply(text);
  const std::string package = getPackageName();
  // The package name must match an entry exactly. A match stops both icons and news, on whichever
  // platform the game runs.
  _isValidIconBanner = std::find(reply.iosOff.begin(), reply.iosOff.end(), package) == reply.iosOff.end();
  if (!_isValidIconBanner) return;
  if (!reply.ios.empty()) {
    iconBannerHeader.y = IconRow::kRestY;
    iconBannerHeader.slots.clear();
    const std::vector<std::string>& links = isIOS() ? reply.ios : reply.android;
    // The ios list sets the count even where the links come from android. With three ios and two
    // android entries, slot 2 on Android gets an empty link; with eight ios entries only six slots
    // are made.
    for (std::size_t i = 0; i < std::min(kMaxIcons, reply.ios.size()); ++i) {
      IconSlot slot;
      slot.x = kSlotStep * static_cast<double>(i);
      slot.link = i < links.size() ? links[i] : "";
      slot.pictureUrl = i < reply.iconUrl.size() ? reply.iconUrl[i] : "";
      // The slot must be in the row before fillIconSlot runs, because that method finds it by
      // index.
      iconBannerHeader.slots.push_back(std::move(slot));
      fillIconSlot(i);
    }
  }
  showNews(reply.news);
}

void GameRoot::fillIconSlot(std::size_t i) {
  const std::string url = iconBannerHeader.slots[i].pictureUrl;
  if (url.empty()) return;
  // Pictures are fetched once per address and kept in the store; a new picture needs a new address.
  const Value& cached = loadLocal(url);
  // A saved value that is not bytes, or whose header cannot be read, falls through to a new
  // download that replaces it.
  if (cached.isBytes()) {
    if (const auto size = readPictureSize(cached.asBytes())) {
      iconBannerHeader.slots[i].picture = Picture{cached.asBytes(), size->width, size->height};
      return;
    }
  }
  loadImg(url, [this, i, url](const Picture& picture) {
    // The row may have been rebuilt while the picture was loading, so index and address are both
    // checked again. The file is saved in either case, under its own address.
    if (i < iconBannerHeader.slots.size() && iconBannerHeader.slots[i].pictureUrl == url)
      iconBannerHeader.slots[i].picture = picture;
    saveLocal(url, Value::bytes(picture.file));
  });
}

void GameRoot::pressIconSlot(std::size_t i) {
  // A slot without a picture ignores the press, so a button does nothing until its download has
  // arrived.
  if (i >= iconBannerHeader.slots.size() || !iconBannerHeader.slots[i].picture) return;
  const std::string& link = iconBannerHeader.slots[i].link;
  if (!isWebLink(link)) {
    trace("icon link refused: not an http or https address");
    return;
  }
  GetURL(link);
  analiticsEvent("IconBanner", std::to_string(i) + "/" + link, getAnalitcsUID());
}

void GameRoot::showNews(const std::string& news) {
  const Value& stored = loadLocal("news");
  // Must be worked out before saveLocal overwrites the stored text, or every news text would count
  // as seen.
  const bool seen = stored.isText() && stored.asText() == news;
  // Saved even when empty or without a link. An empty reply therefore clears the memory, and an
  // older text sent again after it is shown once more.
  saveLocal("news", news);
  if (seen || news.empty()) return;
  const auto split = splitNews(news);
  if (!split) return;
  iconBannerHeader.inFront = true;
  iconBannerHeader.y = IconRow::kNewsY;
  analiticsEvent("newsBannerShowed_" + split->link, split->message, getAnalitcsUID());
  // Handed over as the second callback and also called at the end of the first, so the row goes
  // back up on both paths. It captures this, so the object must outlive the dialog.
  auto rest = [this] { iconBannerHeader.y = IconRow::kRestY; };
  showDialog2(
      split->message,
      [this, link = split->link, message = split->message, rest] {
        if (isWebLink(link))
          GetURL(link);
        else
          trace("news link refused: not an http or https address");
        // Recorded even when the link was refused: the event counts the click, not the opened
        // page.
        analiticsEvent("newsBannerClicked_" + link, message, getAnalitcsUID());
        rest();
      },
      rest);
}

}  // namespace pikorin
