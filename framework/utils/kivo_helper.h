#pragma once
// Assorted helpers: shuffles, random points, vector and colour texts, screen
// ratio formulas, a saturation change, and time stamps in the preference
// store (local date and time as decimal ticks of 100 ns since 1 January of
// year 1).
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/helpers.h"
#include "host/math.h"
#include "host/random.h"

class KivoHelper : public Helpers {
 public:
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

  static inline const std::string spinKey = "NextSpinTime";
  static inline const std::string watchAdsKey = "WatchAdsTimeBegin";
  static constexpr float MaxScreenRatio = 0.75f;
  static constexpr float MinScreenRatio = 0.4618f;

  // A shuffled copy from the engine's random source: each item is inserted
  // at a random index below the current count, so an item is never appended
  // (two items come back reversed).
  template <class T>
  static std::vector<T> RandomSort(const std::vector<T>& list);
  static std::vector<int> GetShuffleInts(int count);

  // A point on the horizontal ring between the radii around centre, from
  // the engine's random source or the one given.
  static host::Vec3 GetYFlatRandomVector3(host::Vec3 centre, float maxRadius, float minRadius);
  static host::Vec3 GetYFlatRandomVector3(host::Random& random, host::Vec3 centre, float maxRadius,
                                          float minRadius);

  // "(x, y, z)" (parentheses optional); throws std::invalid_argument for fewer
  // than three numbers.
  static host::Vec3 GetVector3(std::string_view s);
  // "x_y_z".
  static host::Vec3 GetVector3ByString(std::string_view str);
  // "r_g_b" with channels 0 to 255; alpha 1.
  static host::Color GetColorByString(std::string_view str);
  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; (0, 0, 0, 0)
  // when it cannot be parsed.
  static host::Color ConvertColor(std::string_view colorString);

  // Uniform scale that fits newSize back into oldSize when it grew.
  static host::Vec3 RefreshScale(host::Vec2 oldSize, host::Vec2 newSize);
  // "hh:mm:ss", hours may have more digits.
  static std::string GetTimeStr(int seconds);

  // Field of view from 50 (wide screens) to 60 (tall ones), for the screen
  // of the running engine or the size given.
  static float GetCameraFieldOfView();
  static float GetCameraFieldOfView(float screenWidth, float screenHeight);
  // Top offset from 0 (wide screens) to -50 (tall ones), likewise.
  static float GetTesselTopOffsetY();
  static float GetTesselTopOffsetY(float screenWidth, float screenHeight);

  // Changes the saturation in the HSL sense; increment 0 keeps the channels.
  static host::Color GetIncrementColor(float increment, host::Color color);

  // Time stamps, against the engine's wall clock in local time. A stored
  // value that is not a number throws std::invalid_argument.
  static void SetNextSpinTime();  // now + 18 hours under spinKey
  static Ticks GetSpinTime();     // time left until it, zero when none
  static void SetNowTime(std::string_view key);
  static void SetOneTime(std::string_view key, float timeOffset);
  // Whether timeOffset seconds have passed since the stamp (true when none).
  static bool GetTimeIsOut(std::string_view key, float timeOffset);
  // Whether the stamp is not after now (true when none).
  static bool GetOneTime(std::string_view key);
  // Whole seconds since the stamp, negative when it lies ahead; 0 when none.
  static int GetOneTimeInt(std::string_view key);
  static void SetWatchAdsBeginTime();
  // Whole seconds since the watch-ads stamp; 0 when none or not before now.
  static int GetWatchAdsEndTime();
  // Now on the engine's wall clock, as local ticks.
  static int64_t NowTicks();
  // Unix seconds as local ticks, in the time zone of the process.
  static int64_t LocalTicks(int64_t unixSeconds);

 private:
  static float ClampedScreenRatio(float screenWidth, float screenHeight);
};

template <class T>
std::vector<T> KivoHelper::RandomSort(const std::vector<T>& list) {
  host::Random fallback;  // without an engine: the default seed
  auto* running = host::RunningRandom();
  auto& generator = (running ? *running : fallback).engine();
  std::vector<T> result;
  result.reserve(list.size());
  for (const T& item : list) {
    size_t at = 0;
    if (!result.empty())
      at = std::uniform_int_distribution<size_t>(0, result.size() - 1)(generator);
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(at), item);
  }
  return result;
}
