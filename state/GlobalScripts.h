#pragma once
// The process-wide level index: the level grids write it before they load the city scene, and
// the city scene reads it throughout. It keeps its value across scene loads.
#include <cstdint>

class GlobalScripts {
 public:
  inline static int32_t CurrLevelIndex = 0;
};
