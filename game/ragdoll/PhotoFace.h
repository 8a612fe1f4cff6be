#pragma once
// The picture the doll's head wears. A face is made from a PNG or JPEG the player gives (`--face`,
// a file dropped on the window, a picture of the data folder's faces/ folder chosen in the shop):
// read within limits, its middle cropped square and scaled, cut to the head's outline, then kept
// as `face.png` in the data folder with the picture's name under the store's "Face", so it is worn
// again after a restart. A picture that can't be used changes nothing. One per engine.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/PictureFile.h"
#include "game/ragdoll/FaceTexture.h"

namespace tumble {

struct FaceOutcome {
  PictureProblem problem = PictureProblem::None;
  std::string detail;  ///< for the log
  /// False when the face is worn but the data folder did not take it (it lasts this session).
  bool saved = true;
  bool worn() const { return problem == PictureProblem::None; }
};

class PhotoFace {
 public:
  static constexpr const char* kStoredFile = "face.png";
  static constexpr const char* kFolder = "faces";
  /// A face is this many pixels a side: the head is drawn a few dozen pixels wide.
  static constexpr int kPixels = 128;
  /// The faces/ folder lists at most this many pictures.
  static constexpr size_t kListed = 60;
  /// A phone photo fits; a picture that would take hundreds of megabytes to decode does not.
  static constexpr PictureLimits kLimits{16u << 20, 24'000'000};

  /// The current engine's (made on first use).
  static PhotoFace& current();

  /// Where the face is kept: the data folder of the store (none while the store is in memory only:
  /// faces are then kept for the session).
  std::filesystem::path folder() const;
  /// The data folder's faces/ folder, made on first ask when there is a data folder.
  std::filesystem::path facesFolder() const;

  /// The face the doll wears, read from the data folder on first ask; null for none.
  std::shared_ptr<const FaceTexture> worn();
  /// The name the worn face was made from ("faces/cat.jpg" for a picture of faces/, else the
  /// file's name), empty for none.
  std::string wornName() const;
  /// Makes a face of the picture at `file` and wears it; when the picture can't be used, nothing
  /// changes and the outcome says why.
  FaceOutcome wear(const std::filesystem::path& file);
  /// Takes the face off (the kept copy goes too).
  void remove();
  /// The pictures (PNG and JPEG by name) of the faces/ folder, by name, at most `kListed`.
  std::vector<std::filesystem::path> pictures() const;
  /// The face `file` makes, for its shop card, remembered while the file stays the same; null when
  /// it can't be made (`problem` says why).
  std::shared_ptr<const FaceTexture> preview(const std::filesystem::path& file, PictureProblem* problem = nullptr);

  /// Raised after the worn face changed (worn, replaced or removed).
  Event<> changed;

  /// `fitted` (a square picture) cut to the outline of `shape`'s sprite, or a circle when there is
  /// none: outside it the face is transparent.
  static Image cutToHead(Image fitted, const FaceShape* shape);

 private:
  std::shared_ptr<const FaceTexture> make(const std::filesystem::path& file, FaceOutcome& outcome);
  std::shared_ptr<const FaceTexture> loadStored();

  bool loaded_ = false;
  std::shared_ptr<const FaceTexture> worn_;
  std::string wornName_;
  struct Preview {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    std::shared_ptr<const FaceTexture> face;
    PictureProblem problem = PictureProblem::None;
  };
  std::map<std::filesystem::path, Preview> previews_;
  int made_ = 0;
};

}  // namespace tumble
