/*
 * Drives a fresh client to one panel after another and pairs each script with the object whose
 * showing proves the panel is open. Helpers build on one another in chains, such as lobby,
 * ticketPage, ticketsSelected and purchase, and the first link starts the client, so a row enters
 * one chain once. A step usually goes tap, short settle, answer, settle: the tap makes the client
 * ask, the answer needs that request still pending, and the last wait lets the panel come up. The
 * scripts keep no state of their own; it lives in the PanelScript passed along.
 */
#include "tests/look/PanelTable.h"

#include "client/records/ComfortPrefs.h"
#include "client/records/Prefs.h"
#include "client/support/VideoTutorial.h"
#include "client/wallet/DailyGift.h"
#include "client/wallet/ScratchCard.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace looktest {

namespace {

using P = PanelScript;

const char* const kTicketPage = "MainCanvas/TicketPage/";

void lobby(P& p) {
  p.inLobby();
}

void menu(P& p) {
  lobby(p);
  p.fingerTap("MenuButton");
  p.settle();
}

void profileEditor(P& p) {
  menu(p);
  p.fingerTap("EditProfile");
  p.settle();
}

void ticketPage(P& p) {
  lobby(p);
  p.openTicketPage();
}

// Two cards are picked, and the successful purchase answers carry two ids (501, 502) to match.
// Whoever changes the number of taps here changes those answers too.
void ticketsSelected(P& p) {
  ticketPage(p);
  p.fingerTap(std::string(kTicketPage) + "Cards/TicketCard0");
  p.fingerTap(std::string(kTicketPage) + "Cards/TicketCard2");
  p.settle();
}

// Two tickets selected and BUY pressed; the service answers `body`.
void purchase(P& p, int status, const std::string& body) {
  ticketsSelected(p);
  p.fingerTap(std::string(kTicketPage) + "BuyButton");
  p.settle(0.2);
  // The request has to be pending by now, hence the short settle after the tap. Refusals such as a
  // low balance come with status 200 and a text in the body; 500 is used for a failed call.
  p.answer("purchaseTicket", status, body);
  p.settle(0.5);
}

void gamePage(P& p) {
  lobby(p);
  p.enterGame();
  p.calls({7, 22, 41, 58, 64, 3, 19, 35});
  p.settle(0.5);
  // Two numbers of the first card daubed.
  p.fingerTap("MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell0");
  p.fingerTap("MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell6");
  p.settle();
}

// Goes on from the game page with its calls and daubs. The earlier list has 12 where gamePage
// called 3, because completeMiddleRow adds 3 itself and the event would otherwise hold it twice.
void bingoShown(P& p) {
  gamePage(p);
  // Calls a game could make: no number twice (the row itself brings 3, 18, 48 and 63).
  p.completeMiddleRow(kRunningClassic, {7, 22, 41, 58, 64, 12, 19, 35});
  p.settle();
}

// Presses BINGO on the first card and gives the service's verdict. A success is followed by a
// winner event in the scripts that go on to the win panel; a fail with its reason is what
// ClaimRefused looks at.
void claimed(P& p, const std::string& answer) {
  bingoShown(p);
  p.fingerTap("BingoButton0");
  p.answer("bingoV5", 200, answer);
  p.settle(0.5);
}

// Two notices in the inbox, the panel opened by the bell.
void inbox(P& p) {
  lobby(p);
  for (const char* message : {"Double coins in every classic game tonight",
                              "The weekly toppers get a prize: play to climb the board"})
    p.deliver("InGameNotification",
              Json{{"message", message}, {"subject", "news"}, {"expiry", "2030-01-01 00:00:00"}});
  p.fingerTap("MainCanvas/GameLobby/AccountBar/NotificationButton");
  p.settle();
}

// A side menu entry, as a player reaches it.
void menuEntry(P& p, const std::string& caption) {
  menu(p);
  p.fingerTap("MainCanvas/SideMenu/Scroll/Content/" + caption);
  p.settle();
}

void feedbackFilled(P& p) {
  menuEntry(p, "ContactUs");
  const std::string form = "MainCanvas/FeedbackPanel/Card/";
  p.component<engine::InputField>(form + "Email").setTextByUser("ann@example.org");
  p.component<engine::InputField>(form + "Subject").setTextByUser("Tickets");
  p.component<engine::InputField>(form + "Description")
      .setTextByUser("My second ticket never showed.\nIt was game 21.");
  p.frame();
}

void feedbackSent(P& p, int status, const std::string& answer) {
  feedbackFilled(p);
  p.fingerTap("MainCanvas/FeedbackPanel/Card/Send");
  p.answer("addFeedback", status, answer);
  p.settle(0.5);
}

// The socket id in the announcement decides the side: "me" is this player and brings the win
// panel, while "other" in the loss rows brings the loss panel. The claim is answered before the
// winner is announced.
void won(P& p) {
  claimed(p, R"({"result":"success"})");
  p.winner("me", "Guest Player");
  p.settle();
}

void tripleWin(P& p) {
  won(p);
  p.fingerTap("MainCanvas/GamePage/WinPanel/ChallengeButton");
  p.settle(0.5);
}

// The lobby's coins low enough for the free-coins mark, and the video panel opened from it.
void videoPanel(P& p) {
  lobby(p);
  p.deliver("VideoAdsCoins", {{"data", 100}});
  // The label is written directly, with no purchase or service answer behind it, to bring the
  // shown balance down to 500. The wait that follows must be long enough for the FreeCoins mark to
  // appear, since the next tap needs it.
  p.component<engine::Text>("MainCanvas/GameLobby/AccountBar/Coins").text = "500";
  p.settle(3.5);
  p.fingerTap("MainCanvas/GameLobby/FreeCoins");
  p.settle();
}

void rewardedVideo(P& p) {
  videoPanel(p);
  // Videos are switched on before Watch is tapped, because that tap makes the client ask for one;
  // answerOpen then replies to the request.
  p.ads().videos = true;
  p.fingerTap("MainCanvas/VideoAdPanel/Card/Watch");
  // LOOK_ADS joins the file name as an adjacent string literal, so the build has to define it as a
  // quoted string.
  p.ads().answerOpen(
      engine::AdView{"view-1", p.context().settings.REWARDED_ANDROID, LOOK_ADS "/reward.webm", 6});
  p.settle(0.5);
}

void realGamePage(P& p) {
  p.inLobby("GOOGLE");
  p.enterGame(kRunningReal);
  p.settle();
}

// The id 1001 appears again in socialSignIn's Facebook profile answer; keep the two equal so that
// both speak of the same player.
const engine::IdentityUser kAva{"1001", "Ava Stone", "", "ava-proof"};

// A guest on a real-prize game signs in with `provider`'s button; the provider lets Ava in.
void socialSignIn(P& p, const std::string& provider) {
  lobby(p);
  p.fingerTap("MainCanvas/GameLobby/RealRow/Content/RealTile1/Card");
  p.settle(0.5);
  p.fingerTap("MainCanvas/MustSignIn/Card/" + provider + "Button");
  // The name picks both the button's path and the service, and whatever is not "Facebook" falls to
  // Google, so pass exactly "Facebook" or "Google".
  auto& identity = provider == "Facebook" ? p.facebook() : p.google();
  identity.answerSignIn(engine::SignInResult::success(kAva));
  p.settle(0.25);
  // Facebook takes one exchange more than Google: a profile request follows the sign-in, and its
  // answer carries the gender. Either way the script stops with the fbcheck request pending, for
  // the caller to answer.
  if (provider == "Facebook") {
    identity.answerApi(engine::HttpResponse::withStatus(
        200, R"({"id":"1001","name":"Ava Stone","gender":"female"})"));
    p.settle(0.25);
  }
}

// Google asks a fresh player's gender straight after the account check.
void genderQuestion(P& p) {
  p.launch();
  p.settle(3);
  p.fingerTap("MainCanvas/LoginChoice/GoogleButton");
  p.google().answerSignIn(engine::SignInResult::success(kAva));
  p.settle(0.25);
  // The leading space belongs to the answer's text, as in the linking rows. Google goes through
  // the same fbcheck request as Facebook; told that there is no such user, the client asks for the
  // gender before it logs in.
  p.answer("fbcheck", 200, R"({"result":" no user exist with this fbid"})");
  p.settle();
}

void signedInWithGoogle(P& p) {
  genderQuestion(p);
  p.fingerTap("MainCanvas/GenderQuestion/Card/FemaleButton");
  p.settle(0.25);
  // Choosing a gender is what sends gmaillogin, so this answer can only follow the tap.
  // SignInSuccess is left open: a caller that goes on presses its OK, then opens the channel and
  // shows the schedule itself, as this path does not pass through inLobby.
  p.answer("gmaillogin", 200,
           Json{{"token", "g-token"},
                {"name", "Ava Stone"},
                {"email", "google_1"},
                {"gender", 0},
                {"coins", 1000},
                {"expiry", 604800},
                {"money", 0}}
               .dump());
  p.settle();
}

// The wallet's windows over the lobby.
const char* const kPrizes = "MainCanvas/GameLobby/PrizePanel/";
const char* const kMoneyCard = "MainCanvas/GameLobby/PrizePanel/Prizes/List/Content/MoneyCard/";

void prizePanel(P& p) {
  p.inLobby("GOOGLE");
  // The balance is put on the label by hand. NotEnoughMoney later delivers a threshold of 20,
  // above this 12.5, and the claim is stopped; with no threshold delivered, the same button opens
  // the contact form.
  p.component<engine::Text>("MainCanvas/GameLobby/AccountBar/Money").text = "12.5";
  p.fingerTap("MainCanvas/GameLobby/PrizeButton");
  p.settle(0.2);
  p.answer(
      "getWinGamesWithMoney", 200,
      R"([{"prize_claimed":0,"gamedate":"2024-05-01","sceduleid":12,"money":0.5,"money_claim":0}])");
  p.settle();
}

void contactForm(P& p) {
  prizePanel(p);
  p.fingerTap(std::string(kMoneyCard) + "ClaimButton");
  p.settle(0.5);
}

// Fills in email, phone and country before Send, so the claim reaches the service and its answer
// decides the outcome. ContactCheckFailed sends the form untouched and ends at the client's own
// check.
void claimSent(P& p, int status, const std::string& body) {
  contactForm(p);
  p.component<engine::InputField>(std::string(kPrizes) + "ContactForm/Email")
      .setTextByUser("ann@example.org");
  p.component<engine::InputField>(std::string(kPrizes) + "ContactForm/Phone")
      .setTextByUser("+44 20 7946 0000");
  p.component<engine::InputField>(std::string(kPrizes) + "ContactForm/Country")
      .setTextByUser("United Kingdom");
  p.fingerTap(std::string(kPrizes) + "ContactForm/Send");
  p.settle(0.2);
  p.answer("claimPrizeWithMoney", status, body);
  p.settle(0.5);
}

// A won game collected: the lobby with the game's gift box.
void giftBox(P& p) {
  claimed(p, R"({"result":"success"})");
  p.winner("me", "Guest Player");
  p.settle();
  p.fingerTap("MainCanvas/GamePage/WinPanel/CollectButton");
  p.settle(0.5);
  // The rating prompt comes first; later, the box waits under it.
  p.fingerTap("MainCanvas/RatePanel/Card/Later");
  p.settle(1.5);
}

// A won game collected by a player who has rated the app: the coins fly from the win panel to
// the account bar, caught mid-air.
void winFlight(P& p) {
  // Written before claimed starts the client, so the game ends for a player who has already rated
  // and no rating prompt covers the flight. In giftBox the prompt does come and has to be closed.
  lottamo::Prefs::setIsRatelottamo(p.store(), "yes");
  claimed(p, R"({"result":"success"})");
  p.winner("me", "Guest Player");
  p.settle();
  p.fingerTap("MainCanvas/GamePage/WinPanel/CollectButton");
  // After 0.35 seconds the coins are still on their way. The default settle of 1.5 seconds lets
  // animations end, and CoinFlight could be gone by then.
  p.settle(0.35);
}

// The lobby of a player whose last daily gift is a day and more old.
void dailyGiftDue(P& p) {
  lobby(p);
  // The client's clock starts at 10:00 on 1 May 2024, which makes this gift 50 hours old. The
  // check acts after kCheckDelay; the extra half second lets its result appear.
  p.component<lottamo::DailyGift>("MainCanvas").CheckDailyGiftExpiryTime("2024-04-29 08:00:00");
  p.settle(lottamo::DailyGift::kCheckDelay + 0.5);
}

// A lost game left with a ticket: the lobby with the game's scratch card.
void scratchCard(P& p) {
  gamePage(p);
  p.winner("other", "Annabelle Lee");
  p.settle();
  p.fingerTap("MainCanvas/GamePage/LossPanel/LobbyButton");
  p.settle();
}

}  // namespace

// The table is built on the first call and kept for the whole run, so the reference stays valid.
// The test joins these rows with the social ones and names a case after its row and screen shape,
// so a name must be unique across both lists. Rows do not depend on their order, because each case
// opens its row on a new PanelScript.
const std::vector<Panel>& panels() {
  static const std::vector<Panel> table{
      {"StartTitle", "GameTitle",
       [](P& p) {
         // The session must be stored before launch; a start without one leads to the sign-in
         // choice, as the next row shows.
         p.storeGuestSession();
         p.launch();
         p.advance(0.5);
       }},
      {"SignInChoice", "LoginChoice",
       [](P& p) {
         p.launch();
         p.settle(3);
       }},
      {"SignInWaiting", "Loading",
       [](P& p) {
         p.launch();
         p.settle(3);
         p.fingerTap("GuestButton");
         // The register request is left unanswered, which keeps Loading up. SignInFailed takes the
         // same steps and then answers it with 500.
         p.settle(0.5);
       }},
      {"SignInFailed", "SignInNotice",
       [](P& p) {
         p.launch();
         p.settle(3);
         p.fingerTap("GuestButton");
         p.settle(0.5);
         p.answer("register", 500, "status 500");
         p.settle(0.5);
       }},
      {"LobbyLoading", "LoadingTitle",
       [](P& p) {
         p.startSignedIn();
         p.settle(0.5);
       }},
      {"Lobby", "GameLobby", lobby},
      {"ExitQuestion", "ExitPanel",
       [](P& p) {
         lobby(p);
         p.world().pressBackKey();
         p.settle(0.5);
       }},
      {"NoNetwork", "NoNetwork",
       [](P& p) {
         lobby(p);
         p.network().set(engine::Reachability::none);
         p.settle(5);
       }},
      {"Reconnecting", "ReconnectingNotice",
       [](P& p) {
         lobby(p);
         p.channel().fireClose();
         p.settle(2);
       }},
      {"VersionNotice", "VersionPanel",
       [](P& p) {
         p.startSignedIn();
         p.answer("VersionCheck", 200,
                  Json{{"result", "success"},
                       {"option", 1},
                       {"image", std::string(P::kImageBase) + "prizes/watch.png"}}
                      .dump());
         p.settle();
       }},
      {"Menu", "MenuCloser", menu},
      {"Inbox", "MainCanvas/NotificationPanel/Card/Scroll/Content/NotificationRow", inbox},
      {"InboxEmpty", "MainCanvas/NotificationPanel/Card/Empty",
       [](P& p) {
         lobby(p);
         p.fingerTap("MainCanvas/GameLobby/AccountBar/NotificationButton");
         p.settle();
       }},
      {"About", "AboutPanel", [](P& p) { menuEntry(p, "Credits"); }},
      {"RateFromAbout", "RatePanel",
       [](P& p) {
         menuEntry(p, "Credits");
         p.fingerTap("MainCanvas/AboutPanel/Card/RateUs");
         p.settle();
       }},
      {"Feedback", "FeedbackPanel", feedbackFilled},
      {"FeedbackIncomplete", "MainCanvas/FeedbackPanel/Card/Complete",
       [](P& p) {
         menuEntry(p, "ContactUs");
         p.fingerTap("MainCanvas/FeedbackPanel/Card/Send");
         p.settle(0.5);
       }},
      {"FeedbackFailed", "MainCanvas/FeedbackPanel/Card/Failed",
       [](P& p) { feedbackSent(p, 500, ""); }},
      {"FeedbackThanks", "FeedbackThanks",
       [](P& p) { feedbackSent(p, 200, R"({"result":"success"})"); }},
      {"TutorialVideo", "TutorialPanel",
       [](P& p) {
         lobby(p);
         // The clip the client ships, as the server may name it.
         p.context().assetsDir = LOOK_TUTORIAL_ASSETS;
         p.deliver("TutorialURL", Json{{"data", "tutorial/tutorial.webm"}});
         p.fingerTap("MenuButton");
         p.settle();
         p.fingerTap("MainCanvas/SideMenu/Scroll/Content/Tutorials");
         // The clip is decoded on threads of its own, so a fixed settle could end too early. The
         // wait lasts until playback has begun, and the second that follows moves the clip on from
         // its start.
         p.settleUntil(
             [&p] { return p.component<lottamo::VideoTutorial>("MainCanvas").playing(); });
         p.advance(1);
       }},
      {"ProfileEditor", "ProfileEditor", profileEditor},
      {"Settings", "SettingsPanel", [](P& p) { menuEntry(p, "Settings"); }},
      {"ProfileUpdated", "ProfileUpdated",
       [](P& p) {
         profileEditor(p);
         p.fingerTap("MainCanvas/ProfileEditor/Save");
         p.settle(0.2);
         p.answer("updateGenderandDisp", 200, R"({"result":"success"})");
         p.settle(0.5);
       }},
      {"TicketPage", "TicketPage", ticketPage},
      {"PosterSlider", "MainCanvas/TicketPage/MakerBanner/Poster",
       [](P& p) {
         lobby(p);
         const Json posters = Json::array({std::string(P::kImageBase) + "poster-1.png",
                                           std::string(P::kImageBase) + "poster-2.png"});
         p.deliver("InGameAds", {{"data", posters}});
         p.openTicketPage();
         p.answerPictures();
         p.settle();
       }},
      {"Banner", "AdBanner",
       [](P& p) {
         p.fillAdverts();
         lobby(p);
       }},
      {"Interstitial", "Interstitial",
       [](P& p) {
         p.fillAdverts();
         // This is the purchase of TicketsBought; the filled adverts make the difference. With
         // them the interstitial comes up afterwards, without them the bought cards stay in view.
         purchase(p, 200, R"({"result":"success","coins":"480","ids":[501,502]})");
       }},
      {"VideoAdPanel", "VideoAdPanel", videoPanel},
      {"RewardedVideo", "RewardedVideo", rewardedVideo},
      {"TicketsSelected", "MainCanvas/TicketPage/Cards/TicketCard0/Selected", ticketsSelected},
      {"SelectATicketFirst", "NoTicketToaster",
       [](P& p) {
         ticketPage(p);
         p.fingerTap(std::string(kTicketPage) + "BuyButton");
         p.settle(0.5);
       }},
      {"NotEnoughCoins", "NoCoinsAlert",
       [](P& p) { purchase(p, 200, R"({"result":"insufficient balance"})"); }},
      {"TicketLimit", "LimitToaster",
       [](P& p) { purchase(p, 200, R"({"result":"ticket purchase limit reached"})"); }},
      {"PurchaseFailed", "ErrorToaster", [](P& p) { purchase(p, 500, "oops"); }},
      {"TicketsBought", "MainCanvas/TicketPage/Cards/TicketCard0/Bought",
       [](P& p) { purchase(p, 200, R"({"result":"success","coins":"480","ids":[501,502]})"); }},
      {"PurchaseClosing", "InGameToaster",
       [](P& p) {
         lobby(p);
         p.deliver("gamestartNotification", Json::object());
         p.settle(0.5);
       }},
      {"MustSignIn", "MustSignIn",
       [](P& p) {
         lobby(p);
         p.fingerTap("MainCanvas/GameLobby/RealRow/Content/RealTile1/Card");
         p.settle();
       }},
      {"FacebookSignInWaiting", "FacebookLoading",
       [](P& p) {
         p.launch();
         p.settle(3);
         p.fingerTap("MainCanvas/LoginChoice/FacebookButton");
         p.settle(0.5);
       }},
      {"GoogleSignInWaiting", "GoogleLoading",
       [](P& p) {
         p.launch();
         p.settle(3);
         p.fingerTap("MainCanvas/LoginChoice/GoogleButton");
         p.settle(0.5);
       }},
      {"FacebookLinking", "FacebookLinking",
       [](P& p) {
         socialSignIn(p, "Facebook");
         // The linking rows cover both answers of the account check: no such user here, an
         // existing one for Google. A guest already in the lobby gets the linking panel, where a
         // fresh Google player with the same "no user" answer gets the gender question.
         p.answer("fbcheck", 200, R"({"result":" no user exist with this fbid"})");
         p.settle();
       }},
      {"GoogleLinking", "GoogleLinking",
       [](P& p) {
         socialSignIn(p, "Google");
         p.answer("fbcheck", 200, R"({"result":" user already exist"})");
         p.settle();
       }},
      {"GenderQuestion", "GenderQuestion", genderQuestion},
      {"SignInSuccess", "SignInSuccess", signedInWithGoogle},
      {"SignedInMenu", "MainCanvas/SideMenu/GoogleSignOut",
       [](P& p) {
         signedInWithGoogle(p);
         p.fingerTap("MainCanvas/SignInSuccess/Card/OkButton");
         p.openChannel();
         p.showSchedule();
         p.settle(0.5);
         p.fingerTap("MenuButton");
         p.settle();
       }},
      // A player just signed in with Google: the top bar counts the player's bingos too.
      {"SignedInGamePage", "MainCanvas/GamePage/TopBar/Bingos",
       [](P& p) {
         signedInWithGoogle(p);
         p.fingerTap("MainCanvas/SignInSuccess/Card/OkButton");
         p.openChannel();
         p.showSchedule();
         p.settle(0.5);
         p.enterGame();
         p.settle();
       }},
      {"RealTicketPage", "MainCanvas/TicketPage/Sponsor",
       [](P& p) {
         p.inLobby("GOOGLE");
         p.openTicketPage(kNextReal);
       }},
      {"GamePage", "GamePage", gamePage},
      {"GameBingo", "BingoButton0", bingoShown},
      // Every comfort on: high contrast, the safe balls, the cards' hints and the winning line.
      {"GameComforts", "BingoButton0",
       [](P& p) {
         // The preferences are stored before bingoShown starts the client, so the game opens with
         // them on. The object waited for is the same as in GameBingo; the difference lies in how
         // the page looks, which the screen check examines.
         for (auto pref : {lottamo::ComfortPrefs::kHighContrast, lottamo::ComfortPrefs::kSafeBalls,
                           lottamo::ComfortPrefs::kCardHints, lottamo::ComfortPrefs::kWinningLine})
           lottamo::Prefs::write(p.store(), pref, 1);
         bingoShown(p);
       }},
      // The keyboard's focus on the second card, and then on the win panel's button.
      {"GameKeyFocus", "KeyFocus",
       [](P& p) {
         bingoShown(p);
         for (auto key : {engine::Key::Down, engine::Key::Tab, engine::Key::Right})
           engine::keyPresses(p.world()).press(key);
         p.settle();
       }},
      {"WinPanelKeyFocus", "MainCanvas/GamePage/WinPanel/CollectButton/KeyFocus",
       [](P& p) {
         claimed(p, R"({"result":"success"})");
         p.winner("me", "Guest Player");
         engine::keyPresses(p.world()).press(engine::Key::Down);
         p.settle();
       }},
      {"GameReconnecting", "ReconnectingNotice",
       [](P& p) {
         gamePage(p);
         p.channel().fireError();
         p.settle(2);
       }},
      {"ClaimRefused", "ClaimToaster",
       [](P& p) { claimed(p, R"({"result":"fail","reason":"pattern not found"})"); }},
      {"WinPanel", "WinPanel", won},
      {"ShareToast", "ShareToast",
       [](P& p) {
         won(p);
         p.fingerTap("MainCanvas/GamePage/WinPanel/ShareButton");
         // The picture is saved on a thread, so the wait is on a condition. If it gives up after
         // ten seconds of wall time, ShareToast is not showing and the test's assertion reports
         // it.
         p.settleUntil([&p] { return p.shown("ShareToast"); });
       }},
      {"TripleWin", "TripleWinPanel", tripleWin},
      {"SharePreview", "SharePreview",
       [](P& p) {
         tripleWin(p);
         p.fingerTap("MainCanvas/TripleWinPanel/Card/ShareButton");
         p.settleUntil([&p] { return p.shown("SharePreview"); });
       }},
      {"RatePrompt", "RatePanel",
       [](P& p) {
         won(p);
         p.fingerTap("MainCanvas/GamePage/WinPanel/CollectButton");
         p.settle();
       }},
      {"LossPanel", "LossPanel",
       [](P& p) {
         gamePage(p);
         p.winner("other", "Annabelle Lee");
         p.settle();
       }},
      {"RealGamePage", "GamePage", realGamePage},
      {"RealLossPanel", "RealLossPanel",
       [](P& p) {
         realGamePage(p);
         // The game has to be named here: by default winner speaks of the running classic game,
         // schedule 12, while this page shows the real-prize game, schedule 32.
         p.winner("other", "Annabelle Lee", kRunningReal);
         p.settle();
       }},
      {"RealWinPanel", "RealWinPanel",
       [](P& p) {
         realGamePage(p);
         p.winner("me", "Guest Player", kRunningReal);
         p.settle();
       }},
      {"GameOver", "GameOverPanel",
       [](P& p) {
         gamePage(p);
         std::vector<int> all;
         // Numbers 1 to 75, five columns of 15, go out in one event, so no ball is left to call.
         // No winner is announced, and the long wait gives the game-over panel time to come.
         for (int n = 1; n <= 75; ++n)
           all.push_back(n);
         p.calls(all);
         p.settle(22);
       }},
      {"PrizeSignIn", "PrizeSignIn",
       [](P& p) {
         lobby(p);
         p.fingerTap("MainCanvas/GameLobby/PrizeButton");
         p.settle();
       }},
      {"PrizePanel", "MainCanvas/GameLobby/PrizePanel/Prizes/List/Content/MoneyCard", prizePanel},
      {"PrizeListFailed", "MainCanvas/GameLobby/PrizePanel/Prizes/NoPrize",
       [](P& p) {
         p.inLobby("GOOGLE");
         p.fingerTap("MainCanvas/GameLobby/PrizeButton");
         p.settle(0.2);
         p.answer("getWinGamesWithMoney", 500, "oops");
         p.settle();
       }},
      {"NotEnoughMoney", "NotEnoughMoney",
       [](P& p) {
         prizePanel(p);
         p.deliver("MoneyThreshold", Json{{"data", 20}});
         p.fingerTap(std::string(kMoneyCard) + "ClaimButton");
         p.settle(0.5);
       }},
      {"ContactForm", "ContactForm", contactForm},
      {"ContactCheckFailed", "MainCanvas/GameLobby/PrizePanel/ContactForm/CheckFailed",
       [](P& p) {
         contactForm(p);
         p.fingerTap(std::string(kPrizes) + "ContactForm/Send");
         p.settle(0.5);
       }},
      {"ClaimFailed", "MainCanvas/GameLobby/PrizePanel/ContactForm/ClaimFailed",
       [](P& p) { claimSent(p, 500, ""); }},
      {"ClaimSent", "ClaimSent", [](P& p) { claimSent(p, 200, R"({"result":"success"})"); }},
      {"GiftBox", "GiftBoxPanel", giftBox},
      {"GiftBoxOpened", "MainCanvas/GameLobby/GiftBoxPanel/Box/Success",
       [](P& p) {
         giftBox(p);
         p.fingerTap("MainCanvas/GameLobby/GiftBoxPanel/Box");
         p.settle(0.2);
         p.answer("retrieveGift", 200, R"({"coins":40,"money":"0.5000"})");
         p.settle(2);
       }},
      {"ScratchCard", "ScratchPanel", scratchCard},
      {"ScratchCardRevealed", "MainCanvas/GameLobby/ScratchPanel/Card/Unlocked",
       [](P& p) {
         scratchCard(p);
         p.fingerTap("MainCanvas/GameLobby/ScratchPanel/Card/Foil");
         p.answer("retrieveGift", 200, R"({"coins":25,"money":"0.0000"})");
         p.object("MainCanvas/GameLobby/ScratchPanel/Card/Foil").SetActive(false);
         p.settle(2);
       }},
      {"ScratchCardHalfway", "MainCanvas/GameLobby/ScratchPanel/Card/Foil",
       [](P& p) {
         // A finger drawn to and fro over the left half of the foil, still on it.
         scratchCard(p);
         const auto space = engine::primaryCanvasSpace(p.world(), p.screen());
         // The foil's rectangle is taken in canvas units, which depend on the screen shape, and
         // `at` turns fractions of it into points. The same strokes therefore fit each shape: on a
         // foil 500 wide, u = 0.06 lies 30 from its x.
         const auto foil =
             engine::worldRect(p.object("MainCanvas/GameLobby/ScratchPanel/Card/Foil"), space.size);
         auto& finger = engine::pointer(p.world());
         auto at = [&](float u, float v) {
           return engine::Vec2{foil.x + foil.width * u, foil.y + foil.height * v};
         };
         finger.press(at(0.06f, 0.15f), space.size);
         p.frame();
         // The first touch asks for the gift, so the request can be answered one frame after the
         // press. The finger is not released anywhere in this row, which leaves the card in the
         // middle of a scratch.
         p.answer("retrieveGift", 200, R"({"coins":25,"money":"0.0000"})");
         // Fewer strokes than take the whole foil off.
         constexpr int kStrokes = lottamo::ScratchCard::kBrushMarks * 3 / 4;
         // The finger zigzags in legs of 15 moves while drifting sideways. Moves 0 to 14 take v
         // from 0.15 to about 0.80, move 15 starts the way back at 0.85, and move 29 ends it near
         // 0.20. Meanwhile u grows from 0.06 to just under 0.48, so the right half stays covered.
         // A frame after each move lets the card take in that point.
         for (int i = 0; i < kStrokes; ++i) {
           const float stroke = (i % 15) / 15.0f;
           const float v = (i / 15) % 2 == 0 ? 0.15f + 0.7f * stroke : 0.85f - 0.7f * stroke;
           finger.moveTo(at(0.06f + 0.42f * i / kStrokes, v), space.size);
           p.frame(1.0 / 60);
         }
       }},
      {"WinFlight", "MainCanvas/GameLobby/Effects/CoinFlight", winFlight},
      {"DailyGiftDue", "MainCanvas/GameLobby/DailyGift", dailyGiftDue},
      {"DailyGiftBox", "GiftBoxPanel",
       [](P& p) {
         dailyGiftDue(p);
         p.fingerTap("MainCanvas/GameLobby/DailyGift");
         p.settle();
       }},
      {"GiftList", "GiftList",
       [](P& p) {
         lobby(p);
         p.fingerTap("MainCanvas/GameLobby/Gifts");
         p.settle(0.2);
         p.answer("retrieveGiftsOfUser", 200,
                  R"([{"coins":0,"money":"0.0000","scheduleid":13,"gamedate":"2024-05-01 00:00:00"},
                      {"coins":0,"money":"0.0000","scheduleid":12,"gamedate":"2024-05-01 00:00:00"}])");
         p.settle();
       }},
      {"NoScratchCards", "MainCanvas/GameLobby/GiftList/LoadingText",
       [](P& p) {
         lobby(p);
         p.fingerTap("MainCanvas/GameLobby/Gifts");
         p.settle(0.2);
         // An empty list is a successful answer, not a failure; the row then expects LoadingText
         // to be showing instead of cards.
         p.answer("retrieveGiftsOfUser", 200, "[]");
         p.settle();
       }},
  };
  return table;
}

}  // namespace looktest
