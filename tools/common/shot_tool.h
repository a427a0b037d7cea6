#pragma once
// What the picture tools share: their one option, and drawing a tree into a PNG file.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/ui/display/display_object.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin::tools {

// The folder of `--out DIR` (the working folder without it); none after printing the usage.
inline std::optional<std::string> outDirOf(int argc, char** argv) {
  std::string dir = ".";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--out DIR]\n", argv[0]);
      return std::nullopt;
    }
  }
  return dir;
}

// Draws the tree under top into the screen's frame and writes it to path; false after telling why.
inline bool writePicture(SdlScreen& screen, SceneRenderer& renderer, const DisplayObject& top, const std::string& path) {
  screen.beginFrame();
  renderer.draw(top);
  screen.present();
  if (!screen.capturePng(path)) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), screen.error().c_str());
    return false;
  }
  std::printf("%s written\n", path.c_str());
  return true;
}

}  // namespace pikorin::tools
