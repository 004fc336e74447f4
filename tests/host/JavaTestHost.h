#pragma once
// The Java side of the bridge tests: one Java VM embedded for the whole test program, with the
// player class and the recording host activity (java/test/) on its class path.
#include <string>
#include <vector>

#include "platform/java/JniJavaBridge.h"

namespace hosttest {

// The bridge over the embedded VM; null when no VM could be made (see vmError()).
platform::JniJavaBridge* javaBridge();
const std::string& vmError();

// The C++ view of com.ironform.enginetest.RecordingHost.
class RecordingHost {
 public:
  // Makes a fresh recording host the player's current activity.
  static void install();
  // Every host method called since the last take: the method name, then its arguments.
  static std::vector<std::vector<std::string>> takeCalls();
  // One of the host's test controls or host methods, through the bridge the game uses.
  static bool control(const std::string& method, const std::vector<std::string>& args = {});
};

}  // namespace hosttest
