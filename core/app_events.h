#pragma once
// What the system tells the app about itself: it went to the background, it came back, a system
// key was pressed. The boot installs the one listener; until then the platform tells nobody.

namespace pikorin {

enum class SystemKey { Back, Other };

class AppEventListener {
 public:
  virtual ~AppEventListener() = default;
  virtual void onDeactivate() = 0;
  virtual void onActivate() = 0;
  // True when the key's own action (Back: leaving the app) must not happen.
  virtual bool onKeyDownNative(SystemKey key) = 0;
};

class AppEvents {
 public:
  virtual ~AppEvents() = default;
  virtual void listen(AppEventListener* listener) = 0;
};

}  // namespace pikorin
