// libFuzzer target: a whole client on the production scenes (the scripted client of the unit
// tests) signed in and in its lobby, fed a sequence of server payloads taken from the input: live
// events of every name it subscribes to, with any JSON (within the limits every parse applies)
// or any text, and answers of any status and body to whatever REST requests it has made by then.
// Nothing it is sent may crash it, trip a sanitizer, or throw out of a frame.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"
#include "tests/support/ScriptedClient.h"

namespace {

// Every event the live channel handler subscribes to.
constexpr const char* kEvents[] = {"joinreply",
                                   "Leavereply",
                                   "new_bingocalls",
                                   "new_bingocalls_real",
                                   "new_winner",
                                   "new_winner_real",
                                   "gamestartNotification",
                                   "onlineplayers",
                                   "WorkingGames",
                                   "CompleteGames",
                                   "PlayersCount",
                                   "WinnerData",
                                   "MostBingos",
                                   "NumberOfBingos",
                                   "EmojiChat",
                                   "WeeklyMostBingos",
                                   "WeekStart",
                                   "DayStart",
                                   "GameChat",
                                   "PlayerImagesWhole",
                                   "PlayerImagesSingleImproved",
                                   "DailyMostBingos",
                                   "LastWeekTopper",
                                   "YesterdayTopper",
                                   "YesterdayWinners",
                                   "InGameAds",
                                   "TutorialURL",
                                   "TypeOfBanner",
                                   "MoneyThreshold",
                                   "InGameNotification",
                                   "VideoAdsCoins",
                                   "Theme",
                                   "message"};

constexpr int kStatuses[] = {200, 200, 200, 201, 204, 301, 400, 401, 403, 404, 500, 502, 503, 504};

// Payload text as JSON, or as a JSON string when it is not JSON: both reach handlers in the wild.
// The transport takes only valid UTF-8 (WebSocket text frames), so the string is made valid too.
lottamo::Json payloadOf(const std::string& text) {
  auto json = lottamo::jsonread::parse(text);
  if (!json.is_discarded())
    return json;
  return lottamo::jsonread::parse(
      lottamo::Json(text).dump(-1, ' ', false, lottamo::Json::error_handler_t::replace));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  testsupport::ScriptedClient client;
  client.startSignedIn();
  while (input.remaining_bytes() > 0) {
    const auto kind = input.ConsumeIntegral<std::uint8_t>();
    const auto text = input.ConsumeRandomLengthString(4096);
    if (kind % 4 != 3) {
      client.deliver(kEvents[kind % std::size(kEvents)], payloadOf(text));
    } else if (client.http().pendingCount() > 0) {
      const int status = kStatuses[(kind / 4) % std::size(kStatuses)];
      client.respond(status, text);
    } else if (kind & 0x80) {
      client.advance(2.0);  // let countdowns, retries and timers run
    }
    client.frame(0.05);
  }
  client.advance(1.0);
  return 0;
}
