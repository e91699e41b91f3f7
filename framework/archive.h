#pragma once
// Small persistent settings (ints, floats, bools, strings) over the host's
// preference store, or over another storage once one is installed.
// A bool is stored as the int 1 or 0. Setters do not save: writers that need
// the value on disk at once call Save() after them.
#include <memory>
#include <string>

class IArchive {
 public:
  virtual ~IArchive() = default;
  virtual float GetFloat(const std::string& key) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) = 0;
  virtual int GetInt(const std::string& key) = 0;
  virtual int GetInt(const std::string& key, int defaultValue) = 0;
  virtual bool GetBool(const std::string& key) = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
  virtual std::string GetString(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetBool(const std::string& key, bool value) = 0;
  virtual void DeleteAll() = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void Save() = 0;
};

class Archive {
 public:
  // Null switches back to the preference store.
  static void SetArchiveInterface(std::shared_ptr<IArchive> archive);

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue);
  static float GetFloat(const std::string& key);
  static float GetFloat(const std::string& key, float defaultValue);
  static bool GetBool(const std::string& key);
  static bool GetBool(const std::string& key, bool defaultValue);
  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetBool(const std::string& key, bool value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

 private:
  static std::shared_ptr<IArchive>& archiveInterface();
};
