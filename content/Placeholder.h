#pragma once
// A stand-in screen until its real one is written: a camera and a text naming the screen.
#include <string_view>

namespace platform {
class Scene;
}

namespace content {

void buildPlaceholderScene(platform::Scene& scene, std::string_view title);

}  // namespace content
