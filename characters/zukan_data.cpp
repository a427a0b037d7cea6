/*
 * Builds the class-wide master table and answers lookups in it. The constructor's order matters:
 * generated pages are added first, the all-clear page then closes the book, init numbers the
 * characters and fills the indexes, and applyLanguage names characters by those numbers. The state
 * is static, so a new build replaces the table for all readers.
 */
#include "characters/zukan_data.h"

#include "core/local_save.h"
#include "core/text/number_format.h"

namespace pikorin {
namespace {

constexpr int kSlotRare[6] = {1, 1, 1, 2, 3, 4};
constexpr double kSlotHpRate[5] = {1, 1, 1, 2, 3};

}  // namespace

ZukanData::ZukanData(LocalSave& save, std::vector<PageRef> staticPages, int artFrameTotal, bool isEnglish) {
  save_ = &save;
  zukanMaster = std::move(staticPages);
  addGeneratedPages(artFrameTotal);
  addAllClearPage();
  init();
  applyLanguage(isEnglish);
}

void ZukanData::addGeneratedPages(int artFrameTotal) {
  // Only whole blocks of six make a page: a trailing partial block would point slots at frames
  // the art does not have, and every reader expects six characters on a page.
  const int blocks = artFrameTotal > kStaticFrameMax ? (artFrameTotal - kStaticFrameMax) / 6 : 0;
  // Runs on across pages, so the frames have no gap: page 1 takes 719 to 724 and page 2 starts at
  // n = 7, frame 725.
  int n = 0;
  for (int k = 1; k <= blocks; ++k) {
    auto page = std::make_shared<ZukanPage>();
    page->title_jp = "カオス図鑑" + std::to_string(k + kStaticChaosPages);
    page->face = 39;
    for (int slot = 0; slot < 6; ++slot) {
      ++n;
      auto c = std::make_shared<CharaRecord>();
      c->frame = kStaticFrameMax + n;
      c->name = "新AA" + std::to_string(n);
      c->rare = kSlotRare[slot];
      // kSlotHpRate covers only the first five slots. The sixth cycles with the page number
      // between 4 and 8: page 1 gets 5, page 4 gets 8, page 5 gets 4.
      c->hp_rate = slot < 5 ? kSlotHpRate[slot] : 4 + (k % 5);
      page->a->push_back(std::move(c));
    }
    zukanMaster.push_back(std::move(page));
  }
}

void ZukanData::addAllClearPage() {
  auto page = std::make_shared<ZukanPage>();
  page->title_en = "All chara comp achievement";
  page->title_jp = "全キャラ達成";
  page->_this = "Syouzyou";
  page->face = 37;
  zukanMaster.push_back(std::move(page));
}

void ZukanData::init() {
  _allArray.clear();
  _allArray2.clear();
  // These stay null when the table has no such page; if several pages carry the same flag, the
  // last one wins.
  _godArray = _angelArray = _puramoArray = nullptr;
  len = 0;
  zukan_page_max = static_cast<int>(zukanMaster.size());
  for (const PageRef& page : zukanMaster) {
    if (!page->a->empty() && !page->isGod && !page->isAngel && !page->isPuramo) _allArray2.push_back(page);
    if (page->isGod) _godArray = page->a;
    if (page->isAngel) _angelArray = page->a;
    if (page->isPuramo) _puramoArray = page->a;
    for (const CharaRef& c : *page->a) {
      ++len;
      c->id = static_cast<int>(len);
      _allArray.push_back(c);
    }
  }
  _len = static_cast<std::uint32_t>(_allArray.size());
}

void ZukanData::applyLanguage(bool isEnglish) {
  for (std::size_t i = 0; i < zukanMaster.size(); ++i) {
    ZukanPage& page = *zukanMaster[i];
    if (!isEnglish) {
      page.title = page.title_jp;
      continue;
    }
    // Generated pages arrive here without an English title and are numbered by their place in the
    // book: index 60 becomes "Chaos4".
    if (page.title_en.empty()) page.title_en = "Chaos" + std::to_string(static_cast<int>(i) - 56);
    page.title = page.title_en;
  }
  if (!isEnglish) return;
  for (const CharaRef& c : _allArray) {
    c->name = "Chara" + addZero(c->id, 3);
    c->msg.clear();
  }
}

// Needs a table built before, since save_ is null until the constructor sets it.
void ZukanData::addZukan(const CharaRecord& record) {
  save_->addLocal("chara" + std::to_string(record.frame));
}

CharaRef ZukanData::getFrameToData(int frame) {
  for (const PageRef& page : zukanMaster)
    for (const CharaRef& c : *page->a)
      if (c->frame == frame) return c;
  // The record returned here has another frame than the one asked for, so a caller that must know
  // whether the frame exists has to compare it.
  if (!_allArray.empty()) return _allArray.front();
  // A table that could not be read has no characters; callers still get a record to read.
  static const CharaRef none = std::make_shared<CharaRecord>();
  return none;
}

}  // namespace pikorin
