/*
 * Reads the character and face art from a JSON file into maps from frame number to lines of text,
 * and looks frames up in them. `loadCharaArt` checks the outer record and hands each part to
 * `readFrames`, which checks every key and line. A mismatch there throws `ZukanFileError` with the
 * path, so a half-read table is never returned.
 */
#include "characters/chara_art.h"

#include <cstdlib>

#include "characters/json_file.h"
#include "characters/zukan_table_file.h"

namespace pikorin {
namespace {

std::map<int, ArtLines> readFrames(const nlohmann::json& obj, const std::string& path, const char* what) {
  if (!obj.is_object()) throw ZukanFileError(path + ": \"" + what + "\" is not a record of frames");
  std::map<int, ArtLines> frames;
  for (const auto& [key, lines] : obj.items()) {
    char* end = nullptr;
    const long frame = std::strtol(key.c_str(), &end, 10);
    // The whole key must be a number from 1 to 1000000: `12a` stops at the `a` and is refused, as
    // is `0`.
    if (key.empty() || *end != '\0' || frame < 1 || frame > 1'000'000)
      throw ZukanFileError(path + ": " + what + " frame \"" + key + "\" is not a frame number");
    ArtLines art;
    if (!lines.is_array()) throw ZukanFileError(path + ": " + what + " " + key + ": not a list of lines");
    for (const auto& line : lines) {
      if (!line.is_string()) throw ZukanFileError(path + ": " + what + " " + key + ": a line is not a text");
      art.push_back(line.get<std::string>());
    }
    frames.emplace(static_cast<int>(frame), std::move(art));
  }
  return frames;
}

}  // namespace

const ArtLines& CharaArt::charaLines(int frame) const {
  // Gives the returned reference something lasting to point at when the frame is absent.
  static const ArtLines none;
  const auto it = chara.find(frame);
  return it == chara.end() ? none : it->second;
}

const ArtLines& CharaArt::faceLines(int frame) const {
  static const ArtLines none;
  const auto it = face.find(frame);
  return it == face.end() ? none : it->second;
}

CharaArt loadCharaArt(const std::string& path) {
  const nlohmann::json doc = detail::readJsonFile(path);
  if (!doc.is_object() || !doc.contains("chara") || !doc.contains("face"))
    throw ZukanFileError(path + ": expected a record with \"chara\" and \"face\"");
  CharaArt art;
  // The sizes are optional: absent or not a whole number, they keep the defaults of `CharaArt`.
  if (doc.contains("font_px") && doc["font_px"].is_number_integer()) art.fontPx = doc["font_px"].get<int>();
  if (doc.contains("line_px") && doc["line_px"].is_number_integer()) art.linePx = doc["line_px"].get<int>();
  art.chara = readFrames(doc["chara"], path, "chara");
  art.face = readFrames(doc["face"], path, "face");
  return art;
}

}  // namespace pikorin
