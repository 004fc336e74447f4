/*
 * Checks the pixel buffer, drops its alpha into an RGB copy, and hands libpng a table of row
 * pointers into that copy. Failures of stdio and of libpng both end as false with one line in the
 * caller's error string. Success is reported only after the file has been flushed and closed
 * without an error.
 */
#include "app/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace app {

bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba, bool bottomUp, std::string& error) {
  // The sizes are widened before multiplying so that a large picture cannot overflow int. A 2x2
  // picture needs 16 bytes; a longer buffer passes and its tail is ignored.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no picture to write to " + path.string();
    return false;
  }
  // The unique_ptr closes the file on every early return below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  // libpng's own reason goes into the one line of the error, not to stderr.
  std::string reason = "libpng failed";
  // The address of reason travels as libpng's error pointer, so it must outlive png. Warnings are
  // dropped by the empty second handler.
  png_structp png = png_create_write_struct(
      PNG_LIBPNG_VER_STRING, &reason,
      [](png_structp p, png_const_charp message) {
        *static_cast<std::string*>(png_get_error_ptr(p)) = message;
        // An error handler must not return to libpng; this lands in the setjmp branch below.
        png_longjmp(p, 1);
      },
      [](png_structp, png_const_charp) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Serves both failures: png may be null here, or valid without an info struct.
    png_destroy_write_struct(&png, nullptr);
    error = "libpng could not start";
    return false;
  }
  // A screenshot is opaque whatever the framebuffer's alpha holds.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // Pixel 1, for example, moves from bytes 4 to 6 of rgba to bytes 3 to 5 of rgb.
  for (size_t i = 0, n = rgb.size() / 3; i < n; ++i)
    for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Flipping only reorders the pointers: with a height of 3 and bottomUp, file row 0 points at
    // source row 2.
    int source = bottomUp ? height - 1 - y : y;
    rows[static_cast<size_t>(y)] =
        rgb.data() + static_cast<size_t>(source) * static_cast<size_t>(width) * 3;
  }
  // libpng reports errors by longjmp; nothing with a destructor is created past this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path.string() + ": " + reason + " (" + std::strerror(errno) + ")";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  // The last bytes reach the file only when it is closed.
  if (std::fclose(file.release()) != 0) {
    // release() gave up ownership before the fclose, as a stream must not be closed twice even
    // when closing it fails.
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace app
