/*
 * Looks up the engine on each call instead of keeping a pointer, so a message goes to whichever
 * engine is current then.
 */
#include "platform/java/JavaBridge.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

void postHostMessage(std::string object, std::string method, std::string text) {
  Engine* engine = Engine::current();
  if (!engine) {
    Log::line("host message dropped, no engine running: " + object + "." + method);
    return;
  }
  engine->hostMessages().post(std::move(object), std::move(method), std::move(text));
}

}  // namespace platform
