#pragma once
// The collection book's links to the parts above it, answered by the economy (the characters'
// looks and the avatar's), the rooms (the room object's avatar) and the share panel.

#include "book/book_links.h"
#include "core/share.h"
#include "economy/economy.h"
#include "rooms/rooms.h"

namespace pikorin {

class RootBookLinks final : public BookSurroundings {
 public:
  RootBookLinks(Economy& economy, Rooms& rooms, Sharing& share, Toolkit& ui)
      : economy_(economy), rooms_(rooms), share_(share), ui_(ui) {}

  void setGachaKyaraFrameAvatar(const std::shared_ptr<Clip>& art, const CharaRecord& chara) override {
    economy_.setGachaKyaraFrameAvatar(art, chara);
  }
  void avatarChosen(int frame) override;
  void showShareConfirm() override { share_.showShareConfirm(); }
  void shareText(const std::string& text) override;

 private:
  Economy& economy_;
  Rooms& rooms_;
  Sharing& share_;
  Toolkit& ui_;
};

}  // namespace pikorin
