#include "characters/chara_clips.h"

#include <cstdio>
#include <iterator>

#include "characters/chara_art_text.h"
#include "core/ui/display/text_field.h"

namespace pikorin {
namespace {

// How a look of the evolution dresses the art: the text colour (or a rainbow by line), marks
// above, beside and below the art in the same colour, and a tint over everything.
struct LookStyle {
  std::uint32_t color = kArtColor;
  bool rainbow = false;
  const char* above = "";
  const char* side = "";
  const char* below = "";
  std::optional<std::uint32_t> tint;
};

LookStyle lookStyle(EvolutionLook look) {
  switch (look) {
    case EvolutionLook::Plain: return {};
    case EvolutionLook::Golden: return {0xC89B00, false, "☆ﾟ･｡★｡･ﾟ☆", "", "", {}};
    case EvolutionLook::Prism: return {0xD000C0, true, "◇◆◇◆◇", "", "◇◆◇◆◇", {}};
    case EvolutionLook::Sword: return {0x2850A0, false, "", "†", "━━━╋━━━", {}};
    case EvolutionLook::Emblem: return {0xB0102A, false, "≪◆≫", "", "～～◎～～", {}};
    case EvolutionLook::Hidden: return {kArtColor, false, "", "", "", 0x404040};
  }
  return {};
}

constexpr std::uint32_t kRainbow[] = {0xE00000, 0xF07000, 0xC0A000, 0x00A030, 0x0080E0, 0x3030C0, 0x9000C0};

std::string escapeMarkup(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

void centre(TextField& t, double centreY = 0) {
  t.x = -t.boxWidth() / 2;
  t.y = centreY - t.boxHeight() / 2;
}

// The art itself: a fixed text of the art, centred on the origin.
std::shared_ptr<TextField> artText(const CharaArt& art, const ArtLines& lines, std::uint32_t color, bool rainbow) {
  auto t = makeArtText(lines, art, color);
  t->isStaticText = true;
  if (rainbow) {
    std::string html;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      char open[40];
      std::snprintf(open, sizeof open, "<font color='#%06X'>", kRainbow[i % std::size(kRainbow)]);
      html += (i ? "\n" : "") + std::string(open) + escapeMarkup(lines[i]) + "</font>";
    }
    t->setHtmlText(html);
  }
  centre(*t);
  return t;
}

// A mark of a look: an ordinary text field (the book's copy takes the art, not the marks).
std::shared_ptr<TextField> markText(const CharaArt& art, const char* mark, std::uint32_t color) {
  return makeArtText({mark}, art, color);
}

DisplayPtr lookArt(const CharaArt& art, const ArtLines& lines, EvolutionLook look) {
  const LookStyle style = lookStyle(look);
  auto holder = std::make_shared<Container>();
  auto body = artText(art, lines, style.color, style.rainbow);
  holder->addChild(body);
  const double halfW = body->boxWidth() / 2;
  const double halfH = body->boxHeight() / 2;
  if (*style.above) {
    auto m = markText(art, style.above, style.color);
    centre(*m, -halfH - m->boxHeight() / 2);
    holder->addChild(m);
  }
  if (*style.below) {
    auto m = markText(art, style.below, style.color);
    centre(*m, halfH + m->boxHeight() / 2);
    holder->addChild(m);
  }
  if (*style.side) {
    for (int side : {-1, 1}) {
      auto m = markText(art, style.side, style.color);
      centre(*m);
      m->x += side * (halfW + m->boxWidth() / 2);
      holder->addChild(m);
    }
  }
  holder->tint = style.tint;
  return holder;
}

DisplayPtr frameArt(const CharaArt& art, const ArtLines& lines, bool withLooks) {
  if (!withLooks) return artText(art, lines, kArtColor, false);
  auto body = std::make_shared<Clip>();
  body->name = "Body";
  for (int look = 1; look <= kEvolutionLookCount; ++look)
    body->addFrameChild(lookArt(art, lines, static_cast<EvolutionLook>(look)), look);
  body->gotoAndStop(1);
  return body;
}

// A clip whose frame N shows the art of frame N; the art of a frame is made when the clip goes
// there and dropped when it leaves.
std::shared_ptr<Clip> artClip(std::shared_ptr<const CharaArt> art, bool faces,
                              std::shared_ptr<const std::set<int>> lookFrames) {
  auto clip = std::make_shared<Clip>();
  const auto& frames = faces ? art->face : art->chara;
  clip->setTotalFrames(frames.empty() ? 1 : frames.rbegin()->first);
  struct Shown {
    int frame = 0;
    std::weak_ptr<DisplayObject> obj;
  };
  auto shown = std::make_shared<Shown>();
  clip->frameScript = [art, faces, lookFrames, shown](Clip& c, int frame) {
    if (shown->frame == frame) return;
    if (auto old = shown->obj.lock()) c.removeChild(old.get());
    shown->frame = frame;
    shown->obj.reset();
    const ArtLines& lines = faces ? art->faceLines(frame) : art->charaLines(frame);
    if (lines.empty()) return;
    DisplayPtr obj = frameArt(*art, lines, !faces && lookFrames->count(frame));
    c.addChildAt(obj, 0);  // below whatever screens add to the clip
    shown->obj = obj;
  };
  clip->gotoAndStop(1);
  return clip;
}

}  // namespace

void addCharaClips(ClipLibrary& library, std::shared_ptr<const CharaArt> art, std::set<int> lookFrames) {
  if (!art) art = std::make_shared<CharaArt>();
  auto looks = std::make_shared<const std::set<int>>(std::move(lookFrames));
  library.add("MC_chara", [art, looks] { return artClip(art, false, looks); });
  library.add("MC_chara_face", [art, looks] { return artClip(art, true, looks); });
}

std::optional<std::string> staticTextOf(const DisplayPtr& obj) {
  const auto container = as<Container>(obj);
  if (!container) return std::nullopt;
  for (const DisplayPtr& child : container->children()) {
    if (const auto t = as<TextField>(child); t && t->isStaticText) {
      std::string text = t->text();
      if (!text.empty()) return text;
    }
    if (auto found = staticTextOf(child)) return found;
  }
  return std::nullopt;
}

}  // namespace pikorin
