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

// An assets folder in folder/assets: the tests' assets, linked, but for the
// config table "Config/<table>.txt", which holds text.
inline std::filesystem::path AssetsWithTable(const std::filesystem::path& folder,
                                             const std::string& table, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path assets = folder / "assets";
  const std::string file = table + ".txt";
  fs::create_directories(assets / "Config");
  for (auto& entry : fs::directory_iterator(TEST_ASSETS_DIR))
    if (entry.path().filename() != "Config")
      fs::create_directory_symlink(fs::canonical(entry.path()), assets / entry.path().filename());
  for (auto& entry : fs::directory_iterator(fs::path(TEST_ASSETS_DIR) / "Config"))
    if (entry.path().filename() != file)
      fs::create_symlink(fs::canonical(entry.path()), assets / "Config" / entry.path().filename());
  std::ofstream(assets / "Config" / file) << text;
  return assets;
}

// An assets folder in folder/assets: the tests' assets, linked, but for the
// file at path (a folder and a name, "Levels/Level001.json"), which holds text.
inline std::filesystem::path AssetsWithFile(const std::filesystem::path& folder,
                                            const std::filesystem::path& path,
                                            const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path assets = folder / "assets";
  const fs::path dir = path.parent_path();
  fs::create_directories(assets / dir);
  for (auto& entry : fs::directory_iterator(TEST_ASSETS_DIR))
    if (entry.path().filename() != *dir.begin())
      fs::create_directory_symlink(fs::canonical(entry.path()), assets / entry.path().filename());
  for (auto& entry : fs::directory_iterator(fs::path(TEST_ASSETS_DIR) / dir))
    if (entry.path().filename() != path.filename())
      fs::create_symlink(fs::canonical(entry.path()), assets / dir / entry.path().filename());
  std::ofstream(assets / path) << text;
  return assets;
}

// The shipped text of a config table of the tests' assets.
inline std::string TableText(const std::string& table) {
  std::ifstream in(std::filesystem::path(TEST_ASSETS_DIR) / "Config" / (table + ".txt"));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tests' assets with a TaskTemplate table whose second record repeats
// the key of the first.
inline std::filesystem::path AssetsWithAMalformedTable(const std::filesystem::path& folder) {
  std::string row = "1";
  for (int i = 0; i < 40; ++i) row += "%^%";
  return AssetsWithTable(folder, "TaskTemplate", row + "%-%\n" + row);
}

}  // namespace tests
