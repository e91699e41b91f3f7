#pragma once
// A static field of the game whose value belongs to the running engine, so a
// new engine starts from the field's start value and no test puts it back by
// hand. It reads as the running engine's value (the start value until it is
// set, or while no engine runs) and is set with `=`; setting it without a
// running engine throws std::logic_error naming the field. Tag tells two
// fields of one type apart.
#include <string_view>
#include <utility>

#include "framework/utils/running_engine.h"
#include "host/engine.h"

namespace utils_host {

template <class Tag, class T>
class RunField {
 public:
  RunField(std::string_view name, T start) : name_(name), start_(std::move(start)) {}
  RunField(const RunField&) = delete;
  RunField& operator=(const RunField&) = delete;

  const T& Get() const {
    auto* value = host::RunningService<Value>(false);
    return value && value->set ? value->value : start_;
  }
  operator const T&() const { return Get(); }
  friend bool operator==(const RunField& field, const T& value) { return field.Get() == value; }

  RunField& operator=(T value) {
    auto& slot = RunningEngine(name_).Service<Value>();
    slot.value = std::move(value);
    slot.set = true;
    return *this;
  }

 private:
  // The running engine's value.
  struct Value {
    T value{};
    bool set = false;
  };

  const std::string_view name_;
  const T start_;
};

}  // namespace utils_host
