#pragma once
// The client's scene content: which objects each scene holds, their widgets, layout and wiring.
// The app registers them once per world and loads the first scene; that scene picks the main
// scene ("4x3", "16x8" or "Lottamo") that fits the screen.
#include "engine/core/World.h"

namespace lottamo {

// The small start-up scene that clears stale pictures and chooses the main scene.
constexpr const char* kFirstScene = "Start";

// Registers the first scene and the three main scenes with the world.
void registerScenes(engine::World& world);

}  // namespace lottamo
