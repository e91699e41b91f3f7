/*
 * Turns each event the engine's log reports into a JSON line: Open empties the file and registers
 * a listener, which formats through Line and flushes, until Close or the destructor takes it off.
 */
#include "app/events_file.h"

#include <nlohmann/json.hpp>

EventsFile::~EventsFile() {
  Close();
}

bool EventsFile::Open(host::EventLog& log, const std::filesystem::path& file) {
  Close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  out_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out_) {
    error_ = "cannot write the events file " + file.string();
    return false;
  }
  log_ = &log;
  listener_ = log.Listen([this](const host::HostEvent& e) {
    out_ << Line(e) << '\n';
    out_.flush();
  });
  return true;
}

void EventsFile::Close() {
  // The listener holds this object's address, so it must come off while the log still exists,
  // before the stream closes.
  if (log_ && listener_) log_->Unlisten(listener_);
  log_ = nullptr;
  listener_ = 0;
  if (out_.is_open()) out_.close();
}

std::string EventsFile::Line(const host::HostEvent& event) {
  // ordered_json keeps the keys in the order they are set here, frame first.
  nlohmann::ordered_json j;
  j["frame"] = event.frame;
  j["time"] = event.time;
  j["kind"] = event.kind;
  j["name"] = event.name;
  if (event.params.is_object())
    j["params"] = event.params;
  else if (event.params.is_null())
    j["params"] = nlohmann::ordered_json::object();
  else
    j["params"] = {{"value", event.params}};
  // Texts from the game may hold anything; invalid UTF-8 is replaced, not thrown.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
