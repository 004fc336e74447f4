#pragma once
// Small helpers over OpenGL ES 3.0: compiling a program from GLSL ES 3.00 sources, looking up
// its uniforms once, and counting the frame's draw calls.
#include <epoxy/gl.h>

#include <string>

namespace app::gl {

// Compiles and links; on failure logs the compiler's message and returns 0.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// Draw calls issued this frame, counted at the call sites below.
struct DrawCounter {
  int calls = 0;
};

inline void drawElementsInstanced(DrawCounter& counter, GLsizei count, GLuint firstIndex,
                                  GLsizei instances) {
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * 4),
                          instances);
  ++counter.calls;
}

inline void drawArrays(DrawCounter& counter, GLenum mode, GLint first, GLsizei count) {
  glDrawArrays(mode, first, count);
  ++counter.calls;
}

inline void drawArraysInstanced(DrawCounter& counter, GLenum mode, GLint first, GLsizei count,
                                GLsizei instances) {
  glDrawArraysInstanced(mode, first, count, instances);
  ++counter.calls;
}

// A vertex buffer re-filled every frame; grows (rarely) and never shrinks.
class StreamBuffer {
 public:
  ~StreamBuffer();
  void upload(GLenum target, const void* data, size_t bytes);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  size_t capacity_ = 0;
};

}  // namespace app::gl
