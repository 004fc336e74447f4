#pragma once
// Screenshots: RGBA pixels to an opaque RGB PNG file (libpng).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// rgba: width × height × 4 bytes. bottomUp: rows start at the bottom (as glReadPixels gives
// them); the file is written top row first either way.
bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba, bool bottomUp, std::string& error);

}  // namespace app
