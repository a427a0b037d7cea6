/*
 * Opens scroll lists through addScrollUI on a booted root and drives them with pointer events and
 * single frames, checking taps, holds, drags, glides, clamps, row looks and disposal. open() keeps
 * the items and the panel in the fixture, where the helpers find the rows' buttons. The fake game,
 * the tap callback and the items' buy operations write to one shared log, so a test can compare a
 * whole order of calls. Saved values change in memory at once but reach the file later, which
 * onDisk() tells apart. Tests that open several lists dispose one before opening the next.
 */
#include "core/ui/scroll_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/save_store.h"
#include "core/ui/display/shape.h"
#include "core/ui/style/quest_list_clip.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::screenPoint;

// What the list asks of the game, recorded in the order it is asked.
struct FakeGame : ScrollListGame {
  // Shared with the onTap and onBtn entries the fixture adds, so the order between the list's own
  // callbacks and its requests to the game can be compared.
  std::vector<std::string> calls;
  double friendPow = 0;
  double getTotalFriendPow() override { return friendPow; }
  void afterSkillPurchase() override { calls.push_back("skill refresh"); }
  void afterFriendPurchase() override { calls.push_back("friend refresh"); }
  void afterPurchase() override { calls.push_back("counter"); }
  void updateGemTxt() override { calls.push_back("gem line"); }
  void showLargeBanner() override { calls.push_back("banner"); }
  void sendOtoiawase() override { calls.push_back("mail"); }
};

constexpr int kWideArtFrame = 9;

// An item with some fields set, for a table of cases.
template <class F>
ScrollListItem itemWith(F set) {
  ScrollListItem item;
  set(item);
  return item;
}  // the stand-in art of this frame reaches 200 points left

class ScrollListTest : public ::testing::Test {
 protected:
  explicit ScrollListTest(const char* language = "ja-JP")
      : f({.randoms = {0.5}, .deviceLanguage = language}), root(f.root()) {
    f.frame();
    EXPECT_TRUE(testing::answerIntroDialog(root, f.clock)) << "the first run's intro covers the screen";
    // The collection registers the character art at run time; a small stand-in: a square of art
    // per frame (a wide one on kWideArtFrame) with a Body of three looks.
    root.ui.library.add("MC_chara", [] {
      auto c = std::make_shared<Clip>();
      c->setTotalFrames(10);
      auto art = std::make_shared<Shape>();
      art->beginFill(0x000000);
      art->drawRect(-40, -40, 80, 80);
      // The square ends at frame 8, so it never shows together with the wide art of frame 9 and
      // the measured reach is that of one shape.
      c->addFrameChild(art, 1, kWideArtFrame - 1);
      auto wide = std::make_shared<Shape>();
      wide->beginFill(0x000000);
      wide->drawRect(-200, -40, 400, 80);
      c->addFrameChild(wide, kWideArtFrame);
      auto body = std::make_shared<Clip>();
      body->name = "Body";
      body->setTotalFrames(3);
      c->addChild(body);
      return c;
    });
    // The balance that the price cases lean on: a price of 1000 can just be paid, 1001 cannot.
    root.ui.save.saveLocal("coin", 1000);
  }

  // Every row exactly h high (taller than the art), so content heights come out exact: with the
  // header and n items the content is (n + 1) h + n high.
  void useRowHeight(double h) {
    // Copied into the factory below together with h, because the library calls it when rows are
    // built, after this method has returned.
    const bool en = root._isEnglish;
    root.ui.library.add("MC_questList", [en, h] {
      auto row = style::questList(en);
      auto spacer = std::make_shared<Shape>();
      // The fill is fully transparent, yet its rectangle still counts for the row's bounds, so the
      // row gets its height without a visible change.
      spacer->beginFill(0x000000, 0);
      spacer->drawRect(-1, 0, 2, h);
      row->addChild(spacer);
      return row;
    });
  }

  // Items whose buy operation is recorded; each costs `price` coins when price is set.
  ScrollListItems makeItems(int n, ScrollListItem proto = {}, std::optional<double> price = std::nullopt) {
    ScrollListItems items;
    for (int k = 0; k < n; ++k) {
      // Each row gets its own copy of proto, so a test can change one item without touching the
      // others.
      auto item = std::make_shared<ScrollListItem>(proto);
      item->onBtn = [this, k](const std::shared_ptr<Clip>&) {
        game.calls.push_back("onBtn " + std::to_string(k));
        // One counter runs across the rows of every list in the test. It is saved as well as
        // counted, so a test can ask the file how many buys it has seen.
        root.ui.save.saveLocal("bought", static_cast<double>(++bought));
      };
      // Without a price the getPrice copied from proto stays as it is, which lets a test give
      // single items a price later.
      if (price) item->getPrice = [p = *price] { return p; };
      items.push_back(item);
    }
    return items;
  }

  // Opens a list and remembers its items and panel for the helpers. With kNoStartY the list picks
  // its own place, -40 or where the last list with this key was left; any other startY overrides
  // that.
  std::shared_ptr<ScrollList> open(ScrollListItems list, const std::string& key = "meScrollPos", int headerFrame = 2,
                                   bool isWaza = true, double startY = kNoStartY) {
    items = list;
    panel = addScrollUI(
        root.ui, game, list,
        [this](ScrollListItem& item, const std::shared_ptr<Clip>& row) {
          // The row must already be stored in its item when a tap is reported, since the callback
          // is handed both.
          EXPECT_EQ(item.m, row);
          game.calls.push_back("onTap " + std::to_string(item.i));
          tapFrames.push_back(frames);
        },
        key, nullptr, headerFrame, isWaza, startY);
    return panel;
  }

  // Frames are counted from 1, and a call made during a frame sees that frame's number.
  void frame() {
    ++frames;
    f.frame();
  }
  void frames_(int n) {
    for (int k = 0; k < n; ++k) frame();
  }
  // Reads the row through the item, so it works from open() until the dispose, which resets m.
  DisplayPtr okOf(int k) { return items[static_cast<std::size_t>(k)]->m->getChildByName("BtnOK"); }
  DisplayPtr maxOf(int k) { return items[static_cast<std::size_t>(k)]->m->getChildByName("BtnLvMAX"); }
  // Moves the held pointer by each step, one frame each; gives where it ends.
  Point moveBy(Point p, const std::vector<double>& dys) {
    for (double dy : dys) {
      p.y += dy;
      root.ui.stage->pointerMove(p);
      // A frame after each step lets the list take in that move by itself; several moves in one
      // frame would give another release speed.
      frame();
    }
    return p;
  }
  // Presses at p, moves the pointer by each step and releases where it ends; gives that point.
  Point drag(Point p, const std::vector<double>& dys, bool release = true) {
    root.ui.stage->pointerDown(p);
    p = moveBy(p, dys);
    // No frame follows the release, so a caller still sees the position the drag left, before any
    // glide has begun.
    if (release) root.ui.stage->pointerUp(p);
    return p;
  }
  // Looks up the object's place at the moment of the tap and releases with no frame between, so
  // there is no travel and no time for a hold to repeat.
  void tapOn(const DisplayPtr& obj) { drag(screenPoint(obj), {}); }
  // Whether the store on disk holds this number under the key.
  bool onDisk(const char* key, double value) {
    // A second store reads the file afresh, so it sees what was written out and not what the
    // running game holds in memory.
    SaveStore disk(f.savePath(), f.clock);
    return disk.load(key).toNumber() == value;
  }
  std::shared_ptr<Clip> layer(const char* name) { return root.ui.rootMc->child<Clip>(name); }

  // Must stay declared before root: members are initialised in this order, and root refers to an
  // object that f provides.
  testing::RootHarness f;
  GameRoot& root;
  FakeGame game;
  ScrollListItems items;
  std::shared_ptr<ScrollList> panel;
  std::vector<int> tapFrames;
  int frames = 0;
  int bought = 0;
};

TEST_F(ScrollListTest, ContentUnder480NeverScrollsAndCountsEveryReleaseAsATap) {
  struct Case {
    // Row height 239 gives 2 * 239 + 1 = 479 and 239.5 gives 480, so a content of exactly 480
    // already scrolls.
    double rowHeight;  // one item: content 2 h + 1
    bool scrolls;
  } cases[] = {{239, false}, {239.5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowHeight);
    useRowHeight(c.rowHeight);
    open(makeItems(1), "meScrollPos");
    game.calls.clear();
    const Point onButton = screenPoint(okOf(0));
    const Point up = drag(onButton, {-60, -60}, false);
    EXPECT_EQ(panel->y, c.scrolls ? -160 : -40) << "the drag follows the pointer one to one";
    // Travel adds up the size of every move, not the distance between press and release: the
    // pointer ends where it began, yet a scrolling list has counted 4 * 60 = 240 and refuses the
    // tap.
    moveBy(up, {60, 60});  // back over the button after 240 points of travel
    root.ui.stage->pointerUp(onButton);
    EXPECT_EQ(game.calls.empty(), c.scrolls) << "only a list that scrolls counts the travel";
    game.calls.clear();
    root.ui._disposeScroll();

    // A picker opened at y 0 stays there when it cannot scroll; a taller one snaps to the top clamp.
    open(makeItems(1), "helperScrollPos", 7, false, 0);
    frame();
    EXPECT_EQ(panel->y, c.scrolls ? -40 : 0);
    root.ui._disposeScroll();
  }
}

TEST_F(ScrollListTest, TheBarShowsAbove960AndItsKnobSlidesExactlyAlongIt) {
  struct Case {
    // Three rows of 239.25 give 4 * 239.25 + 3 = 960, still without a bar; rows of 239.5 give 961
    // and bring it up.
    double rowHeight;  // three items: content 4 h + 3
    bool bar;
  } cases[] = {{239.25, false}, {239.5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowHeight);
    useRowHeight(c.rowHeight);
    open(makeItems(3));
    auto bar = layer("ScrollBar");
    auto knob = layer("ScrollKnob");
    ASSERT_TRUE(bar && knob);
    EXPECT_EQ(bar->visible, c.bar);
    EXPECT_EQ(knob->visible, c.bar);
    if (c.bar) {
      const double hc = 961;
      const Box track = bar->boundsIn(nullptr);
      // The list can move from -40 down to 260 - 961 = -701, which is 661 = hc - 300 points. The
      // knob is therefore 64 * 661 / 961, about 44 high.
      EXPECT_NEAR(knob->boundsIn(nullptr).height, 64 * (hc - 300) / hc, 1e-9);
      drag({300, 500}, {100}, true);  // against the top clamp
      frame();
      EXPECT_NEAR(knob->boundsIn(nullptr).top(), track.top(), 1e-9);
      // Asks for 1200 points where the range is 661, so the clamp and not the drag decides where
      // the list stops.
      drag({300, 500}, {-400, -400, -400}, true);  // to the end clamp
      frame();
      EXPECT_EQ(panel->y, 260 - hc);
      EXPECT_NEAR(knob->boundsIn(nullptr).bottom(), track.bottom(), 1e-9);
    }
    root.ui._disposeScroll();
  }
}

TEST_F(ScrollListTest, AReleaseAfterTwelvePointsOfTravelIsATapAndThirteenIsNot) {
  struct Case {
    std::vector<double> moves;
    // The last case ends one point from its start but has travelled 7 + 6 = 13, so it is refused
    // like a single move of 13.
    bool taps;
  } cases[] = {{{}, true}, {{12}, true}, {{6, 6}, true}, {{6, 7}, false}, {{13}, false}, {{-7, 6}, false}};
  int maxes = 0;
  auto list = makeItems(4);
  list[1]->onBtnMAX = [&](const std::shared_ptr<Clip>&) { ++maxes; };
  open(list);  // 620 high: it scrolls, and downward moves keep it at the top clamp under the pointer
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves.size());
    // Both buttons of the row must follow the same limit. Each target's screen point is taken just
    // before its drag, because an earlier case may have moved the list.
    for (const DisplayPtr& target : {okOf(1), maxOf(1)}) {
      game.calls.clear();
      maxes = 0;
      drag(screenPoint(target), c.moves);
      // The next press must meet a list at rest, or its own motion would mix with the drag under
      // test.
      frames_(60);  // let any glide die down
      const bool tapped = target == okOf(1) ? !game.calls.empty() : maxes == 1;
      EXPECT_EQ(tapped, c.taps) << target->name;
    }
  }
}

TEST_F(ScrollListTest, ATapBuysARowThenRefreshesTheRowsTheCoinLineAndTheCounter) {
  struct Case {
    bool isWaza;
    std::vector<std::string> calls;
    // The balance of 23456.7 reads as 23457, split into 2 times 10000 and 3457. The friend list
    // adds the total power in smaller type; the skill list shows the coins alone.
    const char* coinLine;
  } cases[] = {
      {true, {"onTap 1", "onBtn 1", "skill refresh", "counter"}, "2万3457"},
      {false, {"onTap 1", "onBtn 1", "friend refresh", "counter"},
       "2万3457<font size='20'>\u3000<font color='#FFFF00'>12.5</font>DMG/sec</font>"},
  };
  game.friendPow = 12.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.isWaza);
    root.ui.save.saveLocal("coin", 12345.2);
    open(makeItems(3, {}, 500), c.isWaza ? "meScrollPos" : "friendScrollPos", c.isWaza ? 2 : 3, c.isWaza);
    EXPECT_EQ(root.ui._isWazaUI, c.isWaza);
    ASSERT_TRUE(root.ui._scrollCoin_txt);
    // Replaced after the list was opened, so this also shows that a tap runs the operation the
    // item holds at that moment, not one kept from the opening.
    items[1]->onBtn = [&](const std::shared_ptr<Clip>&) {
      game.calls.push_back("onBtn 1");
      root.ui.save.saveLocal("coin", 23456.7);  // the line shows the balance after the buy
    };
    tapOn(okOf(1));
    EXPECT_EQ(game.calls, c.calls);
    EXPECT_EQ(root.ui._scrollCoin_txt->htmlText(), c.coinLine);

    game.calls.clear();
    // One below the price of 500. The refusal comes before the tap callback, so even onTap is
    // missing from the log.
    root.ui.save.saveLocal("coin", 499);
    tapOn(okOf(1));
    EXPECT_TRUE(game.calls.empty()) << "a price above the balance refuses the tap";
    root.ui._disposeScroll();
    // Dispose logs a banner request, which would otherwise stand at the head of the next round's
    // exact log.
    game.calls.clear();
  }
}

TEST_F(ScrollListTest, AHeldButtonRepeatsEverFasterUntilTheReleaseWhichWritesTheStore) {
  open(makeItems(3));
  const Point onButton = screenPoint(okOf(0));
  root.ui.stage->pointerDown(onButton);
  frames_(120);  // 0.5 s of waiting, then 90 updates
  // The wait takes 30 frames, so update u falls in frame 30 + u: update 6 is frame 36. Four
  // repeats come by update 24, then 16 more from update 29 to 89 in steps of 4, which makes 20.
  std::vector<int> expected = {36, 42, 48, 54};
  for (int u = 29; u <= 89; u += 4) expected.push_back(30 + u);
  EXPECT_EQ(tapFrames, expected) << "updates 6, 12, 18, 24, 29, 33, ... 89";
  // The 20 repeats have already raised the value in memory, so this tells a late write apart from
  // a missing buy.
  EXPECT_FALSE(onDisk("bought", 20)) << "the store waits for the release";
  root.ui.stage->pointerUp(onButton);
  EXPECT_EQ(tapFrames.size(), 21u) << "the release over the button is one more tap";
  EXPECT_TRUE(onDisk("bought", 21));

  // The pointer leaving the button ends the hold as the release does.
  tapFrames.clear();
  // The frame count goes on from the first hold, so the repeat expected below is given relative to
  // this press.
  const int pressed = frames;
  root.ui.stage->pointerDown(onButton);
  // Long enough for the repeat in the 36th frame but not for the next in the 42nd, so exactly one
  // buy, the 22nd, has run when the pointer leaves.
  frames_(40);
  root.ui.stage->pointerMove({onButton.x + 200, onButton.y});
  // Enough frames for many more repeats if leaving the button had not ended the hold, with the
  // pointer still down.
  frames_(60);
  EXPECT_EQ(tapFrames, (std::vector<int>{pressed + 36}));
  EXPECT_TRUE(onDisk("bought", 22));
  root.ui.stage->pointerUp({onButton.x + 200, onButton.y});
}

TEST_F(ScrollListTest, EveryReleaseOnARowButtonWritesTheStoreRefusedTapsToo) {
  // With a balance of 1000, the price 10 can be paid and 5000 cannot; two moves of 10 make 20
  // points of travel, above the tap limit of 12.
  struct Case {
    const char* what;
    const char* key;
    std::optional<double> price;
    std::vector<double> moves;
    bool releaseOnButton;
    bool writes;
  } cases[] = {
      {"a purchase", "meScrollPos", 10, {}, true, true},
      {"refused for its price", "meScrollPos", 5000, {}, true, true},
      {"refused as a drag", "meScrollPos", 10, {-10, -10}, true, true},
      {"a pick", "helperScrollPos", std::nullopt, {}, true, true},
      {"released elsewhere before any repeat", "meScrollPos", 10, {}, false, false},
  };
  int marker = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fixed start is needed because most cases share one key: after the drag case the next list
    // would otherwise reopen where that one was left.
    open(makeItems(4, {}, c.price), c.key, 2, true, -40);
    // Changes memory without writing the file. The number grows with each case, so a write made by
    // an earlier case cannot pass for this one.
    root.ui.save.saveLocal("marker", ++marker);
    Point p = screenPoint(okOf(1));
    p.y += 25;  // low on the button, which a drag takes up with the list
    p = drag(p, c.moves, false);
    // Height 5 is far above the button. No frame has run since the press, so no repeat has bought
    // anything that would need saving.
    root.ui.stage->pointerUp(c.releaseOnButton ? p : Point{p.x, 5});
    EXPECT_EQ(onDisk("marker", marker), c.writes);
    root.ui._disposeScroll();
  }
}

TEST_F(ScrollListTest, ADragGlidesWithTheSpeedOfItsLastFramesBetweenTheClamps) {
  useRowHeight(200);  // nine items: content 2009, end clamp -1749
  open(makeItems(9));
  drag({10, 830}, {-10, -20, -40});  // on the dim backdrop beside the rows
  EXPECT_EQ(panel->y, -40 - 70);
  // The release speed: the last move, plus the one before, plus half the one before that.
  const double v = -40 + -20 + -10 / 2.0;
  frame();
  EXPECT_DOUBLE_EQ(panel->y, -110 + v * 0.88);
  frames_(400);
  // Each frame keeps 0.88 of the speed, so the glide sums to v * (0.88 + 0.88^2 + ...) = v * 0.88
  // / 0.12, about -476.7 here. The list ends near -586.7, well short of the end clamp, which would
  // cut the sum.
  EXPECT_NEAR(panel->y, -110 + v * 0.88 / 0.12, 1e-6) << "7.33 times the release speed in all";
  drag({300, 300}, {-900, -900});
  frame();
  EXPECT_EQ(panel->y, 260 - 2009);
  for (const auto& item : items) {
    const double onScreen = panel->y + item->m->y;
    // Rows are hidden by their place on the screen, panel plus row, with both limits left out: a
    // row exactly at -100 or 1060 is hidden.
    EXPECT_EQ(item->m->visible, onScreen > -100 && onScreen < 1060) << item->i;
  }
}

TEST_F(ScrollListTest, APressHeldWhenTheListOpensDoesNotMoveIt) {
  // Pressed before the list exists, so the list has no starting point of its own for this press
  // and must ignore the 300 points the pointer moves next.
  root.ui.stage->pointerDown({300, 500});
  open(makeItems(6));
  root.ui.stage->pointerMove({300, 200});
  frames_(3);
  EXPECT_EQ(panel->y, -40);
  root.ui.stage->pointerUp({300, 200});
}

TEST_F(ScrollListTest, AListWithTheSameKeyReopensWhereTheLastOneWasLeft) {
  useRowHeight(200);
  open(makeItems(9));
  drag({300, 600}, {-100, -100, -100});
  frames_(120);
  const double left = panel->y;
  // The drag alone ends at -40 - 300 = -340. Being past it shows that the place kept below is the
  // one the glide reached, not the one at the release.
  ASSERT_LT(left, -340);
  root.ui._disposeScroll();
  EXPECT_EQ(open(makeItems(9))->y, left);
  root.ui._disposeScroll();
  EXPECT_EQ(open(makeItems(9), "friendScrollPos", 3, false)->y, -40) << "each key keeps its own place";
  root.ui._disposeScroll();
  // Read before any frame has run, so it still shows the given start; the clamp at -40 acts from
  // the next frame on.
  EXPECT_EQ(open(makeItems(9), "meScrollPos", 2, true, 0)->y, 0) << "a start y wins";
  frame();
  EXPECT_EQ(panel->y, -40) << "and is brought within the clamps at the first frame";
  root.ui._disposeScroll();
  EXPECT_FALSE(root.ui.save.isExistLocal("meScrollPos")) << "the place is never saved";
}

TEST_F(ScrollListTest, RowButtonsStartOnTheFrameOfTheirLevelLockAndPrice) {
  // Frame 1 is a button at level 0, 2 a locked or too dear one, 3 an owned one. A lock beats the
  // level, the skill list's first row counts as owned even at level 0, and a shop row keeps frame
  // 1 even when locked.
  struct Case {
    const char* what;
    ScrollListItem item;
    std::optional<double> price;
    bool isWaza;
    int rowNumber;
    int frame;
  } cases[] = {
      {"level 0", {}, std::nullopt, false, 1, 1},
      {"owned level", itemWith([](auto& i) { i.lv = 3; }), std::nullopt, false, 1, 3},
      {"locked", itemWith([](auto& i) { i.isLock = true;
        i.lv = 3; }), std::nullopt, false, 1, 2},
      {"price above the balance", itemWith([](auto& i) { i.lv = 3; }), 1001, false, 1, 2},
      {"price equal to the balance", {}, 1000, false, 1, 1},
      {"the skill list's first row", {}, std::nullopt, true, 1, 3},
      {"the skill list's second row", {}, std::nullopt, true, 2, 1},
      {"a row frame of its own", itemWith([](auto& i) { i.isLock = true;
        i.base_frame = style::kQuestShopRow; }), std::nullopt, false, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(makeItems(2, c.item, c.price), c.isWaza ? "meScrollPos" : "friendScrollPos", 2, c.isWaza);
    auto ok = as<Clip>(okOf(c.rowNumber - 1));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->currentFrame(), c.frame);
    // Input depends on the lock alone. A button that is too dear looks off but still takes the
    // pointer, and its tap is refused by the price check.
    EXPECT_EQ(ok->mouseEnabled, !c.item.isLock);
    EXPECT_EQ(items[0]->m->currentFrame(), c.item.base_frame.value_or(1));
    root.ui._disposeScroll();
  }
}

TEST_F(ScrollListTest, ARowIsDrawnByItsItemWhichMayGiveALockedButtonItsInputBack) {
  auto list = makeItems(12, itemWith([](auto& i) {
    i.isLock = true;
    i.frame = kWideArtFrame;
    i.bodyFrame = 3;
  }));
  // Row 0 has no art frame of its own, so the list falls back to the row number, counted from 1.
  list[0]->frame.reset();
  std::vector<int> indexAtUpdate;
  // Each update captures its item as a raw pointer: a shared one would make the item own itself
  // through its own callback, and it would never be freed.
  for (auto& item : list)
    item->update = [&, raw = item.get()](const std::shared_ptr<Clip>& row) {
      EXPECT_EQ(raw->m, row);
      indexAtUpdate.push_back(raw->i);
      const bool affordable = root.ui.save.loadLocal("coin").toNumber() >= 2000;
      root.ui.BtnOff(row->getChildByName("BtnOK"), !affordable);
    };
  open(list);
  // Twelve entries of -1 show both that update ran once for each row while opening and that it
  // cannot rely on the item's index then.
  EXPECT_EQ(indexAtUpdate, std::vector<int>(12, -1)) << "update runs before the index is written";
  for (std::size_t k = 0; k < list.size(); ++k) {
    EXPECT_EQ(list[k]->i, static_cast<int>(k));
    EXPECT_EQ(panel->itemOf(*list[k]->m), list[k].get());
    EXPECT_EQ(list[k]->m->visible, list[k]->m->y + 125 < 960) << "rows built beyond the screen start hidden";
  }
  // In these rows Chara is a holder with the art as its first child, so the frame and the shift
  // are read from the child; in picker rows Chara is the art itself.
  auto art0 = as<Clip>(list[0]->m->child<Clip>("Chara")->getChildAt(0));
  auto art1 = as<Clip>(list[1]->m->child<Clip>("Chara")->getChildAt(0));
  EXPECT_EQ(art0->currentFrame(), 1) << "no frame: the row number";
  EXPECT_EQ(art1->currentFrame(), kWideArtFrame);
  EXPECT_EQ(art1->x, 20) << "art reaching 200 left moves (200 - 160) / 2 right";
  EXPECT_EQ(art1->child<Clip>("Body")->currentFrame(), 3);

  tapOn(okOf(1));
  EXPECT_TRUE(game.calls.empty()) << "locked";
  // The item stays locked. What changes is its update: 2500 reaches the 2000 it asks for, so the
  // refresh turns the button on and the same tap now goes through to the purchase.
  root.ui.save.saveLocal("coin", 2500);
  root.ui._updateScroll();
  tapOn(okOf(1));
  EXPECT_EQ(game.calls, (std::vector<std::string>{"onTap 1", "onBtn 1", "skill refresh", "counter"}));
}

TEST_F(ScrollListTest, ARowWhoseFrameHasNoButtonIsItsOwnButton) {
  useRowHeight(130);
  auto list = makeItems(2);
  list[0]->base_frame = 9;  // a frame the art leaves empty: the row is its spacer alone
  open(list, "friendScrollPos", 3, false);
  const Point onRow = screenPoint(list[0]->m);
  // With no BtnOK to hit, the press lands on the row, which must still run the full order of a
  // friend purchase.
  drag({onRow.x, onRow.y + 10}, {});
  EXPECT_EQ(game.calls, (std::vector<std::string>{"onTap 0", "onBtn 0", "friend refresh", "counter"}));
}

// Helper lists refuse an item dearer than the balance, casino lists do not. A pick logs the tap
// callback without onBtn or a refresh; headers 11 and 12 also redraw the gem line after it.
TEST_F(ScrollListTest, PickerRowsShowSmallArtAndOnlyPick) {
  struct Case {
    const char* key;
    int header;
    bool takesAnyBalance;
  } cases[] = {{"helperScrollPos", 7, false}, {"helperScrollPos", 8, false}, {"casinoScrollPos", 11, true},
               {"casinoScrollPos", 12, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    auto list = makeItems(3, itemWith([](auto& i) {
      i.frame = 4;
      i.bodyFrame = 2;
    }));
    // Five times the balance of 1000, so row 2 tells the lists that check prices from those that
    // do not.
    list[2]->getPrice = [] { return 5000.0; };
    open(list, c.key, c.header, false, 0);
    auto art = items[0]->m->child<Clip>("Chara");
    EXPECT_EQ(art->name, "Chara");
    EXPECT_EQ(art->scaleX, 0.45);
    EXPECT_EQ(art->currentFrame(), 4);
    EXPECT_EQ(art->child<Clip>("Body")->currentFrame(), 2);
    EXPECT_EQ(as<Clip>(okOf(0))->currentFrame(), 6);
    const bool gemLine = c.header >= 11;
    EXPECT_EQ(root.ui._scrollGem_txt != nullptr, gemLine);
    EXPECT_FALSE(root.ui._scrollCoin_txt);
    // Opening a list can itself ask for a gem line, as the shop list does, and that must not count
    // as an answer to a tap.
    game.calls.clear();
    tapOn(okOf(0));
    tapOn(okOf(2));
    std::vector<std::string> expected = {"onTap 0"};
    if (gemLine) expected.push_back("gem line");
    if (c.takesAnyBalance) expected.push_back("onTap 2");
    if (c.takesAnyBalance && gemLine) expected.push_back("gem line");
    EXPECT_EQ(game.calls, expected);

    // The close button disposes the list, then calls the caller back.
    game.calls.clear();
    panel->callBackClose = [this] {
      // The list has already unhooked itself when the callback runs, so the callback finds no open
      // list; the banner request also comes before it.
      EXPECT_FALSE(root.ui._disposeScroll);
      game.calls.push_back("closed");
    };
    auto header = as<Clip>(panel->getChildAt(0));
    tapOn(header->getChildByName("BtnClose"));
    f.run(0.3);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"banner", "closed"}));
  }
}

TEST_F(ScrollListTest, DisposeRemovesTheListAndClearsWhatItSet) {
  root.ui.save.saveLocal("coin", 0);
  auto list = makeItems(3);
  open(list, "shopScrollPos", 4, true);
  ASSERT_TRUE(root.ui._scrollCoin_txt && root.ui._scrollGem_txt && root.ui._updateScroll && root.ui._enterFrame &&
              root.ui._mouseDown);
  EXPECT_EQ(game.calls, (std::vector<std::string>{"gem line"}));
  // The log must keep its single entry from the opening, so the list adds neither a tap nor a
  // refresh for a shop row.
  tapOn(okOf(0));
  EXPECT_EQ(game.calls.size(), 1u) << "a shop's rows wire their own buttons";
  auto header = as<Clip>(panel->getChildAt(0));
  tapOn(header->getChildByName("BtnBugReport"));
  f.run(0.3);
  EXPECT_EQ(game.calls.back(), "mail");

  // A copy is needed because dispose clears this member: the second call through the member would
  // run an empty function.
  const auto dispose = root.ui._disposeScroll;
  dispose();
  dispose();
  EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "banner"), 1) << "dispose runs once";
  EXPECT_FALSE(panel->parent());
  for (const char* name : {"ScrollBackdrop", "ScrollBar", "ScrollKnob"}) EXPECT_FALSE(layer(name)) << name;
  EXPECT_FALSE(root.ui._disposeScroll || root.ui._updateScroll || root.ui._scrollCoin_txt || root.ui._scrollGem_txt ||
               root.ui._mouseDown || root.ui._mouseUp || root.ui._enterFrame);
  EXPECT_TRUE(root.ui._isWazaUI) << "kept for the coin line after the list";
  // The items outlive the list, so each must let go of its row.
  for (const auto& item : list) EXPECT_FALSE(item->m);
}

}  // namespace
}  // namespace pikorin
