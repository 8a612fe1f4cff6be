#pragma once
// Reads content/catalogue.json into a Catalogue, checking every entry (types, ranges, unique ids,
// the free level 0 and doll 0, the start level, the achievement records' keys).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/Catalogue.h"
#include "game/data/ContentProblem.h"

namespace tumble {

/// The catalogue's file name inside the content folder.
inline constexpr std::string_view kCatalogueFile = "catalogue.json";

/// Loads `path`; on any problem returns null and appends every problem found to `problems`.
std::shared_ptr<Catalogue> loadCatalogue(const std::filesystem::path& path, ContentProblems& problems);
/// The same from a parsed document; problems are reported under `fileName`.
std::shared_ptr<Catalogue> readCatalogue(const nlohmann::json& document, const std::string& fileName,
                                               ContentProblems& problems);

}  // namespace tumble
