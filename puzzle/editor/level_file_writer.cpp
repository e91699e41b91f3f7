/*
 * Writes the text to a temporary file beside the target and renames it over the target, so a
 * failed write leaves the old file alone.
 */
#include "puzzle/editor/level_file_writer.h"

#include <fstream>

namespace level_file_writer {

bool Write(const std::filesystem::path& file, const std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the check so that errors in buffered output are seen.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  // The stream is closed by now; Windows can refuse to rename an open file.
  fs::rename(temp, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace level_file_writer
