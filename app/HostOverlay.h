#pragma once
// What the desktop host activity shows over the game: interstitial adverts, the rewarded video
// with its countdown, and the service pages (more games, customer service, privacy). One canvas
// drawn above every other, kept across scene loads; each open panel covers the screen with a
// dark blocker, so presses never reach the game below it.
//
// The panels are built once, closed, and opened by the host's hooks (app/DesktopHost.cpp). Their
// waits run on real time (Time::realtimeSinceStartup): the game may be frozen at time scale 0
// while an advert is up. Buttons have fixed names for replay scripts:
//   "Host Close Button"   closes an interstitial or a service page
//   "Host Watch Button"   starts the video's countdown
//   "Host Cancel Button"  leaves the video without a reward
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace platform

namespace app {

class HostOverlay final : public platform::Component {
 public:
  static constexpr int kSortOrder = 30000;    // above every canvas of the game
  static constexpr double kVideoSeconds = 5;  // real seconds a video plays

  // Builds the overlay, every panel closed, as a new root of `scene` (the engine's scene of
  // objects kept across loads, or any scene, which it then leaves).
  static HostOverlay* create(platform::Scene& scene);

  // Runs with the video's type text when a video has played to its end.
  std::function<void(const std::string& type)> onVideoWatched;

  void showInterstitial();                     // a new advert card; one already up stays
  void showInterstitialAfter(double seconds);  // real seconds from now
  void showVideo(std::string type);            // replaces a video already up (no reward for it)
  void showPage(std::string_view title, std::string_view text);
  void closeAdverts();  // interstitials (shown and waiting) and the video, without a reward

  // The panels' buttons.
  void closeInterstitial();
  void watchVideo();
  void cancelVideo();
  void closePage();

  bool interstitialOpen() const;
  bool videoOpen() const;
  bool videoPlaying() const { return videoOpen() && playing_; }
  bool pageOpen() const;
  int advertsShown() const { return advertsShown_; }

  void update() override;

 private:
  void build();
  void setCountdown(int seconds);
  void finishVideo();

  platform::Ref<platform::GameObject> interstitial_, video_, page_;
  platform::Ref<platform::Image> cardBand_;
  platform::Ref<platform::Text> cardName_, cardTagline_, cardPitch_;
  platform::Ref<platform::Text> videoStatus_, countdown_;
  platform::Ref<platform::Button> watch_;
  platform::Ref<platform::Text> pageTitle_, pageText_;

  std::vector<double> advertsDue_;  // real times of interstitials asked for later
  std::string videoType_;
  bool playing_ = false;
  double videoEnds_ = 0;
  int countdownShown_ = -1;
  int advertsShown_ = 0;  // also picks the next advert card
};

}  // namespace app
