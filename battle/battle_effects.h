#pragma once
// The effect clips of the battle screen, each centred where its effect plays: the warning banner
// (frame 1 the boss, frame 2 the trial castle; its Body holds the words, frame 1 Japanese,
// frame 2 English), the auto-tap clone, the two super slashes and the explosion.

#include <memory>

#include "core/ui/display/clip.h"

namespace pikorin {

std::shared_ptr<Clip> makeWarningBanner(bool isEnglish);
std::shared_ptr<Clip> makeCloneEffect();
// second: the slash of the double sword, crossing the first.
std::shared_ptr<Clip> makeSlashEffect(bool second);
std::shared_ptr<Clip> makeExplosionEffect();

}  // namespace pikorin
