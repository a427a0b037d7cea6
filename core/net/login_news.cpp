// The login at boot: the icon row and the news the server sends, or the last reply it sent.
#include <algorithm>
#include <memory>

#include "core/net/login_news.h"
#include "core/log.h"
#include "core/net/icon_pictures.h"
#include "core/net/news_reply.h"
#include "core/net/picture_size.h"
#include "core/net/openable_address.h"
#include "core/text/text_clean.h"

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
  for (const char* tag : {"<news>", "<ios>", "<android>", "<iconUrl>", "<ios_off>"})
    if (text.find(tag) != std::string::npos) return true;
  return false;
}

}  // namespace

void LoginNews::initLogin() {
  auto form = std::make_shared<Record>(Record{
      {"isAmazon", false},  // the store variant of this build
      {"packageName", device_.getPackageName()},
      {"uid", save_.loadLocal("uid")},
      {"isPopOK", "true"},
      {"ver", device_.getAppVersion()},
      {"dev", device_.getDevID()},
      {"type", device_.isIOS() ? "ios" : "android"},
      {"isFirstBoot", save_.loadLocal("bootCount").toNumber() == 1},
      {"isEnglish", _isEnglish},
  });
  if (!save_.loadLocal("server_id").truthy()) form->set("isSaveServerID", "true");
  // The row exists for the whole run, whatever the reply.
  iconSlots.clear();
  iconBannerHeader = std::make_shared<Clip>();
  iconBannerHeader->name = "iconBannerHeader";
  iconBannerHeader->y = kRestY;
  ui_.rootMc->addChild(iconBannerHeader);

  auto answered = std::make_shared<bool>(false);
  auto replayCache = [this, answered] {
    if (*answered) return;
    *answered = true;
    const Value& cache = save_.loadLocal("news_cache");
    if (cache.isText() && !cache.asText().empty()) handleNewsReply(cache.asText());
  };
  server_.loadTxt(
      server_._DOMAIN + "api/login.php",
      [this, answered, replayCache](const std::string& text, int status) {
        if (!isGenuineNewsReply(text, status)) return replayCache();
        *answered = true;
        save_.saveLocal("news_cache", trim(text));
        keepOnlyIconPictures(save_.store(), readNewsReply(text).iconUrl);
        handleNewsReply(text);
      },
      [replayCache](std::optional<std::string>) { replayCache(); }, std::move(form));
}

void LoginNews::handleNewsReply(const std::string& text) {
  const NewsReply reply = readNewsReply(text);
  const std::string package = device_.getPackageName();
  _isValidIconBanner = std::find(reply.iosOff.begin(), reply.iosOff.end(), package) == reply.iosOff.end();
  if (!_isValidIconBanner) return;
  if (!reply.ios.empty()) {
    iconBannerHeader->y = kRestY;
    iconBannerHeader->cacheAsBitmap = true;
    ui_.InitMat2(iconBannerHeader);
    iconBannerHeader->removeChildren();
    iconSlots.clear();
    const std::vector<std::string>& links = device_.isIOS() ? reply.ios : reply.android;
    for (std::size_t i = 0; i < std::min(kMaxIcons, reply.ios.size()); ++i) {
      IconSlot slot;
      slot.x = kSlotStep * static_cast<double>(i);
      slot.link = i < links.size() ? links[i] : "";
      slot.pictureUrl = i < reply.iconUrl.size() ? reply.iconUrl[i] : "";
      iconSlots.push_back(std::move(slot));
      fillIconSlot(i);
    }
  }
  showNews(reply.news);
}

void LoginNews::fillIconSlot(std::size_t i) {
  const std::string url = iconSlots[i].pictureUrl;
  if (url.empty()) return;
  // Pictures are fetched once per address and kept in the store; a new picture needs a new address.
  const Value& cached = save_.loadLocal(url);
  if (cached.isBytes()) {
    if (const auto size = readPictureSize(cached.asBytes())) {
      iconSlots[i].picture = Picture{cached.asBytes(), size->width, size->height};
      showIconSlot(i);
      return;
    }
  }
  server_.loadImg(url, [this, i, url](const Picture& picture) {
    if (i < iconSlots.size() && iconSlots[i].pictureUrl == url) {
      iconSlots[i].picture = picture;
      showIconSlot(i);
    }
    save_.saveLocal(url, Value::bytes(picture.file));
  });
}

// The slot's button is an invisible box a little larger than the picture, under it.
void LoginNews::showIconSlot(std::size_t i) {
  const IconSlot& slot = iconSlots[i];
  const Picture& picture = *slot.picture;
  auto pixels = decodePicture_ ? decodePicture_(picture.file) : nullptr;
  if (!pixels) pixels = std::make_shared<BitmapData>(picture.width, picture.height);
  auto box = ui_.Rect(iconBannerHeader, slot.x + 11, slot.y - 1, picture.width + 22, picture.height + 2, 0);
  ui_.Btn(box, [this, i] { pressIconSlot(i); });
  auto bitmap = std::make_shared<Bitmap>(pixels);
  bitmap->x = slot.x + 22;
  bitmap->y = slot.y;
  bitmap->mouseEnabled = false;
  iconBannerHeader->addChild(bitmap);
}

void LoginNews::pressIconSlot(std::size_t i) {
  if (i >= iconSlots.size() || !iconSlots[i].picture) return;
  const std::string& link = iconSlots[i].link;
  if (!isWebLink(link)) {
    trace("icon link refused: not an http or https address");
    return;
  }
  device_.GetURL(link);
  device_.analiticsEvent("IconBanner", std::to_string(i) + "/" + link, device_.getAnalitcsUID());
}

void LoginNews::showNews(const std::string& news) {
  const Value& stored = save_.loadLocal("news");
  const bool seen = stored.isText() && stored.asText() == news;
  save_.saveLocal("news", news);
  if (seen || news.empty()) return;
  const auto split = splitNews(news);
  if (!split) return;
  device_.analiticsEvent("newsBannerShowed_" + split->link, split->message, device_.getAnalitcsUID());
  auto rest = [this] { iconBannerHeader->y = kRestY; };
  ui_.dialogs.showDialog2(
      split->message,
      [this, link = split->link, message = split->message, rest] {
        if (isWebLink(link))
          device_.GetURL(link);
        else
          trace("news link refused: not an http or https address");
        device_.analiticsEvent("newsBannerClicked_" + link, message, device_.getAnalitcsUID());
        rest();
      },
      rest);
  ui_.rootMc->addChild(iconBannerHeader);  // in front, above the dialog's dim
  iconBannerHeader->y = kNewsY;
}

}  // namespace pikorin
