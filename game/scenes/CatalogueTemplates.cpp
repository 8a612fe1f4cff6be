/*
 * Walks the catalogue's four pools and puts each entry's template name to the caller's predicate,
 * so the check needs no knowledge of how templates are found. Misses become problems; nothing
 * stops the walk.
 */
#include "game/scenes/CatalogueTemplates.h"

#include "game/data/Catalogue.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/ContentReader.h"

namespace tumble {

void checkCatalogueTemplates(const Catalogue& catalogue, const std::function<bool(const std::string&)>& defined,
                             ContentProblems& problems) {
  ContentReader r(std::string(kCatalogueFile), problems);
  const std::pair<const char*, const Catalogue::Pool*> pools[] = {
      {"dolls", &catalogue.dolls}, {"vehicles", &catalogue.vehicles}, {"kits", &catalogue.kits}, {"props", &catalogue.props}};
  for (const auto& [key, pool] : pools) {
    // A catalogue that reads at all holds every entry of its file, in the file's order.
    for (size_t i = 0; i < pool->size(); ++i) {
      // The index goes into the problem's place, counted from 0: the third vehicle is reported
      // under "vehicles", 2, "template".
      const std::string& name = (*pool)[i]->templateName;
      if (!defined(name))
        r.problem(ContentReader::child(ContentReader::child(ContentReader::child("", key), i), "template"),
                  "no template \"" + name + "\" could be read from the content (its file is missing, empty or broken)");
    }
  }
}

}  // namespace tumble
