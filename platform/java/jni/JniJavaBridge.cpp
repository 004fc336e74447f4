/*
 * Finds or creates the Java VM and carries out the bridge's lookups and calls through JNI. Each
 * operation first gets the calling thread's environment, then opens a local frame, and clears any
 * Java exception it meets in a lookup or call, logging the reason. Objects that outlive an
 * operation pass through keep(), which turns them into global references owned by the bridge. The
 * handles given out are those references, so they must not be used after the bridge is destroyed.
 */
#include "platform/java/JniJavaBridge.h"

#include <jni.h>

#include "platform/core/Log.h"
#include "platform/java/jni/JniSupport.h"

namespace platform {
namespace {

// JNI's FindClass wants slashes: "java.lang.String" becomes "java/lang/String".
// ClassLoader.loadClass wants the dotted form, so findClass needs both.
std::string slashed(std::string_view dotted) {
  std::string name(dotted);
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

jobject asObject(JavaHandle handle) { return reinterpret_cast<jobject>(handle.value); }

// Local references made inside a bridge operation end with it.
class LocalFrame {
 public:
  // PushLocalFrame fails with an OutOfMemoryError pending; callers must test ok() before they make
  // references.
  LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    pushed_ = env->PushLocalFrame(capacity) == 0;
  }
  ~LocalFrame() {
    // Popping a frame that was never pushed would free the references of an outer one.
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  bool ok() const { return pushed_; }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

// Binds the player's native method; the player class must be on the VM's class path.
bool preparePlayer(JNIEnv* env, std::string* error) {
  jclass player = env->FindClass(slashed(kJavaPlayerClass).c_str());
  if (!player) {
    std::string why = jni::takeException(env);
    if (error) *error = "the player class " + std::string(kJavaPlayerClass) + " is missing: " + why;
    return false;
  }
  bool bound = jni::registerPlayerNatives(env, player);
  // No local frame is open here, so the reference is released by hand.
  env->DeleteLocalRef(player);
  if (!bound && error) *error = "the player's native method could not be bound";
  return bound;
}

// Held through the whole of embed(), so that two threads cannot both find no VM and both try to
// create one.
std::mutex embedMutex;

}  // namespace

std::unique_ptr<JniJavaBridge> JniJavaBridge::fromLoadedVm() {
  JavaVM* vm = jni::loadedVm();
  if (!vm) return nullptr;
  return std::unique_ptr<JniJavaBridge>(new JniJavaBridge(vm));
}

std::unique_ptr<JniJavaBridge> JniJavaBridge::embed(const std::string& classPath,
                                                    const std::vector<std::string>& vmOptions,
                                                    std::string* error) {
#ifdef __ANDROID__
  // A phone's VM belongs to the activity; the game never makes one there.
  (void)classPath, (void)vmOptions;
  if (error) *error = "no Java VM can be embedded on Android; use fromLoadedVm";
  return nullptr;
#else
  std::lock_guard lock(embedMutex);
  JavaVM* vm = nullptr;
  jsize count = 0;
  // A VM that already runs is reused, even one this class did not create. The player is prepared
  // again, because an earlier call may have failed at that step after its VM was made.
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) {
    JNIEnv* env = jni::environment(vm);
    if (!env) {
      if (error) *error = "this thread could not join the running Java VM";
      return nullptr;
    }
    if (!preparePlayer(env, error)) return nullptr;
    return std::unique_ptr<JniJavaBridge>(new JniJavaBridge(vm));
  }

  std::vector<std::string> texts;
  // vmOptions follow the class path, in the caller's order.
  texts.push_back("-Djava.class.path=" + classPath);
  texts.insert(texts.end(), vmOptions.begin(), vmOptions.end());
  std::vector<JavaVMOption> options(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The options point into the strings, so texts must be complete before this loop and stay
    // alive until JNI_CreateJavaVM returns. Adding a string later could move the others and leave
    // these pointers dangling.
    options[i].optionString = texts[i].data();
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // An option the VM does not know makes the creation fail instead of being passed over.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  jint created = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (created != JNI_OK) {
    if (error)
      *error = "the Java VM could not be created (JNI error " + std::to_string(created) + ")";
    return nullptr;
  }
  // On failure the VM keeps running without a bridge, and the next embed() takes the reuse branch
  // above.
  if (!preparePlayer(env, error)) return nullptr;
  return std::unique_ptr<JniJavaBridge>(new JniJavaBridge(vm));
#endif
}

// Takes no lock, so no other thread may still be using the bridge. When the thread cannot get an
// environment, the references are left to the VM.
JniJavaBridge::~JniJavaBridge() {
  JNIEnv* env = jni::environment(vm_);
  if (!env) return;
  for (void* ref : globals_) env->DeleteGlobalRef(static_cast<jobject>(ref));
}

// The local reference dies with the caller's frame; only the global one may leave the operation,
// and other threads may use it too. A null reference gives an empty handle. Keeping the same
// object twice makes two global references, both held until the bridge ends.
JavaHandle JniJavaBridge::keep(void* envPointer, void* localRef) {
  if (!localRef) return {};
  auto* env = static_cast<JNIEnv*>(envPointer);
  jobject global = env->NewGlobalRef(static_cast<jobject>(localRef));
  if (!global) return {};
  std::lock_guard lock(mutex_);
  globals_.push_back(global);
  return JavaHandle{reinterpret_cast<std::uintptr_t>(global)};
}

JavaHandle JniJavaBridge::findClass(std::string_view className) {
  JNIEnv* env = jni::environment(vm_);
  if (!env) return {};
  LocalFrame frame(env, 8);
  if (!frame.ok()) return {};
  jclass found = env->FindClass(slashed(className).c_str());
  if (!found) {
    // The exception must be taken before the loader is asked, since most JNI calls are not allowed
    // while one is pending.
    std::string why = jni::takeException(env);
    // A thread attached by the game sees only the system's classes; ask the application's
    // class loader, when there is one.
    if (jobject loader = jni::applicationClassLoader()) {
      jclass loaderType = env->GetObjectClass(loader);
      jmethodID loadClass =
          env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
      found = static_cast<jclass>(
          env->CallObjectMethod(loader, loadClass, jni::toJava(env, className)));
      // The loader's own reason replaces the first one, so the log tells of the last attempt.
      why = jni::takeException(env);
    }
    if (!found) {
      Log::line("Java class not found: " + std::string(className) + " (" + why + ")");
      return {};
    }
  }
  return keep(env, found);
}

// getField finds public fields only, inherited ones included. A missing field raises a Java
// exception, which is logged and gives an empty handle.
JavaHandle JniJavaBridge::staticObjectField(JavaHandle javaClass, std::string_view field) {
  JNIEnv* env = jni::environment(vm_);
  if (!env || !javaClass) return {};
  LocalFrame frame(env, 8);
  if (!frame.ok()) return {};
  // Through reflection, so that the field may be of any object type (an Activity on a phone).
  jclass classType = env->FindClass("java/lang/Class");
  jmethodID getField =
      env->GetMethodID(classType, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
  jobject reflected = env->CallObjectMethod(asObject(javaClass), getField, jni::toJava(env, field));
  jobject value = nullptr;
  // The second lookup runs only when the first left no exception pending; otherwise value stays
  // null and the exception is taken below.
  if (!env->ExceptionCheck() && reflected) {
    jclass fieldType = env->FindClass("java/lang/reflect/Field");
    jmethodID get = env->GetMethodID(fieldType, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    // The null argument stands for the object, which a static field does not need.
    value = env->CallObjectMethod(reflected, get, nullptr);
  }
  if (std::string why = jni::takeException(env); !why.empty()) {
    Log::line("Java field not readable: " + std::string(field) + " (" + why + ")");
    return {};
  }
  // A field that holds null is not an error in Java: it is logged, and keep() turns it into an
  // empty handle.
  if (!value) Log::line("Java field is empty: " + std::string(field));
  return keep(env, value);
}

bool JniJavaBridge::callVoid(JavaHandle object, std::string_view method,
                             std::span<const std::string> args) {
  std::string name(method);
  JNIEnv* env = jni::environment(vm_);
  if (!env || !object) {
    Log::line("host call not made, no host: " + name);
    return false;
  }
  // One reference for each argument string, and four more for the class and whatever else the call
  // needs.
  LocalFrame frame(env, static_cast<jint>(args.size()) + 4);
  if (!frame.ok()) {
    Log::line("host call not made: " + name + " (" + jni::takeException(env) + ")");
    return false;
  }
  // The host method must take exactly as many Strings as there are arguments and return void: two
  // arguments give "(Ljava/lang/String;Ljava/lang/String;)V".
  std::string signature = "(";
  for (std::size_t i = 0; i < args.size(); ++i) signature += "Ljava/lang/String;";
  signature += ")V";
  jclass type = env->GetObjectClass(asObject(object));
  jmethodID target = env->GetMethodID(type, name.c_str(), signature.c_str());
  if (!target) {
    Log::line("host has no method " + name + signature + " (" + jni::takeException(env) + ")");
    return false;
  }
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) values[i].l = jni::toJava(env, args[i]);
  // The array form is used because the number of arguments is known only at run time.
  env->CallVoidMethodA(asObject(object), target, values.data());
  // A void call has no result to test, so a pending exception is the only sign that the host
  // method failed.
  if (std::string why = jni::takeException(env); !why.empty()) {
    Log::line("host method " + name + " failed: " + why);
    return false;
  }
  return true;
}

}  // namespace platform
