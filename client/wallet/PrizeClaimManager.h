#pragma once
// The prize panel: a signed-in player's money card, the claim of the money with the contact
// form, and the once-a-day gate of the contact-us panel. A guest is asked to sign in instead.
// The server holds the balance and decides the claim; the card shows the wallet's label.
//
// Every failure leaves a way out and says what happened: a prize list that cannot be loaded
// takes its loader down and says so; a claim that is not recorded keeps the form's inputs and
// says it failed ("error" from the transport is no success).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/panels/BalanceRefresher.h"
#include "client/records/JsonRead.h"
#include "client/records/PrizeList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GamePanelManagement;
class MoneyHandler;
class SocketHandler;
class WebService;

class PrizeClaimManager : public engine::Component {
 public:
  static constexpr const char* kListFailed = "Your prizes could not be loaded. Please try again.";
  static constexpr const char* kNoPrize = "No prizes yet. Win a game to earn money!";

  // The contact form.
  engine::Required<engine::InputField> userEmail{this, "userEmail"};
  engine::Required<engine::InputField> userPhone{this, "userPhone"};
  engine::Required<engine::InputField> userCountry{this, "userCountry"};
  // The list of cards.
  engine::Required<engine::GameObject> prize_scrollContent{this, "prize_scrollContent"};
  engine::Required<engine::ScrollRect> prizeScrollrect{this, "prizeScrollrect"};
  engine::Prefab prizePrefab;
  // Panels and toasters.
  engine::Required<engine::GameObject> prizeClaimPanel{this, "prizeClaimPanel"};
  engine::Required<engine::GameObject> prizePanel{this, "prizePanel"};
  engine::Required<engine::GameObject> UserDetails{this, "UserDetails"};
  engine::Required<engine::GameObject> mustLoginPanel{this, "mustLoginPanel"};
  engine::Required<engine::GameObject> inPrizeLoader{this, "inPrizeLoader"};
  engine::Required<engine::GameObject> noPrizeObject{this, "noPrizeObject"};
  engine::Required<engine::Text> noPrizeText{this, "noPrizeText"};
  engine::Required<engine::GameObject> validateEmail_Phone{this, "validateEmail_Phone"};
  engine::Required<engine::GameObject> claimedPanel{this, "claimedPanel"};
  engine::Required<engine::GameObject> requestFailed{this, "requestFailed"};
  engine::Required<engine::GameObject> alreadyClaimedToaster{this, "alreadyClaimedToaster"};
  engine::Required<engine::GameObject> notEnoughMoneyToaster{this, "notEnoughMoneyToaster"};
  engine::Required<engine::Text> moneyToEarnText{this, "moneyToEarnText"};
  engine::Required<engine::GameObject> tryAfterSomeTimeToaster{this, "tryAfterSomeTimeToaster"};
  // The feedback form of the support pages; a scene may lack it.
  engine::Optional<engine::GameObject> ContactUsPanel{this, "ContactUsPanel"};
  std::vector<engine::InputField*> feedbackFields;
  // The wallet's money label, which the card reads.
  engine::Required<engine::Text> MoneyText{this, "MoneyText"};
  engine::Required<MoneyHandler> MoneyHandlerCs{this, "MoneyHandlerCs"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<BalanceRefresher> balanceRefresherCs{this, "balanceRefresherCs"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  // Where the threshold comes from ("MoneyThreshold").
  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};

  // The claim being made.
  std::string time_;
  std::string date;
  std::int32_t scheduleid = 0;
  std::int32_t var_moneyClaim = 0;
  std::int32_t var_addToAccount = 0;
  float var_amountClaimed = 0;

  PrizeClaimManager();

  void Awake() override;
  // "MoneyThreshold": the least money that may be claimed, {"data": number}.
  void moneyThreshold(const Json& e);

  void openPrizePanel();
  void showAvailablePrize();
  engine::Task<> updatePrizeListUi(std::vector<PrizeList> prize);
  void listMoneyCard(float val, std::int32_t moneyClaimedStatus);
  void resetAllprize();
  void claimPrize(const std::string& time, const std::string& date, std::int32_t scheduleid,
                  std::int32_t moneyClaim, std::int32_t addToac, float amountClaimed);
  void ClaimNow();
  void notEnoughMoney();
  void claimUnderProgress();
  void updateMoneyUI(float value);
  void openContactUsPanel();
  bool windowFunction();
  void closePrizePanel();
  void closeContactForm();

  // What a claim answer leads to; for the autoplayer and tests ("" until one came).
  const std::string& lastClaimResult() const { return lastClaimResult_; }
  bool claimInFlight() const { return claimInFlight_; }

  void checkConnections(engine::WiringReport& report) const override;

 private:
  // A claim whose answer was lost may have moved the money all the same: the label shows the
  // server's balance.
  void showServersMoney();
  void onPrizeList(const std::string& reply);
  void onClaimAnswer(const std::string& reply);
  void clearInputs();

  std::string lastClaimResult_;
  bool claimInFlight_ = false;
};

// Whether the contact-us panel may open: nothing sent yet, or the last feedback, a local time
// stored as text, at least 24 hours ago; a stored time that cannot be read lets it open.
bool contactUsWindowOpen(const std::string& savedWindowTime, const engine::DeviceClock& clock);

}  // namespace lottamo
