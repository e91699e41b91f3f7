#pragma once
// The native side as the phone implementation of the facade sees it: a class
// of static methods called by name with boxed arguments, and objects it hands
// out (the app's activity) whose methods are called the same way. The JNI
// form is JniBridge; tests and other hosts may supply their own.
#include <memory>
#include <string_view>

#include "framework/platform/native_value.h"

class NativeObject {
 public:
  virtual ~NativeObject() = default;
  // An instance method; the answer has the asked kind, or is the kind's
  // empty value when the call failed (the failure is logged).
  virtual NativeValue Call(std::string_view method, const NativeArgs& args, NativeKind result) = 0;
};

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  // A static method of the bridge class; answers as NativeObject::Call.
  virtual NativeValue CallStatic(std::string_view method, const NativeArgs& args,
                                 NativeKind result) = 0;
  // A static method that answers an object; null when it answers none or fails.
  virtual std::unique_ptr<NativeObject> CallStaticObject(std::string_view method,
                                                         const NativeArgs& args) = 0;
};

// How the phone implementation reaches the native side, installed once at
// start-up (NuboApplicationAndroidImp::SetNativeBridgeBinder; on the phone
// JniBridge::Binder).
class NativeBridgeBinder {
 public:
  virtual ~NativeBridgeBinder() = default;
  // The bridge class of that (dotted) name; null when there is none.
  virtual std::unique_ptr<NativeBridge> Bind(std::string_view className) = 0;
};
