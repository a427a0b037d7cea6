// The boot's character step and the character clip entry points.
#include <set>

#include "characters/chara_art.h"
#include "characters/chara_clips.h"
#include "characters/zukan_table_file.h"
#include "characters/collection.h"
#include "characters/zukan_data.h"
#include "core/rules/gacha_tables.h"
#include "core/log.h"

namespace pikorin {
namespace {

// The frames whose art shows the evolution looks: the gacha characters and the tap weapons
// drawn by the character clip (the finger, frame 1, has a clip of its own).
std::set<int> evolutionFrames() {
  // A set, so a frame that turns up in several lists is kept once; artClip only asks whether a
  // frame is in it.
  std::set<int> frames;
  for (int rarity = 1; rarity <= 3; ++rarity)
    for (const auto& c : makeGachaCharaList(rarity)) frames.insert(c->frame);
  for (int rarity = 2; rarity <= 4; ++rarity)
    for (const auto& w : makeWeaponList(rarity)) frames.insert(w->frame);
  return frames;
}

}  // namespace

// Keeps references only, so the four objects must outlive the collection.
Collection::Collection(LocalSave& save, Toolkit& ui, Device& device, const Settings& settings)
    : save_(save), ui_(ui), device_(device), settings_(settings) {}

// Defined here because the header only declares ZukanData, and the unique_ptr needs the full type
// to delete it.
Collection::~Collection() = default;

std::string Collection::characterDataDir() const { return findCharacterDataDir(settings_.characterDataDir); }

void Collection::initZukanData() {
  const std::string dir = characterDataDir();
  std::vector<std::string> problems;
  std::vector<PageRef> pages;
  // Starts as blank art: if its file fails, the frame total stays 0, no pages are generated and
  // the character clip gets one empty frame.
  auto art = std::make_shared<CharaArt>();
  // Each file has its own try block, so a failure in one still lets the other load.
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
  addCharaClips(ui_.library, art, evolutionFrames());
  _ZukanData = std::make_unique<ZukanData>(save_, std::move(pages), art->frameTotal(), ui_._isEnglish);
  if (problems.empty()) return;
  std::string detail;
  for (const std::string& p : problems) {
    trace("characters: " + p);
    detail += "\n" + p;
  }
  // Told last, when the clips and the table are already in place, with one line for each failed
  // file.
  ui_.dialogs.showDialog1(ui_._isEnglish ? "The character data could not be read, so the book and the enemies may be missing. "
                               "Please reinstall the game." + detail
                             : "キャラクターのデータが読み込めなかったため、図鑑や敵が表示されないことがあります。"
                               "ゲームを入れ直してください。" + detail);
}

std::shared_ptr<Clip> Collection::getMC_chara_body() { return ui_.library.make("MC_chara"); }

std::optional<std::string> Collection::copyStaticTxt(const DisplayPtr& clip) {
  std::optional<std::string> text = staticTextOf(clip);
  // Without a text the clipboard is not touched; a refused copy is reported as none, the same as
  // no text.
  if (text && !device_.copyTxt(*text)) return std::nullopt;
  return text;
}

}  // namespace pikorin
