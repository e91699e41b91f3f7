/*
 * Turns boxed values into text, joins them into separated strings and cuts such strings apart
 * again. NativeParamString writes its values through NativeValueText, which picks the form by the
 * type held in the variant.
 */
#include "framework/platform/native_value.h"

#include <array>
#include <charconv>

namespace {

template <class T>
std::string ShortestText(T number) {
  // Without a precision, to_chars writes the fewest digits that read back as the same T, whatever
  // the locale. Keeping float apart from double matters: 0.1f gives 0.1, but widened first it
  // would give 0.10000000149011612.
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  if (ec != std::errc()) return {};
  return std::string(buffer.data(), end);
}

}  // namespace

std::string NativeValueText(const NativeValue& value) {
  struct Visitor {
    std::string operator()(std::nullptr_t) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(float f) const { return ShortestText(f); }
    std::string operator()(double d) const { return ShortestText(d); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
  };
  return std::visit(Visitor{}, value);
}

std::string NativeParamString(const AnalyticsParams& parameters) {
  std::string text;
  for (const auto& [key, value] : parameters) {
    text += key;
    text += kNativeSeparator;
    text += NativeValueText(value);
    text += kNativeSeparator;
  }
  // An entry adds at least two separators, so only an empty map leaves nothing to cut, and the
  // check keeps the size from wrapping below zero.
  if (!text.empty()) text.resize(text.size() - kNativeSeparator.size());
  return text;
}

std::string NativeParamList(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) {
    text += item;
    text += kNativeSeparator;
  }
  return text;
}

std::vector<std::string> SplitNativeParams(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    auto at = text.find(kNativeSeparator, start);
    if (at == std::string_view::npos) {
      // The rest is added even when empty, so empty text gives one empty part and a
      // NativeParamList result one more part than it had items.
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + kNativeSeparator.size();
  }
}

NativeValue EmptyNativeValue(NativeKind kind) {
  switch (kind) {
    case NativeKind::Void:
      return nullptr;
    case NativeKind::Text:
      return std::string();
    case NativeKind::Float:
      return 0.0f;
    case NativeKind::Double:
      return 0.0;
    case NativeKind::Bool:
      return false;
    case NativeKind::Int:
      // The spelled-out width selects the variant alternative that belongs to the kind.
      return std::int32_t{0};
    case NativeKind::Long:
      return std::int64_t{0};
  }
  return nullptr;
}
