#pragma once
// The catalogue names a template for every doll, vehicle, kit and prop it sells; an entry whose
// template the content does not define (its file missing, empty or broken) would be sold and
// then build nothing. Both the content check and the game's content loading ask this.
#include <functional>
#include <string>

#include "game/data/ContentProblem.h"

namespace tumble {

struct Catalogue;

/// Adds a problem at the catalogue entry's "template" for every doll, vehicle, kit and prop whose
/// template `defined` does not know.
void checkCatalogueTemplates(const Catalogue& catalogue, const std::function<bool(const std::string&)>& defined,
                             ContentProblems& problems);

}  // namespace tumble
