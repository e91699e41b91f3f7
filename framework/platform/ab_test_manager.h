#pragma once
// A/B groups by test name: drawn once by weights, kept in the archive under
// "abtest_" and the test name. The default test is named after the app
// version ("v1.2.0"), so every new version draws afresh.
#include <map>
#include <string>
#include <vector>

class ABTestManager {
 public:
  ABTestManager() = delete;

  // "v" and the application version of the running facade.
  static std::string autoName();

  static void SetWithWeights(const std::vector<int>& weights);
  // Keeps a stored group below the number of weights; otherwise draws one
  // (group i with chance weights[i] / sum) and stores it at once.
  static void SetWithWeights(const std::string& name, const std::vector<int>& weights);
  static void Set(int variantCount);
  static void Set(const std::string& name, int variantCount);
  // The group for this run only; the archive is not written.
  static void Fixed(const std::string& name, int value);
  static void Fixed(int value);
  // 0 for a test never drawn or fixed.
  static int Get(const std::string& name);
  static int Get();

  // "v1.2.0.1": the default test's name and group.
  static std::string abtValue();
  // Every test as "name-group", joined by ",".
  static std::string ToString();
  static void Log(const std::string& log);

  // Forgets every group of this run, as a restart does. The groups belong to
  // the running engine, so a new engine starts with none.
  static void Reset();

  static std::string ArchiveKey(const std::string& name) { return "abtest_" + name; }

 private:
  static std::map<std::string, int>& functions();
};
