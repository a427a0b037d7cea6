#pragma once
// The game's look in numbers: colours, text sizes and the shapes' common measures. Every screen
// builds its boxes and buttons from these (through style_clips.h), so the game looks like one.
//
// The boxes are deep indigo with a light rim, so the coloured markup the texts carry (yellow and
// cyan numbers, red names) stays readable on them; buttons are bright rounded pills with a darker
// lip underneath, like keys you can press.

#include <cstdint>

namespace pikorin::style {

// --- colours (0xRRGGBB) ---
inline constexpr std::uint32_t kInk = 0x1B1D3A;          // outlines, shadows, text on light colours
inline constexpr std::uint32_t kPanel = 0x2E3370;        // box face
inline constexpr std::uint32_t kPanelInner = 0x3B4190;   // the lighter well inside a box
inline constexpr std::uint32_t kPanelRim = 0xF4F1FF;     // the rim around a box
inline constexpr std::uint32_t kText = 0xFFFFFF;         // text on boxes
inline constexpr std::uint32_t kTextSoft = 0xC9CCF2;     // captions, hints
inline constexpr std::uint32_t kTextDark = 0x2A2340;     // text on light faces
inline constexpr std::uint32_t kFieldFace = 0xFFFDF6;    // text input face
inline constexpr std::uint32_t kFieldRim = 0x8E95E0;
inline constexpr std::uint32_t kCaret = 0xFF6F91;
inline constexpr std::uint32_t kHeader = 0xFFC23D;       // header ribbon
inline constexpr std::uint32_t kHeaderLip = 0xD98E1C;
inline constexpr std::uint32_t kBackdrop = 0x0B0C1E;     // the dim behind modal boxes

// A button's face, its lip (the darker band drawn under the face) and its label colour.
struct ButtonColours {
  std::uint32_t face;
  std::uint32_t lip;
  std::uint32_t shine;  // the soft highlight band on the upper half
  std::uint32_t label;
};

enum class ButtonLook {
  Primary,    // the default choice: OK, yes, buy
  Secondary,  // going back: later, cancel, back
  Accent,     // a special offer beside the default one: free ticket, second OK
  Danger,     // closing: the round close button
};

constexpr ButtonColours buttonColours(ButtonLook look) {
  switch (look) {
    case ButtonLook::Primary: return {0x4CC66A, 0x2B8A45, 0x8CE6A0, 0xFFFFFF};
    case ButtonLook::Secondary: return {0x8C93C8, 0x5A5F92, 0xB9BEE6, 0xFFFFFF};
    case ButtonLook::Accent: return {0xFF9A3C, 0xC9661B, 0xFFC98F, 0xFFFFFF};
    case ButtonLook::Danger: return {0xF0587A, 0xB02C4E, 0xFF9CB2, 0xFFFFFF};
  }
  return {0x4CC66A, 0x2B8A45, 0x8CE6A0, 0xFFFFFF};
}

// --- text sizes (points) ---
inline constexpr double kTextBody = 26;     // dialog messages
inline constexpr double kTextButton = 28;   // button labels
inline constexpr double kTextTitle = 30;    // headers
inline constexpr double kTextInput = 30;    // typed text
inline constexpr double kTextSmall = 20;    // captions, hints

// --- measures (design points) ---
inline constexpr double kPanelCorner = 28;
inline constexpr double kPanelRimWidth = 5;
inline constexpr double kPanelInset = 14;      // the inner well's distance from the rim
inline constexpr double kShadowDrop = 8;       // how far the shadow falls below a box
inline constexpr double kButtonLip = 7;        // the lip's height under a button face
inline constexpr double kButtonWidth = 220;
inline constexpr double kButtonHeight = 76;
inline constexpr double kCloseRadius = 32;
inline constexpr double kHeaderHeight = 64;
inline constexpr double kBackdropAlpha = 0.5;

}  // namespace pikorin::style
