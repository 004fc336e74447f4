/*
 * Calls the handlers subscribed to a kind of event and lets them subscribe or unsubscribe while it
 * does so. During a raise entries_ keeps its size: additions wait in added_ and removals are only
 * marked, until settle() applies both.
 */
#include "packages/joystick/JoystickEvents.h"

#include <algorithm>
#include <utility>

namespace packages {

JoystickEvents::Subscription JoystickEvents::subscribe(Kind kind, Handler handler) {
  if (!handler) return 0;
  const Subscription id = nextId_++;
  // Appending to the list being walked could move the handler that is running.
  (raising_ ? added_ : entries_).push_back({id, kind, std::move(handler), true});
  return id;
}

void JoystickEvents::unsubscribe(Subscription& subscription) {
  // Zeroing the caller's id makes a second unsubscribe harmless.
  const Subscription id = std::exchange(subscription, 0);
  if (!id) return;
  auto byId = [id](const Entry& e) { return e.id == id; };
  std::erase_if(added_, byId);
  auto it = std::find_if(entries_.begin(), entries_.end(), byId);
  if (it == entries_.end()) return;
  if (raising_)
    it->live = false;  // dropped by settle(); the walk skips it meanwhile
  else
    entries_.erase(it);
}

void JoystickEvents::raise(Kind kind, std::string_view joystickName, platform::Vector2 axes) {
  ++raising_;
  for (const Entry& entry : entries_) {
    if (entry.kind == kind && entry.live) entry.handler(joystickName, axes);
  }
  // A handler may raise again; only the outermost raise settles, as an outer walk still uses the
  // list.
  if (--raising_ == 0) settle();
}

void JoystickEvents::settle() {
  std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  for (Entry& entry : added_) entries_.push_back(std::move(entry));
  added_.clear();
}

}  // namespace packages
