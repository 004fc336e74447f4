#pragma once
// The joysticks' class-wide events: every subscriber hears every joystick's move (each frame of a
// drag) and move-end (once, at (0, 0)), with the joystick's name and its two axes. The game's
// handlers subscribe when they are enabled and unsubscribe when disabled or removed. A handler
// may subscribe or unsubscribe anyone, itself included, while an event is being raised: one
// added then first hears the next event, one removed then hears no more.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace packages {

class JoystickEvents {
 public:
  enum class Kind : uint8_t { Move, MoveEnd };
  using Handler = std::function<void(std::string_view joystickName, platform::Vector2 axes)>;
  using Subscription = uint64_t;  // 0 is none

  static Subscription subscribe(Kind kind, Handler handler);
  static void unsubscribe(Subscription& subscription);  // and sets it to 0
  static void raise(Kind kind, std::string_view joystickName, platform::Vector2 axes);

 private:
  struct Entry {
    Subscription id;
    Kind kind;
    Handler handler;
    bool live = true;  // false once unsubscribed during a raise (the handler may be running)
  };
  static void settle();  // after the outermost raise: drops the removed, adds the new

  static inline std::vector<Entry> entries_;
  static inline std::vector<Entry> added_;  // subscribed during a raise
  static inline Subscription nextId_ = 1;
  static inline int raising_ = 0;
};

}  // namespace packages
