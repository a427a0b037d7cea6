/*
 * Draws a display tree through an SDL renderer, writing some pixels straight into the software
 * screen's surface. draw() paints the whole tree, while drawChanges() flattens it into pieces and
 * repaints the regions that differ from the last call. Both resolve an object's inherited Paint in
 * paintFor before its content is drawn. Meshes, glyph layouts, textures and cached pictures are
 * kept in maps and checked against owner and revision or signature. beginDraw and endDraw bracket
 * a frame, whose number ages those entries until sweep drops them. Off-screen pictures nest
 * through renderOffscreen, which has to put back the target and region it found.
 */
#include "platform/scene_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/log.h"
#include "core/ui/display/container.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "platform/glow_outline.h"
#include "platform/pixel_fill.h"
#include "platform/sdl_screen.h"
#include "platform/subtree_signature.h"

namespace pikorin {
namespace {

// Everything that shows on the screen: the tree's content and the top's own placement and look.
std::uint64_t frameSignature(const DisplayObject& top) {
  std::uint64_t h = subtreeSignature(top);
  const double own[] = {top.x, top.y, top.scaleX, top.scaleY, top.rotation, top.alpha, top.brightness,
                        top.visible ? 1.0 : 0.0, top.tint ? static_cast<double>(*top.tint) : -1.0};
  for (double v : own) h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0x100000001B3ull;
  return h;
}

// An object whose cached picture would be wider or higher than this is drawn directly by
// drawCached.
constexpr int kMaxCacheSide = 4096;
// sweep runs at frames divisible by 60, so an unused entry goes 121 to 180 frames after its last
// use: last drawn in frame 59 it goes at 180, in frame 60 at 240.
constexpr long kForgetAfterFrames = 120;

// Rounds, then clamps: 127.5 gives 128, -3 gives 0 and 300 gives 255. An alpha share below 0.5 of
// 255 becomes 0 and counts as invisible to the callers.
Uint8 toByte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

// Mirrored scales pass too, as only b and c are tested. Code that needs the picture the right way
// round also checks that a and d are positive.
bool axisAligned(const Matrix& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9; }

Matrix translation(double x, double y) { return Matrix{1, 0, 0, 1, x, y}; }

std::weak_ptr<const DisplayObject> weakOf(const DisplayObject& o) { return o.weak_from_this(); }

// The maps are keyed by address, and a freed object's address may be given to a new one. The weak
// owner tells them apart: once expired it locks to null, which equals no live key.
template <class Entry>
bool owns(const Entry& e, const void* key) {
  return e.owner.lock().get() == key;
}

// The pixels of an integer rectangle that cover a box.
SDL_Rect coveringRect(const Box& b) {
  // Edges round outwards: 1.2 to 3.1 covers columns 1 to 3, a width of 3. floor matters left of
  // zero, where -0.5 has to give -1; a plain cast would give 0 and lose a column.
  const int l = static_cast<int>(std::floor(b.left())), t = static_cast<int>(std::floor(b.top()));
  const int r = static_cast<int>(std::ceil(b.right())), bt = static_cast<int>(std::ceil(b.bottom()));
  return {l, t, std::max(0, r - l), std::max(0, bt - t)};
}

// Blending into a clear target leaves colours multiplied by their alpha; bitmaps keep them
// straight.
void unpremultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 255) continue;
    // Dividing by this alpha is impossible, and a clear pixel gets one fixed colour.
    if (a == 0) {
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
      continue;
    }
    // Half the alpha is added so that the division rounds to nearest: 64 at alpha 128 gives (16320
    // + 64) / 128 = 128. The limit catches a colour that rounding left above its alpha: 129 at
    // alpha 128 would give 257.
    for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
  }
}

// A mesh's extent in its shape's coordinates.
Box meshBounds(const ShapeMesh& mesh) {
  // Rectangles and contours are drawn from their own fields rather than from the vertices, so the
  // extent has to take in all three.
  Box b;
  for (const MeshVertex& v : mesh.vertices) b = b.united(Box::of(v.x, v.y, 0, 0));
  for (const MeshPart& part : mesh.parts) {
    if (part.isRect) b = b.united(part.rect);
    for (const auto& contour : part.contours)
      for (const Point& q : contour) b = b.united(Box::of(q.x, q.y, 0, 0));
  }
  return b;
}

// The whole pixels an upright rectangle fills: its edges rounded.
SDL_Rect pixelsOfRect(const Box& b) {
  // Both edges are rounded, not position and size, so neighbours sharing an edge neither gap nor
  // overlap: 0 to 1.5 and 1.5 to 3 meet at 2. A sliver from 0.6 to 1.4 becomes 1 to 1 and has no
  // width.
  const int l = static_cast<int>(std::lround(b.left())), t = static_cast<int>(std::lround(b.top()));
  return {l, t, static_cast<int>(std::lround(b.right())) - l, static_cast<int>(std::lround(b.bottom())) - t};
}

// The multiplication after the xor makes the order of the values count, so x and y swapped give
// another hash. The double version hashes the bit pattern, hence even a tiny difference in a value
// shows.
std::uint64_t mixBits(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
std::uint64_t mix(std::uint64_t h, double v) { return mixBits(h, std::bit_cast<std::uint64_t>(v)); }

// The corners of a texture's source rectangle under the matrix, clockwise from the top left,
// with their texture coordinates and the modulation colour.
void quadVertices(int texW, int texH, const SDL_Rect& src, const Matrix& m, SDL_Color mod, SDL_Vertex (&quad)[4]) {
  const float u0 = static_cast<float>(src.x) / static_cast<float>(texW), v0 = static_cast<float>(src.y) / static_cast<float>(texH);
  const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(texW),
              v1 = static_cast<float>(src.y + src.h) / static_cast<float>(texH);
  auto corner = [&](int x, int y, float u, float v) {
    // The matrix is given texture pixels, not 0 to 1, so a caller whose picture has a shifted
    // origin must have that shift in the matrix, as drawCached does.
    const Point q = m.apply({static_cast<double>(x), static_cast<double>(y)});
    return SDL_Vertex{{static_cast<float>(q.x), static_cast<float>(q.y)}, mod, {u, v}};
  };
  quad[0] = corner(src.x, src.y, u0, v0);
  quad[1] = corner(src.x + src.w, src.y, u1, v0);
  quad[2] = corner(src.x + src.w, src.y + src.h, u1, v1);
  quad[3] = corner(src.x, src.y + src.h, u0, v1);
}

// The pixels a render target has.
void targetSize(SDL_Renderer* renderer, int& w, int& h) {
  // No render target set means that drawing goes to the window or surface itself, whose size is
  // then asked for.
  w = h = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else SDL_GetRendererOutputSize(renderer, &w, &h);
}

}  // namespace

// Everything goes together, the ARGB copy and its ink included: blitTurned builds that copy only
// when it is empty, so one left behind would show the old picture. The nulled pointers make a
// second call harmless.
void SceneRenderer::Texture::free() {
  if (tex) SDL_DestroyTexture(tex);
  if (silhouette) SDL_DestroyTexture(silhouette);
  tex = silhouette = nullptr;
  w = h = 0;
  argb.clear();
  ink = {};
}

// The atlas is made from the member text_, as the parameter has been moved from. text_ must
// therefore be declared before atlas_ in the class, since members are initialised in that order.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfText> text, SDL_Surface* screenPixels)
    : renderer_(renderer), screenPixels_(screenPixels), text_(std::move(text)), atlas_(renderer, *text_) {}

SceneRenderer::SceneRenderer(const SdlScreen& screen, std::shared_ptr<TtfText> text)
    : SceneRenderer(screen.renderer(), std::move(text), screen.surface()) {}

// The renderer must still exist here: destroying an SDL renderer frees its textures as well, and
// these calls would then get dead pointers.
SceneRenderer::~SceneRenderer() {
  for (auto& [k, e] : bitmaps_) e.texture.free();
  for (auto& [k, e] : caches_) e.texture.free();
  for (auto& [k, t] : tiles_) SDL_DestroyTexture(t.tex);
  for (Scratch& s : scratch_)
    if (s.tex) SDL_DestroyTexture(s.tex);
}

// Fills the set by which paintFor leaves masks out of the picture: a mask clips but is not
// painted. Whatever is not one of the three leaf kinds is cast to Container, so a new leaf kind
// has to be added to this test.
void SceneRenderer::collectMasks(const DisplayObject& o) {
  if (o.mask) masks_.insert(o.mask.get());
  if (o.kind() == DisplayKind::Shape || o.kind() == DisplayKind::Text || o.kind() == DisplayKind::Bitmap) return;
  for (const DisplayPtr& c : static_cast<const Container&>(o).children()) collectMasks(*c);
}

std::uint64_t SceneRenderer::frameLook(const DisplayObject& top) const { return frameSignature(top); }

// Must come before any paintFor of the frame, which relies on masks_ and view_. The clip counts as
// unknown because other code may have set one since the last frame.
void SceneRenderer::beginDraw(const DisplayObject& top, std::uint64_t look) {
  drawnSignature_ = look;
  ++frame_;
  ++stats_.frames;
  masks_.clear();
  collectMasks(top);
  view_ = Matrix{};
  clipKnown_ = false;
}

// Takes the clip off again, so that later drawing on this renderer is not cut by the last
// object's.
void SceneRenderer::endDraw() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipKnown_ = false;
  if (frame_ % 60 == 0) sweep();
}

void SceneRenderer::draw(const DisplayObject& top) {
  piecesBefore_.clear();  // this target, or another, no longer holds what drawChanges() drew
  beginDraw(top, frameLook(top));
  drawObject(top, Paint{});
  endDraw();
}

// The target must still hold what the previous call drew, since pixels outside the found regions
// are left as they are. look is stored by beginDraw and does not steer the drawing here.
void SceneRenderer::drawChanges(const DisplayObject& top, std::uint64_t look) {
  int w = 0, h = 0;
  targetSize(renderer_, w, h);
  beginDraw(top, look);
  pieces_.clear();
  piecePaints_.clear();
  collectPieces(top, Paint{});
  if (damage_.find(piecesBefore_, pieces_, w, h, regions_)) ++stats_.partialFrames;
  else regions_.assign(1, SDL_Rect{0, 0, w, h});
  // Has to run before firstPieceOf_ is sized, because it adds regions.
  splitByCovers();
  // Each region is drawn from the last piece that hides all below it (a background), or cleared
  // to black when none does; filling pixels that are painted over anyway is most of the cost.
  constexpr std::size_t kNoCover = static_cast<std::size_t>(-1);
  firstPieceOf_.assign(regions_.size(), kNoCover);
  for (std::size_t k = 0; k < regions_.size(); ++k)
    for (std::size_t i = pieces_.size(); i-- > 0;) {
      // The search runs from the topmost piece down and stops at the first whose opaque rectangle
      // contains the region, that is, whose overlap with it equals the region. Pieces below that
      // one are skipped there.
      SDL_Rect both;
      if (SDL_IntersectRect(&pieces_[i].opaque, &regions_[k], &both) && SDL_RectEquals(&both, &regions_[k])) {
        firstPieceOf_[k] = i;
        break;
      }
    }
  // This goes past applyClip, which is fine while clipKnown_ is still false from beginDraw: the
  // first drawn piece sets its clip anew.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (std::size_t k = 0; k < regions_.size(); ++k)
    if (firstPieceOf_[k] == kNoCover) {
      SDL_RenderFillRect(renderer_, &regions_[k]);
      // A cleared region takes part from the lowest piece on.
      firstPieceOf_[k] = 0;
    }
  // The regions do not overlap, so each keeps the pieces' drawing order.
  for (std::size_t i = 0; i < pieces_.size(); ++i)
    for (std::size_t k = 0; k < regions_.size(); ++k)
      if (i >= firstPieceOf_[k] && SDL_HasIntersection(&pieces_[i].box, &regions_[k])) {
        // While this is set, applyClip cuts drawing to the region. It points into regions_, so the
        // list must not change during the loop, and it is reset afterwards.
        region_ = &regions_[k];
        drawPainted(*pieces_[i].key, piecePaints_[i]);
      }
  region_ = nullptr;
  // This frame's pieces become the ones the next call compares with.
  std::swap(piecesBefore_, pieces_);
  endDraw();
}

// Flattens the tree in drawing order into two parallel lists, where pieces_[i] goes with
// piecePaints_[i]. Plain containers leave no piece of their own; what they add is already in their
// children's Paint.
void SceneRenderer::collectPieces(const DisplayObject& o, const Paint& parent) {
  Paint p;
  if (!paintFor(o, parent, false, p)) return;
  const bool leaf = o.kind() == DisplayKind::Shape || o.kind() == DisplayKind::Text || o.kind() == DisplayKind::Bitmap;
  // A cached object is one picture, and a glow's copies lie behind the object's whole content, so
  // neither can be split into its children.
  if (leaf || o.cacheAsBitmap || (o.glow && o.glow->alpha > 0)) {
    pieces_.push_back(pieceOf(o, p));
    piecePaints_.push_back(p);
    return;
  }
  for (const DisplayPtr& child : static_cast<const Container&>(o).children()) collectPieces(*child, p);
}

DrawnPiece SceneRenderer::pieceOf(const DisplayObject& o, const Paint& p) {
  std::uint64_t look = subtreeSignature(o);
  for (double v : {p.m.a, p.m.b, p.m.c, p.m.d, p.m.tx, p.m.ty, p.alpha, p.color.mul[0], p.color.mul[1], p.color.mul[2],
                   p.color.add[0], p.color.add[1], p.color.add[2]})
    look = mix(look, v);
  // The three flags are packed as 1, 2 and 4, which gives each combination its own number: cached
  // with its transform and clipped is 7, cached alone is 1.
  look = mix(look, static_cast<double>(o.cacheAsBitmap) + 2.0 * o.cacheWithTransform + 4.0 * p.clipped);
  if (p.clipped)
    for (int v : {p.clip.x, p.clip.y, p.clip.w, p.clip.h}) look = mix(look, v);
  // A text reaches no further than its glyphs' ink: a counter's box holds its gutters and the
  // depth of descenders its digits never have.
  Box local;
  if (o.kind() == DisplayKind::Shape) {
    local = meshOf(static_cast<const Shape&>(o)).bounds;
  } else if (o.kind() == DisplayKind::Text) {
    const SDL_Rect ink = textOf(static_cast<const TextField&>(o)).ink;
    if (ink.w > 0 && ink.h > 0) local = Box::of(ink.x, ink.y, ink.w, ink.h);
  } else {
    local = o.contentBounds(true);
  }
  SDL_Rect box{0, 0, 0, 0};
  if (!local.empty) {
    // Beyond the content: the glow, a cache's margin, and a pixel or two of rounding and smoothing.
    const double scale = std::max({1.0, std::hypot(p.m.a, p.m.b), std::hypot(p.m.c, p.m.d)});
    // A cache drawn with its transform has its glow scaled along, a glow drawn directly has not; a
    // scale of at least 1 covers both. A cached object with a glow reach of 3 at scale 2 gets 2 +
    // (3 + 1) * 2 = 10 pixels.
    const double reach = 2 + ((o.glow ? glowReach(*o.glow) : 0) + (o.cacheAsBitmap ? 1 : 0)) * scale;
    box = coveringRect(p.m.mapBox(local).inflated(reach));
    if (p.clipped && !SDL_IntersectRect(&box, &p.clip, &box)) box = {0, 0, 0, 0};
  }
  return {weakOf(o), &o, look, box, opaqueCover(o, p)};
}

SDL_Rect SceneRenderer::opaqueCover(const DisplayObject& o, const Paint& p) {
  // An upright shape fills its opaque parts' pixels exactly as drawShape draws them: the largest
  // such rectangle (a rectangle part, or a band of a rounded panel's rows) hides all below it.
  SDL_Rect best{0, 0, 0, 0};
  // An empty answer just means that more is drawn beneath. Claiming too much would leave out
  // pixels that nothing covers, so cases that are not plain are turned down.
  if (o.kind() != DisplayKind::Shape || o.glow || !axisAligned(p.m) || p.color.adds()) return best;
  MeshEntry& e = meshOf(static_cast<const Shape&>(o));
  const int ix = static_cast<int>(std::floor(p.m.tx)), iy = static_cast<int>(std::floor(p.m.ty));
  const auto consider = [&](SDL_Rect r) {
    if (p.clipped && !SDL_IntersectRect(&r, &p.clip, &r)) return;
    // Of two equally large rectangles the earlier stays.
    if (static_cast<long>(r.w) * r.h > static_cast<long>(best.w) * best.h) best = r;
  };
  for (std::size_t i = 0; i < e.mesh.parts.size(); ++i) {
    const MeshPart& part = e.mesh.parts[i];
    // The same rounding as in drawMesh, so both agree on what is opaque: 0.999 gives 254.7 and
    // thus 255.
    if (toByte(255 * part.alpha * p.alpha) != 255) continue;
    if (part.isRect) {
      consider(pixelsOfRect(p.m.mapBox(part.rect)));
      continue;
    }
    // Cheap to repeat for further parts: with an unchanged matrix rowsFor returns at once.
    rowsFor(e, p.m);
    for (const PixelRect& r : e.rows[i]) consider({r.x + ix, r.y + iy, r.w, r.h});
  }
  return best;
}

void SceneRenderer::splitByCovers() {
  // A region that a piece's opaque rectangle covers in good part is drawn as two or more: the
  // covered part from that piece on, and the bands around it as before. Under a panel over the
  // battle, the battle and the dimming are then left out inside the panel.
  constexpr long kMinCover = 64 * 64;
  constexpr std::size_t kMaxRegions = 24;
  // A split turns one region into at most five, so the test for four free places keeps splitting
  // from passing 24. The size is read anew each round: bands added below get their turn and may be
  // split by other pieces.
  for (std::size_t k = 0; k < regions_.size() && regions_.size() + 4 <= kMaxRegions; ++k) {
    // A copy, because push_back may move the elements of regions_ and the slot itself is
    // overwritten below.
    const SDL_Rect r = regions_[k];
    const long area = static_cast<long>(r.w) * r.h;
    for (std::size_t i = pieces_.size(); i-- > 0;) {
      SDL_Rect c;
      if (!SDL_IntersectRect(&pieces_[i].opaque, &r, &c)) continue;
      if (SDL_RectEquals(&c, &r)) break;  // drawn from this piece on already
      const long covered = static_cast<long>(c.w) * c.h;
      // Both limits must be met. A region of 1280 x 720 needs a cover of 230400 pixels, a quarter
      // of it; one of 100 x 100 needs 4096, although its quarter is 2500.
      if (covered < kMinCover || covered * 4 < area) continue;
      regions_[k] = c;
      // The upper and lower bands take the full width and the side bands just the cover's height,
      // so none overlap. For a region of 200 x 200 with a cover of 100 x 120 at (50, 60) they are
      // 200 x 60, 200 x 20 and two of 50 x 120: 28000 pixels, and 12000 more in the cover.
      const SDL_Rect around[] = {{r.x, r.y, r.w, c.y - r.y},
                                 {r.x, c.y + c.h, r.w, r.y + r.h - c.y - c.h},
                                 {r.x, c.y, c.x - r.x, c.h},
                                 {c.x + c.w, c.y, r.x + r.w - c.x - c.w, c.h}};
      for (const SDL_Rect& band : around)
        if (band.w > 0 && band.h > 0) regions_.push_back(band);
      break;
    }
  }
}

void SceneRenderer::capture(const DisplayObject& source, BitmapData& into, double offsetX, double offsetY) {
  const int w = into.width(), h = into.height();
  if (w <= 0 || h <= 0 || into.disposed()) return;
  const DisplayObject* top = &source;
  while (top->parent()) top = top->parent();
  // Masks are gathered from the top of the tree, not from source, because a mask used inside
  // source may hang elsewhere, and something outside may use a part of source as its mask.
  masks_.clear();
  collectMasks(*top);
  const Matrix place = translation(offsetX, offsetY);
  const Matrix savedView = view_;
  // Leads from the frame's coordinates to the bitmap's, for the mask bounds in paintFor. With
  // source at (30, 40) and an offset of (5, 5), the point (30, 40) lands on (5, 5).
  view_ = place * source.concatenatedMatrix().inverted();
  std::vector<std::uint8_t> rgba = renderOffscreen(w, h, [&] {
    Paint p;
    p.m = place;
    // As the capture root, source is drawn without its own placement, visibility, alpha, mask or
    // bitmap cache. Its brightness, tint and glow still show.
    drawObject(source, p, true);
  });
  view_ = savedView;
  into.pixels() = std::move(rgba);
}

// Works out what o inherits and adds: matrix, alpha, colour and clip. False means that nothing of
// o or its children shows, and p may then be half filled and must not be used.
bool SceneRenderer::paintFor(const DisplayObject& o, const Paint& parent, bool isCaptureRoot, Paint& p) const {
  p = parent;
  if (!isCaptureRoot) {
    if (!o.visible || masks_.count(&o)) return false;
    p.m = parent.m * o.localMatrix();
    // Alphas multiply down the tree: 0.5 inside 0.5 shows at 0.25.
    p.alpha *= std::clamp(o.alpha, 0.0, 1.0);
    if (p.alpha <= 0) return false;
  }
  if (o.brightness != 0 || o.tint) p.color = ColorTransform::compose(parent.color, ownColorTransform(o.brightness, o.tint));
  if (o.mask && !isCaptureRoot) {
    // A mask clips to the whole pixels around its bounding box, not to its outline. Nested masks
    // intersect, and no overlap ends the drawing of this branch.
    SDL_Rect r = coveringRect(view_.mapBox(o.mask->boundsIn(nullptr)));
    if (p.clipped) {
      SDL_Rect both;
      if (!SDL_IntersectRect(&r, &p.clip, &both)) return false;
      r = both;
    }
    if (r.w <= 0 || r.h <= 0) return false;
    p.clipped = true;
    p.clip = r;
  }
  return true;
}

void SceneRenderer::drawObject(const DisplayObject& o, const Paint& parent, bool isCaptureRoot) {
  Paint p;
  if (!paintFor(o, parent, isCaptureRoot, p)) return;
  if (isCaptureRoot) drawGlowAndContent(o, p);
  else drawPainted(o, p);
}

// Expects a Paint that paintFor has already resolved. drawChanges passes the one kept by
// collectPieces, so a piece that meets several regions is resolved once.
void SceneRenderer::drawPainted(const DisplayObject& o, const Paint& p) {
  if (o.cacheAsBitmap) drawCached(o, p);
  else drawGlowAndContent(o, p);
}

void SceneRenderer::drawGlowAndContent(const DisplayObject& o, const Paint& p) {
  if (o.glow && o.glow->alpha > 0) {
    Paint g = p;
    g.color = ColorTransform::compose(p.color, ColorTransform::solid(o.glow->color));
    g.alpha = p.alpha * std::clamp(o.glow->alpha, 0.0, 1.0) * std::clamp(o.glow->strength, 0.0, 1.0);
    const Matrix base = p.m;
    // The copies go first so that the content lies over them. The offset is applied after the
    // object's matrix, so it is in target pixels and does not grow with the object's scale.
    for (const Point& off : glowOffsets(*o.glow)) {
      g.m = translation(off.x, off.y) * base;
      drawContent(o, g);
    }
  }
  drawContent(o, p);
}

void SceneRenderer::drawContent(const DisplayObject& o, const Paint& p) {
  switch (o.kind()) {
    case DisplayKind::Shape: drawShape(static_cast<const Shape&>(o), p); break;
    case DisplayKind::Text: drawText(static_cast<const TextField&>(o), p); break;
    case DisplayKind::Bitmap: drawBitmap(static_cast<const Bitmap&>(o), p); break;
    default:
      // Children go in list order, later ones over earlier ones, and p serves as their parent's
      // Paint.
      for (const DisplayPtr& child : static_cast<const Container&>(o).children()) drawObject(*child, p);
  }
}

// Sets the clip for p, cut to the current region, and answers false when nothing could show. An
// unchanged clip is not sent again, so code that changes the clip or target by other means must
// reset clipKnown_. intoScreenPixels relies on the clip remembered here.
bool SceneRenderer::applyClip(const Paint& p) {
  bool on = p.clipped;
  SDL_Rect r = p.clip;
  if (region_) {
    // SDL takes an empty clip rectangle for no clip at all: draw nothing instead.
    if (on && !SDL_IntersectRect(&p.clip, region_, &r)) return false;
    if (!on) r = *region_;
    on = true;
  }
  if (clipKnown_ && clipOn_ == on && (!on || SDL_RectEquals(&clipRect_, &r))) return true;
  SDL_RenderSetClipRect(renderer_, on ? &r : nullptr);
  clipKnown_ = true;
  clipOn_ = on;
  clipRect_ = r;
  return true;
}

// --- shapes ---

SceneRenderer::MeshEntry& SceneRenderer::meshOf(const Shape& s) {
  MeshEntry& e = meshes_[&s];
  if (!owns(e, &s) || e.revision != s.revision() || e.lastFrame == 0) {
    e.owner = weakOf(s);
    e.revision = s.revision();
    e.mesh = buildShapeMesh(s.primitives());
    e.bounds = meshBounds(e.mesh);
    e.fingerprint = meshFingerprint(e.mesh);
    // The rows are indexed by the parts of the old mesh, so they cannot outlive it.
    e.rowsValid = false;
    ++stats_.meshesBuilt;
  }
  e.lastFrame = frame_;
  return e;
}

void SceneRenderer::rowsFor(MeshEntry& e, const Matrix& m) {
  const double ix = std::floor(m.tx), iy = std::floor(m.ty);
  // The key is the scale and the position's fraction of a pixel. A move from 10.25 to 14.25 keeps
  // the rows, one to 14.5 scans them again. Users of the rows add the whole pixel back and have to
  // take it with floor as here, since -0.75 is -1 plus 0.25.
  const double key[4] = {m.a, m.d, m.tx - ix, m.ty - iy};
  if (e.rowsValid && std::equal(key, key + 4, e.rowsKey)) return;
  // Rectangle parts keep an empty list in their place, so that rows[i] belongs to parts[i].
  e.rows.assign(e.mesh.parts.size(), {});
  for (std::size_t i = 0; i < e.mesh.parts.size(); ++i)
    if (!e.mesh.parts[i].isRect) scanContours(e.mesh.parts[i].contours, m.a, m.d, key[2], key[3], e.rows[i]);
  std::copy(key, key + 4, e.rowsKey);
  e.rowsValid = true;
}

void SceneRenderer::drawShape(const Shape& s, const Paint& p) {
  MeshEntry& e = meshOf(s);
  if (e.mesh.parts.empty() || !applyClip(p)) return;
  // Upright, areas are filled by pixel rows, kept while the shape only moves by whole pixels.
  if (axisAligned(p.m)) rowsFor(e, p.m);
  else if (drawSprite(e, p)) return;
  // For an upright shape the rows have to be up to date by now: drawMesh reads them and does not
  // build them.
  drawMesh(e, p);
}

// Draws a turned shape as a copy of a kept picture. False tells drawShape to draw the mesh itself;
// true means that nothing is left to do, even if nothing was visible.
bool SceneRenderer::drawSprite(MeshEntry& e, const Paint& p) {
  // Half-transparent parts blend over the parts below them as they are drawn: a copy of their
  // sprite would blend them over the shape's own pixels instead, so they are drawn directly.
  const Uint8 alpha = toByte(255 * p.alpha);
  for (const MeshPart& part : e.mesh.parts)
    if (const Uint8 a = toByte(255 * part.alpha * p.alpha); a != 0 && a != 255) return false;
  const Matrix& m = p.m;
  const double ix = std::floor(m.tx), iy = std::floor(m.ty);
  // With the whole pixels taken out, a turned shape that moves by whole pixels finds its sprite
  // again.
  const Matrix placed{m.a, m.b, m.c, m.d, m.tx - ix, m.ty - iy};  // within the whole pixel (ix, iy)
  // Colour and alpha are part of the key because they are drawn into the sprite, which is then
  // copied without modulation. No address is in it, so shapes with equal fingerprints that look
  // alike share one sprite.
  std::uint64_t key = mixBits(e.fingerprint, alpha);
  for (double v : {placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty, p.color.mul[0], p.color.mul[1],
                   p.color.mul[2], p.color.add[0], p.color.add[1], p.color.add[2]})
    key = mix(key, v);
  const ShapeSprites::Sprite* sprite = sprites_.find(key, frame_);
  // A sprite is built when the same look is asked for twice running. A shape that turns a little
  // further each frame has a new key every time and is drawn directly, without the cost of an
  // off-screen picture.
  const bool shownAlready = e.spriteKey == key;
  e.spriteKey = key;
  if (!sprite) {
    const SDL_Rect area = coveringRect(placed.mapBox(e.bounds).inflated(1));
    if (!shownAlready || !sprites_.fits(area.w, area.h)) return false;
    Paint inner = p;
    // Moves the area's corner, which may be negative, to the sprite's (0, 0). The clip is dropped
    // because the sprite will be reused under other clips.
    inner.m = translation(-area.x, -area.y) * placed;
    inner.clipped = false;
    const std::vector<std::uint8_t> pixels = renderOffscreen(area.w, area.h, [&] { drawMesh(e, inner); });
    Texture t = uploadRgba(pixels, area.w, area.h, false);
    if (!t.tex) return false;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    sprite = &sprites_.add(key, t.tex, area, frame_);
    ++stats_.spritesBuilt;
    if (!applyClip(p)) return true;  // the sprite was drawn into its own target, with its own clip
  }
  // The area was measured from the whole pixel, which is added back here: a sprite at (-3, -2) of
  // a shape in pixel (100, 50) is copied to (97, 48).
  const SDL_Rect dst{sprite->at.x + static_cast<int>(ix), sprite->at.y + static_cast<int>(iy), sprite->at.w, sprite->at.h};
  SDL_RenderCopy(renderer_, sprite->tex, nullptr, &dst);
  return true;
}

// Draws the parts in mesh order. Upright ones fill whole pixels at once; otherwise their triangles
// gather in vertexScratch_ and go out in a single call at the end.
void SceneRenderer::drawMesh(const MeshEntry& e, const Paint& p) {
  const Matrix& m = p.m;
  const bool upright = axisAligned(m);
  const double ix = std::floor(m.tx), iy = std::floor(m.ty);
  vertexScratch_.clear();
  auto flush = [&] {
    if (vertexScratch_.empty()) return;
    // Untextured triangles blend by the draw mode, which an opaque fill before may have left off.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertexScratch_.data(), static_cast<int>(vertexScratch_.size()), nullptr, 0);
    vertexScratch_.clear();
  };
  auto vertex = [&](double x, double y, SDL_Color c) {
    const Point q = m.apply({x, y});
    vertexScratch_.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)}, c, {0, 0}});
  };
  // On the software screen the fills are written into its pixels. Elsewhere opaque fills need no
  // blending, which the renderer does far faster; half-transparent ones are copied from a tile
  // of their colour, which it blends faster than a filled rectangle.
  auto fill = [&](const SDL_Rect* rects, int n, SDL_Color c) {
    // False here means that nothing was written, and the renderer has to do the fill.
    if (fillOnScreen(rects, n, c)) return;
    if (c.a != 255) return blendRects(rects, n, c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer_, rects, n);
  };
  for (std::size_t i = 0; i < e.mesh.parts.size(); ++i) {
    const MeshPart& part = e.mesh.parts[i];
    const std::uint32_t rgb = p.color.apply(part.rgb);
    const SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                      toByte(255 * part.alpha * p.alpha)};
    if (c.a == 0) continue;
    if (part.isRect && upright) {
      flush();
      const SDL_Rect r = pixelsOfRect(m.mapBox(part.rect));
      if (r.w <= 0 || r.h <= 0) continue;
      fill(&r, 1, c);
    } else if (upright) {
      flush();
      rectScratch_.clear();
      for (const PixelRect& r : e.rows[i])
        rectScratch_.push_back({r.x + static_cast<int>(ix), r.y + static_cast<int>(iy), r.w, r.h});
      if (rectScratch_.empty()) continue;
      fill(rectScratch_.data(), static_cast<int>(rectScratch_.size()), c);
    } else if (part.isRect) {
      const Box& b = part.rect;
      // Two triangles along the diagonal from the top left to the bottom right corner.
      vertex(b.left(), b.top(), c);
      vertex(b.right(), b.top(), c);
      vertex(b.right(), b.bottom(), c);
      vertex(b.left(), b.top(), c);
      vertex(b.right(), b.bottom(), c);
      vertex(b.left(), b.bottom(), c);
    } else {
      for (int k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k) {
        const MeshVertex& v = e.mesh.vertices[static_cast<std::size_t>(e.mesh.indices[static_cast<std::size_t>(k)])];
        vertex(v.x, v.y, c);
      }
    }
  }
  flush();
}

// The direct writers pack pixels as 0xAARRGGBB, so the format must be exactly that. With a render
// target set the drawing belongs to an off-screen picture, and writing to the surface would put it
// on the screen.
bool SceneRenderer::writesScreenPixels() const {
  return screenPixels_ && screenPixels_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_GetRenderTarget(renderer_);
}

// Calls write with the locked surface and the clip last set, cut to the surface, or not at all
// when nothing of it is left. applyClip must have run for the current object first, as the
// remembered clip is used without a check.
template <class Write>
void SceneRenderer::intoScreenPixels(Write&& write) {
  SDL_Surface& screen = *screenPixels_;
  SDL_Rect clip{0, 0, screen.w, screen.h};
  if (clipOn_ && !SDL_IntersectRect(&clipRect_, &clip, &clip)) return;
  SDL_RenderFlush(renderer_);  // what was drawn before lies under what is written now
  if (SDL_MUSTLOCK(&screen)) SDL_LockSurface(&screen);
  write(screen, clip);
  if (SDL_MUSTLOCK(&screen)) SDL_UnlockSurface(&screen);
}

bool SceneRenderer::fillOnScreen(const SDL_Rect* rects, int n, SDL_Color c) {
  if (!writesScreenPixels()) return false;
  const std::uint32_t argb = static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
                             static_cast<std::uint32_t>(c.g) << 8 | c.b;
  intoScreenPixels([&](SDL_Surface& screen, const SDL_Rect& clip) {
    // The qualified name picks the free function of pixel_fill.h; inside the class the plain name
    // means the member that copies tiles.
    if (c.a == 255) fillRects(screen, clip, rects, n, argb);
    else pikorin::blendRects(screen, clip, rects, n, argb);
  });
  return true;
}

void SceneRenderer::blendRects(const SDL_Rect* rects, int n, SDL_Color c) {
  constexpr int kTileW = 256, kTileH = 64;
  const std::uint32_t argb = static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
                             static_cast<std::uint32_t>(c.g) << 8 | c.b;
  Tile& tile = tiles_[argb];
  if (!tile.tex) {
    tile.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTileW, kTileH);
    if (!tile.tex) {
      trace(std::string("renderer: cannot make a colour tile: ") + SDL_GetError());
      // Without this the map would keep an entry with no texture.
      tiles_.erase(argb);
      return;
    }
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kTileW) * kTileH, argb);
    SDL_UpdateTexture(tile.tex, nullptr, pixels.data(), kTileW * 4);
    SDL_SetTextureBlendMode(tile.tex, SDL_BLENDMODE_BLEND);
  }
  tile.lastFrame = frame_;
  for (int i = 0; i < n; ++i) {
    const SDL_Rect& r = rects[i];
    for (int y = r.y; y < r.y + r.h; y += kTileH)
      for (int x = r.x; x < r.x + r.w; x += kTileW) {
        // The last column and row take just a part of the tile, and as it has one colour any part
        // will do. A rectangle of 600 x 100 takes columns of 256, 256 and 88 and rows of 64 and
        // 36, six copies.
        const SDL_Rect src{0, 0, std::min(kTileW, r.x + r.w - x), std::min(kTileH, r.y + r.h - y)};
        const SDL_Rect dst{x, y, src.w, src.h};
        SDL_RenderCopy(renderer_, tile.tex, &src, &dst);
      }
  }
}

// --- textures ---

void SceneRenderer::drawQuad(SDL_Texture* tex, int texW, int texH, const SDL_Rect& src, const Matrix& m, SDL_Color mod,
                             SDL_BlendMode mode) {
  SDL_SetTextureBlendMode(tex, mode);
  // Mirrored pictures go on to the triangles below, because a rectangle copy takes no negative
  // size.
  if (axisAligned(m) && m.a > 0 && m.d > 0) {
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    float x = static_cast<float>(m.a * src.x + m.tx), y = static_cast<float>(m.d * src.y + m.ty);
    const float w = static_cast<float>(m.a * src.w), h = static_cast<float>(m.d * src.h);
    // Unscaled pixels land on whole pixels, so glyphs stay sharp.
    if (std::abs(m.a - 1) < 1e-6 && std::abs(m.d - 1) < 1e-6) {
      x = std::round(x);
      y = std::round(y);
    }
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    return;
  }
  // On this path the vertices carry the colour, so the modulation that an earlier upright copy
  // left on the texture is made neutral first.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_Vertex quad[4];
  quadVertices(texW, texH, src, m, mod, quad);
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex, quad, 4, kIndices, 6);
}

bool SceneRenderer::blitTurned(Texture& t, const std::vector<std::uint8_t>& pixels, const Matrix& m, SDL_Color mod,
                               SDL_Color add) {
  // Upright copies stay with the renderer's blits (its scaling filters them); a window's
  // renderer draws turned ones itself.
  if (axisAligned(m) || !writesScreenPixels()) return false;
  // The copy for turned drawing has one 32-bit value per texel; it stays with the texture until
  // free().
  const std::size_t count = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h);
  if (t.argb.empty()) {
    // Made at the first turned copy: textures only ever drawn upright never pay for it.
    if (pixels.size() < count * 4) return false;
    t.argb.resize(count);
    SDL_ConvertPixels(t.w, t.h, SDL_PIXELFORMAT_RGBA32, pixels.data(), t.w * 4, SDL_PIXELFORMAT_ARGB8888, t.argb.data(), t.w * 4);
    t.ink = InkMap::of(t.argb.data(), t.w, t.h);
  }
  const ArgbImage image{t.argb.data(), t.w, t.h, &t.ink};
  const SDL_Rect all{0, 0, t.w, t.h};
  SDL_Vertex quad[4];
  quadVertices(t.w, t.h, all, m, mod, quad);
  intoScreenPixels([&](SDL_Surface& screen, const SDL_Rect& clip) {
    blitQuad(screen, clip, image, quad, QuadBlend::Blend);
    // Black adds nothing, and drawTexture passes it when there is no colour to add. Otherwise the
    // same corners are drawn again with the added colour in place of the modulation.
    if (add.r | add.g | add.b) {
      for (SDL_Vertex& v : quad) v.color = add;
      blitQuad(screen, clip, image, quad, QuadBlend::Add);
    }
  });
  return true;
}

// toTarget leads from texture pixels to the target and is used in place of p.m; from p come just
// the colour, alpha and clip.
void SceneRenderer::drawTexture(Texture& t, const std::vector<std::uint8_t>& pixels, const Matrix& toTarget,
                                const Paint& p) {
  if (!t.tex) return;
  const Uint8 a = toByte(255 * p.alpha);
  if (a == 0 || !applyClip(p)) return;
  const SDL_Rect all{0, 0, t.w, t.h};
  const SDL_Color mod{toByte(255 * p.color.mul[0]), toByte(255 * p.color.mul[1]), toByte(255 * p.color.mul[2]), a};
  // The multiplied colour goes first and the added one on top as a silhouette. With mul 0 and add
  // 200, an opaque texel is first laid down black and then raised to 200.
  const SDL_Color add{toByte(p.color.add[0]), toByte(p.color.add[1]), toByte(p.color.add[2]), a};
  if (blitTurned(t, pixels, toTarget, mod, p.color.adds() ? add : SDL_Color{0, 0, 0, a})) return;
  drawQuad(t.tex, t.w, t.h, all, toTarget, mod, SDL_BLENDMODE_BLEND);
  if (!p.color.adds()) return;
  if (SDL_Texture* white = silhouetteOf(t, pixels)) drawQuad(white, t.w, t.h, all, toTarget, add, SDL_BLENDMODE_ADD);
}

SceneRenderer::Texture SceneRenderer::uploadRgba(const std::vector<std::uint8_t>& rgba, int w, int h, bool smooth) {
  Texture t;
  // The result without a texture is how failure shows here and below; drawTexture and drawSprite
  // test for it.
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return t;
  // In the screen's own pixel layout: the software renderer blends such copies on its fast path,
  // and converts every pixel of any other layout on each copy.
  t.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t.tex) {
    trace(std::string("renderer: cannot make a texture: ") + SDL_GetError());
    return t;
  }
  argbScratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // RGBA32 names the byte order in memory on either endianness, while ARGB8888 is a packed 32-bit
  // value, so the conversion also holds where the two differ in byte order.
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, argbScratch_.data(), w * 4);
  SDL_UpdateTexture(t.tex, nullptr, argbScratch_.data(), w * 4);
  SDL_SetTextureScaleMode(t.tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  t.w = w;
  t.h = h;
  return t;
}

SDL_Texture* SceneRenderer::silhouetteOf(Texture& t, const std::vector<std::uint8_t>& pixels) {
  if (t.silhouette) return t.silhouette;
  std::vector<std::uint8_t> white(pixels);
  // The alpha stays, so the silhouette has the picture's soft edges.
  for (std::size_t i = 0; i + 3 < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  // Scaled in the same way as the picture, the silhouette matches its edges.
  SDL_GetTextureScaleMode(t.tex, &mode);
  Texture s = uploadRgba(white, t.w, t.h, mode != SDL_ScaleModeNearest);
  // From here the texture belongs to t, whose free() destroys it. If it could not be made this is
  // null, and the next call tries again.
  t.silhouette = s.tex;
  return t.silhouette;
}

// --- text and bitmaps ---

SceneRenderer::TextEntry& SceneRenderer::textOf(const TextField& f) {
  TextEntry& e = texts_[&f];
  if (!owns(e, &f) || e.revision != f.revision() || e.lastFrame == 0) {
    e.owner = weakOf(f);
    e.revision = f.revision();
    // The quads are in the field's own coordinates, so moving, fading or colouring the text needs
    // no new layout.
    layOutGlyphs(f, *text_, atlas_, e.quads);
    e.ink = inkOf(e.quads);
    ++stats_.textsRasterised;
  }
  e.lastFrame = frame_;
  return e;
}

void SceneRenderer::drawText(const TextField& f, const Paint& p) {
  const TextEntry& e = textOf(f);
  if (e.quads.empty() || toByte(255 * p.alpha) == 0 || !applyClip(p)) return;
  drawGlyphs(e.quads, p, false);
  // The second pass adds the colour's added share over the glyphs just laid.
  if (p.color.adds()) drawGlyphs(e.quads, p, true);
}

void SceneRenderer::drawGlyphs(const std::vector<GlyphQuad>& quads, const Paint& p, bool adding) {
  const Matrix& m = p.m;
  const Uint8 a = toByte(255 * p.alpha);
  const SDL_Color added{toByte(p.color.add[0]), toByte(p.color.add[1]), toByte(p.color.add[2]), a};
  // Upright glyphs land on whole pixels: unscaled ones stay sharp, and scaled down, a glyph one
  // pixel thin (＿, ―) keeps its one row instead of falling between two.
  const bool upright = axisAligned(m) && m.a > 0 && m.d > 0;
  const bool unscaled = upright && std::abs(m.a - 1) < 1e-6 && std::abs(m.d - 1) < 1e-6;
  const double ox = std::round(m.tx), oy = std::round(m.ty);
  // On the software screen's own pixels such glyphs are blended here, far cheaper than a blit
  // each; off screen (caches, captures) they go through the renderer.
  if (unscaled && writesScreenPixels()) {
    blendGlyphs(quads, p, adding, static_cast<int>(ox), static_cast<int>(oy));
    return;
  }
  const auto corners = [&](const SDL_Rect& r, SDL_FPoint (&at)[4]) {
    if (unscaled) {
      const float l = static_cast<float>(r.x + ox), t = static_cast<float>(r.y + oy);
      const float rt = l + static_cast<float>(r.w), b = t + static_cast<float>(r.h);
      at[0] = {l, t}, at[1] = {rt, t}, at[2] = {rt, b}, at[3] = {l, b};
    } else if (upright) {
      const double l = std::round(m.a * r.x + m.tx), t = std::round(m.d * r.y + m.ty);
      // At least one pixel is kept: a row at y 25 scaled by 0.4 runs from 10 to 10.4, both rounded
      // to 10, and is drawn from 10 to 11.
      const double rt = std::max(l + 1, std::round(m.a * (r.x + r.w) + m.tx)), b = std::max(t + 1, std::round(m.d * (r.y + r.h) + m.ty));
      at[0] = {static_cast<float>(l), static_cast<float>(t)}, at[1] = {static_cast<float>(rt), static_cast<float>(t)};
      at[2] = {static_cast<float>(rt), static_cast<float>(b)}, at[3] = {static_cast<float>(l), static_cast<float>(b)};
    } else {
      const Point q[4] = {m.apply({static_cast<double>(r.x), static_cast<double>(r.y)}),
                          m.apply({static_cast<double>(r.x + r.w), static_cast<double>(r.y)}),
                          m.apply({static_cast<double>(r.x + r.w), static_cast<double>(r.y + r.h)}),
                          m.apply({static_cast<double>(r.x), static_cast<double>(r.y + r.h)})};
      for (int k = 0; k < 4; ++k) at[k] = {static_cast<float>(q[k].x), static_cast<float>(q[k].y)};
    }
  };
  SDL_FPoint at[4];
  // Neighbouring quads on the same atlas page go out in one call, in their order. The inner loop
  // moves i on by at least one quad, as the first one defines the page.
  for (std::size_t i = 0; i < quads.size();) {
    const int page = quads[i].page;
    const float pw = static_cast<float>(atlas_.pageWidth(page)), ph = static_cast<float>(atlas_.pageHeight(page));
    vertexScratch_.clear();
    indexScratch_.clear();
    for (; i < quads.size() && quads[i].page == page; ++i) {
      const GlyphQuad& q = quads[i];
      const std::uint32_t rgb = q.rgb;
      const SDL_Color c = adding ? added
                                 : SDL_Color{toByte((rgb >> 16 & 0xFF) * p.color.mul[0]), toByte((rgb >> 8 & 0xFF) * p.color.mul[1]),
                                             toByte((rgb & 0xFF) * p.color.mul[2]), a};
      const float u0 = static_cast<float>(q.src.x) / pw, v0 = static_cast<float>(q.src.y) / ph;
      const float u1 = static_cast<float>(q.src.x + q.src.w) / pw, v1 = static_cast<float>(q.src.y + q.src.h) / ph;
      const int base = static_cast<int>(vertexScratch_.size());
      // Corners clockwise from the top left, split along one diagonal: the software renderer
      // draws such a pair as one rectangle copy.
      corners(q.dst, at);
      vertexScratch_.push_back({at[0], c, {u0, v0}});
      vertexScratch_.push_back({at[1], c, {u1, v0}});
      vertexScratch_.push_back({at[2], c, {u1, v1}});
      vertexScratch_.push_back({at[3], c, {u0, v1}});
      // Indices count within this batch: the second glyph has base 4 and uses 4, 5, 6, 4, 6, 7.
      for (int k : {0, 1, 2, 0, 2, 3}) indexScratch_.push_back(base + k);
    }
    SDL_Texture* tex = atlas_.page(page);
    // The page is shared with other texts, so its blend mode is put back after the call.
    if (adding) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer_, tex, vertexScratch_.data(), static_cast<int>(vertexScratch_.size()), indexScratch_.data(),
                       static_cast<int>(indexScratch_.size()));
    if (adding) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
}

const GlyphInk& SceneRenderer::inkFor(SDL_Color mod, bool adding) {
  // A frame's texts use a handful of colours, in turn: a few inks are kept for them.
  constexpr std::size_t kInks = 8;
  for (const GlyphInk& ink : inks_)
    if (ink.sameAs(mod, adding)) return ink;
  if (inks_.size() < kInks) return inks_.emplace_back(mod, adding);
  // Once eight are kept, they are replaced in turn. A later call may overwrite the ink returned
  // here, so blendGlyphs asks again whenever the colour changes and holds on to the latest alone.
  GlyphInk& reused = inks_[nextInk_++ % kInks];
  reused = GlyphInk(mod, adding);
  return reused;
}

void SceneRenderer::blendGlyphs(const std::vector<GlyphQuad>& quads, const Paint& p, bool adding, int dx, int dy) {
  const Uint8 a = toByte(255 * p.alpha);
  const SDL_Color added{toByte(p.color.add[0]), toByte(p.color.add[1]), toByte(p.color.add[2]), a};
  // A redrawn region holds a few glyphs of a long text (the character art): the rest are passed
  // over before any colour is worked out, and a run's glyphs share the ink of its colour.
  const GlyphInk* ink = nullptr;
  std::uint32_t inkRgb = 0;
  intoScreenPixels([&](SDL_Surface& screen, const SDL_Rect& clip) {
    for (const GlyphQuad& q : quads) {
      const int x = q.dst.x + dx, y = q.dst.y + dy;
      // A glyph that just touches the clip's edge is passed over as well, since the right and
      // lower bounds are exclusive.
      if (x >= clip.x + clip.w || y >= clip.y + clip.h || x + q.dst.w <= clip.x || y + q.dst.h <= clip.y) continue;
      if (!ink || q.rgb != inkRgb) {
        const SDL_Color mod = adding ? added
                                     : SDL_Color{toByte((q.rgb >> 16 & 0xFF) * p.color.mul[0]), toByte((q.rgb >> 8 & 0xFF) * p.color.mul[1]),
                                                 toByte((q.rgb & 0xFF) * p.color.mul[2]), a};
        ink = &inkFor(mod, adding);
        inkRgb = q.rgb;
      }
      ink->lay(screen, clip, atlas_.coverage(q.page), atlas_.pageWidth(q.page), q.src, x, y);
    }
  });
}

void SceneRenderer::drawBitmap(const Bitmap& b, const Paint& p) {
  const BitmapData* data = b.data.get();
  if (!data || data->disposed() || data->width() <= 0 || data->height() <= 0) return;
  // Keyed by the data, so bitmaps that show the same data share one texture. Smoothing is checked
  // along with the revision because uploadRgba fixes the scale mode.
  BitmapEntry& e = bitmaps_[data];
  if (!owns(e, data) || e.revision != data->revision() || e.smoothing != b.smoothing || e.lastFrame == 0) {
    e.texture.free();
    e.owner = b.data;
    e.revision = data->revision();
    e.smoothing = b.smoothing;
    e.texture = uploadRgba(data->pixels(), data->width(), data->height(), b.smoothing);
    ++stats_.bitmapsUploaded;
  }
  e.lastFrame = frame_;
  drawTexture(e.texture, data->pixels(), p.m, p);
}

// --- bitmap caching ---

void SceneRenderer::drawCached(const DisplayObject& o, const Paint& p) {
  // With its transform the cache is drawn in the object's own coordinates and only moved,
  // scaled and turned afterwards; without it, it is drawn as the object shows now and redrawn
  // when that scale or rotation changes.
  const Matrix linear = o.cacheWithTransform ? Matrix{} : Matrix{p.m.a, p.m.b, p.m.c, p.m.d, 0, 0};
  // A matrix that flattens the object to a line or point shows nothing and has no inverse, which
  // is needed below.
  if (linear.a * linear.d - linear.b * linear.c == 0) return;
  const Box local = o.contentBounds(true);
  if (local.empty) return;
  // The glow's reach and one pixel for smooth edges: a box from 0 to 40 with a reach of 5 gets a
  // margin of 6 and an area from -6 to 46.
  const double margin = (o.glow ? glowReach(*o.glow) : 0) + 1;
  const SDL_Rect area = coveringRect(linear.mapBox(local).inflated(margin));
  if (area.w <= 0 || area.h <= 0 || area.w > kMaxCacheSide || area.h > kMaxCacheSide) {
    drawGlowAndContent(o, p);
    return;
  }
  const Matrix raster = translation(-area.x, -area.y) * linear;
  const Matrix savedView = view_;
  // Masks inside the cache have to be clipped in its own pixels. This must be set before
  // cachedLook, which resolves the same clips, and put back before the cache is drawn.
  view_ = raster * o.concatenatedMatrix().inverted();
  const std::uint64_t signature = cachedLook(o, raster);
  // Drawing the content may enter nested caches into this map while e is in use, so it must be a
  // map whose references survive an insertion.
  CacheEntry& e = caches_[&o];
  const bool sameRaster = e.raster.a == raster.a && e.raster.b == raster.b && e.raster.c == raster.c &&
                          e.raster.d == raster.d && e.raster.tx == raster.tx && e.raster.ty == raster.ty;
  if (!owns(e, &o) || e.signature != signature || !sameRaster || !e.texture.tex) {
    e.texture.free();
    e.owner = weakOf(o);
    e.signature = signature;
    e.raster = raster;
    e.pixels = renderOffscreen(area.w, area.h, [&] {
      // A fresh Paint: the object's own alpha, colour and clip are left to drawTexture, so a fade
      // or tint of the cached object itself needs no new picture.
      Paint inner;
      inner.m = raster;
      drawGlowAndContent(o, inner);
    });
    e.texture = uploadRgba(e.pixels, area.w, area.h, true);
    ++stats_.cachesRendered;
  }
  view_ = savedView;
  e.lastFrame = frame_;
  // From cache pixels back to the object and on to the target. At scale 2, tx 100 and an area
  // starting at -4, the raster is 2x + 4, and the product is a plain shift by 96.
  drawTexture(e.texture, e.pixels, p.m * raster.inverted(), p);
}

std::uint64_t SceneRenderer::cachedLook(const DisplayObject& o, const Matrix& raster) {
  // A glow draws the content again at offsets of any fraction: pixel rounding would not carry
  // over to those copies, so a glowing cache keeps to its exact values.
  if (o.glow && o.glow->alpha > 0) return subtreeSignature(o);
  Paint inner;
  inner.m = raster;
  std::uint64_t h = 0xCBF29CE484222325ull;
  addDrawnLook(h, o, inner, true);
  return h;
}

// Hashes what the object would draw into the cache rather than how it is described, so movements
// that change no pixel keep the cache. A panel 20 wide going from 10.1 to 10.3 fills columns 10 to
// 29 both times. Whatever changes the pixels must enter the hash, or an outdated picture stays.
void SceneRenderer::addDrawnLook(std::uint64_t& h, const DisplayObject& o, const Paint& p, bool isRoot) {
  h = mixBits(h, reinterpret_cast<std::uintptr_t>(&o));
  h = mixBits(h, static_cast<std::uint64_t>(o.kind()));
  for (double v : {p.alpha, p.color.mul[0], p.color.mul[1], p.color.mul[2], p.color.add[0], p.color.add[1], p.color.add[2],
                   p.clipped ? 1.0 : 0.0})
    h = mix(h, v);
  if (p.clipped)
    for (int v : {p.clip.x, p.clip.y, p.clip.w, p.clip.h}) h = mix(h, v);
  // The fallback where pixel rounding cannot be foreseen: the full matrix and the whole subtree's
  // content count.
  const auto exactly = [&] {
    for (double v : {p.m.a, p.m.b, p.m.c, p.m.d, p.m.tx, p.m.ty}) h = mix(h, v);
    h = mixBits(h, subtreeSignature(o));
    h = mix(h, static_cast<double>(o.cacheAsBitmap) + 2.0 * o.cacheWithTransform);
  };
  // The root is cached by definition and would otherwise end here at once; its glow has been dealt
  // with in cachedLook.
  if (!isRoot && (o.cacheAsBitmap || (o.glow && o.glow->alpha > 0))) return exactly();
  switch (o.kind()) {
    case DisplayKind::Shape: {
      // Upright rectangles fill whole pixels (drawShape rounds their edges): what they cover
      // is all that shows of where they stand.
      const ShapeMesh& mesh = meshOf(static_cast<const Shape&>(o)).mesh;
      const bool rects = std::all_of(mesh.parts.begin(), mesh.parts.end(), [](const MeshPart& q) { return q.isRect; });
      if (!rects || !axisAligned(p.m)) return exactly();
      h = mixBits(h, static_cast<const Shape&>(o).revision());
      for (const MeshPart& part : mesh.parts) {
        const SDL_Rect r = pixelsOfRect(p.m.mapBox(part.rect));
        for (int v : {r.x, r.y, r.w, r.h}) h = mix(h, v);
      }
      return;
    }
    case DisplayKind::Text:
    case DisplayKind::Bitmap: return exactly();
    default:
      for (const DisplayPtr& child : static_cast<const Container&>(o).children()) {
        Paint cp;
        // A child that is hidden, a mask or clipped away adds nothing, so its changes do not
        // redraw the cache.
        if (paintFor(*child, p, false, cp)) addDrawnLook(h, *child, cp, false);
      }
  }
}

// Runs drawInto on a cleared target and returns w x h pixels as RGBA with straight alpha. If no
// target can be made, the result is fully clear and drawInto is not called.
template <class Fn>
std::vector<std::uint8_t> SceneRenderer::renderOffscreen(int w, int h, Fn&& drawInto) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  // Each nesting depth has its own target, since a cache met while another is being drawn must not
  // overwrite the half-finished outer one.
  if (scratch_.size() <= static_cast<std::size_t>(depth_)) scratch_.resize(static_cast<std::size_t>(depth_) + 1);
  // Not to be used after drawInto: a nested call may enlarge scratch_ and move its elements.
  Scratch& s = scratch_[static_cast<std::size_t>(depth_)];
  if (s.w < w || s.h < h) {
    if (s.tex) SDL_DestroyTexture(s.tex);
    // Targets only grow: 200 x 50 followed by 50 x 300 gives 200 x 300, which then serves both.
    s.w = std::max(s.w, w);
    s.h = std::max(s.h, h);
    s.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.w, s.h);
    if (!s.tex) {
      trace(std::string("renderer: cannot make an off-screen target: ") + SDL_GetError());
      s.w = s.h = 0;
      return rgba;
    }
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  const SDL_Rect* outerRegion = region_;  // the off-screen picture is drawn whole
  region_ = nullptr;
  SDL_SetRenderTarget(renderer_, s.tex);
  const SDL_Rect area{0, 0, w, h};
  SDL_RenderSetClipRect(renderer_, &area);
  // Blending is off so that the clear colour replaces what the last picture left; blended, a
  // colour of alpha 0 would change nothing.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &area);
  clipKnown_ = false;
  ++depth_;
  drawInto();
  --depth_;
  // Must happen while the scratch texture is still the target, as it reads from the current one.
  SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
  unpremultiply(rgba);
  SDL_SetRenderTarget(renderer_, previous);
  region_ = outerRegion;
  // The outer target gets its clip back at its next draw.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipKnown_ = false;
  return rgba;
}

// Drops entries whose object is gone or that were not used lately. Textures are freed by hand
// before their entry is erased. Tiles and sprites belong to no object, so age alone decides for
// them.
void SceneRenderer::sweep() {
  const long oldest = frame_ - kForgetAfterFrames;
  auto stale = [&](auto& e, const void* key) { return !owns(e, key) || e.lastFrame < oldest; };
  for (auto it = texts_.begin(); it != texts_.end();)
    if (stale(it->second, it->first)) it = texts_.erase(it);
    else ++it;
  for (auto it = bitmaps_.begin(); it != bitmaps_.end();)
    if (stale(it->second, it->first)) {
      it->second.texture.free();
      it = bitmaps_.erase(it);
    } else ++it;
  for (auto it = caches_.begin(); it != caches_.end();)
    if (stale(it->second, it->first)) {
      it->second.texture.free();
      it = caches_.erase(it);
    } else ++it;
  for (auto it = tiles_.begin(); it != tiles_.end();)
    if (it->second.lastFrame < oldest) {
      SDL_DestroyTexture(it->second.tex);
      it = tiles_.erase(it);
    } else ++it;
  for (auto it = meshes_.begin(); it != meshes_.end();)
    if (stale(it->second, it->first)) it = meshes_.erase(it);
    else ++it;
  sprites_.forgetUnusedSince(oldest);
}

}  // namespace pikorin
