#pragma once
// --dump: a JSON summary of what a player sees, written on exit.
//   {"scene": {"name": ..., "position": N}, "frame": N, "timeScale": S,
//    "time": T, "screen": {"width": W, "height": H},
//    "physics": {"bodies": N, "colliders": N},                          the world's volumes
//    "texts": [{"path": ..., "text": ..., "rect": [x, y, w, h]}],        visible UI texts
//    "buttons": [{"name": ..., "path": ..., "rect": [x, y, w, h]}],      active, interactable
//    "joysticks": [{"name": ..., "verticalEffect": "OwnFrame" or "World",
//                   "verticalAxis": "Z" or "Y", "verticalSpeed": S}],   the visible on-screen
//                   joysticks; the vertical axis's three only on one that moves the form
//    "player": {"form": ..., "position": [x, y, z], "height": Y, "flying": B,
//               "cameraTarget": ...} or null outside a level,
//    "objects": [paths of the active objects under the scene's roots, parents first],
//    "keptObjects": [the same for objects kept across scene loads]}
// Rectangles are screen pixels from the bottom left.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace platform {
class Runtime;
}

namespace app {

std::string dumpJson(platform::Runtime& runtime);
bool writeDump(const std::filesystem::path& path, platform::Runtime& runtime, std::string& error);

// The centre of the active, interactable button whose object is named so and that a press at
// its centre would reach (nothing drawn over it takes the pointer): the replay's press.
std::optional<platform::Vector2> buttonCentre(const std::string& name);

}  // namespace app
