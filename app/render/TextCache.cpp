/*
 * Turns text requests into white glyph blocks in GL textures and keeps them between frames. A
 * lookup hashes the request; on a miss the text is broken into lines, rendered with SDL_ttf into
 * one RGBA block and packed on shelves in a shared page, or given its own texture when no page
 * takes it. The frame number stamped on an entry at each lookup decides which page may be cleared
 * and which entries the sweep drops. Initialisation has to succeed before lookups return anything,
 * and these calls need a current GL context.
 */
#include "app/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace app {
namespace {

// Xors in each byte, then multiplies by the FNV prime. The running hash comes in as `h`, so one
// call's result can seed the next and several buffers make a single key.
uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// Decodes the UTF-8 code point at `pos`; returns the position after it.
size_t nextCodePoint(std::string_view s, size_t pos, uint32_t& cp) {
  // The caller must pass `pos` < s.size(). The lead byte gives the number of continuation bytes
  // and its own payload bits; each further byte adds six. Bytes e4 bd a0 give 4, then 0x13d, then
  // 0x4f60. A sequence cut off by the end of the string stops there, and a stray continuation byte
  // counts as one code point, so the position always advances.
  const auto c = static_cast<unsigned char>(s[pos]);
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
  cp = extra == 0 ? c : extra == 1 ? (c & 0x1fu) : extra == 2 ? (c & 0x0fu) : (c & 0x07u);
  size_t next = pos + 1;
  for (; extra > 0 && next < s.size(); --extra, ++next) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[next]) & 0x3fu);
  }
  return next;
}

bool isWide(uint32_t cp) { return cp >= 0x2e80; }  // CJK: a line may break around each one
bool isClosing(uint32_t cp) {                      // punctuation that must not start a line
  switch (cp) {
    case 0xff0c:
    case 0x3002:
    case 0xff01:
    case 0xff1f:
    case 0x3001:
    case 0xff1b:
    case 0xff1a:
    case 0xff09:
    case 0x300b:
    case 0x300d:
    case 0x201d:
    case 0x2019:
    case ',':
    case '.':
    case '!':
    case '?':
    case ';':
    case ':':
    case ')':
      return true;
    default:
      return false;
  }
}

// Empty text and a failed measurement both count as width 0, so the layout goes on instead of
// failing.
int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Uploads tightly packed RGBA rows and leaves the new texture bound. The minifying filter must be
// set because GL's default one expects mipmaps, which are not made here. The caller owns the
// texture.
GLuint blockTexture(int width, int height, const uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

constexpr int kWhitePatch = 4;  // texels on a side, at the first page's corner

}  // namespace

// Only entries with a negative page own their texture; the others borrow their page's, which is
// deleted once with the page. Fonts must be closed before TTF_Quit.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_)
    if (entry.page < 0) glDeleteTextures(1, &entry.texture);
  for (const Page& p : pages_) glDeleteTextures(1, &p.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

// Can be called again: SDL_ttf is started once and the first page is made once. Opening size 16
// tests the font path; if that fails, fonts_ stays empty and get() returns null.
bool TextCache::initialize(const char* fontPath) {
  fontPath_ = fontPath;
  if (!ready_) {
    if (TTF_Init() != 0) {
      platform::Log::line(std::string("renderer: text is off, SDL_ttf does not start: ") +
                          TTF_GetError());
      return false;
    }
    ready_ = true;
  }
  if (!font(16)) {
    platform::Log::line("renderer: text is off, the font " + fontPath_ +
                        " does not open: " + TTF_GetError());
    return false;
  }
  if (pages_.empty()) {
    // Every texel is white and only alpha varies, so linear filtering at a glyph's edge fades the
    // alpha without darkening the colour. The corner patch is the one opaque area.
    std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    for (size_t i = 0; i < clear.size(); i += 4) {
      const size_t texel = i / 4, row = texel / kPageSize, column = texel % kPageSize;
      clear[i] = clear[i + 1] = clear[i + 2] = 255;
      if (row < kWhitePatch && column < kWhitePatch) clear[i + 3] = 255;
    }
    pages_.push_back({blockTexture(kPageSize, kPageSize, clear.data())});
    resetPage(0);
  }
  return true;
}

// Opens each pixel size once and keeps it until destruction. A failed open is not stored, so the
// next request for that size tries again.
TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  if (!ready_) return nullptr;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (f) fonts_[pixelSize] = f;
  return f;
}

// Splits at newlines, then wraps each paragraph greedily by measuring the line so far plus the
// next character. A `wrapWidth` of 0 or less turns wrapping off. There is always at least one
// line: empty text gives one empty line, and a trailing newline adds another.
void TextCache::layout(TTF_Font* f, std::string_view text, int wrapWidth,
                       std::vector<Line>& lines) {
  lines.clear();
  size_t paragraphStart = 0;
  while (paragraphStart <= text.size()) {
    size_t end = text.find('\n', paragraphStart);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view p = text.substr(paragraphStart, end - paragraphStart);
    size_t start = 0, lastBreak = std::string_view::npos, pos = 0;
    uint32_t previous = 0;
    while (wrapWidth > 0 && pos < p.size()) {
      uint32_t cp = 0;
      const size_t next = nextCodePoint(p, pos, cp);
      // A line may break after a space and on either side of a wide character, but not before
      // closing punctuation. When a full stop overflows after two wide characters, the last break
      // is before the second one, so that character moves down together with its stop.
      const bool breakBefore =
          pos > start && !isClosing(cp) && (previous == ' ' || isWide(cp) || isWide(previous));
      if (breakBefore) lastBreak = pos;
      // Requiring `pos` > `start` puts at least one character on each line, even one wider than
      // the limit, so the loop always moves on. Without a break point the word is cut at the
      // character that overflowed.
      if (pos > start && textWidth(f, std::string(p.substr(start, next - start))) > wrapWidth) {
        const size_t cut =
            lastBreak != std::string_view::npos && lastBreak > start ? lastBreak : pos;
        std::string line(p.substr(start, cut - start));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back({line, textWidth(f, line)});
        start = cut;
        while (start < p.size() && p[start] == ' ') ++start;
        lastBreak = std::string_view::npos;
        // Scanning restarts at the new line's start, since characters between the break and the
        // overflow now belong to this line and have to be measured again.
        pos = start;
        previous = 0;
        continue;
      }
      previous = cp;
      pos = next;
    }
    std::string rest(p.substr(start));
    const int restWidth = textWidth(f, rest);
    lines.push_back({std::move(rest), restWidth});
    paragraphStart = end + 1;
  }
}

// Fills in the entry's size, texture and coordinates; the caller sets the key fields and stores
// it. Returns false only when a font size does not open.
bool TextCache::rasterise(const Request& request, Entry& entry, int64_t frame) {
  const int wrap = static_cast<int>(std::floor(request.wrapWidth));
  int size = std::clamp(static_cast<int>(std::lround(request.pixelSize)), 4, 300);
  std::vector<Line> lines;
  TTF_Font* f = font(size);
  if (!f) return false;
  // Line steps between the first and last line, plus one full font height. With a skip of 20,
  // spacing 1.5, three lines and a font height of 22 this is 60 + 22 = 82. `count` is at least 1
  // because layout() always yields a line.
  auto blockHeight = [&](TTF_Font* ff, size_t count) {
    const float skip = static_cast<float>(TTF_FontLineSkip(ff)) * request.lineSpacing;
    return static_cast<int>(std::ceil(skip * static_cast<float>(count - 1))) + TTF_FontHeight(ff);
  };
  layout(f, request.text, wrap, lines);
  if (request.bestFit) {
    const int smallest = std::clamp(static_cast<int>(std::lround(request.minPixelSize)), 4, size);
    // Best fit goes down one pixel at a time and lays the text out again, as a smaller font can
    // wrap into fewer lines. Width is tested only when wrapping is off. The smallest size is
    // accepted whether it fits or not.
    while (size > smallest) {
      int widest = 0;
      for (const Line& l : lines) widest = std::max(widest, l.width);
      const bool fits = blockHeight(f, lines.size()) <= request.boxHeight + 0.5f &&
                        (wrap > 0 || widest <= request.boxWidth + 0.5f);
      if (fits) break;
      --size;
      f = font(size);
      if (!f) return false;
      layout(f, request.text, wrap, lines);
    }
  }

  int width = 1;
  for (const Line& l : lines) width = std::max(width, l.width);
  const int height = std::max(1, blockHeight(f, lines.size()));
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  const float skip = static_cast<float>(TTF_FontLineSkip(f)) * request.lineSpacing;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    if (line.text.empty()) continue;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(f, line.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) continue;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) continue;
    // 1 centres, 2 aligns right, anything else left. In a block 100 wide, a line of 60 starts at
    // 20, 40 or 0.
    const int x0 = request.align == 1   ? (width - line.width) / 2
                   : request.align == 2 ? width - line.width
                                        : 0;
    const int y0 = static_cast<int>(std::lround(skip * static_cast<float>(li)));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && y0 + y < height; ++y) {
      // Rows are stepped by `pitch`, in bytes, because a surface row may be longer than its
      // pixels.
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int x = 0; x < surface->w && x0 + x < width; ++x) {
        if (x0 + x < 0) continue;
        const size_t at = (static_cast<size_t>(y0 + y) * static_cast<size_t>(width) +
                           static_cast<size_t>(x0 + x)) *
                              4 +
                          3;
        // Coverage is the top byte of ARGB8888. Taking the maximum keeps both lines' glyphs where
        // tight spacing makes them overlap.
        rgba[at] = std::max(rgba[at], static_cast<uint8_t>(row[x] >> 24));
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }

  entry.width = width;
  entry.height = height;
  int page = -1, x = 0, y = 0;
  if (place(width, height, frame, page, x, y)) {
    // The block with its clear border, so filtering never reaches a neighbour's texels.
    const int pw = width + 2, ph = height + 2;
    std::vector<uint8_t> padded(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4, 0);
    for (size_t i = 0; i < padded.size(); i += 4) padded[i] = padded[i + 1] = padded[i + 2] = 255;
    for (int row = 0; row < height; ++row) {
      std::copy_n(rgba.begin() + static_cast<ptrdiff_t>(row) * width * 4, width * 4,
                  padded.begin() + (static_cast<ptrdiff_t>(row + 1) * pw + 1) * 4);
    }
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(page)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The upload includes the border, which also overwrites whatever an earlier block left there:
    // resetting a page does not clear its texels.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    // Paired with the decrement in sweep(), which frees the page when the count reaches zero.
    ++pages_[static_cast<size_t>(page)].blocks;
    constexpr float k = 1.0f / kPageSize;
    entry.texture = pages_[static_cast<size_t>(page)].texture;
    entry.page = page;
    // place() returns the corner of the bordered block, so the glyphs start one texel further in.
    // A block 10 wide placed at x = 4 spans texels 5 to 15.
    entry.u0 = static_cast<float>(x + 1) * k;
    entry.v0 = static_cast<float>(y + 1) * k;
    entry.u1 = static_cast<float>(x + 1 + width) * k;
    entry.v1 = static_cast<float>(y + 1 + height) * k;
    return true;
  }
  entry.texture = blockTexture(width, height, rgba.data());
  // Page -1 marks the entry as owner of its texture, to be deleted with it.
  entry.page = -1;
  entry.u0 = entry.v0 = 0;
  entry.u1 = entry.v1 = 1;
  return true;
}

// Forgets the shelves and the block count only. Entries still pointing at the page must be gone
// first, or new blocks would overwrite their texels.
void TextCache::resetPage(int page) {
  Page& p = pages_[static_cast<size_t>(page)];
  p.shelfY = p.shelfHeight = p.cursorX = 0;
  p.blocks = 0;
  if (page == 0) {  // the white patch stays where it is
    p.cursorX = kWhitePatch;
    p.shelfHeight = kWhitePatch;
  }
}

// Finds room for the block and its one-texel border, filling shelves left to right and stacking
// them downwards. `page`, `x` and `y` are meaningful only when it returns true.
bool TextCache::place(int width, int height, int64_t frame, int& page, int& x, int& y) {
  const int w = width + 2, h = height + 2;
  if (w > kPageSize || h > kPageSize / 4) return false;  // large blocks get their own texture
  auto fits = [&](Page& p) {
    if (p.cursorX + w > kPageSize) {  // a new shelf
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    if (p.shelfY + std::max(p.shelfHeight, h) > kPageSize) return false;
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
  };
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page copy = pages_[i];  // a page that cannot take it keeps its open shelf
    if (fits(copy)) {
      pages_[i] = copy;
      page = static_cast<int>(i);
      return true;
    }
  }
  // Full: clear the page whose blocks were drawn least recently, unless this frame draws one.
  int oldest = -1;
  // Starting from the current frame with a strict comparison spares any page already used in it.
  // In frame 50, with pages last used in 50 and 47, the second is cleared. A page without entries
  // counts as -1 and goes first.
  int64_t oldestUse = frame;
  for (size_t i = 0; i < pages_.size(); ++i) {
    int64_t latest = -1;
    for (const auto& [key, e] : entries_)
      if (e.page == static_cast<int>(i)) latest = std::max(latest, e.lastUsed);
    if (latest < oldestUse) {
      oldestUse = latest;
      oldest = static_cast<int>(i);
    }
  }
  // A page is added only when every existing one is in use this frame; otherwise an older one is
  // recycled.
  if (oldest < 0 && pages_.size() < static_cast<size_t>(kMaxPages)) {
    std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    for (size_t i = 0; i < clear.size(); i += 4) clear[i] = clear[i + 1] = clear[i + 2] = 255;
    pages_.push_back({blockTexture(kPageSize, kPageSize, clear.data())});
    oldest = static_cast<int>(pages_.size()) - 1;
  } else if (oldest >= 0) {
    // Entries on the recycled page go before its room is reused, so no later lookup finds
    // coordinates of overwritten texels.
    for (auto it = entries_.begin(); it != entries_.end();)
      it = it->second.page == oldest ? entries_.erase(it) : std::next(it);
  } else {
    return false;
  }
  resetPage(oldest);
  page = oldest;
  return fits(pages_[static_cast<size_t>(oldest)]);
}

GLuint TextCache::whiteTexture(float& u, float& v) const {
  // The patch's centre, two texels from its edges, so a linearly filtered sample mixes opaque
  // white texels only.
  u = v = (kWhitePatch * 0.5f) / kPageSize;
  return pages_.empty() ? 0 : pages_.front().texture;
}

// Returns the cached block or makes it, and null when there is nothing to draw or rasterising
// fails; a failure is not cached. Use the pointer within the same frame, since a later get() or
// sweep() may erase the entry.
const TextCache::Entry* TextCache::get(const Request& request, int64_t frame) {
  if (request.text.empty() || !ready_ || fonts_.empty()) return nullptr;
  Entry probe;
  // Sizes are compared as integers: quarter pixels for the font size and hundredths for the
  // spacing. Best fit stores its minimum plus one, leaving 0 for off, and the box counts only with
  // best fit, so otherwise a changed box still hits the same entry.
  probe.pixelSize = static_cast<int>(std::lround(request.pixelSize * 4));
  probe.wrapWidth = static_cast<int>(std::floor(request.wrapWidth));
  probe.align = request.align;
  probe.spacing = static_cast<int>(std::lround(request.lineSpacing * 100));
  probe.bestFit = request.bestFit ? static_cast<int>(std::lround(request.minPixelSize)) + 1 : 0;
  probe.boxWidth = request.bestFit ? static_cast<int>(request.boxWidth) : 0;
  probe.boxHeight = request.bestFit ? static_cast<int>(request.boxHeight) : 0;
  const int fields[] = {probe.pixelSize, probe.wrapWidth, probe.align,    probe.spacing,
                        probe.bestFit,   probe.boxWidth,  probe.boxHeight};
  uint64_t key = hashBytes(1469598103934665603ull, request.text.data(), request.text.size());
  key = hashBytes(key, fields, sizeof(fields));

  auto [first, last] = entries_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    Entry& e = it->second;
    // Different requests can share a hash, so text and fields are compared in full before an entry
    // is reused.
    if (e.text == request.text && e.pixelSize == probe.pixelSize &&
        e.wrapWidth == probe.wrapWidth && e.align == probe.align && e.spacing == probe.spacing &&
        e.bestFit == probe.bestFit && e.boxWidth == probe.boxWidth &&
        e.boxHeight == probe.boxHeight) {
      e.lastUsed = frame;
      return &e;
    }
  }
  probe.text = std::string(request.text);
  probe.lastUsed = frame;
  if (!rasterise(request, probe, frame)) return nullptr;
  return &entries_.emplace(key, std::move(probe))->second;
}

void TextCache::sweep(int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry survives 120 frames without use: in frame 200 one last used in 80 stays and one
    // from 79 goes.
    if (frame - it->second.lastUsed > 120) {
      const int page = it->second.page;
      if (page < 0) {
        glDeleteTextures(1, &it->second.texture);
      } else if (--pages_[static_cast<size_t>(page)].blocks == 0) {
        resetPage(page);  // every block on it is gone: its room is free again
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
