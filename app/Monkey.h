#pragma once
// Random input for soak runs (--monkey SEED): mostly presses on the buttons on screen, weighted
// toward the largest (the one a screen wants pressed: Play, Start, Next), with random taps,
// drags, keys, pad buttons and the back key in between. It never presses the host's exit, and
// the same seed on the same build gives the same run. It also watches for a stuck game: frozen
// (time scale 0) with no button to press, or a background load that never completes, each for
// more than kStuckSeconds of frames.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/InputEvent.h"
#include "platform/ui/UiTypes.h"

namespace app {

class Monkey {
 public:
  static constexpr float kStuckSeconds = 60;

  // A button on screen as the monkey sees it.
  struct Target {
    std::string name;
    platform::ScreenRect rect;
  };
  // What the game shows after a frame, for the stuck watch.
  struct Watch {
    float dt = 0;            // the frame's unscaled delta
    bool frozen = false;     // time scale 0
    bool anyButton = false;  // an interactable button is on screen
    bool loading = false;    // a background load is under way
  };

  explicit Monkey(uint64_t seed);

  // The events to feed before frame `frame`, given the interactable buttons on screen.
  void act(int frame, const std::vector<Target>& buttons, int width, int height,
           std::vector<InputEvent>& out);
  // Empty while all is well; the one-line cause once the game looks stuck.
  std::string watch(const Watch& seen);

  // Buttons a monkey never presses: the host's exit.
  static bool excluded(const std::string& name);

 private:
  struct Pending {
    int at;  // the frame it is fed before
    InputEvent event;
  };
  void later(int frame, const InputEvent& event) { pending_.push_back({frame, event}); }
  void release(int frame, std::vector<InputEvent>& out);  // feeds what is due by `frame`
  void pressButton(int frame, const std::vector<Target>& buttons);
  void tap(int frame, int width, int height);
  void drag(int frame, int width, int height);
  platform::Vector2 freePoint(int width, int height);  // a random point off the excluded buttons
  int between(int low, int high);                      // inclusive
  float fraction(float low, float high);               // low..high

  std::mt19937_64 random_;  // a fixed algorithm: the same numbers on every library
  std::vector<Pending> pending_;
  std::vector<platform::ScreenRect> avoid_;  // the excluded buttons of this frame
  int nextAction_ = 0;
  int nextFinger_ = 0;
  float frozenFor_ = 0;
  float loadingFor_ = 0;
};

}  // namespace app
