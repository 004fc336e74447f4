#pragma once
// Small helpers over OpenGL ES 3.0: compiling a program from GLSL ES 3.00 sources, looking up
// its uniforms once, and counting the frame's draw calls.
#include <epoxy/gl.h>

#include <chrono>
#include <string>

namespace app::gl {

// Compiles and links; on failure logs the compiler's message and returns 0.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// A texture of `format` with one level, read with linear filtering and clamped at its edges;
// left unbound.
GLuint makeLinearTexture(GLenum format, int width, int height);

// Draw calls issued this frame, and the time spent inside the driver's heavy calls (draws,
// uploads, copies), so the renderer's own CPU work can be told from the driver's. On Mesa's
// software renderer the driver runs the vertex stage on this thread, inside the draw calls.
struct DrawCounter {
  int calls = 0;
  double driverMs = 0;
};

// Times one driver call into the counter.
class DriverTime {
 public:
  explicit DriverTime(DrawCounter& counter)
      : counter_(counter), start_(std::chrono::steady_clock::now()) {}
  ~DriverTime() {
    counter_.driverMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
  }
  DriverTime(const DriverTime&) = delete;
  DriverTime& operator=(const DriverTime&) = delete;

 private:
  DrawCounter& counter_;
  std::chrono::steady_clock::time_point start_;
};

inline void drawElementsInstanced(DrawCounter& counter, GLsizei count, GLuint firstIndex,
                                  GLsizei instances) {
  DriverTime timed(counter);
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * 4),
                          instances);
  ++counter.calls;
}

inline void drawArrays(DrawCounter& counter, GLenum mode, GLint first, GLsizei count) {
  DriverTime timed(counter);
  glDrawArrays(mode, first, count);
  ++counter.calls;
}

inline void drawArraysInstanced(DrawCounter& counter, GLenum mode, GLint first, GLsizei count,
                                GLsizei instances) {
  DriverTime timed(counter);
  glDrawArraysInstanced(mode, first, count, instances);
  ++counter.calls;
}

// A vertex buffer re-filled every frame; grows (rarely) and never shrinks.
class StreamBuffer {
 public:
  ~StreamBuffer();
  void upload(GLenum target, const void* data, size_t bytes, DrawCounter& counter);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  size_t capacity_ = 0;
};

}  // namespace app::gl
