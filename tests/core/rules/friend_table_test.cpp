/*
 * Builds the friend table in English and in Japanese and checks its size, sample texts and frame
 * numbers.
 */
#include "core/rules/friend_table.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

TEST(FriendTable, ThirtyThreeFriendsNamedInTheRunsLanguage) {
  const auto en = makeFriendTable(true);
  const auto ja = makeFriendTable(false);
  ASSERT_EQ(en.size(), 33u);
  ASSERT_EQ(ja.size(), 33u);
  EXPECT_EQ(en[0].charaName, "Tabo");
  EXPECT_EQ(ja[0].charaName, "タボー");
  EXPECT_EQ(en[16].charaName, "kuxtu kuru");
  EXPECT_EQ(ja[17].charaName, "けんもうくん");
  EXPECT_EQ(en[29].charaName, "Cyotto toori masuyo");
  EXPECT_EQ(ja[32].charaName, "ｷﾞｺﾌﾗｲ");
  EXPECT_EQ(ja[5].name2, "○100万\nレベルアップ\n+999DMG");
  // Some texts are Japanese in the English table too.
  EXPECT_EQ(en[5].name3, "999 ﾀﾞﾒｰｼﾞ/秒");
  // One entry more than the 33 friends, so the lists do not pair off.
  EXPECT_EQ(_friendCharaFrame.size(), 34u);
  EXPECT_EQ(_friendCharaFrame.front(), 1);
  EXPECT_EQ(_friendCharaFrame[16], 219);
  EXPECT_EQ(_friendCharaFrame.back(), 19);
}

}  // namespace
}  // namespace pikorin
