#pragma once
// The host bridge over JNI, to a real Java VM: on a phone the activity's VM, on the desktop and
// in tests a VM embedded from the JDK. It lives in the library ironform_jni (sources in jni/),
// so that the game and the desktop program link no Java VM; this header needs no JNI header.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/java/JavaBridge.h"

struct JavaVM_;  // jni.h's JavaVM

namespace platform {

class JniJavaBridge final : public JavaBridge {
 public:
  // On a phone: the VM that loaded the engine's native library (recorded by JNI_OnLoad), with
  // the player's native method registered. Null when no VM loaded us.
  static std::unique_ptr<JniJavaBridge> fromLoadedVm();

  // Desktop and tests: embeds a Java VM whose class path holds the player class. A process has
  // at most one VM and it lives until the process ends, so a later call reuses it and ignores
  // its arguments. Null on failure, with the reason in `error`.
  static std::unique_ptr<JniJavaBridge> embed(const std::string& classPath,
                                              const std::vector<std::string>& vmOptions,
                                              std::string* error);

  ~JniJavaBridge() override;  // releases the references it made; the VM stays
  JniJavaBridge(const JniJavaBridge&) = delete;
  JniJavaBridge& operator=(const JniJavaBridge&) = delete;

  JavaVM_* vm() const { return vm_; }

  JavaHandle findClass(std::string_view className) override;
  JavaHandle staticObjectField(JavaHandle javaClass, std::string_view field) override;
  bool callVoid(JavaHandle object, std::string_view method,
                std::span<const std::string> args) override;

 private:
  explicit JniJavaBridge(JavaVM_* vm) : vm_(vm) {}
  JavaHandle keep(void* env, void* localRef);  // a global reference this bridge releases

  JavaVM_* vm_;
  std::mutex mutex_;
  std::vector<void*> globals_;
};

}  // namespace platform
