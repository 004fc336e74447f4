// IronformPlayer.sendMessage: the host activity's way to reach a scene object. It may be called
// from any Java thread; the message waits in the engine's queue for the main thread.
#include "platform/core/Log.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/jni/JniSupport.h"

extern "C" JNIEXPORT void JNICALL Java_com_ironform_engine_IronformPlayer_sendMessage(
    JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  using namespace platform;
  if (!object || !method) {
    Log::line("host message dropped: no object or method name");
    return;
  }
  postHostMessage(jni::toUtf8(env, object), jni::toUtf8(env, method), jni::toUtf8(env, text));
}

namespace platform::jni {

bool registerPlayerNatives(JNIEnv* env, jclass player) {
  // Registered explicitly: a VM embedded by the program does not search the program itself
  // for native methods.
  JNINativeMethod methods[] = {
      {const_cast<char*>("sendMessage"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_com_ironform_engine_IronformPlayer_sendMessage)},
  };
  if (env->RegisterNatives(player, methods, 1) == JNI_OK) return true;
  Log::line("the player's native method could not be bound: " + takeException(env));
  return false;
}

}  // namespace platform::jni
