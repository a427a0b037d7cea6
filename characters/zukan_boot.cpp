// The boot's character step and the character clip entry points of the root.
#include <set>

#include "characters/chara_art.h"
#include "characters/chara_clips.h"
#include "characters/zukan_table_file.h"
#include "core/game_root.h"
#include "core/log.h"

namespace pikorin {
namespace {

// The frames whose art shows the evolution looks: the gacha characters and the tap weapons
// drawn by the character clip (the finger, frame 1, has a clip of its own).
std::set<int> evolutionFrames(const GameRoot& root) {
  std::set<int> frames;
  for (const auto& c : root._rareAllArray) frames.insert(c->frame);
  for (const WeaponList* list : {&root.rareWepon2Array, &root.rareWepon3Array, &root.rareWepon4Array})
    for (const auto& w : *list) frames.insert(w->frame);
  return frames;
}

}  // namespace

std::string GameRoot::characterDataDir() const { return findCharacterDataDir(settings.characterDataDir); }

void GameRoot::initZukanData() {
  const std::string dir = characterDataDir();
  std::vector<std::string> problems;
  std::vector<PageRef> pages;
  auto art = std::make_shared<CharaArt>();
  try {
    pages = loadZukanTable(dir + "/zukan.json");
  } catch (const ZukanFileError& e) {
    problems.push_back(e.what());
  }
  try {
    *art = loadCharaArt(dir + "/chara_art.json");
  } catch (const ZukanFileError& e) {
    problems.push_back(e.what());
  }
  addCharaClips(library, art, evolutionFrames(*this));
  _ZukanData = std::make_unique<ZukanData>(*this, std::move(pages), art->frameTotal(), _isE);
  if (problems.empty()) return;
  std::string detail;
  for (const std::string& p : problems) {
    trace("characters: " + p);
    detail += "\n" + p;
  }
  showDialog1(_isEnglish ? "The character data could not be read, so the book and the enemies may be missing. "
                               "Please reinstall the game." + detail
                             : "キャラクターのデータが読み込めなかったため、図鑑や敵が表示されないことがあります。"
                               "ゲームを入れ直してください。" + detail);
}

std::shared_ptr<Clip> GameRoot::getMC_chara_body() { return library.make("MC_chara"); }

std::optional<std::string> GameRoot::copyStaticTxt(const DisplayPtr& clip) {
  std::optional<std::string> text = staticTextOf(clip);
  if (text) copyTxt(*text);
  return text;
}

}  // namespace pikorin
