/*
 * Checks the party's arithmetic by calling the rule functions with plain numbers, without a
 * running game. Levels become friend records, the hired records are summed, and the gacha share
 * and evolution factor turn that sum into the party's power. Attack timing is checked by replaying
 * a slot's rounds and counting hits. Where a rule has no answer it gives nullopt, while an unhired
 * friend's power is -1.
 */
#include "battle/party_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pikorin::rules {
namespace {

TEST(PartyRules, FriendPowerOfLevelAndId) {
  struct Case {
    int lv, id;
    double pow;
  } cases[] = {{1, 1, 1}, {2, 1, 5}, {2, 2, 15}, {1, 32, 4'096}, {1, 33, 4'410}, {0, 5, -1}};
  for (const auto& c : cases) EXPECT_EQ(friendPow(c.lv, c.id), c.pow) << c.lv << " " << c.id;
}

TEST(PartyRules, PartyPowerSumsHiredFriendsAndGachaShareTimesEvolution) {
  std::vector<FriendRecord> friends(3);
  const int levels[] = {1, 0, 2};
  // Ids start at 1, hence id - 1. Adding the unhired friend's -1 would give 31 instead of 32.
  updateFriendData(friends, [&](int id) { return levels[id - 1]; });
  EXPECT_EQ(friends[2].id, 3);
  EXPECT_EQ(friends[2].lv, 2);
  EXPECT_EQ(friends[2].nowAtk, 31);
  EXPECT_EQ(friends[1].nowAtk, -1) << "unhired, not summed";

  EXPECT_EQ(hiredFriendsPow(friends), 32);
  const PartyPower plain = getFriendsPow(hiredFriendsPow(friends), 0, 1);
  EXPECT_EQ(plain.total, 32);
  EXPECT_EQ(plain.evoLvRate, std::nullopt) << "evoLv 1 keeps the last factor";
  const PartyPower evolved = getFriendsPow(hiredFriendsPow(friends), 10, 150);
  // (32 + 10) × 3.5 = 147: the factor covers the gacha share too.
  EXPECT_EQ(evolved.total, 42 * 3.5);
  EXPECT_EQ(evolved.evoLvRate, 3.5);

  // 32 / 3, rounded to two decimals.
  EXPECT_EQ(getTotalFriendPow(plain.total), 10.67);
  EXPECT_EQ(getTotalFriendPow(getFriendsPow(hiredFriendsPow(std::vector<FriendRecord>(33)), 0, 0).total), 0) << "nobody hired";
}

FriendRecord friendAt(int lv, double nowAtk) {
  FriendRecord f;
  f.lv = lv;
  f.nowAtk = nowAtk;
  return f;
}

TEST(PartyRules, OnlyAHiredFriendHitsWithItsPowerTimesEvolution) {
  EXPECT_EQ(friendHitDamage(friendAt(1, 4'410), 3.5), 15'435);
  // 1.02 becomes 2: damage rounds up, not to the nearest.
  EXPECT_EQ(friendHitDamage(friendAt(1, 1), 1.02), 2);
  EXPECT_EQ(friendHitDamage(friendAt(0, -1), 1), std::nullopt);
}

// The times of a slot's hits within `seconds` from the start of its cycle.
std::vector<double> hitTimes(int probe, double r, double seconds) {
  std::vector<double> hits;
  for (double roundStart = 0;;) {
    const AnimeFriendTiming t = animeFriendTiming(probe, r);
    const double hit = roundStart + t.startDelay + t.hitAt;
    if (hit > seconds) return hits;
    hits.push_back(hit);
    // The three parts must add up to more than 0, or the loop never ends.
    roundStart += t.startDelay + t.stepLength + t.restDelay;
  }
}

TEST(PartyRules, EverySlotAttacksOncePerFourPointTwoSecondsStaggered) {
  EXPECT_EQ(hitTimes(0, 1, 42).size(), 10u);
  // Hits come at 0.5 + 4.2n: the tenth at 38.3, the eleventh at 42.5, past the limit.
  EXPECT_NEAR(hitTimes(0, 1, 42).back(), 38.3, 1e-9);
  EXPECT_DOUBLE_EQ(hitTimes(1, 1, 42).front(), 0.5 + 3.0 / 34);
  EXPECT_EQ(hitTimes(33, 1, 42).size(), 10u);
  EXPECT_EQ(hitTimes(0, 0.3, 42).size(), 34u) << "a treasure's speed";
}

TEST(PartyRules, EvolutionPutsMasterTableCharactersInTheSlotsFromLevelOneHundred) {
  // Whole hundreds plus the slot, modulo the table size: 2 + 0 here, and (2 + 4) mod 5 = 1 below.
  EXPECT_EQ(partyCharaIndex(250, 0, 690), 2u);
  EXPECT_EQ(partyCharaIndex(250, 1, 690), 3u);
  EXPECT_EQ(partyCharaIndex(250, 4, 5), 1u) << "wraps at the table's end";
  EXPECT_EQ(partyCharaIndex(150.7, 32, 690), 33u) << "a fractional level counts its whole hundreds";
  EXPECT_EQ(partyCharaIndex(1e300, 32, 690), 678u) << "1e298 mod 690 = 646, far beyond any integer";
  EXPECT_EQ(partyCharaIndex(99, 0, 690), std::nullopt);
  EXPECT_EQ(partyCharaIndex(std::nan(""), 0, 690), std::nullopt);
  EXPECT_EQ(partyCharaIndex(HUGE_VAL, 0, 690), std::nullopt);
  // An empty table must be refused before the modulo.
  EXPECT_EQ(partyCharaIndex(100, 0, 0), std::nullopt);
}

}  // namespace
}  // namespace pikorin::rules
