#pragma once
// Running the game's program from a test: in a folder, with the tests'
// assets (the game's own plus tests/scenes), output and exit code kept.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tests {

struct GameResult {
  int code = -1;       // the exit code, -1 when the program did not exit normally
  std::string output;  // stdout and stderr
};

// prefix goes before the program on the shell line (an env command, say).
// The log is as the program writes it by default: warnings and errors only.
inline GameResult RunGameQuiet(const std::filesystem::path& folder, const std::string& args,
                               const std::string& prefix = {}) {
  std::string command = "cd '" + folder.string() + "' && " + prefix + " env GAME_ASSETS='" +
                        TEST_ASSETS_DIR + "' SDL_AUDIODRIVER=dummy '" + TILETOWN_EXE + "' " + args +
                        " > run-output.txt 2>&1";
  int status = std::system(command.c_str());
  GameResult result;
  if (status != -1 && WIFEXITED(status)) result.code = WEXITSTATUS(status);
  std::ifstream in(folder / "run-output.txt");
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

// The same with --verbose: every log line, for tests that read what the game says.
inline GameResult RunGame(const std::filesystem::path& folder, const std::string& args,
                          const std::string& prefix = {}) {
  return RunGameQuiet(folder, "--verbose " + args, prefix);
}

}  // namespace tests
