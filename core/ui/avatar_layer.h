#pragma once
// What stays above every screen opened over the battle: the room members' avatars.

namespace pikorin {

class AvatarLayer {
 public:
  virtual ~AvatarLayer() = default;
  virtual void avatarsToFront() = 0;
};

}  // namespace pikorin
