// Text crossing JNI: UTF-8 on our side, UTF-16 on the Java side.
#include <gtest/gtest.h>

#include "framework/platform/jni_bridge.h"
#include "jvm_test_support.h"

namespace {

// Sends text to Java and back, so the tests can compare what went in with what came out. The local
// reference is deleted by hand, because a thread that does not return to Java would keep
// collecting them.
std::string RoundTrip(const std::string& text) {
  JNIEnv* env = jvm_testing::Env();
  jstring java = JniBridge::ToJava(env, text);
  std::string back = JniBridge::FromJava(env, java);
  env->DeleteLocalRef(java);
  return back;
}

TEST(JniBridgeText, KeepsEveryCharacterAndReplacesBrokenOnes) {
  // The text with a NUL needs its length of 10 spelled out, as a plain literal would end at "nul".
  const std::string kept[] = {"",
                              "plain",
                              "中文 ✓",
                              "🎮🎲 emoji",
                              std::string("nul\0inside", 10),
                              "\xF4\x8F\xBF\xBF"};  // U+10FFFF
  for (const auto& text : kept) EXPECT_EQ(RoundTrip(text), text);

  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(RoundTrip("a\xff"
                      "b"),
            "a" + replacement + "b");
  EXPECT_EQ(RoundTrip("\xC0\xAF"), replacement + replacement);  // overlong
  // The three bytes form one whole sequence and give one replacement, while the unfinished one
  // below gives one for each byte.
  EXPECT_EQ(RoundTrip("\xED\xA0\x80"), replacement);            // a surrogate in UTF-8
  EXPECT_EQ(RoundTrip("\xF0\x9F\x8E"), replacement + replacement + replacement);  // cut short

  // Lone surrogates from the Java side.
  JNIEnv* env = jvm_testing::Env();
  // 0xD800 needs a low surrogate next but meets "x", and 0xDC00 has no high one before it.
  const jchar units[] = {0xD800, u'x', 0xDC00};
  jstring lone = env->NewString(units, 3);
  EXPECT_EQ(JniBridge::FromJava(env, lone), replacement + "x" + replacement);
  env->DeleteLocalRef(lone);
  EXPECT_EQ(JniBridge::FromJava(env, nullptr), "");
}

TEST(JniBridgeBind, UnknownClassesBindNothing) {
  EXPECT_EQ(JniBridge::Bind(nullptr, "com.nubogame.UBridge"), nullptr);
  EXPECT_EQ(JniBridge::Bind(jvm_testing::VM(), "com.nubogame.Nothing"), nullptr);
  auto bridge = JniBridge::Bind(jvm_testing::VM(), "com.nubogame.UBridge");
  ASSERT_NE(bridge, nullptr);
  jvm_testing::Reset();
  jvm_testing::Answer("GetTag", std::nullopt);
  // A Java null stays distinct from the empty text that a failed lookup gives.
  EXPECT_EQ(bridge->CallStatic("GetTag", {}, NativeKind::Text), NativeValue(nullptr));
  EXPECT_EQ(bridge->CallStatic("GetTag", {std::int32_t{1}}, NativeKind::Text),
            NativeValue(std::string()));  // no such overload
  // The fallback follows the kind asked for, so here it is 0.
  EXPECT_EQ(bridge->CallStatic("IsDebug", {}, NativeKind::Int), NativeValue(std::int32_t{0}));
}

}  // namespace
