#pragma once
// What the collection book asks of the parts above it: the looks of the gacha characters, the
// avatar choice as the rooms and the avatar's look take it, and the share panel.

#include <memory>
#include <string>

namespace pikorin {

class Clip;
struct CharaRecord;

class BookSurroundings {
 public:
  virtual ~BookSurroundings() = default;
  // A gacha character's art shows the look of its evolution stage.
  virtual void setGachaKyaraFrameAvatar(const std::shared_ptr<Clip>& art, const CharaRecord& chara) = 0;
  // The player made this art frame the avatar (already stored): the room object shows it, and
  // the avatar takes the character's look.
  virtual void avatarChosen(int frame) = 0;
  // The share panel with its picture of the screen.
  virtual void showShareConfirm() = 0;
  // Shares this text alone at once, as the next share's text; the tweens then run again.
  virtual void shareText(const std::string& text) = 0;
};

}  // namespace pikorin
