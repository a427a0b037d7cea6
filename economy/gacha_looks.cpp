// The looks the draws give: a character clip shows the evolution of the copies drawn of it, and
// the player's avatar wears the look of the character chosen for it.
#include <cmath>
#include <limits>

#include "characters/chara_record.h"
#include "characters/zukan_data.h"
#include "core/local_save.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"

namespace pikorin {

GachaFrameData Economy::getGachaDataFromFrame(int frame) const {
  for (const auto& o : _rareAllArray)
    if (o->frame == frame) return {.chara = o, .weapon = nullptr};
  // The finger (weapon 1) has a clip of its own and never shows a character's look.
  for (int rarity = 2; rarity <= 4; ++rarity)
    for (const auto& w : makeWeaponList(rarity))
      if (w->frame == frame) return {.chara = nullptr, .weapon = w};
  return {};
}

int Economy::getGachaKyaraFrameAvatar(const CharaRecord& chara) const {
  const GachaFrameData data = getGachaDataFromFrame(chara.frame);
  return data ? evolutionLook(save_.loadNumLocal(data.key())) : 1;
}

void Economy::setGachaKyaraFrameAvatar(const std::shared_ptr<Clip>& clip, const CharaRecord& chara) {
  if (auto body = clip ? clip->child<Clip>("Body") : nullptr) body->gotoAndStop(getGachaKyaraFrameAvatar(chara));
}

void Economy::setGachaKyaraFrame(const std::shared_ptr<Clip>& clip, int n) {
  if (!clip) return;
  ui_.cacheOff(clip);
  auto body = clip->child<Clip>("Body");
  (body ? body : clip)->gotoAndStop(evolutionLook(n));
  ui_.cache(clip);
}

void Economy::updateAvatarBodyFrame() {
  if (!save_.isExistLocal("avatar")) return;
  // A patched or restored "avatar" may name no character (the table then answers with its first
  // one) or be no frame number at all: such an avatar wears the plain look.
  const double avatar = save_.loadLocal("avatar").toNumber();
  const bool isFrame = std::isfinite(avatar) && avatar == std::floor(avatar) &&
                       std::abs(avatar) <= std::numeric_limits<int>::max();
  const CharaRef chara = isFrame ? ZukanData::getFrameToData(static_cast<int>(avatar)) : nullptr;
  _avatarBodyFrame = chara && chara->frame == avatar ? getGachaKyaraFrameAvatar(*chara) : 1;
}

}  // namespace pikorin
