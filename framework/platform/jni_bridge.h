#pragma once
// The native bridge over JNI: static methods of a Java class and methods of
// the objects they hand out, called by name. Arguments map to Java types as
// text -> String (nullptr -> a null String), float -> float,
// double -> double, bool -> boolean, int32 -> int, int64 -> long. A failed
// call (no such method, a Java exception) is logged and answers the kind's
// empty value; nothing is left pending in the VM.
//
// Replies from the Java side reach the game through the static native method
//   com.nubogame.HostMessage.send(String objectName, String methodName,
//                                 String argument)
// which Bind registers; it may be called from any Java thread and delivers
// the message to the named scene object at the start of the next frame.
//
// The library takes the VM from the application (JNI_OnLoad on the phone,
// the test's VM here) and never links the VM itself.
#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/platform/native_bridge.h"

class JniBridge : public NativeBridge {
 public:
  static constexpr const char* kReplyClass = "com.nubogame.HostMessage";

  // The class of that dotted name, with the reply channel registered; null
  // (and a log line) when the VM has no such class.
  static std::unique_ptr<JniBridge> Bind(JavaVM* vm, std::string_view className);
  // Binds bridge classes on this VM, for SetNativeBridgeBinder; null for no VM.
  static std::shared_ptr<NativeBridgeBinder> Binder(JavaVM* vm);

  ~JniBridge() override;
  JniBridge(const JniBridge&) = delete;
  JniBridge& operator=(const JniBridge&) = delete;

  NativeValue CallStatic(std::string_view method, const NativeArgs& args,
                         NativeKind result) override;
  std::unique_ptr<NativeObject> CallStaticObject(std::string_view method,
                                                 const NativeArgs& args) override;

  // UTF-8 <-> Java strings (UTF-16), keeping characters beyond the basic
  // plane; malformed input becomes U+FFFD.
  static jstring ToJava(JNIEnv* env, std::string_view text);
  static std::string FromJava(JNIEnv* env, jstring text);

 private:
  JniBridge(JavaVM* vm, jclass cls, std::string name);

  JavaVM* vm_;
  jclass class_;  // global reference
  std::string name_;
  std::map<std::string, jmethodID> methods_;
};
