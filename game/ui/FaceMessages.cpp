/*
 * Maps the outcome of wearing a picture to a text of the selected language pack, filling in the
 * limit for the two size refusals.
 */
#include "game/ui/FaceMessages.h"

#include "game/data/LanguagePack.h"

namespace tumble {

std::string faceMessage(const FaceOutcome& outcome) {
  const LanguagePack& pack = selectedLangpack();
  switch (outcome.problem) {
    case PictureProblem::None: return pack.text(outcome.saved ? "faceworn" : "facenotkept");
    case PictureProblem::Missing: return pack.text("facemissing");
    case PictureProblem::NotAFile: return pack.text("facenotfile");
    case PictureProblem::Unreadable: return pack.text("faceunreadable");
    case PictureProblem::TooLarge:
      // The shift turns bytes into whole mebibytes, rounding down: 8388608 reads as 8.
      return fillPlaceholders(pack.text("facetoolarge"), {std::to_string(PhotoFace::kLimits.maxBytes >> 20)});
    case PictureProblem::NotAPicture: return pack.text("facenotpicture");
    case PictureProblem::TooManyPixels:
      return fillPlaceholders(pack.text("facetoomanypixels"), {std::to_string(PhotoFace::kLimits.maxPixels / 1000000)});
    case PictureProblem::Damaged: return pack.text("facedamaged");
  }
  // Reached only when `problem` holds a value outside the cases above, so the function still
  // returns a text.
  return pack.text("facedamaged");
}

std::string faceRemovedMessage() { return selectedLangpack().text("faceremoved"); }

}  // namespace tumble
