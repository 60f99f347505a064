/*
 * Registers the builders of the start-up scene and of the three main scenes; nothing is built
 * until a scene is loaded. The main scenes share one builder and differ in the shape name passed
 * to it.
 */
#include "client/scenes/Scenes.h"

#include "client/account/SceneHandler.h"
#include "client/media/GetFolderSize.h"
#include "client/media/Theme.h"
#include "client/scenes/MainScene.h"
#include "client/scenes/SceneWidgets.h"
#include "client/session/ClientContext.h"
#include "engine/ui/Canvas.h"

namespace lottamo {

namespace {

void buildFirstScene(engine::World& world, engine::GameObject& root) {
  auto& canvas = scene::area(world, root, "StartCanvas", {0, 0, 1, 1});
  canvas.addComponent<engine::Canvas>();
  // The client's context must already be among the world's services when this scene loads.
  const auto screen = context(world).device->screenSize();
  scene::image(canvas, scene::backdrop(screen.height > screen.width, "bg_lobby"));
  scene::image(scene::box(world, canvas, "Logo", {0.5f, 0.45f}, {600, 160}), "logo")
      .preserveAspect = true;
  auto& handler = world.createObject("SceneHandler", &root);
  handler.addComponent<SceneHandler>().getFolderSize = &handler.addComponent<GetFolderSize>();
}

}  // namespace

void registerScenes(engine::World& world) {
  world.registerScene(kFirstScene, buildFirstScene);
  // The lambda keeps only the pointer, which is enough because string literals live as long as the
  // program.
  for (const char* shape : {"4x3", "16x8", "Lottamo"})
    world.registerScene(shape, [shape](engine::World& w, engine::GameObject& root) {
      scene::buildMainScene(w, root, shape);
    });
}

}  // namespace lottamo
