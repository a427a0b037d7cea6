#pragma once
// Typing into the game's editable text fields. The platform feeds what the player types
// (committed text and the IME's composition, e.g. SDL_TEXTINPUT and SDL_TEXTEDITING) and the
// erase key; this keeps the one focused field's text, its length limit and the composition shown
// after it. The field itself always holds what was committed once nothing is being composed, so
// its text stays readable after its dialog closed.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/display/geometry.h"
#include "core/ui/display/text_field.h"

namespace pikorin {

class TextEntry {
 public:
  // The vars key of a field's length limit in characters (absent or 0: no limit).
  static constexpr const char* kMaxCharsKey = "maxChars";
  // Colour of the composition shown after the committed text.
  static constexpr std::uint32_t kCompositionColour = 0x8E95E0;

  // Gives the field the typing (an editable field only); its shown text becomes the starting text.
  void focus(const std::shared_ptr<TextField>& field);
  // Ends the typing; a composition under way is dropped.
  void blur();
  // Ends the typing when the focused field lies inside this container.
  void blurInside(const Container& container);

  // A field takes typing: the platform starts its text input while this is true.
  bool active() const;
  std::shared_ptr<TextField> focused() const { return field_.lock(); }
  // The IME is composing: the Enter and Escape keys belong to it.
  bool composing() const { return !composition_.empty(); }
  // Where the focused field lies on the stage (for the IME's candidate window); empty when none.
  Box focusRect() const;

  // --- from the platform ---
  // Committed text: appended up to the field's limit; line breaks and other control characters
  // are dropped from one-line fields. Ends the composition.
  void commit(std::string_view utf8);
  // The IME's text under composition (empty when it ended without committing).
  void compose(std::string_view utf8);
  // Erases the last character.
  void backspace();

 private:
  void show();

  std::weak_ptr<TextField> field_;
  std::string committed_;
  std::string composition_;
};

// The text with "&", "<" and ">" as entities, so markup shows it as it is.
std::string escapeMarkup(std::string_view s);

// Characters (code points) of UTF-8 text.
std::size_t utf8Length(std::string_view utf8);

}  // namespace pikorin
