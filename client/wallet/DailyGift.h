#pragma once
// The lobby's daily gift box: shown once the account's last daily gift ("daily_gift_updated",
// UTC) is at least 24 hours old by the server's clock, as far as the client knows it (the
// device's clock corrected by the server's time offset), so a device clock set wrong neither
// shows nor hides it. Opening it asks the server, whose answer alone decides the prize.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class DailyGift : public engine::Component {
 public:
  static constexpr double kCheckDelay = 4;

  engine::Required<engine::GameObject> DailyGiftBox{this, "DailyGiftBox"};
  std::string Date;

  DailyGift();

  void CheckDailyGiftExpiryTime(const std::string& extime);
  void CheckDate();
  bool CheckExpiryDate(const std::string& ExpiryDate);
};

}  // namespace lottamo
