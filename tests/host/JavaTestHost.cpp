/*
 * Embeds one Java VM in the test process at first use and gives the tests a C++ way to reach the
 * recording host inside it. Installing the host and taking its calls use raw JNI, while control()
 * goes through the bridge. All of them need the VM to have been made, so javaBridge() must be
 * known to be non-null before they are used.
 */
#include "tests/host/JavaTestHost.h"

#include <jni.h>

#include <memory>

#include "platform/java/Utf16.h"

// The VM is never destroyed (a process can make only one), so what it holds at exit is not a
// leak of ours; the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\n";
}

namespace hosttest {
namespace {

struct Vm {
  std::unique_ptr<platform::JniJavaBridge> bridge;
  std::string error;
};

Vm& vm() {
  // A function-local static: the lambda runs once, at the first call, and later calls get the same
  // bridge or the same error text.
  static Vm made = [] {
    Vm v;
    // -Xcheck:jni makes the VM stop on misuse of JNI instead of going on quietly.
    v.bridge =
        platform::JniJavaBridge::embed(IRONFORM_TEST_CLASSPATH, {"-Xcheck:jni", "-Xrs"}, &v.error);
    return v;
  }();
  return made;
}

// GetEnv looks up the calling thread and leaves null when that thread is not attached to the VM,
// so the JNI helpers belong on an attached thread.
JNIEnv* env() {
  JNIEnv* e = nullptr;
  vm().bridge->vm()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
  return e;
}

// Gives a local reference: install() deletes it by hand, takeCalls() leaves it to its local frame.
jclass hostClass(JNIEnv* e) { return e->FindClass("com/ironform/enginetest/RecordingHost"); }

// Copies the UTF-16 units instead of asking JNI for its modified UTF-8, which writes zero
// characters and surrogate pairs differently from standard UTF-8.
std::string text(JNIEnv* e, jstring s) {
  std::u16string units(static_cast<std::size_t>(e->GetStringLength(s)), u'\0');
  e->GetStringRegion(s, 0, static_cast<jsize>(units.size()),
                     reinterpret_cast<jchar*>(units.data()));
  return platform::utf8FromUtf16(units);
}

}  // namespace

platform::JniJavaBridge* javaBridge() { return vm().bridge.get(); }
const std::string& vmError() { return vm().error; }

void RecordingHost::install() {
  JNIEnv* e = env();
  jclass type = hostClass(e);
  jmethodID install =
      e->GetStaticMethodID(type, "install", "()Lcom/ironform/enginetest/RecordingHost;");
  jobject host = e->CallStaticObjectMethod(type, install);
  // Prints and clears a pending Java exception, so that it is not carried into later JNI calls.
  if (e->ExceptionCheck()) e->ExceptionDescribe();
  e->DeleteLocalRef(host);
  e->DeleteLocalRef(type);
}

std::vector<std::vector<std::string>> RecordingHost::takeCalls() {
  JNIEnv* e = env();
  // Local references made from here on belong to this frame, and either PopLocalFrame below frees
  // them together; both ways out must pop it.
  e->PushLocalFrame(64);
  jclass player = e->FindClass("com/ironform/engine/IronformPlayer");
  jfieldID field = e->GetStaticFieldID(player, "currentActivity", "Ljava/lang/Object;");
  jobject host = e->GetStaticObjectField(player, field);
  jmethodID take = e->GetMethodID(hostClass(e), "takeCalls", "()[[Ljava/lang/String;");
  auto calls = static_cast<jobjectArray>(e->CallObjectMethod(host, take));
  std::vector<std::vector<std::string>> out;
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();  // also clears it
    e->PopLocalFrame(nullptr);
    // A Java exception gives an empty list, the same result as no calls.
    return out;
  }
  for (jsize i = 0; i < e->GetArrayLength(calls); ++i) {
    auto call = static_cast<jobjectArray>(e->GetObjectArrayElement(calls, i));
    std::vector<std::string> parts;
    for (jsize k = 0; k < e->GetArrayLength(call); ++k) {
      auto part = static_cast<jstring>(e->GetObjectArrayElement(call, k));
      parts.push_back(text(e, part));
      // Dropped inside the loop, so the number of live references does not grow with the number of
      // arguments or calls.
      e->DeleteLocalRef(part);
    }
    out.push_back(std::move(parts));
    e->DeleteLocalRef(call);
  }
  e->PopLocalFrame(nullptr);
  return out;
}

bool RecordingHost::control(const std::string& method, const std::vector<std::string>& args) {
  platform::JniJavaBridge* bridge = javaBridge();
  platform::JavaHandle host = bridge->staticObjectField(
      bridge->findClass(platform::kJavaPlayerClass), platform::kJavaCurrentActivityField);
  return bridge->callVoid(host, method, args);
}

}  // namespace hosttest
