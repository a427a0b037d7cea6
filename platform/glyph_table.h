#pragma once
// Something kept per glyph of the game font, by size and face. Laying out a text looks its size
// up once and then each glyph: the ASCII ones (the digits and letters of counters) by index, the
// rest by hash. What is kept keeps its address.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/font_face.h"

namespace pikorin {

template <class T>
class GlyphTable {
 public:
  // The glyphs of one size and face.
  class Size {
   public:
    // Null when nothing is kept for the glyph yet.
    T* find(char32_t code) {
      if (code < kDirect) return known_[code] ? &direct_[code] : nullptr;
      const auto it = rest_.find(code);
      return it == rest_.end() ? nullptr : &it->second;
    }
    T& keep(char32_t code, T value) {
      if (code >= kDirect) return rest_.insert_or_assign(code, std::move(value)).first->second;
      known_[code] = true;
      return direct_[code] = std::move(value);
    }

   private:
    static constexpr char32_t kDirect = 128;
    std::array<T, kDirect> direct_{};
    std::bitset<kDirect> known_;
    std::unordered_map<char32_t, T> rest_;
  };

  Size& size(int sizePx, FontFace face) {
    const std::uint32_t key = static_cast<std::uint32_t>(sizePx) << 2 | static_cast<std::uint32_t>(face.bold) << 1 |
                              static_cast<std::uint32_t>(face.italic);
    // Texts come in runs of one size: the last one asked for is asked for again.
    if (last_ && lastKey_ == key) return *last_;
    std::unique_ptr<Size>& s = sizes_[key];
    if (!s) s = std::make_unique<Size>();
    last_ = s.get();
    lastKey_ = key;
    return *s;
  }

 private:
  std::unordered_map<std::uint32_t, std::unique_ptr<Size>> sizes_;
  Size* last_ = nullptr;
  std::uint32_t lastKey_ = 0;
};

}  // namespace pikorin
