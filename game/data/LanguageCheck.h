#pragma once
// The content check of the texts: every language pack is a JSON object of texts carrying every
// key the game looks up (and every key of the English pack), the text table keeps its format and
// has its keys, and the font has a glyph for every character of every text and catalogue name.
#include <filesystem>

#include "game/data/ContentProblem.h"

namespace tumble {

struct Catalogue;
class Fonts;

/// Adds the problems of `contentDir`'s lang folder; with `fonts`, also every character of the
/// packs, the table and `catalogue`'s names (when given) that the font cannot draw.
void checkLanguageContent(const std::filesystem::path& contentDir, const Catalogue* catalogue, Fonts* fonts,
                          ContentProblems& problems);

}  // namespace tumble
