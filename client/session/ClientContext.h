#pragma once
// Everything one client instance shares across its components: its build settings and
// constants, its session state, and the services of its device (settings store, data folder,
// log, clock, transports). Components reach it through their world; nothing here is global, so
// one process can run several clients side by side.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/records/BuildSettings.h"
#include "client/records/Constants.h"
#include "client/records/JsonRead.h"
#include "client/records/StaticVars.h"
#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/identity/BrowserLauncher.h"
#include "engine/identity/IdentityProvider.h"
#include "engine/media/Sprite.h"
#include "engine/net/http/HttpTransport.h"
#include "engine/net/live/LiveChannel.h"
#include "engine/notify/DesktopNotifier.h"
#include "engine/notify/UserTimer.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/SettingsStore.h"
#include "engine/share/PictureSaver.h"
#include "engine/share/ShareSheet.h"

namespace lottamo {

struct LiveRoute;

struct ClientContext {
  BuildSettings settings;
  Constants constants;
  StaticVars vars;

  std::shared_ptr<engine::SettingsStore> store;
  std::shared_ptr<engine::DataFolder> dataFolder;
  std::shared_ptr<engine::Log> log;
  std::shared_ptr<engine::DeviceClock> clock;
  std::shared_ptr<engine::DeviceInfo> device;
  // The generated pictures and sounds the client ships (pictures/, sounds/); empty in unit tests.
  std::filesystem::path assetsDir;
  std::shared_ptr<engine::NetworkReachability> reachability;

  // The wires to the server. The live channel is made once per client and outlives scenes.
  std::shared_ptr<engine::HttpTransport> http;
  std::function<std::unique_ptr<engine::LiveChannel>()> makeLiveChannel;
  std::unique_ptr<engine::LiveChannel> liveChannel;
  int liveChannelsCreated = 0;
  // The URL the live channel connects with; it carries the session's token.
  std::string liveChannelUrl;
  // Where the channel's subscriptions deliver: the SocketHandler alive now, if any.
  std::shared_ptr<LiveRoute> liveRoute;
  // This connection's id from "joinreply"; empty until then.
  std::string socket_id;

  // Sign-in with Facebook and Google, in place of the phones' identity SDKs (their pages open
  // in `browser`). Their sessions are kept in `store` under "identity." keys.
  std::shared_ptr<engine::IdentityProvider> facebook;
  std::shared_ptr<engine::IdentityProvider> google;

  // Pictures shown this run, by URL; a URL the server does not have maps to the default picture.
  std::unordered_map<std::string, engine::Sprite> localSprites;
  // The posters of the lobby's slider, as the last "InGameAds" listed them.
  std::vector<std::string> adUrl;
  // The sound switch, read from "bingoSoundstatus" when the sound manager starts.
  bool canPlaySound = true;

  // The desktop's own programs and services, in place of the phone's: the browser for pages and
  // mail links, desktop notifications, the session's timers, and the mail tool shares go to.
  std::shared_ptr<engine::BrowserLauncher> browser;
  std::shared_ptr<engine::DesktopNotifier> notifier;
  std::shared_ptr<engine::UserTimer> userTimer;
  std::shared_ptr<engine::ShareSheet> shareSheet;
  // The adverts' service, in place of a phone's ad SDK: the operator's house adverts.
  std::shared_ptr<engine::AdService> ads;
  // Where shared pictures are saved; empty: the person's pictures folder, found on first use.
  std::filesystem::path picturesDir;
  // Saves shared pictures there, off the main thread.
  std::shared_ptr<engine::PictureSaver> pictureSaver;
  // The tutorial's address from "TutorialURL" (WebView.Url); absent until it comes.
  std::optional<std::string> webViewUrl;
  // What a session timer runs to show a notification once the app may have quit, before the
  // notification's title and text (the app's own `--notify`); empty: reminders fire only while
  // the app runs.
  std::vector<std::string> notifyCommand;
  // Milestones for watchers outside (`--events`): an event name and its fields; unset: none.
  std::function<void(const std::string& event, const Json& fields)> milestone;
};

// Tells the watchers of `--events`, if any, of a milestone.
inline void reportMilestone(ClientContext& ctx, const std::string& event, const Json& fields) {
  if (ctx.milestone)
    ctx.milestone(event, fields);
}

inline ClientContext& context(engine::World& world) {
  return world.services().get<ClientContext>();
}
inline ClientContext& context(const engine::Component& component) {
  return context(component.world());
}

}  // namespace lottamo
