/*
 * Flattens the tree under the world's roots into one JSON array. dumpScene() starts at the
 * children of each root, so the roots themselves get no entry, and dumpObject() adds an object
 * before going down into its children.
 */
#include "engine/ui/SceneDump.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

void dumpObject(const GameObject& object, nlohmann::ordered_json& out) {
  // Returning before the loop over children leaves out the whole subtree.
  if (!object.activeInHierarchy() || object.destroyed()) return;
  nlohmann::ordered_json entry;
  entry["path"] = object.path();
  if (auto* text = object.getComponent<Text>(); text && text->enabled()) entry["text"] = text->plain();
  if (auto* image = object.getComponent<Image>(); image && image->enabled() && !image->sprite.empty())
    entry["sprite"] = image->sprite;
  if (auto* button = object.getComponent<Button>()) {
    entry["button"] = true;
    // A disabled button is still listed as a button, but not as interactable.
    entry["interactable"] = button->interactable && button->enabled();
  }
  // Input, toggle and animator state are written even when the component is disabled, unlike text
  // and sprite.
  if (auto* input = object.getComponent<InputField>()) entry["input"] = input->text;
  if (auto* toggle = object.getComponent<Toggle>()) entry["toggle"] = toggle->isOn();
  if (auto* animator = object.getComponent<Animator>()) entry["state"] = animator->currentStateName();
  out.push_back(std::move(entry));
  for (auto& child : object.children()) dumpObject(*child, out);
}

}  // namespace

nlohmann::ordered_json dumpScene(const World& world) {
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  world.forEachRoot([&](GameObject& root) {
    for (auto& child : root.children()) dumpObject(*child, objects);
  });
  nlohmann::ordered_json out;
  out["scene"] = world.activeSceneName();
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace engine
