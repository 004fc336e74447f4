/*
 * Turns its object toward the player's current position at each update.
 */
#include "player/Lookat.h"

#include "platform/core/GameObject.h"

namespace player {

void Lookat::update() {
  if (player) transform().lookAt(player->transform().position());
}

}  // namespace player
