#pragma once
// Stand-in scenes for measuring frame cost: a lobby with twenty bound game tiles whose
// countdowns tick, and a game page with four cards during calls (balls entering and leaving,
// numbers highlighted and daubed). They use the shipped sprite names, so the drawing work is
// that of the real art. When the real scenes land, register their builders beside these.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace benchscenes {

struct BenchScene {
  std::string name;
  std::function<void(engine::World&)> build;
};

void buildLobby(engine::World& world);
void buildGamePage(engine::World& world);

const std::vector<BenchScene>& benchScenes();

}  // namespace benchscenes
