// The gacha characters beside the party: their power from the copies drawn, the looks the
// copies give them and the player's avatar, and their attack passes over the battle field on a
// hand-stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "characters/zukan_data.h"
#include "core/text/number_format.h"

namespace pikorin {
namespace {

using testing::BattleRun;
using testing::RootOptions;
using testing::SaveKeys;

constexpr double kFrame = 1.0 / 60;
constexpr double kTough = 1e12;  // no test here kills the enemy

class GachaField : public ::testing::Test {
 protected:
  explicit GachaField(RootOptions options = {}) : run(std::move(options)) {}

  // A later run with these keys; friend 1 stays at its first level, so the party's base power
  // is 1.
  void start(const SaveKeys& keys) {
    run.laterRun(keys);
    battle()._enemyHP = battle()._enemyHpMax = kTough;
  }
  // Friend 1 sits out its attacks (its power still counts): once the hit of its round under way
  // has landed, every drop of the enemy's HP is a gacha character's hit.
  void benchTheParty() {
    battle()._friendPosMcs[0]->visible = false;
    run.h.run(1);
    battle()._enemyHP = kTough;
  }

  // Runs frames for that many seconds and gives, for each of the damages, the times from now at
  // which it hit. A frame's drop is split into the damages that add up to it; a drop no
  // combination explains fails the test.
  std::vector<std::vector<double>> hitTimes(const std::vector<double>& damages, double seconds) {
    std::vector<std::vector<double>> times(damages.size());
    for (int frame = 1; frame <= std::lround(seconds / kFrame); ++frame) {
      const double before = battle()._enemyHP;
      run.h.frame();
      const double drop = before - battle()._enemyHP;
      if (drop == 0) continue;
      bool explained = false;
      for (unsigned set = 1; set < (1u << damages.size()) && !explained; ++set) {
        double sum = 0;
        for (std::size_t d = 0; d < damages.size(); ++d)
          if (set & (1u << d)) sum += damages[d];
        if (sum != drop) continue;
        explained = true;
        for (std::size_t d = 0; d < damages.size(); ++d)
          if (set & (1u << d)) times[d].push_back(frame * kFrame);
      }
      EXPECT_TRUE(explained) << "a drop of " << drop << " at " << frame * kFrame << " s";
    }
    return times;
  }

  Economy& economy() { return run.root().economy; }
  Battle& battle() { return run.battle(); }
  LocalSave& save() { return run.h->save; }
  FieldChara& onField(const std::string& key) {
    for (FieldChara& c : economy()._rareArray)
      if (c.o->key == key) return c;
    ADD_FAILURE() << key << " is not on the field";
    return economy()._rareArray.at(0);
  }
  int look(const std::string& key) { return onField(key).m->child<Clip>("Body")->currentFrame(); }

  BattleRun run;
};

// A hit lands in the first frame at or after its moment; the steps of a cycle each end on a
// frame, so a cycle may run up to a few frames long.
void expectSoonAfter(double got, double want, const std::string& what) {
  EXPECT_GE(got, want - 1e-9) << what;
  EXPECT_LE(got, want + 3 * kFrame) << what;
}

TEST_F(GachaField, PowerAndShownShareFollowTheCopies) {
  struct Case {
    const char* key;
    int copies;
    double kyouka, sinka, power;  // base power 1
    const char* percent;
  };
  const Case cases[] = {
      {"item_giko_tensi", 5, 0.2, 0.15, 0.675, "85.0"},
      {"item_bekko_robo", 5, 2, 1.5, 22.5, "850.0"},
      {"item_giko_devil", 1, 0, 0, 0.5, "50.0"},
      {"item_fusagikoel", 1, 0, 0, 5, "500.0"},
      {"item_bekko_tank", 77, 11.4, 18, 1.5 * (1 + 11.4 + 18), "3090.0"},
      {"item_taboeru", 0, 0, 0, 0, "50.0"},
  };
  start({});
  for (const Case& c : cases) {
    save().saveLocal(c.key, c.copies);
    GachaCharaRecord& o = *onField(c.key).o;
    EXPECT_DOUBLE_EQ(economy().getKyoukaRate(o), c.kyouka) << c.key;
    EXPECT_DOUBLE_EQ(economy().getTotalSinkaRate(o), c.sinka) << c.key;
    EXPECT_DOUBLE_EQ(economy().getGachaKyaraAtk(o, 1), c.power) << c.key;
    EXPECT_DOUBLE_EQ(o.nowAtk, c.power) << c.key;
    EXPECT_EQ(toFixed(gachaCharaPercent(o.baseRate, c.copies), 1), c.percent) << c.key;
  }
}

TEST_F(GachaField, EachEvolutionRowCountsItsOwnSteps) {
  start({{"item_bekko_tank", 3}});
  const GachaCharaRecord& tank = *economy().rare2Array.at(0);  // base rate 1.5
  // A count given wins over the stored one: 77 copies make 15 golden, 5 prism, 2 sword and one
  // emblem step.
  EXPECT_DOUBLE_EQ(economy().getSinkaRate(tank, 77), 1.5 * 15 * 0.3);
  EXPECT_DOUBLE_EQ(economy().getSinka2Rate(tank, 77), 1.5 * 5 * 0.5);
  EXPECT_DOUBLE_EQ(economy().getSinka3Rate(tank, 77), 1.5 * 2 * 1);
  EXPECT_DOUBLE_EQ(economy().getSinka4Rate(tank, 77), 1.5 * 1 * 3);
  EXPECT_DOUBLE_EQ(economy().getSinkaRate(tank, 12, 4, 2), 1.5 * 3 * 2);
  EXPECT_DOUBLE_EQ(economy().getKyoukaRate(tank), 1.5 * 2 * 0.1) << "the 3 copies stored";
}

TEST_F(GachaField, PartyPowerHoldsTheCharactersShareTimesEvolution) {
  start({{"item_bekko_robo", 5}, {"evoLv", 150}});
  // Friend 1's power 1, the robot's 22.5 on it, times 3.5: 82.25 a hit, 27.42 a second.
  EXPECT_EQ(battle().getTotalFriendPow(), 27.42);
  EXPECT_DOUBLE_EQ(economy().rare3Array.at(0)->nowAtk, 22.5);
  EXPECT_NE(battle()._p->child<TextField>("power_txt")->text().find("27.42"), std::string::npos);

  // Hiring friend 2 (power 6) raises the robot to 22.5 × 7 on the new base.
  save().saveLocal("coin", 151);
  save().saveLocal("friendUIViewCount", 1);
  run.pressTab("Friend");
  testing::tapOn(run.root(), run.listRow(1)->child<Clip>("BtnOK"));
  run.h.frame();
  EXPECT_DOUBLE_EQ(economy().rare3Array.at(0)->nowAtk, 22.5 * 7);
}

TEST_F(GachaField, CopiesChooseTheLookOnTheField) {
  struct Case {
    int copies, look;
  };
  const Case cases[] = {{1, 1}, {4, 1}, {5, 2}, {15, 3}, {35, 4}, {76, 4}, {77, 5}};
  start({});
  ASSERT_FALSE(onField("item_giko_tensi").m->visible) << "not owned";
  for (const Case& c : cases) {
    save().saveLocal("item_giko_tensi", c.copies);
    economy().updateGachaKyara();  // as the end of a draw does
    EXPECT_TRUE(onField("item_giko_tensi").m->visible) << c.copies;
    EXPECT_EQ(look("item_giko_tensi"), c.look) << c.copies;
  }
  EXPECT_FALSE(onField("item_giko_devil").m->visible) << "still not owned";
}

TEST_F(GachaField, AvatarWearsTheLookOfItsCharacter) {
  start({{"item_wepon_knife", 35}, {"item_giko_tensi", 15}});
  EXPECT_EQ(economy()._avatarBodyFrame, 1) << "no avatar chosen";
  struct Case {
    Value avatar;
    int look;
    const char* why;
  };
  const Case cases[] = {
      {15, 4, "the knife's art: 35 knives"},
      {165, 3, "Giko-Angel: 15 copies"},
      {1, 1, "a character no draw gives"},
      {99999, 1, "no such character"},
      {Value("abc"), 1, "no frame at all"},
      {4294967311.0, 1, "a number that would wrap to 15"},
      {165.5, 1, "no whole frame"},
  };
  for (const Case& c : cases) {
    save().saveLocal("avatar", c.avatar);
    economy().updateAvatarBodyFrame();
    EXPECT_EQ(economy()._avatarBodyFrame, c.look) << c.why;
  }

  // The collection book shows a character's look on its art; art without looks stays as it is.
  auto angel = run.root().collection.getMC_chara_body();
  angel->gotoAndStop(165);
  economy().setGachaKyaraFrameAvatar(angel, *ZukanData::getFrameToData(165));
  EXPECT_EQ(angel->child<Clip>("Body")->currentFrame(), 3);
  auto plain = run.root().collection.getMC_chara_body();
  plain->gotoAndStop(2);
  economy().setGachaKyaraFrameAvatar(plain, *ZukanData::getFrameToData(2));
  EXPECT_EQ(plain->currentFrame(), 2);
}

TEST_F(GachaField, OneHitEveryCycleEvenAfterRepeatedRestarts) {
  struct Case {
    double speed, cycle;
  };
  start({{"item_bekko_robo", 1}});
  benchTheParty();
  for (const Case c : {Case{1, 3.5}, Case{0.3, 1.05}}) {
    economy().updateGachaKyaraSpeed(c.speed);
    // Three draws ending one after another restart the cycle; it never runs twice.
    for (int draw = 0; draw < 3; ++draw) economy().updateGachaKyara();
    const auto hits = hitTimes({5}, 3.5 * c.cycle)[0];
    ASSERT_EQ(hits.size(), 4u) << "speed " << c.speed;
    // The robot (index 7) dives for 0.85 s × speed and hits halfway.
    expectSoonAfter(hits[0], 0.85 / 2 * c.speed, "first hit at speed " + std::to_string(c.speed));
    for (std::size_t h = 1; h < hits.size(); ++h)
      EXPECT_NEAR(hits[h] - hits[h - 1], c.cycle, 3 * kFrame) << "speed " << c.speed << ", hit " << h;
  }
}

// Owned characters 2, 5 and 8 (damages 1, 2 and 5 on base power 1) start in turns: after a draw
// by their order among the owned, after a speed-up by their place among the nine.
TEST_F(GachaField, CharactersStartInTurns) {
  start({{"item_taboeru", 1}, {"item_bekko_tank", 1}, {"item_fusagikoel", 1}});
  benchTheParty();
  const int index[] = {2, 5, 8};
  const auto firstHit = [&](double turn, int i) { return turn * 10 / 7 + (0.5 + 0.05 * i) / 2; };

  economy().updateGachaKyara();
  auto hits = hitTimes({1, 2, 5}, 3.5);
  for (int k = 0; k < 3; ++k) {
    ASSERT_FALSE(hits[k].empty()) << "character " << index[k];
    expectSoonAfter(hits[k][0], firstHit(k, index[k]), "owned turn " + std::to_string(k));
  }

  economy().updateGachaKyaraSpeed(0.3);
  hitTimes({1, 2, 5}, 2);
  economy().updateGachaKyaraSpeed(1);
  hits = hitTimes({1, 2, 5}, 12);
  for (int k = 0; k < 3; ++k) {
    ASSERT_FALSE(hits[k].empty()) << "character " << index[k];
    expectSoonAfter(hits[k][0], firstHit(index[k], index[k]), "after the speed-up, index " + std::to_string(index[k]));
  }
}

// The speed skill at level 1 cuts every cycle to a third for its 20 s; at its end the robot,
// seventh of the nine, waits its turn of 7 × 10/7 s before diving again.
TEST_F(GachaField, TheSpeedSkillHastensTheCharactersUntilItEnds) {
  start({{"item_bekko_robo", 1}, {"wazaLv4", 1}});
  benchTheParty();
  battle().startWaza(5);
  const auto during = hitTimes({5}, 19)[0];
  ASSERT_GE(during.size(), 3u);
  for (std::size_t h = 1; h < during.size(); ++h)
    EXPECT_NEAR(during[h] - during[h - 1], 3.5 / 3, 3 * kFrame) << "hit " << h;
  const auto after = hitTimes({5}, 1 + 12)[0];
  ASSERT_FALSE(after.empty());
  expectSoonAfter(after[0], 1 + 10 + 0.85 / 2, "the first hit after the skill's end");
}

TEST_F(GachaField, NoDamageWhileTheContinueOfferIsUp) {
  start({{"item_bekko_robo", 1}});
  benchTheParty();
  battle().showContinue([] {});
  const FieldChara& robot = onField("item_bekko_robo");
  // Between its dives the robot stays 200 or more to the right of the enemy.
  double closest = robot.m->x;
  for (int frame = 0; frame < 7 * 60; ++frame) {
    run.h.frame();
    closest = std::min(closest, robot.m->x);
  }
  EXPECT_EQ(battle()._enemyHP, kTough) << "no hit while the offer is up";
  EXPECT_LT(closest, 150) << "the robot kept diving at the enemy";
  // The offer closes by itself after its 10 s; the next pass hits again.
  EXPECT_FALSE(hitTimes({5}, 3.5 + 3.5)[0].empty());
  EXPECT_FALSE(battle()._isContinue);
}

TEST_F(GachaField, SmallCharactersShrinkTheClips) {
  start({{"item_bekko_robo", 1}, {"isPowerSafe2", true}});
  EXPECT_DOUBLE_EQ(onField("item_bekko_robo").m->scaleX, 0.45 * 0.65);
  save().saveLocal("isPowerSafe2", false);
  battle().updateCharaSize();  // the settings' switch
  EXPECT_DOUBLE_EQ(onField("item_bekko_robo").m->scaleY, 0.45);
  EXPECT_DOUBLE_EQ(onField("item_giko_tensi").m->scaleX, 0.45) << "hidden ones too";
}

// Until the draws are built, copies reach a player through a save patch of the game server.
TEST(GachaFieldPatch, CopiesAndAvatarFromAServerPatchShowAtOnce) {
  BattleRun run{{.loopbackServer = true}};
  ASSERT_TRUE(testing::answerIntroDialog(run.root(), run.h.clock));
  run.h.clock.advance(10'000);  // past the boot's own ask for the time
  run.h.frame();
  run.h.server->setFixedTime(std::llround(run.h.clock.deviceMs() / 1000));
  run.h.server->queueTimePatch("item_bekko_robo=5\navatar=208\n");
  run.root().server.loadTime([](double) {});
  run.h.runFramesUntilIdle();

  Economy& economy = run.root().economy;
  const FieldChara& robot = economy._rareArray.at(7);
  ASSERT_EQ(robot.o->key, "item_bekko_robo");
  EXPECT_TRUE(robot.m->visible);
  EXPECT_EQ(robot.m->child<Clip>("Body")->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(robot.o->nowAtk, 22.5);
  EXPECT_EQ(economy._avatarBodyFrame, 2) << "the avatar is the robot";
}

class GachaFieldInEnglish : public GachaField {
 protected:
  GachaFieldInEnglish() : GachaField({.deviceLanguage = "en-US"}) {}
};

TEST_F(GachaFieldInEnglish, NamesAreEnglishOnceTheFieldStands) {
  start({});
  EXPECT_EQ(economy().rare2Array.at(1)->name, "Airship Shobon");
  EXPECT_EQ(economy()._rareAllArray.at(8)->name, "Fusagikoel");
  EXPECT_EQ(economy()._rareArray_length, 9u);
}

}  // namespace
}  // namespace pikorin
