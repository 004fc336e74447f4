#pragma once
// The level grids' background load of the city scene behind the loading bar. The bar grows by
// one fifth of its length per second of game time, and the city scene may activate only once
// the load waits at 0.9 and the bar is full: at least five seconds from an empty bar.
#include <memory>

namespace platform {
class AsyncLoad;
class Image;
}  // namespace platform

namespace frontend {

// Starts loading "The City 1" in the background with its activation held back, and writes the
// "Pro :" line with the load's progress. Null when the scene is not in the scene list.
std::shared_ptr<platform::AsyncLoad> beginCityLoad();

// One frame of the wait: grows the bar and opens the gate once both are ready.
void stepCityLoad(platform::AsyncLoad& load, platform::Image* bar);

}  // namespace frontend
