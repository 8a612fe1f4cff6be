#pragma once
// The content folder of the source tree, which the tests read as the game does.
#include <filesystem>

namespace tumble::test {

inline const std::filesystem::path kContent = std::filesystem::path(TUMBLE_SOURCE_DIR) / "content";

}  // namespace tumble::test
