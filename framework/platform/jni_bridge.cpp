/*
 * Calls Java methods by name from C++ and carries Java replies back to the engine. A call gets the
 * thread's JNIEnv, opens a local frame, builds the JNI signature from the argument types and the
 * wanted result, looks the method up, then boxes the arguments and runs it; static and instance
 * calls share that last step through BoxAndCall. Each failure on the way is turned into an empty
 * value or null, with the Java exception cleared. Bind comes first: it pins the class with a
 * global reference and registers the native method through which replies arrive. Text crosses in
 * both directions as UTF-16, converted by hand.
 */
#include "framework/platform/jni_bridge.h"

#include <optional>
#include <vector>

#include "host/engine.h"
#include "host/log.h"

namespace {

// A JNIEnv belongs to one thread, so it is asked for again in every call and not stored. A thread
// the VM does not know is attached here; another error, such as an unsupported JNI version, gives
// null.
JNIEnv* CurrentEnv(JavaVM* vm) {
  void* env = nullptr;
  jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) return static_cast<JNIEnv*>(env);
  if (state != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
#if defined(__ANDROID__)
  if (vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
  // Android's jni.h declares this parameter as JNIEnv**, the desktop one as void**, hence the two
  // forms.
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
    return nullptr;
#endif
  return attached;
}

// Clears a pending Java exception and gives its text.
std::optional<std::string> TakeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return std::nullopt;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, because JNI forbids most calls while an exception is
  // pending. The local reference in thrown keeps the object usable afterwards.
  env->ExceptionClear();
  std::string text = "a Java exception";
  jclass object = env->FindClass("java/lang/Object");
  jmethodID toString =
      object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck() && description) text = JniBridge::FromJava(env, description);
    if (description) env->DeleteLocalRef(description);
  }
  // toString is Java code and may throw as well; the fallback text then stays, and this clears the
  // second exception.
  env->ExceptionClear();
  if (object) env->DeleteLocalRef(object);
  env->DeleteLocalRef(thrown);
  return text;
}

// The JNI type code of an argument. It has to agree with the jvalue member Box fills for the same
// alternative, since JNI reads the member the signature names. A null counts as a String, so it
// only matches String parameters.
const char* TypeCode(const NativeValue& value) {
  struct Visitor {
    const char* operator()(std::nullptr_t) const { return "Ljava/lang/String;"; }
    const char* operator()(const std::string&) const { return "Ljava/lang/String;"; }
    const char* operator()(float) const { return "F"; }
    const char* operator()(double) const { return "D"; }
    const char* operator()(bool) const { return "Z"; }
    const char* operator()(std::int32_t) const { return "I"; }
    const char* operator()(std::int64_t) const { return "J"; }
  };
  return std::visit(Visitor{}, value);
}

const char* ResultCode(NativeKind kind) {
  switch (kind) {
    case NativeKind::Void:
      return "V";
    case NativeKind::Text:
      return "Ljava/lang/String;";
    case NativeKind::Float:
      return "F";
    case NativeKind::Double:
      return "D";
    case NativeKind::Bool:
      return "Z";
    case NativeKind::Int:
      return "I";
    case NativeKind::Long:
      return "J";
  }
  return "V";
}

// For a text, a float and a bool with a Bool result this gives (Ljava/lang/String;FZ)Z. Java
// overloads differ in exactly this string, so an int32 argument does not find a method that takes
// a long.
std::string Signature(const NativeArgs& args, const char* result) {
  std::string signature = "(";
  for (const auto& arg : args) signature += TypeCode(arg);
  return signature + ")" + result;
}

// The arguments as JNI values; local references live in the caller's frame.
std::optional<std::vector<jvalue>> Box(JNIEnv* env, const NativeArgs& args) {
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    jvalue& v = values[i];
    const NativeValue& arg = args[i];
    if (auto* text = std::get_if<std::string>(&arg)) {
      v.l = JniBridge::ToJava(env, *text);
      // NewString answers null when the VM is out of memory; the exception it leaves is cleared by
      // the caller.
      if (!v.l) return std::nullopt;
    } else if (std::holds_alternative<std::nullptr_t>(arg)) {
      v.l = nullptr;
    } else if (auto* f = std::get_if<float>(&arg)) {
      v.f = *f;
    } else if (auto* d = std::get_if<double>(&arg)) {
      v.d = *d;
    } else if (auto* b = std::get_if<bool>(&arg)) {
      v.z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (auto* i32 = std::get_if<std::int32_t>(&arg)) {
      v.i = *i32;
    } else if (auto* i64 = std::get_if<std::int64_t>(&arg)) {
      v.j = *i64;
    }
  }
  return values;
}

// Runs one call of the given result kind. call(kind-specific JNI function)
// is chosen by the caller for static or instance methods.
template <class Calls>
NativeValue RunCall(JNIEnv* env, NativeKind kind, const Calls& calls) {
  switch (kind) {
    case NativeKind::Void:
      calls.Void();
      return nullptr;
    case NativeKind::Text: {
      auto text = static_cast<jstring>(calls.Object());
      // After an exception the returned reference means nothing, so it is not read; BoxAndCall
      // then replaces this answer. Without one, a null String comes back as nullptr, which keeps
      // it apart from an empty String.
      if (env->ExceptionCheck()) return std::string();
      return text ? NativeValue(JniBridge::FromJava(env, text)) : NativeValue(nullptr);
    }
    case NativeKind::Float:
      return calls.Float();
    case NativeKind::Double:
      return calls.Double();
    case NativeKind::Bool:
      return calls.Boolean() == JNI_TRUE;
    case NativeKind::Int:
      return static_cast<std::int32_t>(calls.Int());
    case NativeKind::Long:
      return static_cast<std::int64_t>(calls.Long());
  }
  return nullptr;
}

// The JNI functions of one method, instance or static; `a` is set to the
// boxed arguments by BoxAndCall.
struct InstanceCalls {
  JNIEnv* env;
  jobject o;
  jmethodID id;
  const jvalue* a;
  void Void() const { env->CallVoidMethodA(o, id, a); }
  jobject Object() const { return env->CallObjectMethodA(o, id, a); }
  jfloat Float() const { return env->CallFloatMethodA(o, id, a); }
  jdouble Double() const { return env->CallDoubleMethodA(o, id, a); }
  jboolean Boolean() const { return env->CallBooleanMethodA(o, id, a); }
  jint Int() const { return env->CallIntMethodA(o, id, a); }
  jlong Long() const { return env->CallLongMethodA(o, id, a); }
};

struct StaticCalls {
  JNIEnv* env;
  jclass c;
  jmethodID id;
  const jvalue* a;
  void Void() const { env->CallStaticVoidMethodA(c, id, a); }
  jobject Object() const { return env->CallStaticObjectMethodA(c, id, a); }
  jfloat Float() const { return env->CallStaticFloatMethodA(c, id, a); }
  jdouble Double() const { return env->CallStaticDoubleMethodA(c, id, a); }
  jboolean Boolean() const { return env->CallStaticBooleanMethodA(c, id, a); }
  jint Int() const { return env->CallStaticIntMethodA(c, id, a); }
  jlong Long() const { return env->CallStaticLongMethodA(c, id, a); }
};

// Boxes the arguments and runs the call; a Java exception is cleared and
// logged under describe() and the kind's empty value answered.
template <class Calls, class Describe>
NativeValue BoxAndCall(JNIEnv* env, const NativeArgs& args, NativeKind result, Calls calls,
                       Describe describe) {
  auto values = Box(env, args);
  if (!values) {
    TakeException(env);
    return EmptyNativeValue(result);
  }
  // The pointer is good only while values lives, which covers the call below. The exception check
  // comes after it because a primitive result looks ordinary even when the method threw.
  calls.a = values->data();
  NativeValue answer = RunCall(env, result, calls);
  if (auto error = TakeException(env)) {
    host::Log::Error(describe() + " failed: " + *error);
    return EmptyNativeValue(result);
  }
  return answer;
}

// The body of the Java method send, entered on whichever thread Java calls it from. Object and
// method names are required, while a null argument is passed on as empty text.
void JNICALL SendHostMessage(JNIEnv* env, jclass, jstring object, jstring method,
                             jstring argument) {
  if (!object || !method) {
    host::Log::Warning("native reply without object or method name dropped");
    return;
  }
  auto* engine = host::Engine::Instance();
  if (!engine) {
    host::Log::Warning("native reply dropped: the engine is not running");
    return;
  }
  engine->SendMessageTo(JniBridge::FromJava(env, object), JniBridge::FromJava(env, method),
                        argument ? JniBridge::FromJava(env, argument) : std::string());
}

// FindClass wants slashes: com.nubogame.HostMessage becomes com/nubogame/HostMessage.
std::string Slashed(std::string_view dotted) {
  std::string name(dotted);
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

// Neither a missing class nor a failed registration stops Bind: calls into Java still work then,
// only the replies are lost, and the log says so.
void RegisterReplyChannel(JNIEnv* env) {
  jclass channel = env->FindClass(Slashed(JniBridge::kReplyClass).c_str());
  if (!channel) {
    TakeException(env);
    host::Log::Warning(std::string("no ") + JniBridge::kReplyClass +
                       ": native replies cannot reach the game");
    return;
  }
  JNINativeMethod send{
      const_cast<char*>("send"),
      const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
      reinterpret_cast<void*>(&SendHostMessage)};
  if (env->RegisterNatives(channel, &send, 1) != JNI_OK) {
    auto error = TakeException(env);
    host::Log::Error("cannot register the native reply channel: " + error.value_or("unknown"));
  }
  env->DeleteLocalRef(channel);
}

// A local frame for one call, popped on every way out.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, std::size_t refs) : env_(env) {
    // Each argument needs at most one reference, and the 8 extra leave room for the class, the
    // result and what TakeException creates. A call with three arguments asks for 11.
    ok_ = env->PushLocalFrame(static_cast<jint>(refs + 8)) == JNI_OK;
    if (!ok_) TakeException(env);
  }
  ~LocalFrame() {
    // A frame that was never pushed must not be popped, or the caller's own references would go
    // with the wrong frame.
    if (ok_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  explicit operator bool() const { return ok_; }

 private:
  JNIEnv* env_;
  bool ok_ = false;
};

// Owns the global reference it is given and deletes it in the destructor, on whatever thread that
// runs. The VM itself is only borrowed and has to outlive the object.
class JniObject : public NativeObject {
 public:
  JniObject(JavaVM* vm, jobject object) : vm_(vm), object_(object) {}
  ~JniObject() override {
    if (JNIEnv* env = CurrentEnv(vm_)) env->DeleteGlobalRef(object_);
  }

  NativeValue Call(std::string_view method, const NativeArgs& args, NativeKind result) override {
    NativeValue empty = EmptyNativeValue(result);
    JNIEnv* env = CurrentEnv(vm_);
    if (!env) return empty;
    LocalFrame frame(env, args.size());
    if (!frame) return empty;
    const std::string name(method);
    const std::string signature = Signature(args, ResultCode(result));
    // The object's runtime class is asked, so methods of a subclass are found too. The method is
    // looked up anew on each call.
    jclass cls = env->GetObjectClass(object_);
    jmethodID id = env->GetMethodID(cls, name.c_str(), signature.c_str());
    if (!id) {
      TakeException(env);
      host::Log::Error("the activity object has no method " + name + signature);
      return empty;
    }
    return BoxAndCall(env, args, result, InstanceCalls{env, object_, id, nullptr},
                      [&] { return "activity method " + name; });
  }

 private:
  JavaVM* vm_;
  jobject object_;
};

}  // namespace

// Decodes the UTF-8 by hand because JNI's NewStringUTF expects a modified form, which writes
// characters beyond the basic plane differently. The length is passed explicitly, so zero bytes
// inside the text survive. The units never outnumber the bytes, which makes the reserve
// sufficient.
jstring JniBridge::ToJava(JNIEnv* env, std::string_view text) {
  std::vector<jchar> units;
  units.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    char32_t code = 0xFFFD;
    // A bad lead byte or a missing continuation uses up one byte only, so decoding picks up again
    // at the next one: C3 41 gives U+FFFD and then A.
    std::size_t length = 1;
    auto continuation = [&](std::size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
    if (c < 0x80) {
      code = c;
    } else if (c >= 0xC2 && c < 0xE0 && continuation(1)) {
      code = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      length = 2;
    } else if (c >= 0xE0 && c < 0xF0 && continuation(1) && continuation(2)) {
      code = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      length = 3;
      // Three bytes that encode a smaller value or a lone surrogate are replaced as a whole, by
      // one U+FFFD.
      if (code < 0x800 || (code >= 0xD800 && code < 0xE000)) code = 0xFFFD;
    } else if (c >= 0xF0 && c < 0xF5 && continuation(1) && continuation(2) && continuation(3)) {
      code = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
             (s[i + 3] & 0x3Fu);
      length = 4;
      if (code < 0x10000 || code > 0x10FFFF) code = 0xFFFD;
    }
    i += length;
    if (code >= 0x10000) {
      // Beyond the basic plane a character takes two units: 0x1F600 leaves 0xF600, whose upper ten
      // bits give D83D and lower ten DE00.
      code -= 0x10000;
      units.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
      units.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<jchar>(code));
    }
  }
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JniBridge::FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  jsize length = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<std::size_t>(length));
  // Copies the units out, so there is no buffer to release on the way back.
  env->GetStringRegion(text, 0, length, units.data());
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      // Joins a pair again: D83D DE00 gives 0x1F600, written below as F0 9F 98 80. The extra step
      // of i skips the second half; a half without its partner becomes U+FFFD.
      code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::unique_ptr<JniBridge> JniBridge::Bind(JavaVM* vm, std::string_view className) {
  if (!vm) return nullptr;
  JNIEnv* env = CurrentEnv(vm);
  if (!env) {
    host::Log::Error("cannot attach this thread to the Java VM");
    return nullptr;
  }
  jclass local = env->FindClass(Slashed(className).c_str());
  if (!local) {
    TakeException(env);
    host::Log::Error("native bridge class " + std::string(className) + " not found");
    return nullptr;
  }
  // The local reference is tied to this thread and call, while the bridge keeps the class for its
  // whole life; the destructor deletes the global one.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  RegisterReplyChannel(env);
  return std::unique_ptr<JniBridge>(new JniBridge(vm, global, std::string(className)));
}

namespace {

class JniBinder : public NativeBridgeBinder {
 public:
  explicit JniBinder(JavaVM* vm) : vm_(vm) {}
  std::unique_ptr<NativeBridge> Bind(std::string_view className) override {
    return JniBridge::Bind(vm_, className);
  }

 private:
  JavaVM* vm_;
};

}  // namespace

std::shared_ptr<NativeBridgeBinder> JniBridge::Binder(JavaVM* vm) {
  if (!vm) return nullptr;
  return std::make_shared<JniBinder>(vm);
}

JniBridge::JniBridge(JavaVM* vm, jclass cls, std::string name)
    : vm_(vm), class_(cls), name_(std::move(name)) {}

JniBridge::~JniBridge() {
  if (JNIEnv* env = CurrentEnv(vm_)) env->DeleteGlobalRef(class_);
}

NativeValue JniBridge::CallStatic(std::string_view method, const NativeArgs& args,
                                  NativeKind result) {
  NativeValue empty = EmptyNativeValue(result);
  JNIEnv* env = CurrentEnv(vm_);
  if (!env) return empty;
  LocalFrame frame(env, args.size());
  if (!frame) return empty;
  const std::string name(method);
  const std::string signature = Signature(args, ResultCode(result));
  // The signature is part of the key, so overloads of one name get separate entries. A method ID
  // stays valid while its class is loaded, which class_ ensures. Failed lookups are not stored and
  // are tried and logged again next time.
  const std::string key = name + signature;
  jmethodID id = nullptr;
  if (auto it = methods_.find(key); it != methods_.end()) {
    id = it->second;
  } else {
    id = env->GetStaticMethodID(class_, name.c_str(), signature.c_str());
    if (!id) {
      TakeException(env);
      host::Log::Error(name_ + " has no static method " + name + signature);
      return empty;
    }
    methods_[key] = id;
  }
  return BoxAndCall(env, args, result, StaticCalls{env, class_, id, nullptr},
                    [&] { return name_ + "." + name; });
}

std::unique_ptr<NativeObject> JniBridge::CallStaticObject(std::string_view method,
                                                          const NativeArgs& args) {
  JNIEnv* env = CurrentEnv(vm_);
  if (!env) return nullptr;
  LocalFrame frame(env, args.size());
  if (!frame) return nullptr;
  const std::string name(method);
  // The activity getter may be declared with its own class or as Object.
  jmethodID id = nullptr;
  // JNI compares the declared return type exactly, so a getter declared as Activity is not found
  // under Object. The error of the first miss has to be cleared before the second lookup.
  for (const char* result : {"Ljava/lang/Object;", "Landroid/app/Activity;"}) {
    id = env->GetStaticMethodID(class_, name.c_str(), Signature(args, result).c_str());
    if (id) break;
    TakeException(env);
  }
  if (!id) {
    host::Log::Error(name_ + " has no static method " + name + " answering an object");
    return nullptr;
  }
  auto values = Box(env, args);
  if (!values) {
    TakeException(env);
    return nullptr;
  }
  jobject local = env->CallStaticObjectMethodA(class_, id, values->data());
  if (auto error = TakeException(env)) {
    host::Log::Error(name_ + "." + name + " failed: " + *error);
    return nullptr;
  }
  if (!local) return nullptr;
  // The global reference is made before the frame closes and takes the local one with it.
  // JniObject owns it from here on.
  return std::make_unique<JniObject>(vm_, env->NewGlobalRef(local));
}
