#pragma once
// Messages from the host activity, addressed to a scene object by name and an operation name.
// Any thread may post; the frame delivers them on the main thread, between frames, only to
// operations that a component of that object registered by name (anything else is logged and
// dropped). An exception thrown by a handler ends the handling of that message only.
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
};

class HostMessageQueue {
 public:
  void post(std::string object, std::string method, std::string text);
  void deliver();  // phase 2 of the frame
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<HostMessage> queued_;
  std::vector<HostMessage> delivering_;
};

}  // namespace platform
