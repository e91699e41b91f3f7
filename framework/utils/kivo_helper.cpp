/*
 * Collects stateless helpers for parsing, geometry, colour and time. The text parsers split their
 * input and share one conversion to three floats, while the screen formulas share one clamped
 * ratio. Time stamps pass through a common pair of store and load functions as local ticks, so
 * they can be subtracted directly, and the public functions differ in whether the offset is added
 * when storing or when reading. Clock, preferences and the default random source come from the
 * running engine.
 */
#include "framework/utils/kivo_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "framework/utils/running_engine.h"
#include "framework/utils/text_parse.h"
#include "host/ascii.h"
#include "host/prefs.h"
#include "host/ui/screen.h"

namespace {

// Parts after the third are ignored. The original text is passed along only for the error message,
// since the caller may have stripped characters before splitting.
host::Vec3 ThreeFloats(std::string_view original, const std::vector<std::string_view>& parts) {
  if (parts.size() < 3)
    throw std::invalid_argument("fewer than three numbers in \"" + std::string(original) + "\"");
  return host::Vec3{utils_text::ParseFloat(parts[0]), utils_text::ParseFloat(parts[1]),
                    utils_text::ParseFloat(parts[2])};
}

// Returns -1 for a character that is no hexadecimal digit, which ConvertColor takes as a failed
// parse.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColour {
  const char* name;
  unsigned rgb;
};

// Names must be lower case here, because ConvertColor lowers its input before comparing.
constexpr NamedColour kNamedColours[] = {
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

constexpr int64_t kTicksPerSecond = 10000000;
// Ticks from 1 January of year 1 to 1 January 1970.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

host::Prefs& Prefs() {
  return utils_host::RunningEngine("KivoHelper").prefs();
}

// Ticks are kept as decimal text because present-day values, above 6 * 10^17, do not fit an int.
void StoreTicks(std::string_view key, int64_t ticks) {
  Prefs().SetString(std::string(key), std::to_string(ticks));
}

// A missing key and an empty text both give no value, so callers choose their own default for
// "never stamped".
std::optional<int64_t> StoredTicks(std::string_view key) {
  host::Prefs& prefs = Prefs();
  const std::string k(key);
  if (!prefs.HasKey(k)) return std::nullopt;
  const std::string text = prefs.GetString(k);
  if (text.empty()) return std::nullopt;  // a missing key reads as the empty text
  return utils_text::ParseInt64(text);
}

// The product is formed in double because a float has too few digits for tick counts; 1.5 seconds
// gives 15000000.
int64_t OffsetTicks(float seconds) {
  return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * kTicksPerSecond));
}

// Division cuts towards zero, so -15000000 ticks become -1. The clamp keeps gaps beyond the int
// range at its ends instead of wrapping.
int WholeSeconds(int64_t ticks) {
  const int64_t seconds = ticks / kTicksPerSecond;
  return static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace

// Adds the zone's offset at that very moment, daylight saving included. One hour east of
// Greenwich, Unix time 0 gives 621355968000000000 + 3600 * 10000000 = 621356004000000000.
int64_t KivoHelper::LocalTicks(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return (unixSeconds + local.tm_gmtoff) * kTicksPerSecond + kUnixEpochTicks;
}

int64_t KivoHelper::NowTicks() {
  return LocalTicks(utils_host::RunningEngine("KivoHelper").clock().Now());
}

void KivoHelper::SetNextSpinTime() {
  StoreTicks(spinKey, NowTicks() + 64800 * kTicksPerSecond);
}

// Zero stands both for no stamp and for a time already reached.
KivoHelper::Ticks KivoHelper::GetSpinTime() {
  auto stored = StoredTicks(spinKey);
  if (!stored) return Ticks::zero();
  const int64_t left = *stored - NowTicks();
  return left > 0 ? Ticks(left) : Ticks::zero();
}

void KivoHelper::SetNowTime(std::string_view key) {
  StoreTicks(key, NowTicks());
}

// Stores the moment of expiry, offset included, so GetOneTime can test it without knowing the
// offset.
void KivoHelper::SetOneTime(std::string_view key, float timeOffset) {
  StoreTicks(key, NowTicks() + OffsetTicks(timeOffset));
}

// Expects the starting moment, as SetNowTime stores it, and applies the offset on reading. On a
// stamp from SetOneTime the two offsets would add up.
bool KivoHelper::GetTimeIsOut(std::string_view key, float timeOffset) {
  auto stored = StoredTicks(key);
  if (!stored) return true;
  const double passed = static_cast<double>(NowTicks() - *stored) / kTicksPerSecond;
  return passed >= timeOffset;
}

bool KivoHelper::GetOneTime(std::string_view key) {
  auto stored = StoredTicks(key);
  return !stored || *stored <= NowTicks();
}

// Besides a missing stamp, 0 can mean less than a second in either direction.
int KivoHelper::GetOneTimeInt(std::string_view key) {
  auto stored = StoredTicks(key);
  if (!stored) return 0;
  return WholeSeconds(NowTicks() - *stored);
}

void KivoHelper::SetWatchAdsBeginTime() {
  StoreTicks(watchAdsKey, NowTicks());
}

int KivoHelper::GetWatchAdsEndTime() {
  auto stored = StoredTicks(watchAdsKey);
  // Read once, so the comparison and the subtraction use the same moment.
  const int64_t now = NowTicks();
  if (!stored || *stored >= now) return 0;
  return WholeSeconds(now - *stored);
}

host::Vec3 KivoHelper::GetYFlatRandomVector3(host::Vec3 centre, float maxRadius, float minRadius) {
  return GetYFlatRandomVector3(utils_host::RunningEngine("KivoHelper").random(), centre, maxRadius,
                               minRadius);
}

host::Vec3 KivoHelper::GetYFlatRandomVector3(host::Random& random, host::Vec3 centre,
                                             float maxRadius, float minRadius) {
  // The radii may come in either order. The radius is drawn before the angle; swapping the draws
  // would change the points a seeded source gives.
  const float r = random.Range(std::min(minRadius, maxRadius), std::max(minRadius, maxRadius));
  const float angle = random.Range(0.0f, 360.0f) * 3.14159265358979323846f / 180.0f;
  return host::Vec3{centre.x + r * std::cos(angle), centre.y, centre.z + r * std::sin(angle)};
}

std::vector<int> KivoHelper::GetShuffleInts(int count) {
  // A negative count gives an empty list; 3 gives 0, 1, 2 before the shuffle.
  std::vector<int> ints(static_cast<size_t>(std::max(count, 0)));
  std::iota(ints.begin(), ints.end(), 0);
  return RandomSort(ints);
}

// Parentheses are dropped wherever they stand, then the rest is split at commas.
host::Vec3 KivoHelper::GetVector3(std::string_view s) {
  std::string cleaned;
  for (char c : s)
    if (c != '(' && c != ')') cleaned += c;
  return ThreeFloats(s, utils_text::Split(cleaned, ','));
}

host::Vec3 KivoHelper::GetVector3ByString(std::string_view str) {
  return ThreeFloats(str, utils_text::Split(str, '_'));
}

host::Color KivoHelper::GetColorByString(std::string_view str) {
  // The vector only carries the three channels: "255_128_0" becomes 1, about 0.502 and 0.
  host::Vec3 v = ThreeFloats(str, utils_text::Split(str, '_'));
  return host::Color{v.x / 255, v.y / 255, v.z / 255, 1};
}

host::Color KivoHelper::ConvertColor(std::string_view colorString) {
  std::string_view text = colorString;
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return host::Color::Clear();
    // Channels start at full value, so the forms without alpha digits come out opaque.
    int channels[4] = {255, 255, 255, 255};
    const size_t width = n <= 4 ? 1 : 2;
    for (size_t c = 0; c * width < n; ++c) {
      int value = 0;
      for (size_t k = 0; k < width; ++k) {
        int digit = HexDigit(text[c * width + k]);
        if (digit < 0) return host::Color::Clear();
        value = value * 16 + digit;
      }
      // A single digit stands for itself doubled: 8 is 0x88, and 8 * 17 = 136; F gives 255.
      channels[c] = width == 1 ? value * 17 : value;
    }
    return host::Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                       channels[3] / 255.0f};
  }
  const std::string lower = host::AsciiLower(text);
  for (const NamedColour& named : kNamedColours) {
    if (lower != named.name) continue;
    return host::Color{((named.rgb >> 16) & 0xFF) / 255.0f, ((named.rgb >> 8) & 0xFF) / 255.0f,
                       (named.rgb & 0xFF) / 255.0f, 1};
  }
  return host::Color::Clear();
}

host::Vec3 KivoHelper::RefreshScale(host::Vec2 oldSize, host::Vec2 newSize) {
  const float rx = newSize.x / oldSize.x;
  const float ry = newSize.y / oldSize.y;
  // The side that grew more decides, so the other fits as well: from 100 x 100 to 200 x 150 the
  // ratios are 2 and 1.5, and the scale is 0.5. Without growth on either side the scale stays 1.
  if (rx > 1 && rx >= ry) return host::Vec3{1 / rx, 1 / rx, 1 / rx};
  if (ry > 1 && ry >= rx) return host::Vec3{1 / ry, 1 / ry, 1 / ry};
  return host::Vec3{1, 1, 1};
}

std::string KivoHelper::GetTimeStr(int seconds) {
  // Each part at least two digits, a minus sign in front of the digits.
  auto two = [](int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, v < 0 ? "-%02lld" : "%02lld",
                  v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    return std::string(buffer);
  };
  // 3725 gives "01:02:05". Division and remainder cut towards zero, so for -3725 each part carries
  // its own sign: "-01:-02:-05".
  return two(seconds / 3600) + ":" + two(seconds % 3600 / 60) + ":" + two(seconds % 60);
}

// Width over height, limited so that the two formulas below stay within their end values on
// extreme screens.
float KivoHelper::ClampedScreenRatio(float screenWidth, float screenHeight) {
  return std::clamp(screenWidth / screenHeight, MinScreenRatio, MaxScreenRatio);
}

float KivoHelper::GetCameraFieldOfView() {
  return GetCameraFieldOfView(static_cast<float>(host::ui::Screen::width()),
                              static_cast<float>(host::ui::Screen::height()));
}

float KivoHelper::GetTesselTopOffsetY() {
  return GetTesselTopOffsetY(static_cast<float>(host::ui::Screen::width()),
                             static_cast<float>(host::ui::Screen::height()));
}

float KivoHelper::GetCameraFieldOfView(float screenWidth, float screenHeight) {
  const float r = ClampedScreenRatio(screenWidth, screenHeight);
  // Linear between the limits: 1080 x 1920 has ratio 0.5625, so 0.1875 * 10 / 0.2882 + 50 is about
  // 56.5.
  return (MaxScreenRatio - r) * 10 / (MaxScreenRatio - MinScreenRatio) + 50;
}

float KivoHelper::GetTesselTopOffsetY(float screenWidth, float screenHeight) {
  const float r = ClampedScreenRatio(screenWidth, screenHeight);
  // The same line with other end values: ratio 0.5625 gives about -32.5.
  return (MaxScreenRatio - r) * -50 / (MaxScreenRatio - MinScreenRatio);
}

host::Color KivoHelper::GetIncrementColor(float increment, host::Color color) {
  float channel[3] = {color.r * 255, color.g * 255, color.b * 255};
  const float max = std::max({channel[0], channel[1], channel[2]});
  const float min = std::min({channel[0], channel[1], channel[2]});
  const float delta = (max - min) / 255;
  // Greys have no saturation to change and return with their own alpha. Leaving here also keeps s
  // above zero, which the division below needs.
  if (delta == 0) return color;
  const float value = (max + min) / 255;
  // l is the lightness and s the saturation, both from 0 to 1; the channels are then moved away
  // from or towards the grey of that lightness.
  const float l = value / 2;
  const float s = l < 0.5f ? delta / value : delta / (2 - value);
  const float grey = l * 255;
  if (increment >= 0) {
    // Choosing s caps the stretch at full saturation. Channels 153, 102, 102 have s = 0.2 and grey
    // 127.5: an increment of 0.5 gives factor 1 and 178.5, 76.5, 76.5, while 0.9 gives factor 4
    // and 255, 0, 0. An increment of 1 or more also takes s, so the divisor never reaches zero.
    float alpha = s + increment >= 1 ? s : 1 - increment;
    alpha = 1 / alpha - 1;
    for (float& q : channel) q = q + (q - grey) * alpha;
  } else {
    // Shrinks the distance to grey in proportion: -0.5 halves it and -1 leaves pure grey.
    for (float& q : channel) q = grey + (q - grey) * (1 + increment);
  }
  return host::Color{channel[0] / 255, channel[1] / 255, channel[2] / 255, 1};
}
