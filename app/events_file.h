#pragma once
// Writes every event of the engine's journal to a file, one JSON object a
// line, flushed at once so that the file is whole even if the run is cut:
//   {"frame":12,"time":0.2,"kind":"scene","name":"StoreScene","params":{}}
// kind is one of "analytics", "native", "scene", "popup", "sound", "pref".
#include <filesystem>
#include <fstream>
#include <string>

#include "host/event_log.h"

class EventsFile {
 public:
  EventsFile() = default;
  ~EventsFile();
  EventsFile(const EventsFile&) = delete;
  EventsFile& operator=(const EventsFile&) = delete;

  // Creates (or truncates) the file and starts listening; false with a
  // reason in error() when the file cannot be written.
  bool Open(host::EventLog& log, const std::filesystem::path& file);
  void Close();
  bool isOpen() const { return listener_ != 0; }
  const std::string& error() const { return error_; }

  // One line of the file for an event (without the line feed).
  static std::string Line(const host::HostEvent& event);

 private:
  host::EventLog* log_ = nullptr;
  int listener_ = 0;
  std::ofstream out_;
  std::string error_;
};
