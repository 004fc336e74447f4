#pragma once
// Text rasterised by SDL2_ttf in the game's font (WQY Micro Hei, Chinese and Latin), laid out
// into one block per distinct string, pixel size, wrap width and alignment, and kept while it
// is drawn. Blocks are packed into a few shared atlas pages (a block too large for a page gets a
// texture of its own), so that the texts of a screen draw from one texture; the first page also
// holds a white patch for the UI's plain quads. Glyphs are white with coverage in alpha; the UI
// pass tints them with the text colour, so a colour change costs nothing.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace app {

class TextCache {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  struct Request {
    std::string_view text;
    float pixelSize = 16;
    float wrapWidth = 0;  // 0: no wrapping, lines break only at '\n'
    int align = 0;        // 0 left, 1 centre, 2 right (of the lines inside the block)
    float lineSpacing = 1;
    // Best fit: the largest pixel size in [minPixelSize, pixelSize] whose block fits the box.
    bool bestFit = false;
    float minPixelSize = 8;
    float boxWidth = 0, boxHeight = 0;
  };
  static constexpr int kPageSize = 1024;  // texels on a side of an atlas page
  static constexpr int kMaxPages = 4;

  struct Entry {
    GLuint texture = 0;
    int page = -1;                         // the atlas page, -1 for a texture of its own
    int width = 0, height = 0;             // pixels of the laid-out block
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates: left, top row, right, bottom row
    int64_t lastUsed = 0;
    std::string text;  // the key's fields, to tell hash collisions apart
    int pixelSize = 0, wrapWidth = 0, align = 0, spacing = 0, bestFit = 0, boxWidth = 0,
        boxHeight = 0;
  };

  TextCache() = default;
  ~TextCache();
  // Opens the font; false (logged once) if it cannot, and texts are then skipped.
  bool initialize(const char* fontPath = kDefaultFont);
  // The block for `request`, rasterised on first use; null for empty text or no font.
  const Entry* get(const Request& request, int64_t frame);
  void sweep(int64_t frame);  // frees blocks not drawn for a while
  size_t size() const { return entries_.size(); }
  size_t pages() const { return pages_.size(); }
  // The first page's texture and the texture coordinates of its white patch (0 before the
  // font opens).
  GLuint whiteTexture(float& u, float& v) const;

 private:
  struct Line {
    std::string text;
    int width = 0;
  };
  _TTF_Font* font(int pixelSize);
  void layout(_TTF_Font* font, std::string_view text, int wrapWidth, std::vector<Line>& lines);
  bool rasterise(const Request& request, Entry& entry, int64_t frame);
  // Where a block of `width` × `height` goes (with a clear texel around it): a page and its
  // corner, making room by clearing a page none of whose blocks `frame` draws; false: nowhere.
  bool place(int width, int height, int64_t frame, int& page, int& x, int& y);
  void resetPage(int page);

  struct Page {
    GLuint texture = 0;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;  // the open shelf
    int blocks = 0;                                // entries placed on it, still kept
  };
  std::vector<Page> pages_;

  std::string fontPath_;
  bool ready_ = false;
  std::map<int, _TTF_Font*> fonts_;
  std::unordered_multimap<uint64_t, Entry> entries_;
};

}  // namespace app
