/*
 * Routes clipboard, browser and error box requests to an installed backend, or to memory and the
 * log where a callback is not set. Requests share one process-wide State: each copies its callback
 * under the lock and runs it after unlocking. OpenUrl first puts the address through IsWebAddress,
 * so a refused one reaches neither the backend nor lastUrl.
 */
#include "host/system_services.h"

#include <mutex>

#include "host/ascii.h"
#include "host/log.h"

namespace host {
namespace {

struct State {
  std::mutex mutex;
  SystemServices::Backend backend;
  std::string clipboard;  // without a backend
  std::string lastUrl;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SystemServices::Install(Backend backend) {
  std::lock_guard lock(state().mutex);
  state().backend = std::move(backend);
}

bool SystemServices::SetClipboardText(const std::string& text) {
  std::unique_lock lock(state().mutex);
  // The copy outlives an Install that swaps the backend meanwhile. Unlocking first lets the
  // callback use this class itself; the mutex is not recursive and would deadlock.
  if (auto set = state().backend.setClipboardText) {
    lock.unlock();
    return set(text);
  }
  state().clipboard = text;
  return true;
}

std::string SystemServices::ClipboardText() {
  std::unique_lock lock(state().mutex);
  if (auto get = state().backend.clipboardText) {
    lock.unlock();
    return get();
  }
  return state().clipboard;
}

bool SystemServices::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (AsciiStartsWithIgnoreCase(url, "https://"))
    rest = url.substr(8);
  else if (AsciiStartsWithIgnoreCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7f) return false;
  // A host must follow the scheme.
  auto end = rest.find_first_of("/?#");
  // Without a delimiter end is npos, and substr takes all of rest.
  std::string_view authority = rest.substr(0, end);
  if (auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  if (authority.empty() || authority[0] == ':') return false;
  return true;
}

bool SystemServices::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("not opening '" + url + "': only http and https addresses open");
    return false;
  }
  std::unique_lock lock(state().mutex);
  // Stored before the backend runs, so it stays even when opening fails.
  state().lastUrl = url;
  if (auto open = state().backend.openUrl) {
    lock.unlock();
    return open(url);
  }
  lock.unlock();
  Log::Info("open in the browser (no window in this run): " + url);
  return true;
}

bool SystemServices::ShowErrorBox(const std::string& title, const std::string& message) {
  std::unique_lock lock(state().mutex);
  if (auto show = state().backend.showErrorBox) {
    lock.unlock();
    return show(title, message);
  }
  lock.unlock();
  Log::Info("error box (no window in this run): " + title + ": " + message);
  return false;
}

const std::string& SystemServices::lastOpenedUrl() {
  return state().lastUrl;
}

}  // namespace host
