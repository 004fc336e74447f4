// What a player sees of every screen on phones and windows of several shapes: nothing overlaps
// what it does not sit on, every text fits its box at a readable size, and nothing is within 3 %
// of the screen's edges; an area that draws nothing takes no press meant for a button. Texts are
// measured with the advances of the game's font (WQY Micro Hei), laid out and wrapped as the
// renderer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "packages/minimap/Minimap.h"
#include "tests/frontend/ScreenTour.h"

using namespace platform;

namespace {

// Advances of ' ' to '~' in hundredths of an em; wide characters take one em.
constexpr unsigned char kAdvance[95] = {
    26, 27, 40, 65, 55, 83, 70, 23, 30, 30, 55, 55, 25, 32, 27, 37, 55, 55, 55, 55, 55, 55, 55, 55,
    55, 55, 27, 27, 55, 55, 55, 43, 87, 61, 62, 60, 68, 53, 49, 69, 70, 34, 27, 58, 49, 87, 73, 74,
    58, 74, 59, 52, 52, 70, 57, 88, 55, 53, 54, 30, 37, 30, 53, 41, 58, 53, 59, 46, 59, 54, 33, 52,
    59, 26, 26, 50, 26, 90, 59, 58, 59, 59, 40, 45, 34, 59, 48, 75, 50, 49, 44, 35, 55, 35, 55};
constexpr float kLineHeight = 1.18f;  // ems from one line to the next

float advance(char32_t c) {
  if (c >= U' ' && c <= U'~') return static_cast<float>(kAdvance[c - U' ']) / 100.0f;
  return c == U'·' ? 0.27f : 1.0f;
}
bool wide(char32_t c) { return c >= 0x2e80; }
bool closing(char32_t c) {
  return std::u32string_view(U"，。！？、；：）》」”’,.!?;:)").find(c) != std::u32string_view::npos;
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7f >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3f);
    out += c;
    i += n;
  }
  return out;
}

struct Block {
  float width = 0, height = 0;
};

// The block of lines the text makes at `px` pixels, wrapped at `wrap` pixels (0: never).
Block layout(std::string_view text, float px, float wrap) {
  const std::u32string all = decode(text);
  float widest = 0;
  int lines = 0;
  auto width = [&](const std::u32string& s, size_t from, size_t to) {
    float w = 0;
    for (size_t i = from; i < to; ++i) w += advance(s[i]) * px;
    return w;
  };
  auto addLine = [&](const std::u32string& s, size_t from, size_t to) {
    while (to > from && s[to - 1] == U' ') --to;
    widest = std::max(widest, width(s, from, to));
    ++lines;
  };
  size_t paragraphStart = 0;
  while (paragraphStart <= all.size()) {
    size_t end = all.find(U'\n', paragraphStart);
    if (end == std::u32string::npos) end = all.size();
    const std::u32string p = all.substr(paragraphStart, end - paragraphStart);
    size_t start = 0, lastBreak = std::u32string::npos;
    for (size_t i = 0; wrap > 0 && i < p.size();) {
      if (i > start && !closing(p[i]) && (p[i - 1] == U' ' || wide(p[i]) || wide(p[i - 1])))
        lastBreak = i;
      if (i > start && width(p, start, i + 1) > wrap) {
        const size_t cut = lastBreak != std::u32string::npos && lastBreak > start ? lastBreak : i;
        addLine(p, start, cut);
        start = cut;
        while (start < p.size() && p[start] == U' ') ++start;
        lastBreak = std::u32string::npos;
        i = start;
        continue;
      }
      ++i;
    }
    addLine(p, start, p.size());
    paragraphStart = end + 1;
  }
  return {widest, static_cast<float>(lines) * kLineHeight * px};
}

struct Measured {
  ScreenRect ink;
  float px = 0;
};

// Where the renderer puts a text's glyphs, and at what size.
Measured measure(const UiDrawItem& item) {
  const Text& t = *item.text;
  const ScreenRect& r = item.rect;
  const float wrap = t.wrap ? r.width : 0;
  float px = std::round((t.bestFit ? t.bestFitMaxSize : t.fontSize) * item.pixelScale);
  Block b = layout(t.text(), px, wrap);
  if (t.bestFit) {
    const float smallest = std::round(t.bestFitMinSize * item.pixelScale);
    while (px > smallest && (b.height > r.height + 0.5f || (!t.wrap && b.width > r.width + 0.5f))) {
      --px;
      b = layout(t.text(), px, wrap);
    }
  }
  const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  const float x = column == 0   ? r.x
                  : column == 1 ? r.x + (r.width - b.width) * 0.5f
                                : r.xMax() - b.width;
  const float y = row == 0   ? r.yMax() - b.height
                  : row == 1 ? r.y + (r.height - b.height) * 0.5f
                             : r.y;
  return {{x, y, b.width, b.height}, px};
}

bool inside(const ScreenRect& inner, const ScreenRect& outer, float slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}
bool overlap(const ScreenRect& a, const ScreenRect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
  return w > 1 && h > 1;
}
// A round button's disc against a rectangle, or another disc.
bool overlap(const ScreenRect& disc, bool round, const ScreenRect& other, bool otherRound) {
  if (!round && !otherRound) return overlap(disc, other);
  if (!round) return overlap(other, otherRound, disc, round);
  const Vector2 c = disc.center();
  const float r = std::min(disc.width, disc.height) * 0.5f;
  if (otherRound) {
    const float r2 = std::min(other.width, other.height) * 0.5f;
    return glm::length(c - other.center()) < r + r2 - 1;
  }
  const Vector2 nearest = glm::clamp(c, other.min(), other.max());
  return glm::length(c - nearest) < r - 1;
}
bool above(const GameObject& a, const GameObject& b) {
  for (const Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

bool onRadar(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  return parent && parent->gameObject().getComponent<packages::Minimap>();
}

struct Element {
  const GameObject* object;
  ScreenRect rect;
  bool container;  // an image others may sit on
  bool round;      // a disc (round buttons, the joystick)
};

// The faults of what is on screen now; only the top layer counts, the graphics drawn after the
// last one that covers the whole screen (a backdrop, a dialog's dim layer, the loading panel).
std::vector<std::string> layoutFaults() {
  const InputState& in = Input::state();
  const ScreenRect screen{0, 0, static_cast<float>(in.screenWidth),
                          static_cast<float>(in.screenHeight)};
  const ScreenRect safe{screen.width * 0.03f, screen.height * 0.03f, screen.width * 0.94f,
                        screen.height * 0.94f};
  std::vector<UiDrawItem> items;
  UiSystem::collectDrawList(items);
  size_t first = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (inside(screen, items[i].rect, 1)) first = i + 1;

  std::vector<std::string> faults;
  std::vector<Element> elements;
  for (size_t i = first; i < items.size(); ++i) {
    const UiDrawItem& item = items[i];
    const GameObject& object = item.graphic->gameObject();
    if (item.color.a < 0.05f) continue;
    ScreenRect rect = item.rect;
    if (item.text) {
      if (item.text->text().empty()) continue;
      const Measured m = measure(item);
      if (!inside(m.ink, item.rect, 2 + m.ink.width * 0.02f))
        faults.push_back(object.path() + " does not fit its box");
      if (m.px < screen.height * 0.03f)
        faults.push_back(object.path() + " is too small to read (" + std::to_string(m.px) + " px)");
      rect = m.ink;
    } else {
      // An overlay filling its parent (a lock, a bar's fill) belongs to it.
      const Transform* parent = object.transform().parent();
      const RectTransform* parentRect = parent ? RectTransform::of(parent->gameObject()) : nullptr;
      if (parentRect && parentRect->screenRect() == item.rect) continue;
    }
    if (!inside(rect, safe)) faults.push_back(object.path() + " is within 3 % of an edge");
    const bool container = item.image && !object.getComponent<Button>();
    const bool round = item.sprite && item.sprite->name == "ui/disc";
    elements.push_back({&object, rect, container, round});
  }
  for (size_t i = 0; i < elements.size(); ++i) {
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const Element &a = elements[i], &b = elements[j];
      if (above(*a.object, *b.object) || above(*b.object, *a.object)) continue;
      if (!overlap(a.rect, a.round, b.rect, b.round)) continue;
      // A radar's dots lie on one another when their enemies are close together.
      if (onRadar(*a.object) && onRadar(*b.object)) continue;
      // Drawn later and wholly on an image: it sits on it (a close button on its panel).
      if (a.container && inside(b.rect, a.rect, 0)) continue;
      faults.push_back(a.object->path() + " overlaps " + b.object->path());
    }
  }
  return faults;
}

// A pressable area that draws nothing (the touch-steering area) takes no press meant for a
// button: where a finger reaches it, it overlaps no button a finger can reach.
std::vector<std::string> blankAreaFaults() {
  std::vector<VisibleButton> buttons;
  UiSystem::collectVisible(&buttons, nullptr);
  auto reachable = [](const VisibleButton& b) {
    return UiSystem::buttonAt(b.rect.center()) == b.button;
  };
  std::vector<std::string> faults;
  for (const VisibleButton& area : buttons) {
    if (area.button->targetGraphic() || !reachable(area)) continue;
    for (const VisibleButton& other : buttons) {
      if (other.button == area.button || !reachable(other)) continue;
      if (overlap(area.rect, other.rect))
        faults.push_back(area.button->gameObject().path() + " takes presses of " +
                         other.button->gameObject().path());
    }
  }
  return faults;
}

// While the level is played the street ahead stays open: nothing is drawn in the middle third
// of the screen's width above its middle, where the hero's head is.
std::vector<std::string> streetAheadFaults() {
  const InputState& in = Input::state();
  const float w = static_cast<float>(in.screenWidth), h = static_cast<float>(in.screenHeight);
  const ScreenRect ahead{w / 3, h / 2, w / 3, h / 2};
  std::vector<UiDrawItem> items;
  UiSystem::collectDrawList(items);
  std::vector<std::string> faults;
  for (const UiDrawItem& item : items) {
    if (item.color.a < 0.05f || (item.text && item.text->text().empty())) continue;
    if (overlap(item.rect, ahead))
      faults.push_back(item.graphic->gameObject().path() + " covers the street ahead");
  }
  return faults;
}

// An opaque dialog panel that hides the screen beneath it: nothing drawn before it shows
// through or pokes out at its edges.
std::vector<std::string> coverFaults(const GameObject& panel) {
  const auto* image = panel.getComponent<Image>();
  const RectTransform* rect = RectTransform::of(panel);
  if (!image || !rect) return {panel.path() + " is no panel"};
  std::vector<std::string> faults;
  if (image->color.a < 1) faults.push_back(panel.path() + " lets the screen beneath show through");
  const ScreenRect cover = rect->screenRect();
  std::vector<UiDrawItem> items;
  UiSystem::collectDrawList(items);
  for (const UiDrawItem& item : items) {
    if (item.graphic == image) break;
    if (item.color.a < 0.05f || (item.text && item.text->text().empty())) continue;
    const ScreenRect r = item.text ? measure(item).ink : item.rect;
    if (overlap(r, cover) && !inside(r, cover, 0) && !inside(cover, r, 1))
      faults.push_back(item.graphic->gameObject().path() + " pokes out under " + panel.path());
  }
  return faults;
}

class Layout : public ::testing::TestWithParam<Vector2>, public fronttest::ScreenFixture {
 protected:
  Layout() : ScreenFixture(content::registerScenes) {
    runtime->input().screenSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
  }
  // The form buttons are read at a glance in the heat of play: labels at 4 % of the height.
  void formLabelsAreLarge() {
    std::vector<UiDrawItem> items;
    UiSystem::collectDrawList(items);
    int labels = 0;
    for (const UiDrawItem& item : items) {
      const Transform* button = item.graphic->gameObject().transform().parent();
      if (!item.text || !button || button->gameObject().name().rfind("Form ", 0) != 0) continue;
      ++labels;
      EXPECT_GE(measure(item).px, 0.04f * static_cast<float>(Input::state().screenHeight))
          << button->gameObject().name();
    }
    EXPECT_EQ(labels, 5);
  }
  void check(const std::string& state) {
    for (const std::string& fault : layoutFaults()) ADD_FAILURE() << state << ": " << fault;
    for (const std::string& fault : blankAreaFaults()) ADD_FAILURE() << state << ": " << fault;
  }
};

TEST_P(Layout, FrontEndScreens) {
  fronttest::tourFrontEnd(*this, [this](const std::string& state) {
    check(state);
    if (state == "main menu, privacy text")
      for (const std::string& fault : coverFaults(*object("Canvas/PrivacyText/Panel")))
        ADD_FAILURE() << state << ": " << fault;
  });
}

TEST_P(Layout, CityScreens) {
  fronttest::tourCity(*this, [this](const std::string& state) {
    check(state);
    if (state == "city, in play as the robot") formLabelsAreLarge();
    if (state.find("in play") != std::string::npos)
      for (const std::string& fault : streetAheadFaults()) ADD_FAILURE() << state << ": " << fault;
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(Vector2(1280, 720), Vector2(2400, 1080),
                                           Vector2(2340, 1080), Vector2(800, 480),
                                           Vector2(1024, 768)),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
