#include "client/scenes/Scenes.h"

namespace lottamo {

void registerScenes(engine::World& world) {
  world.registerScene(kFirstScene, [](engine::World& w, engine::GameObject& root) {
    w.createObject("SceneHandler", &root);
  });
  for (const char* name : {"4x3", "16x8", "Lottamo"}) {
    world.registerScene(name, [](engine::World& w, engine::GameObject& root) {
      w.createObject("MainCanvas", &root);
    });
  }
}

}  // namespace lottamo
