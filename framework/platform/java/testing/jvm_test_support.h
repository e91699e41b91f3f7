#pragma once
// The test program's Java VM and the controls of the stand-in bridge class.
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace jvm_testing {

// The process's one Java VM, started on first use with the test classes on
// its class path and JNI checks on.
JavaVM* VM();
JNIEnv* Env();

// Static controls of com.nubogame.UBridge (see UBridge.java).
void Reset();
std::vector<std::string> TakeCalls();
std::vector<std::string> TakeActivityCalls();
void Answer(const std::string& method, const std::optional<std::string>& value);
void Fail(const std::string& method, const std::string& message);
void ReplyOn(const std::string& method, const std::string& replyMethod,
             const std::string& argument);
void NoActivity();
void Reply(const std::string& method, const std::optional<std::string>& argument);
void ReplyFromThread(const std::string& method, const std::string& argument);

}  // namespace jvm_testing
