/*
 * Sets up EGL step by step: create() picks a display, then a config and a context, and leaves the
 * pbuffer to resize(), which also makes the context current. Each handle goes into its member as
 * soon as it exists, so destroy() can undo a setup that stopped halfway. The members are untyped
 * pointers, and a null one means that step was not reached. A later resize() swaps only the
 * surface, and the context with its GL objects lives on.
 */
#include "app/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace app {
namespace {

EGLSurface makePbuffer(EGLDisplay display, EGLConfig config, int width, int height) {
  const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  return eglCreatePbufferSurface(display, config, attributes);
}

}  // namespace

OffscreenContext::~OffscreenContext() { destroy(); }

bool OffscreenContext::create(int width, int height, std::string& error) {
  // Lets a second create() replace the first context instead of leaking it.
  destroy();
  EGLDisplay display = EGL_NO_DISPLAY;
  // Both are client extensions, so they are asked for with no display. The base one brings
  // eglGetPlatformDisplayEXT, the Mesa one the platform value passed to it.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
      epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = "no EGL display";
    return false;
  }
  // Kept only once initialised; from here on a failure must go through destroy().
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = "EGL has no OpenGL ES";
    destroy();
    return false;
  }
  // Single-sampled: the pbuffer is read back for screenshots, and OpenGL ES cannot read a
  // multisampled framebuffer directly.
  EGLConfig config = nullptr;
  for (EGLint samples : {0}) {
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES3_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_SAMPLE_BUFFERS,
                                 samples ? 1 : 0,
                                 EGL_SAMPLES,
                                 samples,
                                 EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count decides too.
    if (eglChooseConfig(display, attributes, &config, 1, &count) && count == 1) break;
    config = nullptr;
  }
  if (!config) {
    error = "EGL offers no OpenGL ES 3 pbuffer";
    destroy();
    return false;
  }
  config_ = config;
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = "EGL could not create an OpenGL ES 3.0 context";
    destroy();
    return false;
  }
  context_ = context;
  if (!resize(width, height)) {
    error = "EGL could not make a " + std::to_string(width) + "x" + std::to_string(height) +
            " pbuffer current";
    destroy();
    return false;
  }
  return true;
}

bool OffscreenContext::resize(int width, int height) {
  // Without a context there is nothing to bind a surface to.
  if (!context_) return false;
  EGLSurface surface = makePbuffer(display_, config_, width, height);
  if (surface == EGL_NO_SURFACE) return false;
  // The new pbuffer is made current before the old one goes, so a failure here or above leaves
  // surface_ as it was.
  if (!eglMakeCurrent(display_, surface, surface, context_)) {
    eglDestroySurface(display_, surface);
    return false;
  }
  // Null on the first call, the one from create().
  if (surface_) eglDestroySurface(display_, surface_);
  surface_ = surface;
  return true;
}

void OffscreenContext::finishFrame() {
  if (context_) glFlush();
}

void OffscreenContext::destroy() {
  if (display_) {
    // Unbound first, since EGL puts off destroying a surface or context for as long as it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: terminating unloads Mesa's driver, whose few allocations
    // still held at exit would then show as leaks of unknown origin in sanitizer builds.
  }
  // Cleared so that another destroy(), such as the destructor's after an explicit call, does
  // nothing.
  display_ = config_ = context_ = surface_ = nullptr;
}

}  // namespace app
