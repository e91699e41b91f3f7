#pragma once
// Values that cross to the native side: the boxed arguments of bridge calls,
// analytics parameters, and the "#%#" text form the bridge uses for lists and
// maps.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A boxed value. nullptr is a null text (a null string on the native side).
using NativeValue =
    std::variant<std::nullptr_t, std::string, float, double, bool, std::int32_t, std::int64_t>;
using NativeArgs = std::vector<NativeValue>;

// Analytics parameters in the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, NativeValue>>;

// What a native call answers with.
enum class NativeKind { Void, Text, Float, Double, Bool, Int, Long };

// The value's text form: null as empty text, bools as "True" and "False",
// numbers in their shortest exact decimal form ("30", "0.5").
std::string NativeValueText(const NativeValue& value);

// The separator of the bridge's lists and maps; it is not escaped.
inline constexpr std::string_view kNativeSeparator = "#%#";

// key#%#value#%#key#%#value (no trailing separator); empty for an empty map.
std::string NativeParamString(const AnalyticsParams& parameters);
// Every item followed by the separator, the last one included.
std::string NativeParamList(const std::vector<std::string>& items);
// The text cut at every separator.
std::vector<std::string> SplitNativeParams(std::string_view text);

// The empty value of a kind: "", 0, false (Void gives null).
NativeValue EmptyNativeValue(NativeKind kind);
