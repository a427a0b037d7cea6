/*
 * Turns the store's open report into one message for the player, in English or Japanese.
 * saveProblemText chooses the sentence by the report's kind and, for a save that could not be
 * opened, fits in a cause fragment picked by the obstacle.
 */
#include "core/save_problem_text.h"

namespace pikorin {

namespace {

using Obstacle = SaveFile::Obstacle;

// Why the file could not be opened, as the player can act on it.
std::string cause(Obstacle obstacle, bool isEnglish) {
  // Each fragment must fit the sentence around it: the English one follows "because", the Japanese
  // one stands directly before "ため", so a fragment ending in a noun needs の and one ending in a
  // verb or adjective does not.
  switch (obstacle) {
    case Obstacle::NotAFile:
      return isEnglish ? "something other than a save file (a folder, for example) is in its place"
                       : "セーブファイルの場所に別のもの（フォルダなど）があった";
    case Obstacle::ReadOnly:
      return isEnglish ? "the save file or its folder is read-only" : "セーブファイルかそのフォルダが読み取り専用の";
    case Obstacle::Locked:
      return isEnglish ? "another program is using the save file" : "ほかのプログラムがセーブファイルを使用中の";
    case Obstacle::NoSpace: return isEnglish ? "the disk is full" : "ディスクの空き容量が足りない";
    case Obstacle::None:
    case Obstacle::Other: break;
  }
  // Carries its own "of", so the sentence reads "because of an error".
  return isEnglish ? "of an error" : "エラーが起きた";
}

}  // namespace

std::string saveProblemText(const SaveStore::OpenReport& report, bool isEnglish) {
  switch (report.kind) {
    case SaveStore::OpenReport::Kind::Opened: return "";
    case SaveStore::OpenReport::Kind::MovedAside:
      return isEnglish ? "Your save data could not be read, so a new game begins. The old file was kept as " +
                             report.movedTo + "."
                       : "セーブデータが読み込めなかったため、新しいデータで始めます。元のファイルは " + report.movedTo +
                             " として残してあります。";
    case SaveStore::OpenReport::Kind::Unavailable:
      return isEnglish ? "Your save data could not be opened because " + cause(report.obstacle, true) +
                             ". You can play on, but this session will not be saved."
                       : cause(report.obstacle, false) +
                             "ため、セーブデータを開けませんでした。このままプレイできますが、今回のプレイは保存されません。";
  }
  // Reached just for a kind outside the enumerators, since each case above returns.
  return "";
}

}  // namespace pikorin
