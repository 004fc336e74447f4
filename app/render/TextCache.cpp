#include "app/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace app {
namespace {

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

int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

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
  return true;
}

TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  if (!ready_) return nullptr;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (f) fonts_[pixelSize] = f;
  return f;
}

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
      const bool breakBefore =
          pos > start && !isClosing(cp) && (previous == ' ' || isWide(cp) || isWide(previous));
      if (breakBefore) lastBreak = pos;
      if (pos > start && textWidth(f, std::string(p.substr(start, next - start))) > wrapWidth) {
        const size_t cut =
            lastBreak != std::string_view::npos && lastBreak > start ? lastBreak : pos;
        std::string line(p.substr(start, cut - start));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back({line, textWidth(f, line)});
        start = cut;
        while (start < p.size() && p[start] == ' ') ++start;
        lastBreak = std::string_view::npos;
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

bool TextCache::rasterise(const Request& request, Entry& entry) {
  const int wrap = static_cast<int>(std::floor(request.wrapWidth));
  int size = std::clamp(static_cast<int>(std::lround(request.pixelSize)), 4, 300);
  std::vector<Line> lines;
  TTF_Font* f = font(size);
  if (!f) return false;
  auto blockHeight = [&](TTF_Font* ff, size_t count) {
    const float skip = static_cast<float>(TTF_FontLineSkip(ff)) * request.lineSpacing;
    return static_cast<int>(std::ceil(skip * static_cast<float>(count - 1))) + TTF_FontHeight(ff);
  };
  layout(f, request.text, wrap, lines);
  if (request.bestFit) {
    const int smallest = std::clamp(static_cast<int>(std::lround(request.minPixelSize)), 4, size);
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
    const int x0 = request.align == 1   ? (width - line.width) / 2
                   : request.align == 2 ? width - line.width
                                        : 0;
    const int y0 = static_cast<int>(std::lround(skip * static_cast<float>(li)));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && y0 + y < height; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int x = 0; x < surface->w && x0 + x < width; ++x) {
        if (x0 + x < 0) continue;
        const size_t at = (static_cast<size_t>(y0 + y) * static_cast<size_t>(width) +
                           static_cast<size_t>(x0 + x)) *
                              4 +
                          3;
        rgba[at] = std::max(rgba[at], static_cast<uint8_t>(row[x] >> 24));
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }

  glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  entry.width = width;
  entry.height = height;
  return true;
}

const TextCache::Entry* TextCache::get(const Request& request, int64_t frame) {
  if (request.text.empty() || !ready_ || fonts_.empty()) return nullptr;
  Entry probe;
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
  if (!rasterise(request, probe)) return nullptr;
  return &entries_.emplace(key, std::move(probe))->second;
}

void TextCache::sweep(int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed > 120) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
