#pragma once
// A list of handlers that a button runs on a press, in the order they were added. Content binds
// the game's operations here:
//   button->onClick.add([] { ... });
//   button->onClick.add(menu, &MainMenu_KP::Play);               // a member operation
//   button->onClick.add(grid, &LevelSelection_WD::ChangeScene, "MissionOne");  // with arguments
//   button->onClick.add(panel, &GameObject::setActive, false);
// A member binding holds a Ref: once its target is removed (or marked for removal) it is never
// called. Arguments are copied when bound (a text literal becomes a std::string).
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class UiEvent {
 public:
  using Handler = std::function<void()>;

  void add(Handler handler) {
    if (handler) handlers_.push_back(std::make_shared<const Handler>(std::move(handler)));
  }

  template <class T, class C, class... Params, class... Args>
  void add(T* target, void (C::*operation)(Params...), Args&&... args) {
    static_assert(std::is_base_of_v<C, T>, "the operation belongs to the target's class");
    static_assert(sizeof...(Params) == sizeof...(Args), "bind every argument of the operation");
    Ref<T> ref = target;
    std::tuple<std::decay_t<Params>...> bound(std::forward<Args>(args)...);
    add([ref, operation, bound]() {
      T* t = ref.get();
      if (!t) return;
      if constexpr (requires { t->destroyed(); }) {
        if (t->destroyed()) return;
      }
      std::apply([t, operation](const auto&... a) { (t->*operation)(a...); }, bound);
    });
  }

  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  // Runs the handlers in order. A handler may change the list: handlers it adds run from the
  // next press on, and clearing the list stops the ones after it.
  void invoke() const {
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
      std::shared_ptr<const Handler> h = handlers_[i];  // kept alive: a handler may clear the list
      (*h)();
    }
  }

 private:
  std::vector<std::shared_ptr<const Handler>> handlers_;
};

}  // namespace platform
