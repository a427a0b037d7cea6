#pragma once
// The character master table: the pages of the collection book and the indexes every other
// subsystem reads. The data are class-wide, built once by the boot step and then only read; the
// only thing that grows afterwards is the defeat counts, and those live in the save store.

#include <cstdint>
#include <vector>

#include "characters/chara_record.h"

namespace pikorin {

class LocalSave;

class ZukanData {
 public:
  // Frames 1 to this belong to the static table; art frames past it make generated pages.
  static constexpr int kStaticFrameMax = 718;
  static constexpr int kStaticChaosPages = 58;

  // Builds the table from the static pages (as read by loadZukanTable), the character art's
  // frame total and the language of the run. Replaces whatever an earlier build made.
  ZukanData(LocalSave& save, std::vector<PageRef> staticPages, int artFrameTotal, bool isEnglish);

  // One more defeat of the character: "chara" + frame rises by 1 in the save store (in memory).
  static void addZukan(const CharaRecord& record);
  // The character with that art frame; the first character of the first page when none has it
  // (a blank record when the table has no characters at all).
  static CharaRef getFrameToData(int frame);

  static inline std::vector<PageRef> zukanMaster;
  static inline CharaList _allArray;           // every character in page order; position = id - 1
  static inline std::vector<PageRef> _allArray2;  // the pages of ordinary stage enemies
  static inline CharaListRef _godArray;        // the god page's own list
  static inline CharaListRef _angelArray;      // the angel page's own list
  static inline CharaListRef _puramoArray;     // the plastic-model page's own list
  static inline std::uint32_t len = 0;
  static inline std::uint32_t _len = 0;
  static inline int zukan_page_max = 0;

 private:
  static void addGeneratedPages(int artFrameTotal);
  static void addAllClearPage();
  static void init();
  static void applyLanguage(bool isEnglish);

  static inline LocalSave* save_ = nullptr;  // where defeat counts are kept
};

}  // namespace pikorin
