#pragma once
// The rooms' screens drawn in the game's look: the rooms panel `Multi` over the screen above the
// tab bar, the floating chat window `Chat`, and the padlock a locked room's row shows. Each comes
// hidden, with the named children the rooms work on.

#include <memory>

#include "core/ui/display/clip.h"

namespace pikorin::rooms_art {

// `title_txt`, `info_txt`, `header_txt`, `roomName_txt` and the buttons `BtnEnter`, `BtnCall`,
// `BtnCall2`, `BtnRemove`, `BtnLeave` (frame 1 Japanese, 2 English).
std::shared_ptr<Clip> multiPanel(bool isEnglish);

// `log_txt` (markup, scrolled by line), the editable `input_txt` (200 characters), `BtnOK`,
// `BtnScale` (frame 1 Japanese, 2 English) with its inner `Txt` (frame 1 full, 2 minimised),
// `BtnScaleDrag`, `BtnUp`, `BtnDown`, `BtnTop` and `BtnBottom`.
std::shared_ptr<Clip> chatWindow(bool isEnglish);

// The padlock `Lock` of a row button, centred on its origin, hidden until a row shows it.
std::shared_ptr<Clip> lockIcon();

// The most characters a chat line may be typed with.
inline constexpr int kChatInputChars = 200;

}  // namespace pikorin::rooms_art
