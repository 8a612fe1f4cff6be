#pragma once
// One thing wrong with a content file: the file, the JSON path inside it (a JSON pointer such as
// "/vehicles/4/price", "/" for the whole document) and what is wrong.
#include <filesystem>
#include <string>
#include <vector>

namespace tumble {

struct ContentProblem {
  std::string file;
  std::string path;
  std::string problem;

  /// "file: path: problem", the line check-content prints.
  std::string text() const { return file + ": " + path + ": " + problem; }
};

using ContentProblems = std::vector<ContentProblem>;

/// The name problems give a file in a folder of the content folder: folder and file name
/// ("levels/level3.json"), whichever folder the content is read from.
inline std::string contentFileName(const std::filesystem::path& file) {
  return (file.parent_path().filename() / file.filename()).string();
}

/// Writes every problem to the log, one line each.
void logProblems(const ContentProblems& problems);

}  // namespace tumble
