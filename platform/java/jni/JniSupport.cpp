#include "platform/java/jni/JniSupport.h"

#include <atomic>

#include "platform/java/JavaBridge.h"
#include "platform/java/Utf16.h"

namespace platform::jni {

JNIEnv* environment(JavaVM* vm) {
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_EDETACHED) {
    // Daemon, so that a thread of ours never keeps the VM from ending.
#ifdef __ANDROID__
    got = vm->AttachCurrentThreadAsDaemon(&env, nullptr);
#else
    got = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
#endif
  }
  return got == JNI_OK ? env : nullptr;
}

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return utf8FromUtf16(units);
}

jstring toJava(JNIEnv* env, std::string_view text) {
  std::u16string units = utf16FromUtf8(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                        static_cast<jsize>(units.size()));
}

std::string takeException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return {};
  env->ExceptionClear();
  std::string text = "a Java exception";
  jclass type = env->GetObjectClass(thrown);
  jmethodID describe = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  if (describe) {
    auto description = static_cast<jstring>(env->CallObjectMethod(thrown, describe));
    if (env->ExceptionCheck())
      env->ExceptionClear();
    else if (description)
      text = toUtf8(env, description);
    env->DeleteLocalRef(description);
  } else {
    env->ExceptionClear();
  }
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(thrown);
  return text;
}

namespace {

std::atomic<JavaVM*> recordedVm{nullptr};
std::atomic<jobject> recordedLoader{nullptr};

}  // namespace

JavaVM* loadedVm() { return recordedVm.load(); }
jobject applicationClassLoader() { return recordedLoader.load(); }

}  // namespace platform::jni

namespace {

// On a phone, a thread the game attaches later finds only the system's classes through
// FindClass, so the application's class loader is kept while the library loads.
void recordClassLoader(JNIEnv* env) {
  using namespace platform;
  std::string slashed(kJavaPlayerClass);
  for (char& c : slashed)
    if (c == '.') c = '/';
  jclass player = env->FindClass(slashed.c_str());
  if (!player) {
    jni::takeException(env);
    return;
  }
  jni::registerPlayerNatives(env, player);
  jclass classType = env->FindClass("java/lang/Class");
  jmethodID getLoader = env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = env->CallObjectMethod(player, getLoader);
  if (env->ExceptionCheck() || !loader) {
    jni::takeException(env);
  } else {
    jni::recordedLoader.store(env->NewGlobalRef(loader));
  }
  env->DeleteLocalRef(loader);
  env->DeleteLocalRef(classType);
  env->DeleteLocalRef(player);
}

}  // namespace

// Runs when the activity loads the engine's native library. (A program that embeds the VM
// itself never calls it.)
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  platform::jni::recordedVm.store(vm);
  recordClassLoader(env);
  return JNI_VERSION_1_6;
}
