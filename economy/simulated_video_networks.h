#pragma once
// Stand-ins for the two video networks, so a desktop player can watch the mediation work: each
// loads for a moment, now and then fails the way the real networks do, and plays a 6 s
// placeholder video drawn by the game (a full-screen panel with a countdown and a close button).
// They run on the one-shot timer and frame events, which go on while a video pauses the tweens.

#include <memory>

#include "core/reward_network.h"

namespace pikorin {

class Toolkit;

// Both stand-ins on the toolkit's screen, timers and random source.
RewardNetworks makeSimulatedRewardNetworks(Toolkit& ui);

}  // namespace pikorin
