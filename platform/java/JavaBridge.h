#pragma once
// The boundary between the game and the host activity, which lives in Java. Everything that
// crosses it is here:
//   game → host: a handle to a Java class by name, a static object field of that class (the host
//                activity), and void instance calls by method name with text arguments;
//   host → game: messages (object name, method name, one text) queued on the running engine and
//                delivered on the main thread between frames, only to operations a component of
//                that object registered by name (Component::registerHostMessage).
// Two backends sit behind it: JniJavaBridge (a real Java VM; library ironform_jni) and
// InProcessHostBridge (a C++ host, so that the desktop game needs no Java VM).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The engine's Java player class, its static field holding the host activity, and the native
// method through which the host sends messages (see java/com/ironform/engine/IronformPlayer.java).
inline constexpr std::string_view kJavaPlayerClass = "com.ironform.engine.IronformPlayer";
inline constexpr std::string_view kJavaCurrentActivityField = "currentActivity";

// An opaque reference to a Java class or object, valid with the bridge that made it and for as
// long as that bridge lives. The empty handle stands for "none".
struct JavaHandle {
  std::uintptr_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const JavaHandle&) const = default;
};

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // The class of that dotted name ("com.ironform.engine.IronformPlayer"); empty when missing.
  virtual JavaHandle findClass(std::string_view className) = 0;
  // The object in a static field of `javaClass`; empty when the field is missing or null.
  virtual JavaHandle staticObjectField(JavaHandle javaClass, std::string_view field) = 0;
  // Calls the void method `method(String...)` of `object` with `args`, synchronously. Returns
  // false when the call could not be made or the method failed (the reason is logged); the
  // game treats every call as fire-and-forget.
  virtual bool callVoid(JavaHandle object, std::string_view method,
                        std::span<const std::string> args) = 0;
};

// Host → game, from any thread: queues the message on the running engine. With no engine
// running it is logged and dropped.
void postHostMessage(std::string object, std::string method, std::string text);

}  // namespace platform
