#pragma once
// Options every command of the executable shares.
#include <cstdint>
#include <string>

struct AppOptions {
  std::string logFile;     // empty: the game's runs log to tumble.log in the data folder
  bool verbose = false;    // the log also goes to standard error
  bool stats = false;      // print frame-time and memory figures at exit
  std::string dataDir;     // empty: $XDG_DATA_HOME/tumble
  std::string contentDir;  // empty: beside the executable, else the source tree
  uint64_t seed = 1;
  int width = 1280;  // --size WxH: the window, or the headless frame, in pixels
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;       // false: frames are drawn as fast as they come (--no-vsync)
  bool sizeSet = false;    // --size or --fullscreen was given (else the window opens as last closed)
  std::string screenshot;  // draw headless and save the last frame here
  int frames = 60;         // frames before the screenshot
  bool framesSet = false;  // --frames was given (else a script's length decides)
  std::string inputScript;
  std::string face;  // a picture for the doll's face
  // The desktop host's store-build emulation.
  std::string channel;
  int age = -1;
  std::string rewards;
  bool noTestMode = false;
  double videoSeconds = 2.0;
  std::string adsConfig;  // replaces the remote advertising configuration's address
  std::string systemLang;
  std::string date;
};
