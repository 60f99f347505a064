#pragma once
// The Facebook and Google sign-ins as a player meets them, for their tests: a client on the
// production scenes (testsupport::ScriptedClient) whose identity providers the test answers,
// the people the providers sign in, the service's answers, and readers of what was sent. For
// tests only; it wires nothing.
#include <string>

#include "client/panels/PageOpeners.h"
#include "client/records/JsonRead.h"
#include "client/records/Prefs.h"
#include "engine/identity/QueryText.h"
#include "engine/ui/Button.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo::signintest {

inline const engine::IdentityUser kAva{"1001", "Ava Stone", "https://id.test/ava.png", "ava-proof"};
inline const engine::IdentityUser kBea{"2002", "Bea Moss", "https://id.test/bea.png", "bea-proof"};

// The account payload of a social registration.
inline std::string socialAccount(const std::string& token, const std::string& email,
                                 const std::string& name, int gender, int coins = 1000) {
  return Json{{"token", token},   {"name", name},   {"email", email},
              {"gender", gender}, {"coins", coins}, {"expiry", 604800},
              {"money", 0.5},     {"gems", 0},      {"daily_gift_updated", "2024-05-01 09:00:00"}}
      .dump();
}

inline const char* kExists = R"({"result":" user already exist"})";
inline const char* kMissing = R"({"result":" no user exist with this fbid"})";

struct SocialScript {
  testsupport::ScriptedClient c;

  // A fresh install at the sign-in choice.
  void startFresh() {
    c.launch();
    c.advance(2.5);
  }
  // A guest who has played, in the lobby with the live channel open.
  void startAsGuest() {
    c.startSignedIn(480);
    auto& store = c.settingsStore();
    Prefs::setPurchasedData(store, R"({"12#2024-05-01#10:00:00":2})");
    Prefs::setSavedTickets(store, R"({"12#2024-05-01#10:00:00":{}})");
    Prefs::setGiftCardsCount(store, 3);
    Prefs::setLMNotificationIndex(store, 2);
  }
  // The window that asks a guest to sign in for a real-prize game, as its tile opens it.
  void showMustSignIn() {
    c.component<TicketPageOpener>("TicketController").signInForRealGames(false);
    c.frame();
  }

  // The form fields of request `index` (a POST).
  engine::HttpFields formOf(std::size_t index) {
    return *engine::queryOf("?" + c.http().requests()[index].body);
  }
  std::string field(std::size_t index, const std::string& name) {
    for (const auto& [k, v] : formOf(index))
      if (k == name)
        return v;
    return "<absent " + name + ">";
  }
  std::size_t pendingTo(const std::string& fragment) {
    const std::size_t i = c.requestTo(fragment);
    EXPECT_EQ(c.http().pendingCount() > 0, true) << fragment;
    return i;
  }
  void answer(std::size_t index, const std::string& body, int status = 200) {
    c.http().respondTo(index, engine::HttpResponse::withStatus(status, body));
    c.frame();
  }
  std::size_t count(const std::string& fragment) {
    std::size_t n = 0;
    for (const auto& r : c.http().requests())
      n += r.url.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace lottamo::signintest
