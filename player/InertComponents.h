#pragma once
// Components without fields or behaviour: scenes may carry them and they do nothing. They
// share one file because "robotmaterial" and "RobotMaterial" would be one file name on a
// case-insensitive file system.
#include "platform/core/Component.h"

namespace player {

class robotmaterial : public platform::Component {};
class robotmateriall : public platform::Component {};
class Takingvalues : public platform::Component {};
class RCCchasiss : public platform::Component {};

}  // namespace player
