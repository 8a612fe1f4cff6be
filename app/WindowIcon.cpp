/*
 * Draws the content's layered icon picture at the scale that makes it 64 pixels wide. A file that
 * cannot be read, parsed or understood gives one log line and no icon.
 */
#include "app/WindowIcon.h"

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/render/LayeredPicture.h"

std::optional<tumble::Image> windowIcon(const std::filesystem::path& contentDir) {
  constexpr int kPixels = 64;
  const std::filesystem::path file = contentDir / "sprites" / "app_icon.json";
  std::string why, at;
  std::optional<std::string> text = tumble::readTextFile(file, size_t{1} << 20, why);
  // With exceptions off, malformed JSON becomes a discarded value, which the is_object() test
  // below turns away.
  nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  tumble::LayeredPicture picture;
  if (!doc.is_object() || !doc.contains("app_icon") || !tumble::readLayers(doc["app_icon"], picture, at, why)) {
    tumble::logLine("window: no icon from " + file.string() + (why.empty() ? "" : ": " + at + " " + why));
    return std::nullopt;
  }
  return tumble::drawLayers(picture, static_cast<float>(kPixels) / static_cast<float>(picture.width));
}
