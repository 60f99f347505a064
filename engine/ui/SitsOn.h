#pragma once
// Says that an object, with everything under it, is meant to be drawn over other objects: a
// badge over its tile's picture, a menu over the shade that closes it. Screen checks take those
// overlaps as intended; any other text or button drawn over another is a fault. A child already
// sits on its parent and needs no declaration. The objects are only compared, never reached.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class SitsOn : public Component {
 public:
  SitsOn(std::initializer_list<const GameObject*> below) : below_(below) {}

  void add(const GameObject& other) { below_.push_back(&other); }
  bool over(const GameObject& other) const {
    return std::find(below_.begin(), below_.end(), &other) != below_.end();
  }

 private:
  std::vector<const GameObject*> below_;
};

}  // namespace engine
