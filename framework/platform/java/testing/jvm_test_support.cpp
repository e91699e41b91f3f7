/*
 * Runs one Java VM inside the test process and drives static methods of a Java class through JNI,
 * so that tests can steer the Java side and collect the calls it recorded. Controls without
 * arguments go straight to CallVoid, those with texts pass through CallWithTexts first, and the
 * two collecting functions share Take. They get their JNIEnv from Env, whose call to VM starts the
 * machine the first time. A VM that cannot start or a control method that is missing aborts the
 * process, while a control that throws only fails the running test.
 */
#include "jvm_test_support.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "framework/platform/jni_bridge.h"

// Under the sanitizers: the JVM catches its own faults with signals and never
// frees what it keeps for the process's life.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace jvm_testing {
namespace {

JavaVM* Start() {
  std::string classPath = std::string("-Djava.class.path=") + JVM_TEST_CLASS_PATH;
  // The options only point at their text, so classPath has to live until JNI_CreateJavaVM returns.
  // With ignoreUnrecognized false, an option this VM does not know makes the start fail instead of
  // being skipped.
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(std::size(options));
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    ADD_FAILURE() << "cannot start the Java VM";
    std::abort();
  }
  return vm;
}

jclass Bridge(JNIEnv* env) {
  jclass cls = env->FindClass("com/nubogame/UBridge");
  if (!cls) {
    env->ExceptionDescribe();
    std::abort();
  }
  return cls;
}

jstring Text(JNIEnv* env, const std::optional<std::string>& text) {
  return text ? JniBridge::ToJava(env, *text) : nullptr;
}

void CallVoid(const char* method, const char* signature, const jvalue* args) {
  JNIEnv* env = Env();
  env->PushLocalFrame(16);
  jclass cls = Bridge(env);
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  if (!id) {
    env->ExceptionDescribe();
    std::abort();
  }
  env->CallStaticVoidMethodA(cls, id, args);
  if (env->ExceptionCheck()) {
    // Describing the exception also clears it, so the JNI calls that follow are allowed again and
    // the test can go on.
    env->ExceptionDescribe();
    ADD_FAILURE() << "UBridge." << method << " threw";
  }
  env->PopLocalFrame(nullptr);
}

std::vector<std::string> Take(const char* className) {
  JNIEnv* env = Env();
  env->PushLocalFrame(16);
  jclass cls = env->FindClass(className);
  jmethodID id = env->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
  auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, id));
  std::vector<std::string> calls;
  if (env->ExceptionCheck() || !array) {
    env->ExceptionDescribe();
    ADD_FAILURE() << className << ".takeCalls failed";
    env->PopLocalFrame(nullptr);
    return calls;
  }
  jsize n = env->GetArrayLength(array);
  for (jsize i = 0; i < n; ++i) {
    auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    calls.push_back(JniBridge::FromJava(env, item));
    // Dropped in each round, since a long list would otherwise outgrow the 16 references the frame
    // was opened for.
    env->DeleteLocalRef(item);
  }
  env->PopLocalFrame(nullptr);
  return calls;
}

// A static void control method whose parameters are all strings (null for
// an empty optional).
void CallWithTexts(const char* method, std::initializer_list<std::optional<std::string>> texts) {
  JNIEnv* env = Env();
  // The strings belong to this outer frame and stay valid while CallVoid works in its own inner
  // one. Two texts give the signature (Ljava/lang/String;Ljava/lang/String;)V.
  env->PushLocalFrame(static_cast<jint>(texts.size()) + 1);
  std::string signature = "(";
  std::vector<jvalue> args;
  for (const auto& text : texts) {
    signature += "Ljava/lang/String;";
    jvalue v;
    v.l = Text(env, text);
    args.push_back(v);
  }
  signature += ")V";
  CallVoid(method, signature.c_str(), args.data());
  env->PopLocalFrame(nullptr);
}

}  // namespace

JavaVM* VM() {
  static JavaVM* vm = Start();
  return vm;
}

JNIEnv* Env() {
  void* env = nullptr;
  // GetEnv does not attach: it works on the thread that created the VM, which JNI attaches by
  // itself, and leaves env null on a thread the VM does not know.
  VM()->GetEnv(&env, JNI_VERSION_1_6);
  return static_cast<JNIEnv*>(env);
}

void Reset() {
  CallVoid("reset", "()V", nullptr);
}

std::vector<std::string> TakeCalls() {
  return Take("com/nubogame/UBridge");
}

std::vector<std::string> TakeActivityCalls() {
  return Take("com/nubogame/TestActivity");
}

void Answer(const std::string& method, const std::optional<std::string>& value) {
  CallWithTexts("answer", {method, value});
}

void Fail(const std::string& method, const std::string& message) {
  CallWithTexts("fail", {method, message});
}

void ReplyOn(const std::string& method, const std::string& replyMethod,
             const std::string& argument) {
  CallWithTexts("replyOn", {method, replyMethod, argument});
}

void NoActivity() {
  CallVoid("noActivity", "()V", nullptr);
}

void Reply(const std::string& method, const std::optional<std::string>& argument) {
  CallWithTexts("reply", {method, argument});
}

void ReplyFromThread(const std::string& method, const std::string& argument) {
  CallWithTexts("replyFromThread", {method, argument});
}

}  // namespace jvm_testing
