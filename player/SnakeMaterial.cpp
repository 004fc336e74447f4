/*
 * Paints once, at start; paint(true) does all the work.
 */
#include "player/SnakeMaterial.h"

namespace player {

void SnakeMaterial::start() { paint(true); }

}  // namespace player
