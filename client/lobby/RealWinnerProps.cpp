/*
 * Shows one winner and keeps the values behind the display, so that a later tap can open the
 * viewer with them. setData must come before share(), which reads nothing but the stored fields.
 */
#include "client/lobby/RealWinnerProps.h"

#include "client/game/WinnerViewers.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"
#include "client/records/WinnerTimes.h"
#include "client/session/ClientContext.h"

namespace lottamo {

RealWinnerProps::RealWinnerProps() {
  registerMethod("share", [this] { share(); });
}

void RealWinnerProps::setData(const std::string& name, const std::string& proUrl,
                              const std::string& dateTime, const std::string& gamedate,
                              int gender) {
  name__ = firstWord(name);
  imgURL__ = proUrl;
  gender__ = gender;
  // Kept as it came, because share() passes this text on twice; the converted local date and time
  // serve the display.
  gID = dateTime;
  gamedate__ = gamedate;
  name_->text = name__;
  const auto local = localDateAndTime(dateTime, *context(*this).clock);
  date__ = local.date;
  time__ = local.time;
  // The date under "date", the time under "time".
  date_->text = date__;
  time_->text = time__;
  if (!proUrl.empty())
    images->imageHandler(proUrl, &*proImage);
  else
    (gender == 1 ? maleAvatar : femaleAvatar).applyTo(*proImage);
}

void RealWinnerProps::share() {
  viewers->realWinnerSharePanel(name__, imgURL__, gID, gamedate__, gender__, gID);
}

}  // namespace lottamo
