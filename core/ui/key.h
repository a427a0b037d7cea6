#pragma once
// The keys the game listens to; the platform turns its key events into these.

namespace pikorin {

enum class Key {
  Enter,      // presses the default button of the top dialog
  Escape,     // presses its close or cancel button
  Backspace,  // erases the last typed character
};

}  // namespace pikorin
