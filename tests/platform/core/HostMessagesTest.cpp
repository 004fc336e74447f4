// Host messages reach only operations registered by name, on the main thread, between frames.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace platform;

namespace {

// Registers one handler that records its text and one that throws. The test posts five messages
// from a second thread, then runs a frame on the main thread and checks what arrived and what was
// logged.
class Receiver : public Component {
 public:
  std::vector<std::string> got;
  // Runs inside replaceActiveScene(), so both names are registered before the first post.
  void awake() override {
    registerHostMessage("SetVersion", &Receiver::SetVersion);
    registerHostMessage("Fails", &Receiver::Fails);
  }
  void SetVersion(const std::string& text) { got.push_back(text); }
  void Fails(const std::string&) { throw std::runtime_error("bad text"); }
};

TEST(HostMessagesTest, DeliversRegisteredOperationsAtTheNextFrameAndDropsTheRest) {
  Engine engine;
  Receiver* receiver = nullptr;
  engine.replaceActiveScene(
      "s", 0, [&](Scene& s) { receiver = s.createObject("AndroidObj")->addComponent<Receiver>(); });
  LogCapture log;
  std::thread host([&] {
    engine.hostMessages().post("AndroidObj", "SetVersion", "Oppo");
    engine.hostMessages().post("AndroidObj", "Unknown", "x");
    engine.hostMessages().post("Nobody", "SetVersion", "x");
    engine.hostMessages().post("AndroidObj", "Fails", "x");
    engine.hostMessages().post("AndroidObj", "SetVersion", "Vivo");
  });
  // Joining first puts all five messages in the queue before the frame, and keeps the later reads
  // of `got` from racing with the host thread.
  host.join();
  // Posting alone must not call a handler.
  EXPECT_TRUE(receiver->got.empty());
  engine.frame(0.02f);
  // A failing handler ends only its own message.
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"Oppo", "Vivo"}));
  EXPECT_TRUE(log.contains("host message dropped: AndroidObj.Unknown"));
  EXPECT_TRUE(log.contains("host message dropped: Nobody.SetVersion"));
  EXPECT_TRUE(log.contains("host message AndroidObj.Fails failed: bad text"));
}

}  // namespace
