/*
 * Holds one ticket card from the moment its numbers are laid out to the answer to its claim.
 * setDataForGameTicket writes the numbers into the cells and builds two lookups keyed by the
 * number's text, through which receivingBingoCallsInGamePage finds the cell to highlight.
 * userPattern has one bit per grid position; setTouchCellsInGame restores it together with the
 * look of the cells, and bingoCall sends it to the server. onClaimAnswer then decides whether the
 * loader stays, the player may retry or the game is over.
 */
#include "client/game/GameTicketProps.h"

#include "client/game/CellOnClick.h"
#include "client/game/ClassicPatterns.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/net/WebService.h"
#include "client/panels/Adverts.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

constexpr int kCentre = 12;

// Card cells skip the centre: position i is cell i below 12 and cell i - 1 above it.
int cellOf(int position) {
  // Position 12 has to be ruled out first: it would give cell 11, which belongs to position 11.
  // Position 13 gives cell 12 and position 24 gives cell 23.
  return position < kCentre ? position : position - 1;
}

}  // namespace

GameTicketProps::GameTicketProps() {
  registerMethod("bingoCall", [this] { bingoCall(); });
}

// Enabling the card hides the button, so a restored winning mask has to be applied after this, or
// its button is lost.
void GameTicketProps::OnEnable() {
  bingoButton->SetActive(false);
}

CellOnClick* GameTicketProps::cellAt(int position) const {
  if (position < 0 || position > 24 || position == kCentre)
    return nullptr;
  const auto cell = static_cast<std::size_t>(cellOf(position));
  // A card with fewer cells wired than positions gives null here instead of reading past the end.
  return cell < cellClicks.size() ? cellClicks[cell] : nullptr;
}

void GameTicketProps::setDataForGameTicket(const BingoTicket& ticket) {
  // Keys left from the previous ticket would let its numbers highlight cells of this one. The daub
  // mask is not touched here.
  animatorDictionary.clear();
  textDictionary_.clear();
  bingoTicket = ticket;
  // A ticket with fewer than 25 entries fills the leading positions, and the other cells keep
  // their text.
  const int count = std::min<int>(25, static_cast<int>(ticket.cell_numbers.size()));
  for (int i = 0; i < count; ++i) {
    if (i == kCentre)
      continue;
    const auto cell = static_cast<std::size_t>(cellOf(i));
    const auto& number = ticket.cell_numbers[i];
    if (cell < cellsInGamePage.size()) {
      cellsInGamePage[cell]->text = number;
      textDictionary_[number] = cellsInGamePage[cell];
    }
    if (cell < cellClicks.size()) {
      // The grid position is stored, not the slot in the list: slot 12 gets index 13.
      cellClicks[cell]->cellIndex = i;
      animatorDictionary[number] = &*cellClicks[cell]->animation;
    }
  }
}

void GameTicketProps::setTouchCellsInGame(std::int32_t pattern) {
  const auto gamePattern = GamePageTicketUiManagerCs->game_pattern;
  // A game pattern of 0 means that the classic patterns count instead of one fixed shape.
  const bool wins = gamePattern != 0 ? covers(pattern, gamePattern) : coversAnyClassic(pattern);
  if (wins)
    bingoButton->SetActive(true);  // no banner on a restore
  for (int i = 0; i < 25; ++i) {
    if (i == kCentre || !((pattern >> i) & 1))
      continue;
    // The colour is set along with the animator because receivingBingoCallsInGamePage reads it to
    // recognise a daubed cell.
    if (auto* cell = cellAt(i)) {
      cell->animation->SetInteger(CellOnClick::kKeyFound, CellOnClick::kDaubed);
      cell->numberText->color = CellOnClick::kDaubedNumber;
    }
  }
  // The mask is replaced, not merged, so the pattern passed in must already contain the free
  // centre's bit, 4096.
  userPattern = pattern;
}

void GameTicketProps::receivingBingoCallsInGamePage(const std::string& _key) {
  auto animator = animatorDictionary.find(_key);
  if (animator == animatorDictionary.end())
    return;
  // A call for a cell already daubed must not set it back to highlighted. The state is tested
  // first, then the colour, which a restore writes directly.
  if (animator->second->isInState(CellOnClick::kOnClicked))
    return;
  auto text = textDictionary_.find(_key);
  if (text != textDictionary_.end() && text->second->color == CellOnClick::kDaubedNumber)
    return;
  animator->second->SetInteger(CellOnClick::kKeyFound, CellOnClick::kHighlighted);
}

void GameTicketProps::enableBingoButton() {
  AdManagementCs->shoWPanelClose();
  bingoButton->SetActive(true);
}

bool GameTicketProps::showsBingo() const {
  return bingoButton->activeInHierarchy();
}

std::vector<std::string> GameTicketProps::daubableNumbers() const {
  std::vector<std::string> numbers;
  const int count = std::min<int>(25, static_cast<int>(bingoTicket.cell_numbers.size()));
  // Reads the mask and the call table afresh, so the result follows the latest daubs and calls, in
  // position order.
  for (int i = 0; i < count; ++i)
    if (i != kCentre && !isDaubed(i) &&
        RecentBingoCallTableCs->isCalled(bingoTicket.cell_numbers[i]))
      numbers.push_back(bingoTicket.cell_numbers[i]);
  return numbers;
}

void GameTicketProps::bingoCall() {
  auto& ctx = context(*this);
  const auto& vars = ctx.vars;
  // The balance is read from the text on the page and counts as 0 when it is not a number.
  const auto coins = textparse::toInt32(coinUiText->plain()).value_or(0);
  WebForm form{
      {"userpattern", std::to_string(userPattern)},
      {"gameDate", GamePageTicketUiManagerCs->game_date},
      {"scheduleId", GamePageTicketUiManagerCs->schedule_id},
      {"ticketid", std::to_string(bingoTicket.ticket_id)},
      {"socketid", ctx.socket_id},
      {"campaignId", std::to_string(vars.campaignId)},
      {"numberOfCalls", std::to_string(vars.totalBingoCalls)},
      {"currentVersion",
       ctx.device ? ctx.device->operatingSystem() + ctx.device->appVersion() : std::string()},
      {"gameTime", vars.gameTime.value_or("")},
      {"previousCoins", std::to_string(coins)},
      {"proPicUrl", Prefs::proPicUrl(*ctx.store)},
  };
  // Recorded before the request starts, so that the claiming game and socket are known by the time
  // an answer arrives.
  ctx.vars.claimGameID = vars.currentGameID;
  ctx.vars.claimSocketId = ctx.socket_id;
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOn, GamePanelManagement::kWin);
  StartCoroutine(webServiceCS->executeWebserviceBingo(
      webServiceCS->services().BINGOCALL, std::move(form),
      [this](const std::string& result) { onClaimAnswer(result); }));
}

void GameTicketProps::onClaimAnswer(const std::string& result) {
  auto& log = *context(*this).log;
  log.info("bingo claim answer: " + result);
  const auto answer = jsonread::parse(result);
  if (answer.is_object() && jsonread::equalsText(answer, "result", "success"))
    context(*this).vars.acceptedClaimGameID = context(*this).vars.currentGameID;
  // No answer, or none that can be read: the loader would otherwise cover the page until the
  // last call while the card still wins, so the player is told and may claim again. A claim the
  // server took all the same is announced by the winner event.
  if (!answer.is_object())
    return claimNotAnswered();
  // Any result other than fail leaves here with the loader still on.
  if (!jsonread::equalsText(answer, "result", "fail"))
    return;  // success: the winner event decides
  // A reason that matches none of the branches also leaves the loader on, as a success does.
  const auto reason = jsonread::text(answer, "reason");
  if (reason == "parameter missing" || reason == "pattern not found") {
    claimNotAnswered();
  } else if (reason == "already inserted" || reason == "no game") {
    // Another claim won first: its winner event may have been lost while the channel was away,
    // so the server is asked how the game ended before the page ends without a result.
    GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kWin);
    gameLiveEventsCs->askHowTheGameEnded();
  } else if (reason == "no ticket purchased") {
    GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kWin);
    gameOverPanel->SetActive(true);
  }
}

// The mask stays as it is, so the next tap claims with the same daubs and any added since.
void GameTicketProps::claimNotAnswered() {
  toastText->text = kRequestFailed;
  toasterPanel->SetActive(true);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kWin);
}

}  // namespace lottamo
