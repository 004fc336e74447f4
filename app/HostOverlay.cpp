/*
 * Builds three closed panels once, then changes their contents and switches them on and off. The
 * show and close calls act at once, while update() handles what waits on the clock: it opens
 * delayed interstitials and counts a playing video down. A video runs from showVideo() through
 * watchVideo() to finishVideo(), the one path that calls onVideoWatched; playing_, videoEnds_ and
 * countdownShown_ carry its state between frames. Parts are held through Ref and looked up at each
 * use, so one that is gone is skipped.
 */
#include "app/HostOverlay.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::TextAnchor;
using platform::Vector2;

// The alpha of 0.72 dims the game instead of hiding it.
constexpr Color kBlocker{0, 0, 0, 0.72f};
constexpr Color kCard{0.10f, 0.11f, 0.14f, 0.97f};
constexpr Color kText{0.95f, 0.96f, 0.98f, 1};
constexpr Color kDimText{0.70f, 0.74f, 0.80f, 1};
constexpr Color kGrey{0.30f, 0.33f, 0.38f, 1};
constexpr Color kGreen{0.20f, 0.66f, 0.32f, 1};
constexpr Color kBlue{0.16f, 0.52f, 0.84f, 1};

// The made-up games the desktop host advertises, one after the other.
struct Advert {
  const char* name;
  const char* tagline;
  const char* pitch;
  Color colour;
};
// showInterstitial() indexes this table modulo its size and build() reads entry 0, so entries can
// be added or removed freely as long as one remains.
constexpr Advert kAdverts[] = {
    {"Skyline Courier",
     "Race parcels across the rooftops of a neon city.",
     "Free to play · 4.6 stars · 10M players",
     {0.85f, 0.28f, 0.45f, 1}},
    {"Harbour Merge",
     "Merge boats, grow your port, ship to the world.",
     "Free to play · relaxing puzzles",
     {0.15f, 0.55f, 0.80f, 1}},
    {"Dust Miner",
     "Dig deeper. Find rarer crystals. Upgrade your drill.",
     "Free to play · no wifi needed",
     {0.86f, 0.56f, 0.14f, 1}},
    {"Pocket Garden",
     "Plant, water and harvest a garden that fits in your pocket.",
     "Free to play · new flowers every week",
     {0.24f, 0.66f, 0.30f, 1}},
};

// A white rounded rectangle with a soft edge, sliced so the corners keep their size.
const platform::SpritePtr& roundedSprite() {
  // A function-local static: the sprite is made at the first call, and every card, band and button
  // then shares it.
  static const platform::SpritePtr sprite = platform::Sprite::rounded("host/rounded", 48, 14);
  return sprite;
}

// Anchors are fractions of the parent, so {0.5, 1} is its top centre. In this file parts anchored
// at the top take zero or negative y offsets, and those at the bottom positive ones.
GameObject* element(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject* object = parent.scene().createObject(std::string(name), &parent.transform());
  RectTransform::ensure(*object).anchorAt(anchor, position, size);
  return object;
}

platform::Image* roundedImage(GameObject& object, Color colour) {
  auto* image = object.addComponent<platform::Image>();
  image->sprite = roundedSprite();
  image->type = platform::Image::Type::Sliced;
  image->color = colour;
  return image;
}

platform::Text* text(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position,
                     Vector2 size, std::string_view content, float fontSize,
                     TextAnchor alignment = TextAnchor::MiddleCenter, Color colour = kText) {
  GameObject* object = element(parent, name, anchor, position, size);
  auto* t = object->addComponent<platform::Text>();
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = colour;
  t->setText(content);
  return t;
}

// The label is a child stretched over the button, so it follows the button's size. The Button
// component is returned for the caller to attach its onClick handler; without one a press calls
// nothing here.
platform::Button* button(GameObject& parent, std::string_view name, Vector2 anchor,
                         Vector2 position, Vector2 size, std::string_view label, Color colour,
                         float fontSize = 32) {
  GameObject* object = element(parent, name, anchor, position, size);
  roundedImage(*object, colour);
  auto* b = object->addComponent<platform::Button>();
  GameObject* labelObject = object->scene().createObject("Label", &object->transform());
  RectTransform::ensure(*labelObject).stretch();
  auto* t = labelObject->addComponent<platform::Text>();
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = kText;
  t->setText(label);
  return b;
}

// A closed panel: a full-screen blocker that takes every press, with a card in its middle.
GameObject* panel(GameObject& root, std::string_view name, Vector2 cardSize, GameObject*& card) {
  GameObject* object = root.scene().createObject(std::string(name), &root.transform());
  object->setActive(false);  // its parts wake only when it opens
  RectTransform::ensure(*object).stretch();
  object->addComponent<platform::Image>()->color = kBlocker;  // raycast target: blocks the game
  card = element(*object, std::string(name) + " Card", {0.5f, 0.5f}, {0, 0}, cardSize);
  roundedImage(*card, kCard);
  return object;
}

// A panel that is gone or already destroyed counts as closed, which is how update() notices that a
// playing video has lost its panel.
bool isOpen(const platform::Ref<GameObject>& panel) {
  const GameObject* object = panel.get();
  return object && object->activeSelf() && !object->destroyed();
}

// Touches the object only when its state really changes, so closing a closed panel or opening an
// open one costs nothing and does not activate it again.
void setOpen(const platform::Ref<GameObject>& panel, bool open) {
  if (GameObject* object = panel.get(); object && object->activeSelf() != open)
    object->setActive(open);
}

}  // namespace

// The panels need the root's canvas and the component's gameObject(), so build() comes after both.
// The root moves to the kept objects last, with its whole tree in place.
HostOverlay* HostOverlay::create(platform::Scene& scene) {
  GameObject* root = scene.createObject("Host Overlay");
  auto* canvas = root->addComponent<platform::Canvas>();
  canvas->sortOrder = kSortOrder;
  RectTransform::ensure(*root).stretch();
  auto* overlay = root->addComponent<HostOverlay>();
  overlay->build();
  GameObject::dontDestroyOnLoad(*root);
  return overlay;
}

// Runs once, from create(). The panels are made in drawing order (page, interstitial, video), so
// swapping the blocks would change which one covers the others. `card` is reused: each panel()
// call points it at the new card.
void HostOverlay::build() {
  GameObject& root = gameObject();
  GameObject* card = nullptr;

  // Service pages, under the adverts: an advert asked for while a page is open covers it.
  page_ = panel(root, "Host Page", {760, 440}, card);
  roundedImage(*element(*card, "Host Page Band", {0.5f, 1}, {0, 0}, {760, 90}), kBlue);
  pageTitle_ = text(*card, "Host Page Title", {0.5f, 1}, {0, -10}, {700, 70}, "", 40);
  pageText_ = text(*card, "Host Page Text", {0.5f, 0.5f}, {0, 10}, {680, 220}, "", 28,
                   TextAnchor::MiddleCenter, kDimText);
  button(*card, "Host Close Button", {0.5f, 0}, {0, 30}, {260, 76}, "Close", kGrey)
      ->onClick.add(this, &HostOverlay::closePage);

  // Interstitial advert: a card for a made-up game, closed with the × in its corner.
  interstitial_ = panel(root, "Host Interstitial", {780, 470}, card);
  GameObject* band = element(*card, "Host Advert Band", {0.5f, 1}, {0, 0}, {780, 170});
  // The colour here is only a start value; showInterstitial() sets the band to the chosen advert's
  // colour before the panel opens.
  cardBand_ = roundedImage(*band, kAdverts[0].colour);
  cardName_ = text(*band, "Host Advert Name", {0.5f, 0.5f}, {0, -6}, {640, 90}, "", 54);
  text(*card, "Host Advert Label", {0, 1}, {16, -10}, {160, 32}, "Advert", 20,
       TextAnchor::UpperLeft);
  cardTagline_ = text(*card, "Host Advert Tagline", {0.5f, 0.5f}, {0, 10}, {700, 110}, "", 32);
  cardPitch_ = text(*card, "Host Advert Pitch", {0.5f, 0}, {0, 120}, {700, 40}, "", 24,
                    TextAnchor::MiddleCenter, kDimText);
  GameObject* install = element(*card, "Host Advert Install", {0.5f, 0}, {0, 30}, {300, 70});
  // Install is a picture of a button: it has no Button component and no handler, and it is taken
  // out of the raycast so that it never receives a press itself.
  roundedImage(*install, kGreen)->raycastTarget = false;
  text(*install, "Label", {0.5f, 0.5f}, {0, 0}, {300, 70}, "Install", 32);
  button(*card, "Host Close Button", {1, 1}, {-12, -12}, {72, 72}, "×", kGrey, 44)
      ->onClick.add(this, &HostOverlay::closeInterstitial);

  // Rewarded video, on top of everything: Watch starts the countdown, Cancel leaves it.
  video_ = panel(root, "Host Rewarded Video", {760, 470}, card);
  roundedImage(*element(*card, "Host Video Band", {0.5f, 1}, {0, 0}, {760, 90}), kGreen);
  text(*card, "Host Video Title", {0.5f, 1}, {0, -10}, {700, 70}, "Rewarded video", 40);
  videoStatus_ = text(*card, "Host Video Status", {0.5f, 1}, {0, -110}, {700, 60}, "", 28,
                      TextAnchor::MiddleCenter, kDimText);
  countdown_ = text(*card, "Host Countdown", {0.5f, 0.5f}, {0, -10}, {300, 130}, "", 110);
  // Watch and Cancel sit 300 apart and are 260 wide, which leaves a gap of 40 between them. Watch
  // is kept in watch_ because it is disabled while the video plays.
  watch_ = button(*card, "Host Watch Button", {0.5f, 0}, {-150, 30}, {260, 76}, "Watch", kGreen);
  watch_->onClick.add(this, &HostOverlay::watchVideo);
  button(*card, "Host Cancel Button", {0.5f, 0}, {150, 30}, {260, 76}, "Cancel", kGrey)
      ->onClick.add(this, &HostOverlay::cancelVideo);
}

bool HostOverlay::interstitialOpen() const { return isOpen(interstitial_); }
bool HostOverlay::videoOpen() const { return isOpen(video_); }
bool HostOverlay::pageOpen() const { return isOpen(page_); }

void HostOverlay::showInterstitial() {
  // Returning before the counter moves keeps advertsShown() equal to the cards really shown, and
  // no advert in the rotation is skipped.
  if (interstitialOpen()) return;
  // With four adverts, the counts 0 to 3 pick each in turn, and the fifth card (4 % 4 = 0) is the
  // first advert again.
  const Advert& advert = kAdverts[static_cast<size_t>(advertsShown_) % std::size(kAdverts)];
  ++advertsShown_;
  if (auto* band = cardBand_.get()) band->color = advert.colour;
  if (auto* t = cardName_.get()) t->setText(advert.name);
  if (auto* t = cardTagline_.get()) t->setText(advert.tagline);
  if (auto* t = cardPitch_.get()) t->setText(advert.pitch);
  setOpen(interstitial_, true);
}

void HostOverlay::showInterstitialAfter(double seconds) {
  // A negative delay counts as 0, so that advert is due at the next update(). The list is not
  // sorted; update() checks every entry.
  advertsDue_.push_back(platform::Time::realtimeSinceStartup + std::max(seconds, 0.0));
}

// Puts the panel back to its waiting state whatever it showed before. Clearing playing_ drops a
// video in progress without its reward, and the new one waits for a press on Watch.
void HostOverlay::showVideo(std::string type) {
  videoType_ = std::move(type);
  playing_ = false;
  // -1 is never a shown count, so the setCountdown() below writes its 5 even if the last video
  // stopped at 5.
  countdownShown_ = -1;
  if (auto* b = watch_.get()) b->interactable = true;
  if (auto* t = videoStatus_.get()) t->setText("Watch the whole video to get your reward.");
  setCountdown(static_cast<int>(kVideoSeconds));
  setOpen(video_, true);
}

void HostOverlay::showPage(std::string_view title, std::string_view text) {
  if (auto* t = pageTitle_.get()) t->setText(title);
  if (auto* t = pageText_.get()) t->setText(text);
  setOpen(page_, true);
}

// The waiting list is emptied as well, or a delayed interstitial would still open later. An open
// service page stays.
void HostOverlay::closeAdverts() {
  advertsDue_.clear();
  closeInterstitial();
  cancelVideo();
}

void HostOverlay::closeInterstitial() { setOpen(interstitial_, false); }

void HostOverlay::watchVideo() {
  // A second call while the video plays is ignored; otherwise it would push videoEnds_ back by
  // another five seconds.
  if (!videoOpen() || playing_) return;
  playing_ = true;
  videoEnds_ = platform::Time::realtimeSinceStartup + kVideoSeconds;
  if (auto* b = watch_.get()) b->interactable = false;
  if (auto* t = videoStatus_.get()) t->setText("Playing… your reward comes at the end.");
}

void HostOverlay::cancelVideo() {
  playing_ = false;
  setOpen(video_, false);
}

void HostOverlay::closePage() { setOpen(page_, false); }

// update() calls this every frame of a video; the comparison means the text is rebuilt only when
// the whole second changes.
void HostOverlay::setCountdown(int seconds) {
  if (seconds == countdownShown_) return;
  countdownShown_ = seconds;
  if (auto* t = countdown_.get()) t->setText(std::to_string(seconds));
}

void HostOverlay::finishVideo() {
  playing_ = false;
  setOpen(video_, false);
  // Closed first, so that a reward which asks for another video gets a fresh one.
  if (onVideoWatched) onVideoWatched(videoType_);
}

void HostOverlay::update() {
  const double now = platform::Time::realtimeSinceStartup;
  if (!advertsDue_.empty()) {
    auto due = [now](double at) { return at <= now; };
    // Adverts due together become one: with times 3.0 and 3.2 and the clock at 3.5, both are
    // erased and a single card opens. One that falls due while a card is up is erased too, since
    // showInterstitial() then returns early.
    if (std::any_of(advertsDue_.begin(), advertsDue_.end(), due)) {
      std::erase_if(advertsDue_, due);
      showInterstitial();
    }
  }
  if (playing_) {
    if (!videoOpen()) {
      playing_ = false;  // closed from outside the overlay
      return;
    }
    // A hair of tolerance: summed frame deltas land a little off the exact end.
    const double left = videoEnds_ - now;
    if (left <= 1e-6)
      finishVideo();
    else
      setCountdown(static_cast<int>(std::ceil(left - 1e-6)));
  }
}

}  // namespace app
