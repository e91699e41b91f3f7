/*
 * Turns script text into a list of checked commands, or into one error with its line number. Each
 * line is trimmed, split into words, looked up in the table of shapes for its word count, and then
 * has its arguments converted and range-checked into a ScriptCommand. Nothing is run here, and the
 * first bad line ends the parse, so a script is accepted whole or not at all.
 */
#include "app/script.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

#include "app/parse_number.h"

namespace {

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Infinity and NaN are refused here because the range checks of the callers cannot catch NaN: both
// NaN < 0 and NaN > limit are false.
bool ParseDouble(const std::string& text, double& out) {
  return ParseNumber(text, out) && std::isfinite(out);
}

// Larger numbers would overflow the frame count, the window coordinates or
// the wall clock.
constexpr double kMaxWaitSeconds = 1e6;
constexpr double kMaxCoordinate = 1e6;
constexpr std::int64_t kMaxScreenSide = 8192;
// The first factor is 64-bit so that the whole product is: 100 years come to 3153600000 seconds,
// more than a 32-bit int holds.
constexpr std::int64_t kMaxClockSeconds = std::int64_t{100} * 365 * 24 * 3600;

using Type = ScriptCommand::Type;

// The word counts leave out the command itself. minArgs is also what lets Build read its required
// arguments without testing for them.
struct Shape {
  Type type;
  int minArgs;
  int maxArgs;  // -1: any
  const char* usage;
};

// Built once, on the first call, and unchanged after that, so references to its entries stay
// valid. A new command needs a row here and a case in Build.
const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes{
      {"wait", {Type::Wait, 1, 1, "wait SECONDS"}},
      {"frames", {Type::Frames, 1, 1, "frames N"}},
      {"wait-network", {Type::WaitNetwork, 0, 1, "wait-network [SECONDS]"}},
      {"tap", {Type::Tap, 1, 1, "tap NAME-OR-PATH"}},
      {"tap-at", {Type::TapAt, 2, 2, "tap-at X Y"}},
      {"key", {Type::Key, 1, 1, "key NAME"}},
      {"key-down", {Type::KeyDown, 1, 1, "key-down NAME"}},
      {"key-up", {Type::KeyUp, 1, 1, "key-up NAME"}},
      {"clock", {Type::Clock, 1, 1, "clock +SECONDS"}},
      {"ads", {Type::Ads, 1, 1, "ads available|unavailable|random"}},
      {"screenshot", {Type::Screenshot, 1, 1, "screenshot FILE.png"}},
      {"screen-size", {Type::ScreenSize, 2, 2, "screen-size WIDTH HEIGHT"}},
      {"expect-scene", {Type::ExpectScene, 1, 1, "expect-scene NAME"}},
      {"expect-event", {Type::ExpectEvent, 1, -1, "expect-event NAME [KEY=VALUE ...]"}},
      {"expect-pref", {Type::ExpectPref, 2, 2, "expect-pref KEY VALUE"}},
      {"expect-active", {Type::ExpectActive, 1, 1, "expect-active NAME-OR-PATH"}},
      {"expect-text", {Type::ExpectText, 2, 2, "expect-text NAME-OR-PATH TEXT"}},
      {"autoplay", {Type::Autoplay, 0, 1, "autoplay [MAX-TAPS]"}},
      {"play-game", {Type::PlayGame, 1, 1, "play-game SECONDS"}},
      {"open-popup", {Type::OpenPopup, 1, 2, "open-popup NAME [ARG]"}},
      {"quit", {Type::Quit, 0, 0, "quit"}},
  };
  return shapes;
}

// Fills the command from its words; an error message when they do not fit.
std::string Build(const Shape& shape, const std::vector<std::string>& args, ScriptCommand& c) {
  c.type = shape.type;
  // The caller has already checked the word count against the shape, so args[0] up to minArgs
  // exist; only optional arguments are tested for. On an error the command may be half filled and
  // must be dropped.
  switch (shape.type) {
    case Type::Wait:
      if (!ParseDouble(args[0], c.number) || c.number < 0 || c.number > kMaxWaitSeconds)
        return "wait needs a number of seconds from 0 to 1000000, not '" + args[0] + "'";
      break;
    case Type::PlayGame:
      if (!ParseDouble(args[0], c.number) || c.number <= 0)
        return "play-game needs a number of seconds above 0, not '" + args[0] + "'";
      break;
    case Type::Frames:
      if (!ParseNumber(args[0], c.count) || c.count < 0)
        return "frames needs a whole number, not '" + args[0] + "'";
      break;
    case Type::WaitNetwork:
      // The default goes in first and is overwritten only when an argument is given.
      c.number = kWaitNetworkDefaultSeconds;
      if (!args.empty() &&
          (!ParseDouble(args[0], c.number) || c.number < 0 || c.number > kMaxWaitSeconds))
        return "wait-network needs a number of seconds from 0 to 1000000, not '" + args[0] + "'";
      break;
    case Type::TapAt:
      if (!ParseDouble(args[0], c.number) || !ParseDouble(args[1], c.number2) ||
          std::abs(c.number) > kMaxCoordinate || std::abs(c.number2) > kMaxCoordinate)
        return "tap-at needs two numbers from -1000000 to 1000000, not '" + args[0] + " " +
               args[1] + "'";
      break;
    case Type::Clock: {
      std::string n = args[0];
      // The plus sign is optional: "+3600" and "3600" both give 3600. A minus left after it, as in
      // "+-5", cannot get past the check for negative counts.
      if (n.starts_with('+')) n.erase(0, 1);
      if (!ParseNumber(n, c.count) || c.count < 0 || c.count > kMaxClockSeconds)
        return "clock needs a whole number of seconds forward such as +3600, at most " +
               std::to_string(kMaxClockSeconds) + " (100 years), not '" + args[0] + "'";
      break;
    }
    case Type::Ads: {
      auto ads = DesktopAds::Parse(args[0]);
      if (!ads) return "ads needs available, unavailable or random, not '" + args[0] + "'";
      c.ads = *ads;
      break;
    }
    case Type::Screenshot:
      c.text = args[0];
      // At least five characters means one before ".png". The size is tested first because size()
      // - 4 would wrap round on a shorter name and make substr throw. The ending must be in lower
      // case.
      if (c.text.size() < 5 || c.text.substr(c.text.size() - 4) != ".png")
        return "screenshot needs a file name ending in .png, not '" + c.text + "'";
      break;
    case Type::ScreenSize:
      if (!ParseNumber(args[0], c.count) || !ParseNumber(args[1], c.count2) || c.count < 64 ||
          c.count2 < 64 || c.count > kMaxScreenSide || c.count2 > kMaxScreenSide)
        return "screen-size needs two whole numbers of pixels from 64 to " +
               std::to_string(kMaxScreenSide) + ", not '" + args[0] + " " + args[1] + "'";
      break;
    case Type::ExpectEvent:
      c.text = args[0];
      for (std::size_t i = 1; i < args.size(); ++i) {
        // Splits at the first '=', so "a=b=c" is the key "a" with the value "b=c", and "a=" has an
        // empty value. An empty key is refused.
        auto eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0)
          return "expect-event parameters are KEY=VALUE, not '" + args[i] + "'";
        c.params.emplace_back(args[i].substr(0, eq), args[i].substr(eq + 1));
      }
      break;
    case Type::ExpectPref:
    case Type::ExpectText:
      c.text = args[0];
      c.value = args[1];
      break;
    case Type::Tap:
    case Type::Key:
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::ExpectScene:
    case Type::ExpectActive:
      c.text = args[0];
      break;
    case Type::Autoplay:
      c.count = kAutoplayDefaultTaps;
      if (!args.empty() && (!ParseNumber(args[0], c.count) || c.count < 1))
        return "autoplay needs a whole number of taps above 0, not '" + args[0] + "'";
      break;
    case Type::OpenPopup:
      c.text = args[0];
      // Without a second word the value stays empty, just as it does for an argument written as
      // "".
      if (args.size() > 1) c.value = args[1];
      break;
    case Type::Quit:
      break;
  }
  return {};
}

}  // namespace

// A quote may open or close inside a word and does not end it: a"b c"d is the single word ab cd,
// and "" alone is an empty word. Earlier contents of words are dropped.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // Blanks at the end of the line stop here, so they add no empty word.
    if (i >= line.size()) break;
    std::string word;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
      char ch = line[i];
      if (ch == '"') {
        quoted = !quoted;
        ++i;
      } else if (quoted && ch == '\\' && i + 1 < line.size() &&
                 (line[i + 1] == '"' || line[i + 1] == '\\')) {
        // Taking both characters at once keeps an escaped quote from closing the quoted part. A
        // backslash before any other character, or outside quotes, is kept as it stands.
        word += line[i + 1];
        i += 2;
      } else {
        word += ch;
        ++i;
      }
    }
    // The unfinished word is not added, but those before it remain in words, so the result is of
    // use only on true.
    if (quoted) return false;
    words.push_back(std::move(word));
  }
  return true;
}

ScriptParseResult ParseScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  std::vector<std::string> words;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so errors and commands carry the line
    // number an editor shows.
    ++lineNo;
    std::string line = Trim(raw);
    // Only a '#' at the start makes a comment; later in a line it is part of a word.
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](std::string message) {
      result.errorLine = lineNo;
      result.error = std::move(message);
      // Drops the commands already read, so a failed parse never leaves a partial script to run.
      result.script.commands.clear();
      return result;
    };
    if (!SplitScriptWords(line, words)) return fail("unclosed quote");
    // words[0] exists because the trimmed line is not empty and Trim strips the same characters
    // the splitter separates at. A line of just "" gives an empty name, which is reported as
    // unknown.
    auto it = Shapes().find(words[0]);
    if (it == Shapes().end()) return fail("unknown command '" + words[0] + "'");
    const Shape& shape = it->second;
    int args = static_cast<int>(words.size()) - 1;
    // A maxArgs of -1 skips the upper limit, as for expect-event with its open list of parameters.
    if (args < shape.minArgs || (shape.maxArgs >= 0 && args > shape.maxArgs))
      return fail(std::string("expected: ") + shape.usage);
    ScriptCommand c;
    c.line = lineNo;
    c.source = line;
    std::vector<std::string> rest(words.begin() + 1, words.end());
    if (auto error = Build(shape, rest, c); !error.empty()) return fail(error);
    result.script.commands.push_back(std::move(c));
  }
  return result;
}
