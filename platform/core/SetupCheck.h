#pragma once
// Set-up checks. A component whose scene-set fields content must fill says what is missing in
// checkSetup(); the engine asks once, when the scene or a template copy has been built, and logs
// one line per component that misses something, with its object's path. Play goes on: the line
// is for whoever writes the content.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class GameObject;
class Scene;

class SetupCheck {
 public:
  // Records `field` as missing unless `present`.
  void require(bool present, std::string_view field);
  template <class T>
  void require(const T* reference, std::string_view field) {
    require(reference != nullptr, field);
  }
  template <class T>
  void require(const std::shared_ptr<T>& reference, std::string_view field) {
    require(reference != nullptr, field);
  }
  // A list that must hold at least `needed` elements ("field (holds 0, needs 5)"); a list of
  // references must hold no null ("field[2]").
  template <class T>
  void requireFilled(const std::vector<T>& list, std::string_view field, std::size_t needed = 1);

  const std::vector<std::string>& missing() const { return missing_; }

 private:
  std::vector<std::string> missing_;
};

template <class T>
void SetupCheck::requireFilled(const std::vector<T>& list, std::string_view field,
                               std::size_t needed) {
  if (list.size() < needed) {
    missing_.push_back(std::string(field) + " (holds " + std::to_string(list.size()) + ", needs " +
                       std::to_string(needed) + ")");
    return;
  }
  if constexpr (std::is_pointer_v<T>) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!list[i]) missing_.push_back(std::string(field) + "[" + std::to_string(i) + "]");
  }
}

// Checks every component under `root` (inactive ones included) and logs one line for each that
// misses something: "set-up: <path>: <Class> is missing <field>, <field>". Returns the lines
// written.
int reportSetup(GameObject& root);
int reportSetup(const Scene& scene);

}  // namespace platform
