/*
 * Folds what a subtree shows into one 64-bit number by walking it depth first. Values enter a
 * running hash in a fixed order, each mixed with the state before it, so order counts too. Shapes,
 * texts and bitmaps count by their revision instead of their pixels, and containers by their
 * children, for which the walk calls itself.
 */
#include "platform/subtree_signature.h"

#include <bit>
#include <cstring>

#include "core/ui/display/bitmap.h"
#include "core/ui/display/container.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"

namespace pikorin {
namespace {

class Hasher {
 public:
  void add(std::uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
  }
  void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
  void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

void addGlow(Hasher& h, const DisplayObject& o) {
  h.add(static_cast<std::uint64_t>(o.glow.has_value()));
  if (!o.glow) return;
  h.add(static_cast<std::uint64_t>(o.glow->color));
  h.add(o.glow->alpha);
  h.add(o.glow->blurX);
  h.add(o.glow->blurY);
  h.add(o.glow->strength);
  h.add(static_cast<std::uint64_t>(o.glow->quality));
}

// The object's own placement is left out here: for a child, the parent's loop adds it before the
// call, and for the root nobody does.
void addContent(Hasher& h, const DisplayObject& o) {
  h.add(static_cast<std::uint64_t>(o.kind()));
  addGlow(h, o);
  h.add(o.mask.get());
  if (o.mask) {
    // Measured in the object's own coordinates, so a mask that moves against the object changes
    // the number though its pointer stays the same.
    const Box b = o.mask->boundsIn(&o);
    h.add(b.x);
    h.add(b.y);
    h.add(b.width);
    h.add(b.height);
  }
  switch (o.kind()) {
    case DisplayKind::Shape: h.add(static_cast<const Shape&>(o).revision()); break;
    case DisplayKind::Text: h.add(static_cast<const TextField&>(o).revision()); break;
    case DisplayKind::Bitmap: {
      const auto& b = static_cast<const Bitmap&>(o);
      h.add(b.data.get());
      // The top bit marks disposed data, so disposing shows even when the revision stays.
      h.add(b.data ? b.data->revision() + (b.data->disposed() ? std::uint64_t{1} << 63 : 0) : std::uint64_t{0});
      h.add(static_cast<std::uint64_t>(b.smoothing));
      break;
    }
    default: {
      const auto& c = static_cast<const Container&>(o);
      h.add(static_cast<std::uint64_t>(c.children().size()));
      for (const DisplayPtr& child : c.children()) {
        const DisplayObject& k = *child;
        h.add(&k);
        h.add(static_cast<std::uint64_t>(k.visible));
        // Changes inside a hidden child leave the number alone, as they change no pixels.
        if (!k.visible) continue;
        h.add(k.x);
        h.add(k.y);
        h.add(k.scaleX);
        h.add(k.scaleY);
        h.add(k.rotation);
        h.add(k.alpha);
        h.add(k.brightness);
        // Bit 40 lies above a 24-bit colour, so having no tint differs from a black tint of 0.
        h.add(k.tint ? static_cast<std::uint64_t>(*k.tint) : std::uint64_t{1} << 40);
        h.add(static_cast<std::uint64_t>(k.cacheAsBitmap) | static_cast<std::uint64_t>(k.cacheWithTransform) << 1);
        addContent(h, k);
      }
    }
  }
}

}  // namespace

std::uint64_t subtreeSignature(const DisplayObject& root) {
  Hasher h;
  addContent(h, root);
  return h.value();
}

}  // namespace pikorin
