#pragma once
// The user interface over the 3D view: every canvas's images and texts in drawing order (from
// platform::UiSystem), as textured screen quads merged into one draw per run of the same
// texture; then the frame-time overlay. A quad joins an earlier run of its texture when nothing
// drawn after that run overlaps it, so the order only changes where it cannot show; texts share
// the text cache's atlas pages, and plain quads the white patch on its first page.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/GlProgram.h"
#include "app/render/TextCache.h"
#include "platform/ui/Button.h"  // UiSystem.h needs it complete
#include "platform/ui/UiSystem.h"

namespace app {

class UiDraw {
 public:
  bool initialize();
  ~UiDraw();
  // `width` × `height` is the framebuffer; the UI is laid out for the input's screen size and
  // scaled to it when the two differ (a screenshot at another size).
  void draw(int width, int height, const std::string& overlay, gl::DrawCounter& counter,
            int64_t frame);

 private:
  struct Vertex {
    float x, y, u, v;
    float color[4];
  };
  struct Run {
    GLuint texture;
    GLint first;           // in ordered_, once the pieces are sorted into their runs
    GLsizei count;         // vertices
    float x0, y0, x1, y1;  // the bounds of its pieces
  };
  // What one quad or pie slice adds: its vertices in vertices_, its bounds and its run.
  struct Piece {
    GLint first;
    GLsizei count;
    float x0, y0, x1, y1;
    int run;
  };
  // Where a picture's texture coordinates (u, and t from the top row) land in its texture.
  struct UvMap {
    float u0 = 0, t0 = 0, su = 1, st = 1;
  };
  struct SpriteTexture {
    GLuint texture = 0;
    std::shared_ptr<const std::vector<uint8_t>> pixels;  // keeps the key's address taken
    int64_t lastUsed = 0;
    bool shared = false;  // on the sprite page (kept), or a texture of its own
    UvMap map;
  };

  // Starts a piece of `texture` covering the given bounds; its vertices follow in vertices_.
  void beginPiece(GLuint& texture, float x0, float y0, float x1, float y1);
  void endPiece();
  void quad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
            float v1, const platform::Color& color);
  void image(const platform::UiDrawItem& item, float scale, int64_t frame);
  void text(const platform::UiDrawItem& item, float scale, int64_t frame);
  void radial(GLuint texture, const platform::Image::Shape& shape, float scale,
              const platform::Color& color);
  void overlay(const std::string& text, int width, int height, int64_t frame);
  // The sprite's texture and, through map_, where its pictures lie in it: small sprites share
  // one page (with a border of their own edge texels, so filtering stays inside them).
  GLuint spriteTexture(const platform::Sprite& sprite, int64_t frame);

  GLuint program_ = 0;
  GLint screen_ = -1, sampler_ = -1;
  GLuint array_ = 0;
  GLuint white_ = 0;
  gl::StreamBuffer buffer_;
  std::vector<platform::UiDrawItem> items_;
  std::vector<Vertex> vertices_, ordered_;
  std::vector<Run> runs_;
  std::vector<Piece> pieces_;
  GLuint atlasWhite_ = 0;  // the text atlas page with the white patch (0: none)
  float whiteU_ = 0, whiteV_ = 0;
  UvMap map_;       // applied to the texture coordinates of the pieces that follow
  UvMap pieceMap_;  // the one the current piece uses
  static constexpr int kSpritePage = 1024;
  GLuint spritePage_ = 0;
  int spriteShelfY_ = 0, spriteShelfHeight_ = 0, spriteCursorX_ = 0;
  std::vector<float> angles_;
  std::unordered_map<const void*, SpriteTexture> sprites_;
  TextCache texts_;
  bool haveText_ = false;
};

}  // namespace app
