#include "support/test_root.h"

namespace pikorin::testing {

GameRoot& TestRoot::start() {
  root_.reset();
  root_ = std::make_unique<GameRoot>(RootServices{clock, random, Settings{}, dir.path(), deviceLanguage_});
  return *root_;
}

std::vector<std::string> TestRoot::dialogs() const {
  std::vector<std::string> texts;
  if (!root_) return texts;
  for (const auto& child : root_->rootMc->children()) {
    if (!child->name.starts_with("MC_Dialog")) continue;
    auto body = as<Clip>(child)->child<Clip>("Body");
    if (auto txt = body ? body->child<TextField>("_txt") : nullptr) texts.push_back(txt->text());
  }
  return texts;
}

GameRoot& TestRoot::boot() {
  start().frame();
  return *root_;
}

}  // namespace pikorin::testing
