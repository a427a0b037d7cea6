// A new avatar chosen in the book while the player is in a room shows on the room's own avatar.
#include <gtest/gtest.h>

#include "book/zukan.h"
#include "characters/zukan_data.h"
#include "rooms/memory_peer_network.h"
#include "rooms/rooms_fixture.h"

namespace pikorin {
namespace {

using testing::RoomsRun;

TEST(BookAvatar, TheRoomsOwnAvatarTakesTheChosenCharacter) {
  // Declared before the run that takes its factory, so it is destroyed after it.
  MemoryPeerNetwork network;
  RoomsRun leader{network.factory()};
  leader.pressTab("Multi");
  leader.pressPanel("BtnCall");
  leader.answerDialog();
  leader.run(1.2);
  ASSERT_TRUE(leader.rooms()._P2P);
  const CharaRecord& o = *(*ZukanData::zukanMaster[0]->a)[3];
  // Ownership is written straight into the save before the book opens, because a card that is not
  // owned hides its avatar button.
  leader.root().save.saveLocal("chara" + std::to_string(o.frame), 1);
  leader.pressTab("Zukan");
  leader.run(1);
  const auto card = leader.root().book._Zukan->charas[3];
  leader.tapScreen(card->localToGlobal({0, 0}).x, card->localToGlobal({0, 0}).y);
  leader.run(0.6);
  // Read only after the zoom has run, since zooming moves and scales the card and its button with
  // it.
  const Point avatar = card->getChildByName("BtnAvatar")->localToGlobal({0, 0});
  leader.tapScreen(avatar.x, avatar.y);
  leader.run(0.4);
  EXPECT_EQ(leader.root().save.loadLocal("avatar").toNumber(), o.frame);
  // The choice must reach the save, the room's connection and the clip on show; each is checked by
  // itself.
  EXPECT_EQ(leader.rooms()._P2P->frame(), o.frame);
  const auto mine = as<Clip>(leader.rooms()._P2P->myMc());
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->currentFrame(), o.frame);
}

}  // namespace
}  // namespace pikorin
