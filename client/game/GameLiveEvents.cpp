#include "client/game/GameLiveEvents.h"

#include <utility>

#include "client/game/BingoBallUiManager.h"
#include "client/game/CallParser.h"
#include "client/game/GameResultPanels.h"
#include "client/net/SocketHandler.h"
#include "client/records/Constants.h"
#include "client/records/ParseFailure.h"
#include "client/session/ClientContext.h"
#include "engine/json/JsonDocument.h"

namespace lottamo {

GameLiveEvents::GameLiveEvents() {
  registerMethod("endUnheardGame", [this] { endUnheardGame(); });
}

void GameLiveEvents::Awake() {
  auto& socket = *socketHandler;
  socket.setEventHandler("new_bingocalls", [this](const JsonView& e) { BingoCalls(e); });
  socket.setEventHandler("new_bingocalls_real", [this](const JsonView& e) { BingoCallsReal(e); });
  socket.setEventHandler("new_winner", [this](const JsonView& e) { Winner(e); });
  socket.setEventHandler("new_winner_real", [this](const JsonView& e) { WinnerReal(e); });
}

void GameLiveEvents::BingoCalls(const JsonView& e) {
  receiveCalls(e, kClassic);
}

void GameLiveEvents::BingoCallsReal(const JsonView& e) {
  receiveCalls(e, kRealPrize);
}

void GameLiveEvents::Winner(const JsonView& e) {
  receiveWinner(e, kClassic);
}

void GameLiveEvents::WinnerReal(const JsonView& e) {
  receiveWinner(e, kRealPrize);
}

const std::map<std::string, std::int32_t>* GameLiveEvents::savedDaubs(
    const std::string& gameId) const {
  auto it = user_patterns.find(gameId);
  return it == user_patterns.end() ? nullptr : &it->second;
}

void GameLiveEvents::receiveCalls(const JsonView& e, int gameType) {
  RandomCall state;
  try {
    state = ResultParser::parseRandomCallData(e);
  } catch (const ParseFailure& failure) {
    context(*this).log->warning(std::string("call event not read: ") + failure.what());
    return;
  }
  auto id = state.getGameUniqueId();
  // Every event carries the whole game so far: one with no call beyond the stored state's is an
  // old one arriving late or again, and neither the page nor the lobby's preview goes back to it.
  if (auto stored = gamesBingoCalls.find(id);
      stored != gamesBingoCalls.end() &&
      state.getRandomCalls().size() <= stored->second.getRandomCalls().size())
    return;
  BingoBallUiManagerCs->fireRandomData(state, false);
  lobbyCallPreview->setRandomCalls(state, gameType);
  gamesBingoCalls.insert_or_assign(std::move(id), std::move(state));
}

void GameLiveEvents::receiveWinner(const JsonView& e, int gameType) {
  AdManagementCs->hideForPanels();
  if (!e.is_object())
    return;
  if (!GameScenePage->activeInHierarchy())
    return;
  // Without a socket id of its own (no join reply yet) the player cannot be the winner; the id
  // their claim of this game went with is theirs too (the server credits a claim only to the
  // claimant's own connections).
  const auto& ctx = context(*this);
  const auto named = jsonread::text(e, "socketid");
  const bool won = !named.empty() &&
                   (named == ctx.socket_id || (ctx.vars.claimGameID == ctx.vars.currentGameID &&
                                               named == ctx.vars.claimSocketId));
  auto& panels = *GameResultPanelsCs;
  if (gameType == kClassic)
    won ? panels.ShowWinpanel_normal(e) : panels.ShowLosspanel_normal(e);
  else
    won ? panels.ShowWinpanel_real(e) : panels.ShowLosspanel_real(e);
}

}  // namespace lottamo

namespace lottamo {

void GameLiveEvents::runningGamesNow(const std::vector<BingoGame>& running) {
  const auto id = context(*this).vars.currentGameID;
  bool runs = false;
  for (const auto& game : running) {
    seenRunning_.insert(game.schedule_id + game.date_string);
    runs = runs || game.schedule_id + game.date_string == id;
  }
  if (runs || id.empty() || !GameScenePage->activeInHierarchy())
    return;
  // A game not running yet is not over: only one that was calling, or was listed running, is.
  if (!gamesBingoCalls.count(id) && !seenRunning_.count(id))
    return;
  askHowTheGameEnded();
}

void GameLiveEvents::askHowTheGameEnded() {
  const auto& page = context(*this).vars;
  const auto& id = page.currentGameID;
  if (id.empty() || !GameScenePage->activeInHierarchy() || IsInvoking("endUnheardGame"))
    return;
  const auto calls = gamesBingoCalls.find(id);
  socketHandler->askForGame(
      calls != gamesBingoCalls.end() ? std::to_string(calls->second.scheduleId)
                                     : page.currentGameScheduleId,
      calls != gamesBingoCalls.end() ? calls->second.gameDate : page.currentGameDate);
  unheardGame_ = id;
  Invoke("endUnheardGame", kAskSeconds);
}

void GameLiveEvents::endUnheardGame() {
  const auto id = std::exchange(unheardGame_, {});
  if (id == context(*this).vars.currentGameID && GameScenePage->activeInHierarchy())
    endWithoutWinnerEvent(id);
}

void GameLiveEvents::endWithoutWinnerEvent(const std::string& gameId) {
  auto& ctx = context(*this);
  auto& panels = *GameResultPanelsCs;
  if (!panels.resultShown().empty())
    return;
  ctx.log->warning("game " + gameId + " ended without a winner event");
  // The server accepted this player's claim, and it takes only the first: the win is theirs.
  const auto calls = gamesBingoCalls.find(gameId);
  if (ctx.vars.acceptedClaimGameID == gameId && calls != gamesBingoCalls.end()) {
    const auto& game = calls->second;
    const auto winner = engine::JsonDocument::of(Json{{"socketid", ctx.socket_id},
                                                      {"winnerdetails",
                                                       {{"scheduleId", game.scheduleId},
                                                        {"gameDate", game.gameDate},
                                                        {"proPicUrl", ""},
                                                        {"details", Json::object()}}}});
    if (game.getCampaignId() == Constants::CAMPAIGN_ID_REAL)
      panels.ShowWinpanel_real(winner.view());
    else
      panels.ShowWinpanel_normal(winner.view());
    return;
  }
  BingoBallUiManagerCs->showGameOver();
}

}  // namespace lottamo
