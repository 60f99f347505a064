#include "client/wallet/GiftProps.h"

#include "client/records/DateTimeText.h"
#include "client/wallet/GiftBoxManager.h"

namespace lottamo {

GiftProps::GiftProps() {
  registerMethod("GetThisGift", [this] { GetThisGift(data_); });
}

void GiftProps::SetData(const Gift& data) {
  data_ = data;
  // The day the game was played; the server's own text when it is not a date.
  std::string day = data.GetGameDate();
  if (auto parsed = parseDateTime(day)) {
    const auto date =
        std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(parsed->wall)};
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    day = text;
  }
  gameText->text = "Game " + std::to_string(data.GetScheduleid()) + "\n" + day;
}

void GiftProps::GetThisGift(const Gift& data) {
  GiftBoxManagerCs->OpenCurrentGift(data);
}

}  // namespace lottamo
