// tumble_icon SPRITES NAME OUTDIR APPID: draws the layered picture NAME of the sprite file SPRITES
// as the desktop's icon theme wants it: OUTDIR/hicolor/<N>x<N>/apps/APPID.png at every size a
// desktop asks for, and OUTDIR/hicolor/scalable/apps/APPID.svg. A picture that can't be read fails
// the build with what is wrong.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/TextFile.h"
#include "engine/render/LayeredPicture.h"
#include "engine/render/PictureFile.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s SPRITES NAME OUTDIR APPID\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1], name = argv[2], appId = argv[4];
  const fs::path out = argv[3];
  std::string why;
  std::optional<std::string> text = tumble::readTextFile(file, size_t{1} << 20, why);
  nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!doc.is_object() || !doc.contains(name)) {
    std::fprintf(stderr, "tumble_icon: %s holds no picture \"%s\"%s%s\n", file.c_str(), name.c_str(),
                 why.empty() ? "" : ": ", why.c_str());
    return 1;
  }
  tumble::LayeredPicture picture;
  std::string at, error;
  if (!tumble::readLayers(doc[name], picture, at, error)) {
    std::fprintf(stderr, "tumble_icon: %s: /%s%s: %s\n", file.c_str(), name.c_str(), at.c_str(), error.c_str());
    return 1;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    fs::path dir = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(dir);
    tumble::Image icon = tumble::drawLayers(picture, static_cast<float>(size) / static_cast<float>(picture.width));
    if (!tumble::writePng(icon, dir / (appId + ".png"), &why)) {
      std::fprintf(stderr, "tumble_icon: cannot write %s: %s\n", (dir / (appId + ".png")).c_str(), why.c_str());
      return 1;
    }
  }
  fs::path scalable = out / "hicolor" / "scalable" / "apps";
  fs::create_directories(scalable);
  std::ofstream svg(scalable / (appId + ".svg"));
  svg << tumble::layersToSvg(picture);
  if (!svg.flush()) {
    std::fprintf(stderr, "tumble_icon: cannot write %s\n", (scalable / (appId + ".svg")).c_str());
    return 1;
  }
  return 0;
}
