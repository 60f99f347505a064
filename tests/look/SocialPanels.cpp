/*
 * Opens the panels in which other players appear: winners, toppers, lobby chat, stickers and
 * reactions. Small builders make the server's payloads from fixed names and index arithmetic, so a
 * run gives the same people each time. livelyLobby delivers them and shows the schedule, and the
 * list and viewer rows go on from there. A viewer's reactions must name the picture of the person
 * just opened, so the builders' numbers and the rows' targets change together.
 */
#include "tests/look/SocialPanels.h"

#include <string>

namespace looktest {

namespace {

using P = PanelScript;

const std::string kPictures = std::string(P::kImageBase) + "profiles/bot-";
const char* const kSocial = "MainCanvas/GameLobby/Social/";

std::string picture(int n) {
  return kPictures + std::to_string(n) + ".png";
}

Json person(const std::string& name, int n, int gender = 0) {
  return Json{{"name", name}, {"gender", gender}, {"proPicUrl", picture(n)}};
}

Json ranking(int first) {
  const char* names[] = {"Annabelle Lee", "Liam Carter", "Mia Brooks", "Noah Reed", "Zoe Hayes"};
  Json data = Json::array();
  for (int i = 0; i < 5; ++i) {
    auto entry = person(names[(first + i) % 5], 1 + (first + i) % 6, (first + i) % 2);
    entry["numberOfBingos"] = 14 - 2 * i;
    entry["rank"] = i + 1;
    entry["money"] = 7.5 - i;
    data.push_back(entry);
  }
  return Json{{"data", data}};
}

Json winners() {
  Json data = Json::array();
  const char* names[] = {"Annabelle Lee", "Guest4821", "Liam Carter", "Mia Brooks", "Noah Reed"};
  for (int i = 0; i < 5; ++i) {
    // Entry 1 gets no picture field at all, so the client has to show a winner without one.
    Json w{{"name", names[i]}, {"gender", i % 2}, {"campaignid", 0}};
    if (i != 1)
      w["profile_pic_url"] = picture(1 + i);
    // Minutes run 50, 45, 40, 35, 30 and stay at two digits, so no padding is needed; a list
    // longer than nine entries would break the format.
    w["gamedate"] = "2024-05-01 09:" + std::to_string(50 - 5 * i) + ":00";
    w["numberOfBingos"] = 12 - 2 * i;
    data.push_back(w);
  }
  for (int i = 0; i < 3; ++i) {
    Json w{{"name", names[(i + 2) % 5]}, {"gender", 0}, {"campaignid", 10}};
    w["profile_pic_url"] = picture(4 + i);
    w["gamedate"] = "2024-05-01 0" + std::to_string(9 - i) + ":30:00";
    w["numberOfBingos"] = 3 + i;
    data.push_back(w);
  }
  return Json{{"data", data}};
}

// Reactions from four players to a target, as the server relays them.
void reactions(P& p, int window, const std::string& target, const std::string& gameID,
               int subWindow) {
  const char* senders[] = {"Ruby Lane", "Jack Hunt", "Lily Ward", "Owen Price"};
  for (int i = 0; i < 4; ++i) {
    // The sticker indexes come out as 1, 4, 7 and 2, and the third sender has an empty picture
    // address.
    Json r{{"playerPicUrl", target},
           {"emojiIndex", 1 + (i * 3) % 8},
           {"windowIndex", window},
           {"name", senders[i]},
           {"proPicUrl", i == 2 ? "" : picture(1 + i)},
           {"gender", i % 2},
           {"gameID", gameID},
           {"subWindow", subWindow},
           {"scheduleID", ""}};
    p.deliver("EmojiChat", r);
  }
}

// A lobby whose column is filled: recent winners, today's leader, the countdowns.
void livelyLobby(P& p) {
  p.startSignedIn(500);
  p.deliver("WinnerData", winners());
  p.deliver("DailyMostBingos", ranking(0));
  p.deliver("WeeklyMostBingos", ranking(1));
  p.deliver("MostBingos", ranking(2));
  p.deliver("YesterdayWinners", ranking(3));
  // The client starts at 10:00 on 1 May, so the day's countdown begins at 14 hours and the week's
  // at 3 days and 14 hours.
  p.deliver("DayStart", Json{{"data", "2024-05-02 00:00:00"}});
  p.deliver("WeekStart", Json{{"data", "2024-05-05 00:00:00"}});
  p.showSchedule();
  p.settle();
  // Yesterday's topper pops up once the rows are filled; it is a panel of its own.
  if (p.shown("MainCanvas/YesterdayTopper"))
    p.fingerTap("MainCanvas/YesterdayTopper/Card/CloseButton");
  p.settle(0.5);
}

void toppers(P& p) {
  livelyLobby(p);
  p.fingerTap(std::string(kSocial) + "Leader/ToppersButton");
  p.settle(1);
}

void realWinnerList(P& p) {
  livelyLobby(p);
  p.fingerTap(std::string(kSocial) + "PrizeWinners/SeeAll");
  p.settle();
}

}  // namespace

std::vector<Panel> socialPanels() {
  return {
      {"LivelyLobby", "MainCanvas/GameLobby/Social", livelyLobby},
      {"LobbyChat", "MainCanvas/GameLobby/LobbyChat",
       [](P& p) {
         livelyLobby(p);
         const char* names[] = {"Ruby Lane", "Jack Hunt", "Guest4821", "Owen Price"};
         for (int i = 0; i < 6; ++i) {
           p.deliver("GameChat", Json{{"index", 1 + (i * 5) % 12},
                                      {"gamedate", "gamelobby"},
                                      {"scheduleid", "gamelobby"},
                                      {"imageurl", i % 4 == 2 ? "" : picture(1 + i % 6)},
                                      {"name", names[i % 4]},
                                      {"gender", i % 2}});
         }
         p.fingerTap("MainCanvas/GameLobby/Social/ChatButton");
         p.settle();
       }},
      {"Toppers", "MainCanvas/Toppers", toppers},
      {"WeeklyToppers", "MainCanvas/Toppers/Card/Pages/Strip/Week",
       [](P& p) {
         toppers(p);
         p.fingerTap("MainCanvas/Toppers/Card/Tab2");
         p.settle(1);
       }},
      {"TopperViewer", "MainCanvas/TopperViewer",
       [](P& p) {
         toppers(p);
         p.fingerTap("MainCanvas/Toppers/Card/Pages/Strip/Today/Board/Content/Entry");
         // picture(1) belongs to the leader of ranking(0), the board delivered for today.
         reactions(p, 2, picture(1), "nodate", 2);
         p.settle();
       }},
      {"WinnerViewer", "MainCanvas/WinnerViewer",
       [](P& p) {
         livelyLobby(p);
         p.fingerTap(std::string(kSocial) + "WinnerSlot1");
         // Picture and date are those of the first entry in winners(), 2024-05-01 09:50:00, with
         // the space between date and time left out. RealWinnerViewer does the same with the first
         // entry of campaign 10.
         reactions(p, 1, picture(1), "2024-05-0109:50:00", 0);
         p.settle();
       }},
      {"RealWinnerList", "MainCanvas/RealWinnerList", realWinnerList},
      {"RealWinnerViewer", "MainCanvas/RealWinnerViewer",
       [](P& p) {
         realWinnerList(p);
         p.fingerTap("MainCanvas/RealWinnerList/Card/List/Content/Entry");
         reactions(p, 0, picture(4), "2024-05-0109:30:00", 0);
         p.settle();
       }},
      {"YesterdayTopper", "MainCanvas/YesterdayTopper",
       [](P& p) {
         // Does not use livelyLobby, which closes this very panel when it pops up.
         p.startSignedIn(500);
         p.deliver("YesterdayWinners", ranking(3));
         p.showSchedule();
         p.settle(2);
       }},
      {"StickerPicker", "MainCanvas/GamePage/StickerPicker",
       [](P& p) {
         p.inLobby();
         p.enterGame();
         p.fingerTap("MainCanvas/GamePage/ChatButton");
         p.settle(0.5);
       }},
  };
}

}  // namespace looktest
