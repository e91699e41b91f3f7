/*
 * Assigns each named test a group number and remembers it in two places: a map owned by the
 * running engine, which Get and the text methods read, and the archive, which outlives the run.
 * Drawing goes through SetWithWeights, which prefers a stored group; Set is the same draw with
 * equal weights. Fixed touches the map alone, so the archived group returns after Reset and a new
 * SetWithWeights. Overloads without a name use autoName.
 */
#include "framework/platform/ab_test_manager.h"

#include "framework/archive.h"
#include "framework/platform/nubo_application.h"
#include "framework/utils/running_engine.h"
#include "host/engine.h"
#include "host/log.h"

namespace {

// The groups of one run, a service of the running engine.
struct ABGroups {
  std::map<std::string, int> groups;
};

}  // namespace

std::map<std::string, int>& ABTestManager::functions() {
  return utils_host::RunningEngine("ABTestManager").Service<ABGroups>().groups;
}

std::string ABTestManager::autoName() {
  auto* facade = NuboApplication::Instance();
  return "v" + (facade ? facade->version() : PlatformSettings::FromEnvironment().version);
}

void ABTestManager::SetWithWeights(const std::vector<int>& weights) {
  SetWithWeights(autoName(), weights);
}

void ABTestManager::SetWithWeights(const std::string& name, const std::vector<int>& weights) {
  const std::string key = ArchiveKey(name);
  const int count = static_cast<int>(weights.size());
  if (Archive::HasKey(key)) {
    // The stored group enters the map before its range is checked; if it is out of range, the draw
    // below overwrites both copies.
    int stored = Archive::GetInt(key);
    functions()[name] = stored;
    if (stored >= 0 && stored < count) return;
  }
  // Negative weights count as zero, and the wide sum keeps large int weights from overflowing.
  long long sum = 0;
  for (int w : weights) sum += w > 0 ? w : 0;
  long long r = 0;
  if (sum > 0) {
    auto* engine = host::Engine::Instance();
    r = engine ? std::uniform_int_distribution<long long>(0, sum - 1)(engine->random().engine())
               : 0;
  }
  // For {40, 30, 30}, r lies in 0 to 99: 39 gives group 0, 40 gives 1 and 70 gives 2. If no weight
  // is positive, r = 0 is never below the running sum and the group stays at count.
  int group = weights.empty() ? 0 : count;
  long long running = 0;
  for (int i = 0; i < count; ++i) {
    running += weights[i] > 0 ? weights[i] : 0;
    if (r < running) {
      group = i;
      break;
    }
  }
  functions()[name] = group;
  Archive::SetInt(key, group);
  Archive::Save();
}

void ABTestManager::Set(int variantCount) {
  Set(autoName(), variantCount);
}

void ABTestManager::Set(const std::string& name, int variantCount) {
  // A negative count has to become 0 first, since as a vector size it would turn into a huge
  // number.
  SetWithWeights(name, std::vector<int>(variantCount > 0 ? variantCount : 0, 1));
}

void ABTestManager::Fixed(const std::string& name, int value) {
  functions()[name] = value;
}

void ABTestManager::Fixed(int value) {
  Fixed(autoName(), value);
}

int ABTestManager::Get(const std::string& name) {
  // Looks up with find because operator[] would insert the name and make it show up in ToString.
  auto it = functions().find(name);
  return it == functions().end() ? 0 : it->second;
}

int ABTestManager::Get() {
  return Get(autoName());
}

std::string ABTestManager::abtValue() {
  return autoName() + "." + std::to_string(Get());
}

std::string ABTestManager::ToString() {
  std::string text;
  for (const auto& [name, group] : functions()) text += name + "-" + std::to_string(group) + ",";
  if (!text.empty()) text.pop_back();
  return text;
}

void ABTestManager::Log(const std::string& log) {
  host::Log::Info("<color=#FFFF00>" + log + "</color>");
}

void ABTestManager::Reset() {
  functions().clear();
}
