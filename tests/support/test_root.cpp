#include "support/test_root.h"

#include "support/offline_transport.h"

namespace pikorin::testing {

GameRoot& TestRoot::start() {
  root_.reset();
  root_ = std::make_unique<GameRoot>(RootServices{clock, random, Settings{}, dir.path(), deviceLanguage_});
  root_->_http = std::make_unique<OfflineTransport>();
  root_->showDialog1Seam = [this](const std::string& text) { dialogs.push_back(text); };
  return *root_;
}

GameRoot& TestRoot::boot() {
  start().frame();
  return *root_;
}

}  // namespace pikorin::testing
