/*
 * Turns the frame's UI items into textured triangles in one vertex buffer, drawn with few texture
 * changes. draw() sends each item through image() or text(), which emit vertices through quad() or
 * radial(); these bracket their vertices with beginPiece() and endPiece(). spriteTexture() leaves
 * the sprite's place in its texture in map_, beginPiece() copies that to pieceMap_, and endPiece()
 * applies it to the new vertices. Once everything is collected, draw() regroups the pieces by run
 * into ordered_ and uploads them. initialize() must have succeeded before draw(), and both need a
 * current GL context.
 */
#include "app/render/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "app/render/Shaders.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace app {

using namespace platform;

// Needs the GL context still current. Shared sprites hold the page's texture name, which is
// deleted once through spritePage_, so the loop passes over them.
UiDraw::~UiDraw() {
  if (program_) glDeleteProgram(program_);
  if (array_) glDeleteVertexArrays(1, &array_);
  if (white_) glDeleteTextures(1, &white_);
  if (spritePage_) glDeleteTextures(1, &spritePage_);
  for (auto& [key, s] : sprites_)
    if (!s.shared) glDeleteTextures(1, &s.texture);
}

// Fails only when the shader program cannot be built. Without a font atlasWhite_ stays 0, and
// plain quads then sample the 1×1 white_ texture.
bool UiDraw::initialize() {
  program_ = gl::buildProgram("ui", shaders::kUiVertex, shaders::kUiFragment);
  if (!program_) return false;
  screen_ = glGetUniformLocation(program_, "uScreen");
  sampler_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &array_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minification filter expects mipmaps; with only level 0 uploaded the texture would
  // be incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  haveText_ = texts_.initialize();
  if (haveText_) atlasWhite_ = texts_.whiteTexture(whiteU_, whiteV_);
  items_.reserve(256);
  vertices_.reserve(4096);
  ordered_.reserve(4096);
  runs_.reserve(128);
  pieces_.reserve(512);
  angles_.reserve(64);
  return true;  // without the font the UI still draws, minus its texts
}

// Uploads a sprite on first use, keyed by the address of its pixel buffer, so sprites sharing
// pixels share one upload. The result has two parts: the returned name and map_, which must be
// used before the next call replaces it. A sprite without pixels or size yields white_ with the
// identity map.
GLuint UiDraw::spriteTexture(const Sprite& sprite, int64_t frame) {
  map_ = {};
  if (!sprite.pixels || sprite.width <= 0 || sprite.height <= 0) return white_;
  SpriteTexture& entry = sprites_[sprite.pixels.get()];
  if (!entry.texture) {
    entry.pixels = sprite.pixels;
    // One border texel on each side. With a 1024 page the padded limit is 256, so the largest
    // picture that goes on the page is 254×254.
    const int w = sprite.width + 2, h = sprite.height + 2;
    if (w <= kSpritePage / 4 && h <= kSpritePage / 4) {
      // Shelf packing: at cursor 900 a padded width of 130 would reach 1030, past 1024, so a new
      // shelf opens above the tallest sprite of the current one.
      if (spriteCursorX_ + w > kSpritePage) {
        spriteShelfY_ += spriteShelfHeight_;
        spriteShelfHeight_ = 0;
        spriteCursorX_ = 0;
      }
      // A taller sprite raises the open shelf, so the larger of both heights must fit. When it
      // does not, this sprite gets its own texture, though a lower one may still fit later.
      if (spriteShelfY_ + std::max(spriteShelfHeight_, h) <= kSpritePage) {
        if (!spritePage_) {
          glGenTextures(1, &spritePage_);
          glBindTexture(GL_TEXTURE_2D, spritePage_);
          glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSpritePage, kSpritePage, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, nullptr);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // The picture inside a border repeating its edge texels, as clamping would.
        std::vector<uint8_t> padded(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        const uint8_t* src = sprite.pixels->data();
        for (int y = 0; y < h; ++y) {
          // Clamping repeats the edge rows and columns: for a height of 2, y = 0..3 reads source
          // rows 0, 0, 1, 1.
          const int sy = std::clamp(y - 1, 0, sprite.height - 1);
          for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, sprite.width - 1);
            std::copy_n(src + (static_cast<size_t>(sy) * static_cast<size_t>(sprite.width) +
                               static_cast<size_t>(sx)) *
                                  4,
                        4, padded.begin() + (static_cast<ptrdiff_t>(y) * w + x) * 4);
          }
        }
        glBindTexture(GL_TEXTURE_2D, spritePage_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, spriteCursorX_, spriteShelfY_, w, h, GL_RGBA,
                        GL_UNSIGNED_BYTE, padded.data());
        constexpr float k = 1.0f / kSpritePage;
        entry.texture = spritePage_;
        entry.shared = true;
        // The +1 steps over the border. A 62×30 picture placed at cursor 64 gets u0 = 65/1024 and
        // su = 62/1024, so its u of 0..1 covers just its own texels.
        entry.map = {static_cast<float>(spriteCursorX_ + 1) * k,
                     static_cast<float>(spriteShelfY_ + 1) * k,
                     static_cast<float>(sprite.width) * k, static_cast<float>(sprite.height) * k};
        spriteCursorX_ += w;
        spriteShelfHeight_ = std::max(spriteShelfHeight_, h);
      }
    }
    // The map stays the identity here, since the picture fills the whole texture.
    if (!entry.texture) {  // large, or the page is full
      glGenTextures(1, &entry.texture);
      glBindTexture(GL_TEXTURE_2D, entry.texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite.width, sprite.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, sprite.pixels->data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
  }
  entry.lastUsed = frame;
  map_ = entry.map;
  return entry.texture;
}

// Picks the run the next vertices belong to and may swap `texture` for the atlas page. endPiece()
// must follow before another piece begins, because it works on the last entry of pieces_.
void UiDraw::beginPiece(GLuint& texture, float x0, float y0, float x1, float y1) {
  pieceMap_ = map_;
  // A zero scale collapses the piece's coordinates onto the white patch, whatever the caller
  // passed, and lets plain quads share a run with texts on that page.
  if (texture == white_ && atlasWhite_ != 0) {
    texture = atlasWhite_;
    pieceMap_ = {whiteU_, whiteV_, 0, 0};
  }
  // The latest run of this texture that nothing drawn after it overlaps, or a new run.
  int run = -1;
  // Searches from the newest run back. With runs A, B and a new piece of A, the piece joins A if
  // it misses all of B's pieces; if it overlaps one, joining would put it underneath, so a second
  // run of A starts.
  for (int r = static_cast<int>(runs_.size()) - 1; r >= 0; --r) {
    const Run& candidate = runs_[static_cast<size_t>(r)];
    if (candidate.texture == texture) {
      run = r;
      break;
    }
    // Strict comparisons: rectangles that only share an edge do not overlap.
    const bool near =
        candidate.x0 < x1 && x0 < candidate.x1 && candidate.y0 < y1 && y0 < candidate.y1;
    if (!near) continue;
    bool covered = false;
    // A run's bounds may enclose gaps between its pieces, so an overlap with them is only a hint
    // and the pieces themselves decide.
    for (auto p = pieces_.rbegin(); p != pieces_.rend() && !covered; ++p) {
      covered = p->run == r && p->x0 < x1 && x0 < p->x1 && p->y0 < y1 && y0 < p->y1;
    }
    if (covered) break;
  }
  if (run < 0) {
    runs_.push_back({texture, 0, 0, x0, y0, x1, y1});
    run = static_cast<int>(runs_.size()) - 1;
  }
  Run& target = runs_[static_cast<size_t>(run)];
  target.x0 = std::min(target.x0, x0);
  target.y0 = std::min(target.y0, y0);
  target.x1 = std::max(target.x1, x1);
  target.y1 = std::max(target.y1, y1);
  // The run is kept as an index because runs_ may reallocate as it grows. The count is filled in
  // by endPiece().
  pieces_.push_back({static_cast<GLint>(vertices_.size()), 0, x0, y0, x1, y1, run});
}

// Closes the last piece: its count is whatever was appended to vertices_ since beginPiece().
// Coordinates are remapped exactly once, here, so callers always write them relative to the
// picture.
void UiDraw::endPiece() {
  Piece& piece = pieces_.back();
  piece.count = static_cast<GLsizei>(vertices_.size()) - piece.first;
  runs_[static_cast<size_t>(piece.run)].count += piece.count;
  const UvMap& m = pieceMap_;
  if (m.u0 != 0 || m.t0 != 0 || m.su != 1 || m.st != 1) {
    for (size_t i = static_cast<size_t>(piece.first); i < vertices_.size(); ++i) {
      vertices_[i].u = m.u0 + vertices_[i].u * m.su;
      vertices_[i].v = m.t0 + vertices_[i].v * m.st;
    }
  }
}

// Screen y grows upwards, so v0 belongs to the bottom edge. Empty or fully transparent quads
// return before beginPiece() and leave neither a piece nor a run behind.
void UiDraw::quad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0,
                  float u1, float v1, const Color& c) {
  if (x1 <= x0 || y1 <= y0 || c.a <= 0) return;
  beginPiece(texture, x0, y0, x1, y1);
  const Vertex a{x0, y0, u0, v0, {c.r, c.g, c.b, c.a}}, b{x1, y0, u1, v0, {c.r, c.g, c.b, c.a}};
  const Vertex d{x1, y1, u1, v1, {c.r, c.g, c.b, c.a}}, e{x0, y1, u0, v1, {c.r, c.g, c.b, c.a}};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
  endPiece();
}

// Draws one image item, with `s` scaling layout units to framebuffer pixels. A radial shape takes
// precedence over slicing, and a sliced image without a border falls through to the plain quad.
void UiDraw::image(const UiDrawItem& item, float s, int64_t frame) {
  struct Reset {
    UvMap& map;
    ~Reset() { map = {}; }  // texts and the overlay sample their blocks as given
  } reset{map_};
  const Image::Shape& shape = item.shape;
  const GLuint texture = item.sprite ? spriteTexture(*item.sprite, frame) : white_;
  if (shape.radial) {
    radial(texture, shape, s, item.color);
    return;
  }
  const ScreenRect& r = shape.rect;
  // Picture rows run top-down in memory, so texture t = 1 - v.
  const float u0 = shape.uv.x, v0 = 1 - shape.uv.y, u1 = shape.uv.z, v1 = 1 - shape.uv.w;
  const Sprite* sprite = item.sprite;
  if (item.image->type == Image::Type::Sliced && sprite && sprite->hasBorder()) {
    // Nine parts: corners keep their size (in canvas units), edges and centre stretch.
    const float k = item.pixelScale * s;
    // The border holds left, bottom, right, top in x, y, z, w.
    float l = sprite->border.x * k, b = sprite->border.y * k, rt = sprite->border.z * k,
          t = sprite->border.w * k;
    const float w = r.width * s, h = r.height * s;
    // Opposite borders wider than the rectangle shrink in proportion: 20 + 20 in a width of 30
    // gives f = 0.75 and 15 each. The middle column is then empty and quad() drops it.
    if (l + rt > w && l + rt > 0) {
      const float f = w / (l + rt);
      l *= f;
      rt *= f;
    }
    if (b + t > h && b + t > 0) {
      const float f = h / (b + t);
      b *= f;
      t *= f;
    }
    const float xs[4] = {r.x * s, r.x * s + l, r.x * s + w - rt, r.x * s + w};
    const float ys[4] = {r.y * s, r.y * s + b, r.y * s + h - t, r.y * s + h};
    const float sw = static_cast<float>(sprite->width), sh = static_cast<float>(sprite->height);
    // The texture cuts use the unscaled border, so squeezed corners still show their whole
    // picture. vs runs from 1 to 0 because ys goes from bottom to top.
    const float us[4] = {0, sprite->border.x / sw, 1 - sprite->border.z / sw, 1};
    const float vs[4] = {1, 1 - sprite->border.y / sh, sprite->border.w / sh, 0};
    // The centre samples from half a texel inside the cuts, so filtering never blends the
    // border's texels into it.
    const float uc[2] = {(sprite->border.x + 0.5f) / sw, 1 - (sprite->border.z + 0.5f) / sw};
    const float vc[2] = {1 - (sprite->border.y + 0.5f) / sh, (sprite->border.w + 0.5f) / sh};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        // The inset applies per axis: an edge part uses it only along the direction in which it
        // stretches.
        quad(texture, xs[x], ys[y], xs[x + 1], ys[y + 1], x == 1 ? uc[0] : us[x],
             y == 1 ? vc[0] : vs[y], x == 1 ? uc[1] : us[x + 1], y == 1 ? vc[1] : vs[y + 1],
             item.color);
      }
    }
    return;
  }
  quad(texture, r.x * s, r.y * s, r.xMax() * s, r.yMax() * s, u0, v0, u1, v1, item.color);
}

// Draws a pie slice cut from the rectangle, as triangles from its centre to points on its outline.
// Angles run counter-clockwise from the right; a negative sweep goes clockwise.
void UiDraw::radial(GLuint texture, const Image::Shape& shape, float s, const Color& c) {
  const ScreenRect& r = shape.rect;
  const float sweep = std::clamp(shape.radialSweepDegrees, -360.0f, 360.0f);
  if (std::abs(sweep) < 1e-3f || c.a <= 0) return;
  const float cx = (r.x + r.width * 0.5f) * s, cy = (r.y + r.height * 0.5f) * s;
  const float hw = r.width * 0.5f * s, hh = r.height * 0.5f * s;
  // Angles along the arc every 10 degrees, plus the rectangle's corners, so the slice's edge
  // follows the rectangle exactly.
  angles_.clear();
  const float a0 = shape.radialStartDegrees, a1 = a0 + sweep;
  // A sweep of 95 degrees gives 10 steps and so 11 angles, both ends included.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 10.0f)));
  for (int i = 0; i <= steps; ++i)
    angles_.push_back(a0 + sweep * static_cast<float>(i) / static_cast<float>(steps));
  const float corner = std::atan2(hh, hw) * math::kRad2Deg;
  for (float base : {corner, 180 - corner, 180 + corner, 360 - corner}) {
    // The arc may lie outside 0..360, so corners are tried in neighbouring turns: in a square,
    // start 300 with sweep 120 reaches 420 and picks up the 45-degree corner as 405. The strict
    // test avoids repeating a corner that is an end of the arc.
    for (float k = -720; k <= 720; k += 360) {
      const float a = base + k;
      if (a > std::min(a0, a1) && a < std::max(a0, a1)) angles_.push_back(a);
    }
  }
  // Neighbouring angles form the triangles, so the corners must be sorted in along the direction
  // of the sweep.
  if (sweep > 0) {
    std::sort(angles_.begin(), angles_.end());
  } else {
    std::sort(angles_.begin(), angles_.end(), std::greater<float>());
  }
  auto edge = [&](float degrees, float& x, float& y) {
    const float dx = std::cos(degrees * math::kDeg2Rad), dy = std::sin(degrees * math::kDeg2Rad);
    // The ray reaches a vertical side at hw/|dx| and a horizontal one at hh/|dy|; the nearer is
    // the outline. A ray parallel to a side gets a huge distance, so the other side wins.
    const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                             std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    x = cx + dx * t;
    y = cy + dy * t;
  };
  auto uvAt = [&](float x, float y, float& u, float& v) {
    const float fx = hw > 0 ? (x - (cx - hw)) / (2 * hw) : 0,
                fy = hh > 0 ? (y - (cy - hh)) / (2 * hh) : 0;
    u = shape.uv.x + (shape.uv.z - shape.uv.x) * fx;
    v = 1 - (shape.uv.y + (shape.uv.w - shape.uv.y) * fy);
  };
  GLuint drawn = texture;
  // The bounds are the whole rectangle even for a thin slice, so the overlap test may keep more
  // runs apart than needed but never misses an overlap.
  beginPiece(drawn, cx - hw, cy - hh, cx + hw, cy + hh);
  float cu, cv;
  uvAt(cx, cy, cu, cv);
  const Vertex center{cx, cy, cu, cv, {c.r, c.g, c.b, c.a}};
  // Separate triangles rather than a GL fan, so that slices and quads can share one GL_TRIANGLES
  // draw.
  for (size_t i = 0; i + 1 < angles_.size(); ++i) {
    float x0, y0, x1, y1, u0, v0, u1, v1;
    edge(angles_[i], x0, y0);
    edge(angles_[i + 1], x1, y1);
    uvAt(x0, y0, u0, v0);
    uvAt(x1, y1, u1, v1);
    vertices_.insert(vertices_.end(), {center, Vertex{x0, y0, u0, v0, {c.r, c.g, c.b, c.a}},
                                       Vertex{x1, y1, u1, v1, {c.r, c.g, c.b, c.a}}});
  }
  endPiece();
}

// Lays out the text at its final framebuffer size, so the glyphs are drawn texel for pixel, then
// places the block in the item's rectangle. A block larger than the rectangle sticks out of it.
void UiDraw::text(const UiDrawItem& item, float s, int64_t frame) {
  if (!haveText_) return;
  const Text& t = *item.text;
  const int anchor = static_cast<int>(t.alignment);
  // The anchor counts row by row from the top left: 5 gives column 2 and row 1, right-aligned at
  // middle height.
  const int column = anchor % 3, row = anchor / 3;
  const float k = item.pixelScale * s;
  const ScreenRect r{item.rect.x * s, item.rect.y * s, item.rect.width * s, item.rect.height * s};
  TextCache::Request request;
  request.text = t.text();
  request.pixelSize = (t.bestFit ? t.bestFitMaxSize : t.fontSize) * k;
  request.minPixelSize = t.bestFitMinSize * k;
  request.bestFit = t.bestFit;
  request.wrapWidth = t.wrap ? r.width : 0;
  request.align = column;
  request.lineSpacing = t.lineSpacing;
  request.boxWidth = r.width;
  request.boxHeight = r.height;
  const TextCache::Entry* block = texts_.get(request, frame);
  if (!block) return;
  const float w = static_cast<float>(block->width), h = static_cast<float>(block->height);
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
  float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
  x = std::round(x);  // whole pixels keep the glyphs crisp
  y = std::round(y);
  // v1, the block's bottom row, goes with the lower y.
  quad(block->texture, x, y, x + w, y + h, block->u0, block->v1, block->u1, block->v0, item.color);
}

// Runs after all items, so its pieces end up on top of any they overlap.
void UiDraw::overlay(const std::string& lines, int width, int height, int64_t frame) {
  if (lines.empty() || !haveText_) return;
  TextCache::Request request;
  request.text = lines;
  // 2.2% of the height, but at least 12: a height of 1080 gives 23.76 pixels, a height of 400
  // gives 12.
  request.pixelSize = std::max(12.0f, static_cast<float>(height) * 0.022f);
  const TextCache::Entry* block = texts_.get(request, frame);
  if (!block) return;
  const float pad = 6, x = 8, top = static_cast<float>(height) - 8;
  const float w = static_cast<float>(block->width), h = static_cast<float>(block->height);
  (void)width;
  // The backdrop reaches `pad` beyond the block on each side and comes before the text, which has
  // to blend over it.
  quad(white_, x - pad, top - h - pad, x + w + pad, top + pad, 0, 0, 1, 1, Color(0, 0, 0, 0.6f));
  quad(block->texture, x, top - h, x + w, top, block->u0, block->v1, block->u1, block->v0,
       Color(0.75f, 1, 0.75f, 1));
}

// Builds and draws one frame's UI; the vectors are cleared but keep their capacity for the next
// frame.
void UiDraw::draw(int width, int height, const std::string& overlayText, gl::DrawCounter& counter,
                  int64_t frame) {
  vertices_.clear();
  runs_.clear();
  pieces_.clear();
  UiSystem::collectDrawList(items_);
  const InputState& input = Input::state();
  // A framebuffer 1920 wide for a 1280-wide screen gives 1.5, used for both axes. Without a known
  // screen width the layout is taken as pixels.
  const float s = input.screenWidth > 0
                      ? static_cast<float>(width) / static_cast<float>(input.screenWidth)
                      : 1.0f;
  for (const UiDrawItem& item : items_) {
    if (item.image) {
      image(item, s, frame);
    } else if (item.text) {
      text(item, s, frame);
    }
  }
  overlay(overlayText, width, height, frame);
  // Runs after the items were collected: a sprite drawn this frame has lastUsed equal to `frame`,
  // so no texture named in runs_ is deleted before its draw. Shared sprites stay, as their place
  // on the page is not reused.
  if (frame % 120 == 0) {
    texts_.sweep(frame);
    for (auto it = sprites_.begin(); it != sprites_.end();) {
      if (!it->second.shared && frame - it->second.lastUsed > 600) {
        glDeleteTextures(1, &it->second.texture);
        it = sprites_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (vertices_.empty()) return;

  // Each run's pieces together, runs in order, pieces in order within each run.
  GLint next = 0;
  // Running totals: counts of 6, 12 and 6 vertices give first = 0, 6 and 18.
  for (Run& run : runs_) {
    run.first = next;
    next += run.count;
  }
  ordered_.resize(vertices_.size());
  // The count now serves as the write position within the run, and is back at its full value once
  // the run's pieces are copied.
  for (Run& run : runs_) run.count = 0;
  for (const Piece& piece : pieces_) {
    Run& run = runs_[static_cast<size_t>(piece.run)];
    std::copy_n(vertices_.begin() + piece.first, piece.count,
                ordered_.begin() + run.first + run.count);
    run.count += piece.count;
  }
  // The upload comes before the attribute setup because glVertexAttribPointer records the buffer
  // bound to GL_ARRAY_BUFFER at that moment.
  buffer_.upload(GL_ARRAY_BUFFER, ordered_.data(), ordered_.size() * sizeof(Vertex), counter);
  glUseProgram(program_);
  glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(sampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(array_);
  glEnableVertexAttribArray(0);
  // The byte offsets mirror Vertex: position at 0, texture coordinates at 8, colour at 16. A
  // change to that struct must be repeated here.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
  // Draw order alone decides what lies on top, and slices wind either way depending on their
  // sweep, so neither depth nor facing may reject triangles.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    gl::drawArrays(counter, GL_TRIANGLES, run.first, run.count);
  }
  // Blending is switched off again, while depth testing and face culling remain disabled on
  // return.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace app
