#pragma once
// The city's parked traffic: cars and trucks in plain civilian colours, tagged "TrafficCar".
// They are solid but carry no damage manager: a rocket that touches one wrecks it once, never
// counted, and a blast wrecks nothing twice.
#include <vector>

#include "platform/core/Template.h"

namespace platform {
class Scene;
}

namespace content::traffic {

struct TrafficTemplates {
  std::vector<platform::Template> cars;    // one per colour
  std::vector<platform::Template> trucks;  // one per colour

  std::vector<const platform::Template*> all() const;
};

TrafficTemplates makeTrafficTemplates();

// Parks the traffic along the kerbs of every street, clear of the crossings and of the
// streets where the levels start.
void parkTraffic(platform::Scene& scene, const TrafficTemplates& templates);

}  // namespace content::traffic
