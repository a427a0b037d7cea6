#pragma once
// Draws the display tree with an SDL renderer, every frame, into the current render target
// (the screen's 640 x 960 design-space texture), and captures any object into an RGBA bitmap.
//
// What it draws: shapes (rectangle fills by pixel rows when unrotated; turned, as triangles drawn
// once into a sprite (shape_sprites.h) that is copied while the shape shows the same), bitmaps and text
// fields, each under the full 2D affine transform composed down the tree; alpha (multiplied down
// the tree, so overlapping children of a half-transparent container show through each other);
// brightness and tint as a colour transform composed down the tree; a glow as a solid outline
// (the object's silhouette drawn around it in the glow colour, as wide as the blur spread);
// masks as a clip rectangle: the mask's bounds on the target, so a rotated mask clips to the box
// around it; bitmap caching (cacheAsBitmap): the subtree drawn once into a texture and reused
// while only the object's transform, alpha or colour change (with cacheWithTransform also while
// it scales and rotates), redrawn when anything inside changes as drawn (upright rectangles count
// by the whole pixels they fill, so a cover sliding a fraction of a pixel a frame keeps it).
//
// Texts are drawn from a glyph atlas: each glyph is rasterised once per size and face, and a
// field is laid out into glyph quads once per revision, drawn as one batch per atlas page in its
// run colours (white glyphs, so the same quads add a colour transform's offset). On a software
// screen whose pixels the renderer is given, upright unscaled glyphs are blended into them by the
// game (glyph_compositor.h) with the renderer's own arithmetic; turned bitmaps and caches are
// copied into them by the game as well (quad_blitter.h), pixel for pixel as the renderer's
// textured triangles would draw them, from a copy of their pixels kept from the first such copy.
// Upright bitmaps and caches are drawn unmodulated where no effect applies: the software
// renderer's fast blits only serve those. Textures of objects that are gone or have not been
// drawn for a while are freed.
//
// drawChanges() draws a frame into a target that still holds its last picture: only the regions
// where a piece (a shape, text, bitmap, or a cached or glowing subtree) changed, moved, came or
// went are cleared and drawn again, clipped to those regions (damage_regions.h). Inside an opaque
// panel's pixels a region is drawn from that panel on. Upright fills on the software screen are
// written into its pixels by the game (pixel_fill.h); elsewhere half-transparent ones are copied
// from tiles of their colour, which the renderer blends faster than filled rectangles.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/ui/display/bitmap.h"
#include "core/ui/display/display_object.h"
#include "platform/color_transform.h"
#include "platform/damage_regions.h"
#include "platform/glyph_atlas.h"
#include "platform/glyph_compositor.h"
#include "platform/quad_blitter.h"
#include "platform/shape_mesh.h"
#include "platform/shape_sprites.h"
#include "platform/text_quads.h"
#include "platform/ttf_text.h"

namespace pikorin {

class SdlScreen;
class Shape;
class TextField;

// Counters of the work that caching is meant to spare, for tests and benchmarks.
struct RenderStats {
  long frames = 0;
  long textsRasterised = 0;  // fields laid out into glyphs again
  long cachesRendered = 0;
  long bitmapsUploaded = 0;
  long meshesBuilt = 0;
  long spritesBuilt = 0;  // turned shapes drawn into a sprite
  long partialFrames = 0;  // frames drawn again only where they changed
};

class SceneRenderer {
 public:
  // screenPixels: the surface a software renderer draws into when no target is set, if it is
  // known; upright unscaled text is then blended into it directly.
  SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfText> text, SDL_Surface* screenPixels = nullptr);
  SceneRenderer(const SdlScreen& screen, std::shared_ptr<TtfText> text);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the tree under top (the stage) into the current render target, which is in the
  // coordinates of top. The target is not cleared.
  void draw(const DisplayObject& top);
  // The same frame into a target that holds what the last drawChanges() drew (and nothing drawn
  // over it since), on opaque black: only the regions that changed are drawn again. The first
  // frame, and one where most of the picture changed, is cleared and drawn whole.
  void drawChanges(const DisplayObject& top) { drawChanges(top, frameLook(top)); }
  // The same, with the tree's look already taken by frameLook() (it walks the whole tree).
  void drawChanges(const DisplayObject& top, std::uint64_t look);
  // A hash of how the tree under top looks; equal to the last draw's, the target still holds
  // its picture and the frame need not be drawn again.
  std::uint64_t frameLook(const DisplayObject& top) const;
  bool showsAlready(std::uint64_t look) const { return drawnSignature_ == look; }

  // Draws the source's content into the bitmap (straight-alpha RGBA): its own transform, alpha
  // and visibility left out, its children with theirs, its own glow, brightness and tint kept,
  // shifted by the offset. The bitmap's pixels are replaced. Works on any target, also headless.
  void capture(const DisplayObject& source, BitmapData& into, double offsetX, double offsetY);

  const RenderStats& stats() const { return stats_; }

 private:
  struct Paint {
    Matrix m;  // own coordinates -> target pixels
    double alpha = 1;
    ColorTransform color;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
  };
  struct Texture {
    SDL_Texture* tex = nullptr;
    SDL_Texture* silhouette = nullptr;  // white where the texture is, made when first needed
    int w = 0;
    int h = 0;
    // The texture's pixels as ARGB, made for its first turned copy on the software screen.
    std::vector<std::uint32_t> argb;
    InkMap ink;  // of argb
    void free();
  };
  struct TextEntry {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t revision = 0;
    std::vector<GlyphQuad> quads;
    SDL_Rect ink{0, 0, 0, 0};  // of the quads, in the field's box
    long lastFrame = 0;
  };
  struct BitmapEntry {
    std::weak_ptr<const BitmapData> owner;
    std::uint64_t revision = 0;
    bool smoothing = false;
    Texture texture;
    long lastFrame = 0;
  };
  struct MeshEntry {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t revision = 0;
    ShapeMesh mesh;
    // The pixel rows of each part for the last upright placement (scale and sub-pixel offset).
    bool rowsValid = false;
    double rowsKey[4] = {0, 0, 0, 0};
    std::vector<std::vector<PixelRect>> rows;
    Box bounds;  // of the mesh, in the shape's coordinates
    std::uint64_t fingerprint = 0;  // of the mesh, shared by shapes that draw the same
    std::uint64_t spriteKey = 0;    // the sprite the shape showed as at its last draw
    long lastFrame = 0;
  };
  struct CacheEntry {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t signature = 0;
    Matrix raster;  // own coordinates -> cache pixels
    Texture texture;
    std::vector<std::uint8_t> pixels;  // the cache's RGBA, kept to make its silhouette
    long lastFrame = 0;
  };
  // A texture of one colour, copied over the rectangles of half-transparent fills.
  struct Tile {
    SDL_Texture* tex = nullptr;
    long lastFrame = 0;
  };
  // A render target for drawing off screen, one per nesting depth.
  struct Scratch {
    SDL_Texture* tex = nullptr;
    int w = 0;
    int h = 0;
  };

  // The paint an object is drawn with under its parent's; false when it is not drawn at all.
  bool paintFor(const DisplayObject& o, const Paint& parent, bool isCaptureRoot, Paint& p) const;
  void beginDraw(const DisplayObject& top, std::uint64_t look);
  void endDraw();
  void drawObject(const DisplayObject& o, const Paint& parent, bool isCaptureRoot = false);
  // Draws an object already painted: its cache, or its glow and content.
  void drawPainted(const DisplayObject& o, const Paint& p);
  // The pieces of the frame under top, in drawing order, with their paints.
  void collectPieces(const DisplayObject& o, const Paint& parent);
  DrawnPiece pieceOf(const DisplayObject& o, const Paint& p);
  SDL_Rect opaqueCover(const DisplayObject& o, const Paint& p);
  void splitByCovers();
  void drawGlowAndContent(const DisplayObject& o, const Paint& p);
  void drawContent(const DisplayObject& o, const Paint& p);
  MeshEntry& meshOf(const Shape& s);
  // The pixel rows of the mesh's areas for an upright placement, kept while it moves by whole pixels.
  void rowsFor(MeshEntry& e, const Matrix& m);
  void drawShape(const Shape& s, const Paint& p);
  // The mesh's parts under the paint, into the current target and clip.
  void drawMesh(const MeshEntry& e, const Paint& p);
  // A turned opaque shape as a copy of its sprite, made when the shape shows the same at two
  // draws in a row (one turning or sliding every frame is drawn directly); false when not drawn.
  bool drawSprite(MeshEntry& e, const Paint& p);
  // Fills or blends the rectangles straight into the software screen's pixels, within the clip;
  // false when drawing elsewhere.
  // Whether this draw goes straight into the software screen's own pixels (headless, not into
  // an off-screen target).
  bool writesScreenPixels() const;
  // Runs write(screen, clip) on those pixels, after what the renderer queued before it; nothing
  // when the clip is empty.
  template <class Write>
  void intoScreenPixels(Write&& write);
  bool fillOnScreen(const SDL_Rect* rects, int n, SDL_Color c);
  // Blends the colour over the rectangles, within the clip.
  void blendRects(const SDL_Rect* rects, int n, SDL_Color c);
  // The field laid out into glyph quads, again only when it changed.
  TextEntry& textOf(const TextField& t);
  void drawText(const TextField& t, const Paint& p);
  // The quads in their run colours under the paint's colour multipliers, or (adding) in its
  // colour offset, added.
  void drawGlyphs(const std::vector<GlyphQuad>& quads, const Paint& p, bool adding);
  // The same for upright unscaled quads on the screen's own pixels, shifted by (dx, dy).
  void blendGlyphs(const std::vector<GlyphQuad>& quads, const Paint& p, bool adding, int dx, int dy);
  const GlyphInk& inkFor(SDL_Color mod, bool adding);
  void drawBitmap(const Bitmap& b, const Paint& p);
  void drawCached(const DisplayObject& o, const Paint& p);
  // A hash of everything a cache's pixels depend on, drawn under the raster: what each piece
  // inside is, its paint, and where it lands as far as drawing resolves it.
  std::uint64_t cachedLook(const DisplayObject& o, const Matrix& raster);
  void addDrawnLook(std::uint64_t& h, const DisplayObject& o, const Paint& p, bool isRoot);
  // Draws a texture under the paint's alpha and colour transform (c * mul, then its silhouette,
  // made from the pixels, adding add).
  void drawTexture(Texture& t, const std::vector<std::uint8_t>& pixels, const Matrix& toTarget, const Paint& p);
  void drawQuad(SDL_Texture* tex, int texW, int texH, const SDL_Rect& src, const Matrix& toTarget, SDL_Color mod,
                SDL_BlendMode mode);
  // Draws a turned texture straight into the software screen's pixels, as drawQuad would draw
  // it (the colour pass, then the silhouette adding add); false when it is not drawn that way.
  // The texture's pixels as ARGB are kept from its first such copy on.
  bool blitTurned(Texture& t, const std::vector<std::uint8_t>& pixels, const Matrix& toTarget, SDL_Color mod,
                  SDL_Color add);
  // Sets the paint's clip, within the region being drawn again; false when nothing is left.
  bool applyClip(const Paint& p);

  // Renders into a fresh texture of w x h pixels and reads it back as straight-alpha RGBA.
  template <class Fn>
  std::vector<std::uint8_t> renderOffscreen(int w, int h, Fn&& draw);
  Texture uploadRgba(const std::vector<std::uint8_t>& rgba, int w, int h, bool smooth);
  SDL_Texture* silhouetteOf(Texture& t, const std::vector<std::uint8_t>& pixels);
  void collectMasks(const DisplayObject& o);
  void sweep();

  SDL_Renderer* renderer_;
  SDL_Surface* screenPixels_;
  std::shared_ptr<TtfText> text_;
  GlyphAtlas atlas_;
  std::vector<GlyphInk> inks_;  // of the colours blended last
  std::size_t nextInk_ = 0;     // the ink given to the next new colour when all are taken
  RenderStats stats_;
  long frame_ = 0;
  std::optional<std::uint64_t> drawnSignature_;  // of the tree at the last draw
  Matrix view_;  // top-of-tree coordinates -> target pixels, for masks
  std::unordered_set<const DisplayObject*> masks_;
  std::unordered_map<const DisplayObject*, TextEntry> texts_;
  std::unordered_map<const BitmapData*, BitmapEntry> bitmaps_;
  std::unordered_map<const DisplayObject*, MeshEntry> meshes_;
  ShapeSprites sprites_;
  std::unordered_map<const DisplayObject*, CacheEntry> caches_;
  std::unordered_map<std::uint32_t, Tile> tiles_;  // by colour, 0xAARRGGBB
  std::vector<Scratch> scratch_;
  int depth_ = 0;
  // The clip rectangle last set on the renderer (unknown after a change of target).
  bool clipKnown_ = false;
  bool clipOn_ = false;
  SDL_Rect clipRect_{0, 0, 0, 0};
  std::vector<SDL_Vertex> vertexScratch_;
  std::vector<int> indexScratch_;
  std::vector<SDL_Rect> rectScratch_;
  std::vector<std::uint32_t> argbScratch_;
  // What drawChanges() drew last, and the regions of this frame's changes.
  std::vector<DrawnPiece> piecesBefore_;
  std::vector<DrawnPiece> pieces_;
  std::vector<Paint> piecePaints_;
  DamageRegions damage_;
  std::vector<SDL_Rect> regions_;
  std::vector<std::size_t> firstPieceOf_;  // per region: the piece its drawing starts from
  const SDL_Rect* region_ = nullptr;  // the region being drawn again, none on a whole frame
};

}  // namespace pikorin
