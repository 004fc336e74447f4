#pragma once
// JNI helpers shared by the bridge and the player's native method (ironform_jni only).
#include <jni.h>

#include <string>
#include <string_view>

namespace platform::jni {

// The calling thread's environment, attaching the thread to the VM when it is not yet.
JNIEnv* environment(JavaVM* vm);

std::string toUtf8(JNIEnv* env, jstring text);  // a null string reads as the empty text
jstring toJava(JNIEnv* env, std::string_view text);

// Clears a pending Java exception and returns its description; empty when none was pending.
std::string takeException(JNIEnv* env);

// The VM and the application's class loader recorded by JNI_OnLoad (a phone); null otherwise.
JavaVM* loadedVm();
jobject applicationClassLoader();

// Binds IronformPlayer.sendMessage to the engine's host-message queue.
bool registerPlayerNatives(JNIEnv* env, jclass player);

}  // namespace platform::jni
