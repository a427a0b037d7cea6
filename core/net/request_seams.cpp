/*
 * Packs the request fields into callbacks, so uid, user name and stage are read from the root at
 * each call; the root must outlive the seams.
 */
#include "core/game_root.h"

namespace pikorin {

RequestSeams desktopRequestSeams(const GameRoot& root) {
  RequestSeams seams;
  seams.appVersion = [] { return std::string(PIKORIN_VERSION); };
  seams.devRealID = [] { return std::string("ruvo"); };
  seams.analyticsUID = [&root] {
    return root.loadLocal("uid").toText() + "_" + root.loadLocal("userName").toText() +
           "_MODEL-none";
  };
  seams.stageNo = [&root] { return root.loadLocal("stageNo"); };
  return seams;
}

}  // namespace pikorin
