// The autoplayer's visit to the support corner: sharing a win, the inbox, the tutorial and the
// feedback form, each through the buttons a player taps and waiting for what the player would see.
#include "client/autoplay/Autoplayer.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace lottamo {

namespace {

constexpr const char* kBell = "MainCanvas/GameLobby/AccountBar/NotificationButton";
constexpr const char* kMenuButton = "MainCanvas/GameLobby/AccountBar/MenuButton";
constexpr const char* kMenu = "MainCanvas/SideMenu/Scroll/Content/";
constexpr const char* kInbox = "MainCanvas/NotificationPanel";
constexpr const char* kFeedback = "MainCanvas/FeedbackPanel/Card/";
// How long a share may take to say where its picture went.
constexpr double kShareWait = 15;
// How long the server may take to answer the feedback form.
constexpr double kFeedbackWait = 20;

}  // namespace

engine::WaitUntil Autoplayer::until(std::function<bool()> done, double seconds) {
  const double deadline = world().unscaledTime() + seconds;
  return {[this, done = std::move(done), deadline] {
    return done() || world().unscaledTime() >= deadline;
  }};
}

bool Autoplayer::shareWin() {
  const double now = world().unscaledTime();
  switch (share_) {
    case Share::NotYet:
      if (!tap("MainCanvas/GamePage/WinPanel/ShareButton"))
        return false;
      share_ = Share::Asked;
      shareAskedAt_ = now;
      nextActionAt_ = now + 1;
      return true;
    case Share::Asked:
      // The toast says where the picture is, or why there is none.
      if (!shown("ShareToast") && now < shareAskedAt_ + kShareWait) {
        nextActionAt_ = now + 0.5;
        return true;
      }
      share_ = Share::Done;
      nextActionAt_ = now + humanDelay(1.0, 2.0);  // a moment to read it
      return true;
    case Share::Done:
      break;
  }
  return false;
}

engine::Task<> Autoplayer::visitSupport() {
  auto pause = [this] { return engine::WaitForSecondsRealtime{humanDelay(0.8, 1.5)}; };
  co_await pause();

  tap(kBell);
  co_await until([this] { return shown(kInbox); }, 5);
  co_await pause();
  readInbox();
  tap(std::string(kInbox) + "/Card/CloseButton");
  co_await pause();

  // The tutorial: a page in the browser, or the clip, watched a little and closed.
  tap(kMenuButton);
  co_await pause();
  tap(std::string(kMenu) + "Tutorials");
  co_await until([this] { return shown("TutorialPanel"); }, 3);
  if (shown("TutorialPanel")) {
    events_.emit("tutorial_clip", {{"status", textOf("TutorialPanel/Status")}});
    co_await engine::WaitForSecondsRealtime{3};
    tap("MainCanvas/TutorialPanel/CloseButton");
    co_await pause();
  }

  tap(kMenuButton);
  co_await pause();
  tap(std::string(kMenu) + "ContactUs");
  co_await until([this] { return shown("FeedbackPanel"); }, 5);
  co_await pause();
  writeFeedback();
  tap(std::string(kFeedback) + "Send");
  co_await until([this] { return shown("FeedbackThanks") || shown("FeedbackPanel/Card/Failed"); },
                 kFeedbackWait);
  co_await pause();
  if (!tap("MainCanvas/FeedbackThanks/Card/OkButton"))
    tap(std::string(kFeedback) + "CloseButton");
  co_await pause();
  world().requestQuit();
}

void Autoplayer::readInbox() {
  Json messages = Json::array();
  if (auto* list = world().find(std::string(kInbox) + "/Card/Scroll/Content"))
    for (const auto& row : list->children()) {
      auto* message = row->activeSelf() ? row->findChild("Message") : nullptr;
      auto* text = message ? message->getComponent<engine::Text>() : nullptr;
      if (text)
        messages.push_back(text->plain());
    }
  events_.emit("inbox_read", {{"shown", shown(kInbox)}, {"messages", messages}});
}

void Autoplayer::writeFeedback() {
  auto type = [this](const std::string& field, const std::string& words) {
    auto* object = world().find(std::string(kFeedback) + field);
    if (auto* input = object ? object->getComponent<engine::InputField>() : nullptr)
      input->typeText(words);
  };
  type("Email", "autoplayer@example.test");
  type("Subject", "After " + std::to_string(gamesPlayed_) + " games");
  type("Description", "The autoplayer " + playerName() + " played " + std::to_string(gamesPlayed_) +
                          " games and liked them.");
}

}  // namespace lottamo
