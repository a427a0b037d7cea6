/*
 * Builds game roots over one data folder with an offline transport, so that successive starts act
 * as successive runs of the app.
 */
#include "support/test_root.h"

#include "support/dialog_helpers.h"

#include "support/offline_transport.h"

namespace pikorin::testing {

GameRoot& TestRoot::start() {
  // The old root is destroyed first; assigning alone would construct the new one while the old
  // still had the folder.
  root_.reset();
  root_ = std::make_unique<GameRoot>(RootServices{clock, random, Settings{}, dir.path(), deviceLanguage_});
  root_->_http = std::make_unique<OfflineTransport>();
  return *root_;
}

std::vector<std::string> TestRoot::dialogs() const { return root_ ? openDialogTexts(*root_) : std::vector<std::string>{}; }

GameRoot& TestRoot::boot() {
  start().frame();
  return *root_;
}

}  // namespace pikorin::testing
