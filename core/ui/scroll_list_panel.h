#pragma once
// The panel behind addScrollUI (scroll_list.h): its rows, the drag and glide, the buttons' taps and
// hold repeats, and its dispose. Only the list's own files include this.

#include <memory>
#include <string>
#include <vector>

#include "core/ui/scroll_list.h"
#include "core/ui/toolkit.h"

namespace pikorin {

// How a list's rows behave, by its position key.
enum class ScrollListMode {
  Levelling,  // a tap buys a level, a hold repeats it, the level-max button buys all it can
  Shop,       // the rows wire their own buttons
  Helper,     // a tap picks the row (helpers, rooms)
  Casino,     // as Helper, at any balance (the betting lists)
};
ScrollListMode scrollListModeOf(const std::string& posSaveKey);

class ScrollListPanel final : public ScrollList {
 public:
  ScrollListPanel(Toolkit& ui, ScrollListGame& game, ScrollListItems items, ScrollListTap onTap,
                  std::string posSaveKey, bool isWaza);

  // Lays the backdrop, the mask, the rows and the bar into the parent and takes the hooks.
  void open(Container& parent, int headerFrame, double startY);
  void dispose() override;
  ScrollListItem* itemOf(const Clip& row) const override;

 private:
  // A row button's hold: waiting 0.5 s after the press, then repeating on its timer's updates
  // until the release. It outlives the list while a release is still to come, so that release
  // can write the purchases to disk.
  struct Hold {
    RecordRef timer = std::make_shared<Record>();  // what the hold's delayed call and tween run on
    int attempts = 0;    // taps since the press; the release writes the store when any came
    int updates = 0;     // frames of repeating so far
    bool watching = false;
    ListenerId releaseWatch = 0;
  };
  struct Row {
    std::shared_ptr<Clip> clip;
    std::shared_ptr<ScrollListItem> item;
    std::shared_ptr<Clip> button;  // BtnOK, or the row itself where its frame has none
    std::shared_ptr<Clip> maxButton;
    ListenerId pressId = 0, releaseId = 0, maxId = 0;
    std::shared_ptr<Hold> hold = std::make_shared<Hold>();
  };

  bool isPicker() const { return mode_ == ScrollListMode::Helper || mode_ == ScrollListMode::Casino; }
  std::shared_ptr<ScrollListPanel> self();
  double balance() const;

  void buildHeader(int headerFrame);
  void buildItemRow(const std::shared_ptr<ScrollListItem>& item, int rowNumber);
  void showArt(Row& row, int rowNumber);
  void wireButtons(std::size_t index);
  void addBar(Container& parent);
  void placeKnob();
  void writeCoinLine();
  void refresh();

  void pressHook();
  void frameStep();

  void tap(std::size_t index, bool isRepeat);
  void holdStart(std::size_t index);
  void holdUpdate(std::size_t index);
  void levelMax(std::size_t index);
  static void endHold(Toolkit& ui, Hold& hold);

  Toolkit& ui_;
  ScrollListGame& game_;
  ScrollListItems items_;
  ScrollListTap onTap_;
  const std::string key_;
  const ScrollListMode mode_;
  const bool isWaza_;

  Container* parent_ = nullptr;
  std::shared_ptr<Clip> backdrop_, mask_, bar_, knob_;
  std::shared_ptr<TextField> coinTxt_, gemTxt_;
  std::vector<Row> rows_;
  double runningY_ = 0;
  double contentHeight_ = 0;  // Hc, measured once all rows are built
  double pressPanelY_ = 0, pressPointerY_ = 0;
  double s1_ = 0, s2_ = 0, s3_ = 0;  // pointer samples, newest first
  int travel_ = 0;
  double v_ = 0;
  bool sawPress_ = false;
  bool disposed_ = false;
  std::function<void()> releaseHooks_;
};

}  // namespace pikorin
