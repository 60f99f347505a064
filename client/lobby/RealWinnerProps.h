#pragma once
// One entry of the full list of recent real-prize winners: first name, picture, and the game's
// local date and time. Tapping it opens the real-prize winner viewer with its reactions.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;
class WinnerViewers;

class RealWinnerProps : public engine::Component {
 public:
  engine::Required<engine::Text> name_{this, "name_"};
  engine::Required<engine::Text> date_{this, "date_"};
  engine::Required<engine::Text> time_{this, "time_"};
  engine::Required<engine::Image> proImage{this, "proImage"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  engine::Required<WinnerViewers> viewers{this, "viewers"};
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;

  std::string name__;
  std::string imgURL__;
  std::string date__;
  std::string time__;
  int gender__ = 0;
  std::string gID;
  std::string gamedate__;

  RealWinnerProps();
  void setData(const std::string& name, const std::string& proUrl, const std::string& dateTime,
               const std::string& gamedate, int gender);
  // Opens the real-prize winner viewer for this winner.
  void share();
};

}  // namespace lottamo
