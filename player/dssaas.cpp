#include "player/dssaas.h"

namespace player {

void dssaas::start() { paint(true); }

}  // namespace player
