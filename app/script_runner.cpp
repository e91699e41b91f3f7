/*
 * Carries out a script one command at a time against a live engine and stops at the first command
 * that fails. RunFile reads the text for RunText, which parses it for Run; Run hands the commands
 * in order to Execute, and that passes the longer ones on to Autoplay, PlayGame, CheckEvent and
 * CheckPref. Game time moves through the frame hook, mostly by way of RunFrames. While frames run,
 * the listener set up in the constructor fills events_, and CheckEvent empties it again, so the
 * order of the script's lines decides which events a check can see.
 */
#include "app/script_runner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/network_wait.h"
#include "app/object_search.h"
#include "app/parse_number.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/ui/input.h"
#include "host/ui/screen.h"
#include "host/ui/text.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_system.h"

namespace {

// Bounds the memory of a long script without an expect-event: at the limit the oldest event makes
// room for the newest.
constexpr std::size_t kMaxKeptEvents = 100000;

// The tolerance is absolute below 1 and relative above it: 0.1 and 0.10001 differ, while 1000000
// and 1000000.5 count as the same. The plain comparison comes first because two equal infinities
// have no usable difference.
bool SameNumber(double a, double b) {
  return a == b || std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

std::string Describe(const host::HostEvent& e) {
  std::string s = e.kind + " " + e.name;
  // Replaces invalid UTF-8 in the parameters, which dump would otherwise answer with an exception
  // in the middle of a report.
  if (!e.params.empty())
    s += " " + e.params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return s;
}

std::string Describe(const host::Prefs::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    std::ostringstream s;
    s << "float " << *f;
    return s.str();
  }
  return "string \"" + std::get<std::string>(v) + "\"";
}

}  // namespace

ScriptRunner::ScriptRunner(host::Engine& engine, ScriptHooks hooks, std::ostream& out)
    : engine_(engine), hooks_(std::move(hooks)), out_(out) {
  // The default captures this, so it holds only as long as the runner stays at its address.
  if (!hooks_.frame) hooks_.frame = [this] { engine_.Step(); };
  // Events are copied into events_, since they are read long after the callback has returned.
  listener_ = engine_.events().Listen([this](const host::HostEvent& e) {
    if (events_.size() >= kMaxKeptEvents) events_.erase(events_.begin());
    events_.push_back(e);
  });
}

// The listener holds this runner's address and must be gone before the runner is, so the engine
// has to outlive the runner.
ScriptRunner::~ScriptRunner() {
  engine_.events().Unlisten(listener_);
}

int ScriptRunner::RunFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Some systems let a folder be opened as a stream and then give no text, which would look like
  // an empty script. A missing path is no folder either and is caught by the open below.
  if (std::filesystem::is_directory(file, ec)) {
    out_ << "script: " << file.string() << " is a folder, not a file\n";
    return kMalformed;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out_ << "script: cannot read " << file.string() << "\n";
    return kMalformed;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return RunText(text.str());
}

// A parse error ends here, before any command has touched the engine.
int ScriptRunner::RunText(const std::string& text) {
  auto parsed = ParseScript(text);
  if (!parsed.ok()) {
    out_ << "script: line " << parsed.errorLine << ": " << parsed.error << "\n";
    return kMalformed;
  }
  return Run(parsed.script);
}

int ScriptRunner::Run(const Script& script) {
  // Key names are checked for the whole script ahead of the first command, so a misspelt key on
  // the last line is reported before a frame has run. Execute relies on this when it dereferences
  // KeyFromName unchecked.
  for (const auto& c : script.commands) {
    const bool keyCommand = c.type == ScriptCommand::Type::Key ||
                            c.type == ScriptCommand::Type::KeyDown ||
                            c.type == ScriptCommand::Type::KeyUp;
    if (keyCommand && !host::ui::KeyFromName(c.text)) {
      out_ << "script: line " << c.line << ": unknown key '" << c.text << "'\n";
      return kMalformed;
    }
  }
  for (const auto& c : script.commands) {
    // Also refuses a quit line when the game has already quit by itself. A quit during the last
    // command is no failure, as no line is left to refuse.
    if (engine_.quitRequested()) return Fail(c, "the game quit before this line");
    if (c.type == ScriptCommand::Type::Quit) {
      engine_.Quit();
      return kDone;
    }
    if (int rc = Execute(c); rc != kDone) return rc;
  }
  return kDone;
}

// Returns kFailed so that a caller can report and leave in one statement.
int ScriptRunner::Fail(const ScriptCommand& c, const std::string& found) {
  out_ << "script: line " << c.line << ": " << c.source << "\n  found: " << found << "\n";
  return kFailed;
}

// Stops early once the game asks to quit; a count of zero or less runs nothing.
void ScriptRunner::RunFrames(std::int64_t n) {
  for (std::int64_t i = 0; i < n && !engine_.quitRequested(); ++i) hooks_.frame();
}

int ScriptRunner::Execute(const ScriptCommand& c) {
  using Type = ScriptCommand::Type;
  switch (c.type) {
    case Type::Wait: {
      double dt = engine_.fixedDelta() > 0 ? engine_.fixedDelta() : 1.0 / 60.0;
      // Rounds up, so at least the time asked for passes: at 1/60 s a frame, 0.51 s is 30.6 and
      // becomes 31 frames. The small subtraction keeps a quotient such as 30.0000000001, a mere
      // rounding error, from costing a 31st frame.
      RunFrames(static_cast<std::int64_t>(std::ceil(c.number / dt - 1e-6)));
      return kDone;
    }
    case Type::Frames:
      RunFrames(c.count);
      return kDone;
    case Type::WaitNetwork: {
      // Waiting goes through RunFrames, so the frame hook is used here too and no frame runs after
      // a quit.
      auto frame = [this] { RunFrames(1); };
      WaitForNetwork(engine_, c.number, frame, out_);
      return kDone;
    }
    case Type::Tap: {
      host::GameObject* target = FindActiveTarget(engine_, c.text);
      if (!target) return Fail(c, "no active object there");
      if (host::ui::TapObject(engine_, target)) return kDone;
      host::Vec2 at = host::ui::ScreenCenterOf(engine_, target);
      // Looks up what lies at the target's centre, so the message can name the object that is in
      // the way.
      host::GameObject* hit = host::ui::UiSystem::Of(engine_).Raycast(at);
      return Fail(c, "the tap at its centre reached " +
                         (hit ? "'" + hit->name() + "'" : std::string("nothing")) + " instead");
    }
    case Type::TapAt: {
      // Window pixels count from the top left; the interface's from the bottom left.
      host::Vec2 at{static_cast<float>(c.number),
                    static_cast<float>(host::ui::Screen::height() - c.number2)};
      // On a screen 720 high, a script's y of 100 has become 620 here. What the tap reaches is not
      // checked, so one on an empty spot is also done.
      host::ui::TapAt(engine_, at);
      return kDone;
    }
    case Type::Key:
      host::ui::PressKey(engine_, *host::ui::KeyFromName(c.text));
      return kDone;
    case Type::KeyDown:
      // Held from the next frame on, through later taps, until key-up.
      host::ui::UiSystem::Of(engine_).events().QueueKeyDown(*host::ui::KeyFromName(c.text));
      // The key is only queued above; this frame lets it take effect before the next line runs.
      RunFrames(1);
      return kDone;
    case Type::KeyUp:
      host::ui::UiSystem::Of(engine_).events().QueueKeyUp(*host::ui::KeyFromName(c.text));
      RunFrames(1);
      return kDone;
    case Type::Clock:
      // Moves the clock without running a frame, so whatever is worked out per frame follows with
      // the next command that runs one.
      engine_.clock().Advance(c.count);
      return kDone;
    case Type::Ads:
      DesktopAds::Set(engine_, c.ads);
      return kDone;
    case Type::Screenshot: {
      if (!hooks_.screenshot) return Fail(c, "this run cannot take screenshots");
      std::string error;
      if (!hooks_.screenshot(c.text, error)) return Fail(c, error);
      return kDone;
    }
    case Type::ScreenSize:
      if (!hooks_.screenSize) return Fail(c, "this run cannot change the screen's size");
      hooks_.screenSize(static_cast<int>(c.count), static_cast<int>(c.count2));
      RunFrames(1);  // laid out anew at the new size
      return kDone;
    case Type::ExpectScene: {
      std::string active = engine_.scenes().activeSceneName();
      if (active == c.text) return kDone;
      return Fail(c, active.empty() ? "no active scene" : "active scene '" + active + "'");
    }
    case Type::ExpectEvent: {
      std::string found;
      if (CheckEvent(c, found)) return kDone;
      return Fail(c, found);
    }
    case Type::ExpectPref: {
      std::string found;
      if (CheckPref(c, found)) return kDone;
      return Fail(c, found);
    }
    case Type::ExpectActive:
      if (FindActiveTarget(engine_, c.text)) return kDone;
      return Fail(c, "no active object there");
    case Type::ExpectText: {
      auto* target = FindActiveTarget(engine_, c.text);
      if (!target) return Fail(c, "no active object there");
      // One Text component is compared, and it has to match to the letter, case and spaces
      // included.
      auto* text = target->GetComponentInChildren<host::ui::Text>();
      if (!text) return Fail(c, "no text there");
      if (text->text() == c.value) return kDone;
      return Fail(c, "the text is \"" + text->text() + "\"");
    }
    case Type::Autoplay:
      return Autoplay(c);
    case Type::PlayGame:
      return PlayGame(c);
    case Type::OpenPopup:
      if (!hooks_.openPopup) return Fail(c, "this run opens no popups");
      if (!hooks_.openPopup(c.text, c.value))
        return Fail(c, "the popup " + c.text + " did not open");
      return kDone;
    // Run handles quit before it calls Execute, so this case only completes the switch.
    case Type::Quit:
      return kDone;
  }
  return kDone;
}

// Asks the hook for one step at a time until it reports the end, the script's number of taps is
// reached, the frames without a tap run out or the game quits.
int ScriptRunner::Autoplay(const ScriptCommand& c) {
  if (!hooks_.autoplay) return Fail(c, "this run cannot autoplay");
  // Two minutes of frames without a tap or an end is a stuck puzzle.
  const std::int64_t maxWait = 120 * 60;
  std::int64_t taps = 0, waited = 0;
  while (taps < c.count && !engine_.quitRequested()) {
    host::GameObject* target = nullptr;
    std::string status;
    AutoplayStep step = hooks_.autoplay(target, status);
    if (step == AutoplayStep::Done) {
      out_ << "autoplay: " << status << " after " << taps << " taps\n";
      return kDone;
    }
    // A tap without a target is treated as a wait. With maxWait at 7,200, that many waits in a row
    // are allowed and the next one fails.
    if (step == AutoplayStep::Wait || !target) {
      if (++waited > maxWait) return Fail(c, "the puzzle did not settle");
      RunFrames(1);
      continue;
    }
    // Only an unbroken wait counts as stuck, so the pauses of a long level do not add up.
    waited = 0;
    if (!host::ui::TapObject(engine_, target)) {
      host::Vec2 at = host::ui::ScreenCenterOf(engine_, target);
      host::GameObject* hit = host::ui::UiSystem::Of(engine_).Raycast(at);
      // Builds the path from the object upwards, putting each parent in front: a Cell in a Row
      // under Root gives /Root/Row/Cell.
      auto where = [](host::GameObject* o) {
        std::string path;
        for (; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
          path = "/" + o->name() + path;
        return path;
      };
      return Fail(c, "the tap on " + where(target) + " reached " +
                         (hit ? "'" + where(hit) + "'" : std::string("nothing")) + " instead");
    }
    ++taps;
    // Lets the tap take effect before the hook is asked for the next step.
    RunFrames(1);
  }
  // Reached when the taps are used up and also after a quit; in the second case Run refuses the
  // next line, if there is one.
  out_ << "autoplay: " << taps << " taps made, the level goes on\n";
  return kDone;
}

int ScriptRunner::PlayGame(const ScriptCommand& c) {
  PlayerBotHooks bot{hooks_.frame, hooks_.screenshot, {}, hooks_.gameFacts};
  // The bot has a step type of its own, so the hook is wrapped to translate it. Without a hook
  // bot.autoplay stays empty, since a wrapper would call an empty function and throw.
  if (hooks_.autoplay)
    bot.autoplay = [this](host::GameObject*& target, std::string& status) {
      switch (hooks_.autoplay(target, status)) {
        case AutoplayStep::Tap:
          return BotPuzzleStep::Tap;
        case AutoplayStep::Wait:
          return BotPuzzleStep::Wait;
        case AutoplayStep::Done:
          break;
      }
      return BotPuzzleStep::Done;
    };
  std::string failure;
  if (PlayerBot(engine_, std::move(bot), out_, PlayerBot::StuckScreenshotFile())
          .Play(c.number, failure))
    return kDone;
  return Fail(c, failure);
}

// The type of the logged value decides how the text is read: the number 1 matches 1.0, but the
// string "1" does not.
bool ScriptRunner::ParamMatches(const nlohmann::ordered_json& value, const std::string& text) {
  if (value.is_string()) return value.get<std::string>() == text;
  if (value.is_boolean()) {
    bool b = value.get<bool>();
    return text == (b ? "true" : "false") || text == (b ? "True" : "False");
  }
  if (value.is_number()) {
    double expected = 0;
    // Text that does not parse as a number is a mismatch, not an error.
    return ParseNumber(text, expected) && SameNumber(value.get<double>(), expected);
  }
  if (value.is_null()) return text == "null";
  // Arrays and objects are compared as compact JSON, without spaces and with the keys in the order
  // they were added.
  return value.dump() == text;
}

// Looks for one match anywhere among the kept events, then drops them all, matched or not. Two
// events logged in the same stretch therefore cannot be checked by two expect-event lines in a
// row: the first check also discards the event the second one needs.
bool ScriptRunner::CheckEvent(const ScriptCommand& c, std::string& found) {
  auto matches = [&](const host::HostEvent& e) {
    if (e.name != c.text) return false;
    // Only the parameters named by the script are compared; others in the event are ignored, and a
    // script line without parameters matches by name alone.
    for (auto& [key, text] : c.params) {
      // The key must be known to exist, because reading a missing one from a const JSON object is
      // undefined.
      if (!e.params.is_object() || !e.params.contains(key)) return false;
      if (!ParamMatches(e.params[key], text)) return false;
    }
    return true;
  };
  bool ok = false;
  for (auto& e : events_) {
    if (matches(e)) {
      ok = true;
      break;
    }
  }
  if (!ok) {
    std::vector<std::string> same, others;
    for (auto& e : events_) (e.name == c.text ? same : others).push_back(Describe(e));
    if (events_.empty()) {
      found = "no events since the previous expect-event";
    } else if (!same.empty()) {
      found = "events of that name with other parameters:";
      for (auto& s : same) found += "\n    " + s;
    } else {
      found = "no event of that name; logged since the previous expect-event:";
      // Shows the last 20, the ones nearest to the check: of 25 events, from is 5, so five are
      // summed up as more and the rest are listed.
      std::size_t from = others.size() > 20 ? others.size() - 20 : 0;
      if (from > 0) found += "\n    ... " + std::to_string(from) + " more";
      for (std::size_t i = from; i < others.size(); ++i) found += "\n    " + others[i];
    }
  }
  events_.clear();
  return ok;
}

// The stored type decides the comparison, and found is written only when the check fails.
bool ScriptRunner::CheckPref(const ScriptCommand& c, std::string& found) {
  auto& values = engine_.prefs().values();
  auto it = values.find(c.text);
  if (it == values.end()) {
    found = "the key is not set";
    return false;
  }
  const auto& v = it->second;
  bool ok = false;
  if (auto* i = std::get_if<int>(&v)) {
    // Integers are compared as text, so a stored 5 matches 5 but neither 05 nor 5.0.
    ok = std::to_string(*i) == c.value;
  } else if (auto* f = std::get_if<float>(&v)) {
    double expected = 0;
    // A stored 0.1f is not exactly 0.1 as a double, so the expected number is narrowed to float
    // first. The tolerance then also accepts shortened decimals, such as 0.3333333 for a third.
    ok = ParseNumber(c.value, expected) &&
         (static_cast<float>(expected) == *f || SameNumber(*f, expected));
  } else {
    ok = std::get<std::string>(v) == c.value;
  }
  if (!ok) found = Describe(v);
  return ok;
}
