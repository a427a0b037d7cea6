#include "core/book_links.h"

namespace pikorin {

void RootBookLinks::avatarChosen(int frame) {
  if (rooms_._P2P) rooms_._P2P->setFrame(frame);
  economy_.updateAvatarBodyFrame();
}

void RootBookLinks::shareText(const std::string& text) {
  share_._inviteTweetMsg = text;
  share_._isInviteTweet = true;
  share_.showShare(nullptr, true);
  // As the share panel's own buttons do after a share.
  ui_.tweens.resumeAll();
}

}  // namespace pikorin
