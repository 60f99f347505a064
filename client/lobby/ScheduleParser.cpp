#include "client/lobby/ScheduleParser.h"

#include "client/lobby/RemainingTime.h"
#include "client/lobby/ScheduleKeys.h"
#include "client/records/Constants.h"
#include "client/records/ParseFailure.h"

namespace lottamo::ResultParser {

namespace {

Json parseArray(std::string_view text, const char* what) {
  if (text.empty())
    return Json::array();
  Json parsed = jsonread::parse(text);
  if (!parsed.is_array())
    throw ParseFailure(std::string(what) + " is not a JSON array");
  return parsed;
}

}  // namespace

UpcomingGames parseGamesUpTodate(std::string_view gamesData, std::int32_t gameType,
                                 double timeDifference, const engine::DeviceClock& clock,
                                 const Json& playerCountNode) {
  Json elements = parseArray(gamesData, "game list");
  UpcomingGames result;
  Json kept = Json::array();
  for (auto& element : elements) {
    BingoGame game(element, false, gameType, clock);
    if (hasStarted(game, timeDifference, clock))
      continue;
    auto key = countKey(game.schedule_id, game.date_string);
    if (jsonread::has(playerCountNode, key))
      game.no_of_players = jsonread::int32(playerCountNode, key);
    result.games.push_back(std::move(game));
    // The text keeps the counts as received; only the records carry the live ones.
    kept.push_back(std::move(element));
  }
  result.text = kept.dump();
  return result;
}

template <JsonValue J>
std::vector<BingoGame> parseOngoingGameList(const J& data, const engine::DeviceClock& clock) {
  if (!data.is_object() || !data.contains("data") || !data["data"].is_array())
    throw ParseFailure("running games without a \"data\" array");
  std::vector<BingoGame> games;
  for (auto& element : data["data"]) {
    bool real = jsonread::equalsNumber(element, "campaignid", Constants::CAMPAIGN_ID_REAL);
    games.emplace_back(element, true,
                       real ? Constants::TYPE_GAME_REAL : Constants::TYPE_GAME_NORMAL, clock);
  }
  return games;
}

template std::vector<BingoGame> parseOngoingGameList(const Json&, const engine::DeviceClock&);
template std::vector<BingoGame> parseOngoingGameList(const JsonView&, const engine::DeviceClock&);

}  // namespace lottamo::ResultParser
