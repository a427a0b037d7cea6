// Stand-in until the list lands: opens an empty panel.
#include "core/ui/scroll_list.h"

#include "core/ui/toolkit.h"

namespace pikorin {

namespace {
class EmptyList final : public ScrollList {
 public:
  explicit EmptyList(Toolkit& ui) : ui_(ui) {}
  void dispose() override {
    if (parent()) ui_.RM(shared_from_this());
    ui_._disposeScroll = nullptr;
  }
  ScrollListItem* itemOf(const Clip&) const override { return nullptr; }

 private:
  Toolkit& ui_;
};
}  // namespace

std::shared_ptr<ScrollList> addScrollUI(Toolkit& ui, ScrollListGame&, ScrollListItems, ScrollListTap,
                                        const std::string&, ParentRef parent, int, bool isWaza, double) {
  auto list = std::make_shared<EmptyList>(ui);
  ui._isWazaUI = isWaza;
  ui.AD(parent.p ? parent : ParentRef(ui.rootMc), list);
  ui._disposeScroll = [list] { list->dispose(); };
  return list;
}

}  // namespace pikorin
