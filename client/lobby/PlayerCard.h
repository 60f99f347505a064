#pragma once
// One player card of the online players: first name and picture, or the gender avatar for a
// player without one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;

class PlayerCard : public engine::Component {
 public:
  engine::Required<engine::Text> name_{this, "name_"};
  engine::Required<engine::Image> profileImage_{this, "profileImage_"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;

  void SetDataImproved(const std::string& name, const std::string& imgUrl, int gender);
  void SetDefaultAvatar(const std::string& name, int gender);
};

}  // namespace lottamo
