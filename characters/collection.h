#pragma once
// The collection: the character master table built at boot from the shipped data, the
// character clips, and how far the player's collection has come.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/local_save.h"
#include "core/net/device.h"
#include "core/settings.h"
#include "core/ui/toolkit.h"

namespace pikorin {

class ZukanData;

class Collection {
 public:
  Collection(LocalSave& save, Toolkit& ui, Device& device, const Settings& settings);
  ~Collection();
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  // The boot's character step: reads the table and the art from the character data folder,
  // registers "MC_chara" and "MC_chara_face" in the library and builds _ZukanData. A file that
  // cannot be read is told to the player; the game goes on with what could be read.
  void initZukanData();
  // Where the character data are read from: the setting characterDataDir when given, else
  // "characters/data" next to the binary, else the source tree's.
  std::string characterDataDir() const;
  // The master table (none before the boot).
  std::unique_ptr<ZukanData> _ZukanData;

  // The stored defeat count of a character, 0 when it was never defeated.
  std::int32_t loadChara(int frame) const;
  // Characters of the master table defeated at least once.
  int getGetCharaCount() const;
  // The collected share of the table in percent, with exactly `decimals` decimals ("12.50").
  std::string getZukanPer(int decimals = 2) const;
  // The book's percentage line in HTML.
  std::string getZukanPerTxt() const;
  // A new character clip, the library's "MC_chara".
  std::shared_ptr<Clip> getMC_chara_body();
  // Copies the first fixed text of the art inside the clip (a character's text art) to the
  // clipboard and returns it; none when the clip has none (the clipboard unchanged) or the
  // clipboard refused it.
  std::optional<std::string> copyStaticTxt(const DisplayPtr& clip);

 private:
  LocalSave& save_;
  Toolkit& ui_;
  Device& device_;
  const Settings& settings_;
};

}  // namespace pikorin
