/*
 * Keeps the typed text of one focused field in two parts, the committed text and the composition,
 * and writes both into the field through show(). The field is held weakly, so typing does not keep
 * a closed dialog's field alive. Lengths and cuts go by UTF-8 characters, so no character of
 * well-formed text is split.
 */
#include "core/ui/text_entry.h"

#include "core/ui/display/container.h"

namespace pikorin {

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bytes of the first n characters of UTF-8 text.
std::size_t prefixBytes(std::string_view utf8, std::size_t n) {
  std::size_t i = 0, chars = 0;
  while (i < utf8.size()) {
    if (!isContinuation(static_cast<unsigned char>(utf8[i]))) {
      // Stops at the first byte of character n + 1, so the last one counted stays whole. For "aあb"
      // and n = 2 the result is 1 + 3 = 4 bytes.
      if (chars == n) break;
      ++chars;
    }
    ++i;
  }
  return i;
}

std::size_t maxChars(const TextField& field) {
  const double n = field.vars.get(TextEntry::kMaxCharsKey).toNumber();
  // Zero, negative and NaN values fail the comparison and mean no limit; a fraction is cut off,
  // 8.7 giving 8.
  return n >= 1 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

std::string escapeMarkup(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::size_t utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if (!isContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

void TextEntry::focus(const std::shared_ptr<TextField>& field) {
  // Must come before the text is read: refocusing the same field would otherwise take its shown
  // composition as committed text.
  blur();
  if (!field || !field->editable) return;
  field_ = field;
  committed_ = field->text();
}

void TextEntry::blur() {
  // Read before the clearing, and show() runs before the field is released, because it needs both
  // the field and the committed text to remove the composition from view.
  const bool hadComposition = composing();
  composition_.clear();
  if (hadComposition) show();
  field_.reset();
  committed_.clear();
}

void TextEntry::blurInside(const Container& container) {
  if (auto f = field_.lock(); f && container.contains(f.get())) blur();
}

bool TextEntry::active() const {
  auto f = field_.lock();
  return f && f->editable && f->onTree();
}

Box TextEntry::focusRect() const {
  auto f = field_.lock();
  return f && f->onTree() ? f->boundsIn(nullptr) : Box{};
}

void TextEntry::commit(std::string_view utf8) {
  auto f = field_.lock();
  if (!f || !f->editable) return;
  std::string add;
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    const bool control = u < 0x20 || u == 0x7F;
    if (control && (!f->multiline || c != '\n')) continue;
    add += c;
  }
  if (const std::size_t limit = maxChars(*f)) {
    const std::size_t have = utf8Length(committed_);
    // With a limit of 10 and 8 characters present, 5 new ones are cut to 2. Testing have >= limit
    // first keeps the unsigned subtraction from wrapping; a starting text already over the limit
    // is left as it is.
    add.resize(have >= limit ? 0 : prefixBytes(add, limit - have));
  }
  committed_ += add;
  composition_.clear();
  show();
}

void TextEntry::compose(std::string_view utf8) {
  if (!active()) return;
  // The length limit is not applied here, only on commit, so a composition may run past it on
  // screen.
  composition_ = std::string(utf8);
  show();
}

void TextEntry::backspace() {
  if (!active() || composing() || committed_.empty()) return;
  std::size_t i = committed_.size();
  while (i > 0 && isContinuation(static_cast<unsigned char>(committed_[i - 1]))) --i;
  // i now stands just past the character's first byte, and i - 1 drops that too. "aあ" has 4 bytes:
  // i goes from 4 to 2 and 1 byte remains.
  committed_.resize(i > 0 ? i - 1 : 0);
  show();
}

void TextEntry::show() {
  auto f = field_.lock();
  if (!f) return;
  if (composition_.empty()) {
    f->setText(committed_);
    return;
  }
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", kCompositionColour);
  // Both parts are escaped since they pass through the markup parser; a typed "<" would otherwise
  // be read as a tag.
  f->setHtmlText(escapeMarkup(committed_) + "<font color='#" + colour + "'>" + escapeMarkup(composition_) + "</font>");
}

}  // namespace pikorin
