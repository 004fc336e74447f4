/*
 * Applies the colours a single time, when the component starts.
 */
#include "player/dssaas11.h"

namespace player {

void dssaas11::start() { paint(true); }

}  // namespace player
