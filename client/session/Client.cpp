/*
 * Assembles the client's services into one ClientContext and takes them down again in a fixed
 * order. For most services the constructor uses what ClientSetup supplies, or a factory from it,
 * and otherwise creates the desktop implementation. The context is then set in the world's
 * services, and the identity providers are made last because they draw on the others. The
 * destructor first tells the world it is quitting, then stops whatever posts into its queue,
 * destroys the world and finally flushes the settings.
 */
#include "client/session/Client.h"

#include "engine/ads/HouseAdService.h"
#include "engine/identity/DesktopIdentityProvider.h"
#include "engine/net/http/CurlHttpClient.h"
#include "engine/net/live/SocketIoClient.h"
#include "engine/notify/DbusDesktopNotifier.h"
#include "engine/platform/Command.h"
#include "engine/platform/OsNetworkReachability.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/platform/SystemDeviceClock.h"

namespace lottamo {

namespace {

constexpr const char* kAppVersion = "1.0";
constexpr const char* kAppName = "Lottamo";

// Any name other than "facebook" gets the Google values, so a third provider would need a branch
// of its own. Only the Google branch sets a revoke address and asks for offline access.
engine::IdentityEndpoints endpointsOf(const BuildSettings& s, const std::string& name) {
  engine::IdentityEndpoints e;
  e.name = name;
  if (name == "facebook") {
    e.title = "Facebook";
    e.clientId = s.facebook_app_id;
    e.authorizeUrl = s.facebook_authorize_url;
    e.tokenUrl = s.facebook_token_url;
    e.apiUrl = s.facebook_graph_url;
    e.scope = "openid public_profile";
  } else {
    e.title = "Google";
    e.clientId = s.google_client_id;
    e.authorizeUrl = s.google_authorize_url;
    e.tokenUrl = s.google_token_url;
    e.revokeUrl = s.google_revoke_url;
    e.scope = "openid profile";
    e.offlineAccess = true;  // a refresh token, for the silent sign-in at later starts
  }
  return e;
}

}  // namespace

// Reads the settings, transport, store, clock and browser from context_, so it can run only once
// all of these are set.
void Client::makeIdentityProviders(const ClientSetup& setup) {
  auto& ctx = *context_;
  // The loop variable is a std::string, so the comparison with "facebook" below compares the text
  // and not two pointers.
  for (const std::string name : {"facebook", "google"}) {
    std::shared_ptr<engine::IdentityProvider> provider;
    if (setup.makeIdentity) {
      provider = setup.makeIdentity(name);
    } else {
      provider = std::make_shared<engine::DesktopIdentityProvider>(
          endpointsOf(ctx.settings, name),
          engine::DesktopIdentityOptions{kAppName,
                                         static_cast<double>(ctx.settings.sign_in_timeout_seconds)},
          *ctx.http, world_->mainThread(), world_->scheduler(), *ctx.store, *ctx.clock,
          *ctx.browser);
    }
    (name == "facebook" ? ctx.facebook : ctx.google) = std::move(provider);
  }
}

// The world is created in the initializer list because many of the services below are given its
// main thread or its scheduler.
Client::Client(ClientSetup setup) : world_(std::make_unique<engine::World>()) {
  auto ctx = std::make_shared<ClientContext>();
  ctx->settings = setup.settings;
  ctx->constants = Constants(setup.settings);
  ctx->assetsDir = setup.assetsDir;
  ctx->dataFolder = std::make_shared<engine::DataFolder>(setup.dataDir);
  // The log comes before the store, the adverts and the scheduler's error handler, since their
  // callbacks capture it. They hold a shared pointer, so the log lives as long as any of them.
  ctx->log = std::make_shared<engine::Log>(engine::LogOptions{
      .file = setup.dataDir / engine::Log::kFileName,
      .toStderr = setup.logToStderr,
      .stderrLevel = setup.verboseStderr ? engine::LogLevel::debug : engine::LogLevel::warning});
  // A save that fails is told in the log; the writes wait in memory for the next flush.
  ctx->store =
      setup.store
          ? setup.store
          : std::make_shared<engine::SqliteSettingsStore>(
                *ctx->dataFolder,
                engine::SqliteSettingsOptions{
                    .report = [log = ctx->log](std::string_view line) { log->error(line); }});
  ctx->clock = setup.clock ? setup.clock : std::make_shared<engine::SystemDeviceClock>();
  ctx->device = std::make_shared<engine::DeviceInfo>(engine::DeviceInfo::fromSystem(kAppVersion));
  // The screen size from the setup replaces whatever the system reported, which lets a caller
  // choose the shape of the scene.
  ctx->device->setScreenSize(setup.screen);
  ctx->reachability =
      setup.reachability ? setup.reachability : std::make_shared<engine::OsNetworkReachability>();
  // A ready transport wins over a factory, and a factory over the built-in one. The factory exists
  // for transports that need this world's main thread, which the caller cannot have before the
  // world is made.
  if (setup.http) {
    ctx->http = setup.http;
  } else if (setup.makeHttp) {
    ctx->http = setup.makeHttp(world_->mainThread());
  } else {
    engine::CurlHttpOptions http;
    http.caFile = setup.settings.ca_file;
    http.allowPlainHttp = setup.settings.allow_plain_http;
    ctx->http = std::make_shared<engine::CurlHttpClient>(world_->mainThread(), http);
  }
  // This stores a way to make a channel, not a channel. None is opened here, which is why the
  // destructor tests liveChannel before closing it.
  ctx->makeLiveChannel = setup.makeLiveChannel ? setup.makeLiveChannel : [] {
    return std::unique_ptr<engine::LiveChannel>(new engine::SocketIoClient());
  };
  auto& settings = setup.settings;
  ctx->browser = setup.browser ? setup.browser
                               : std::make_shared<engine::CommandBrowserLauncher>(
                                     engine::splitCommand(settings.browser_command));
  ctx->notifier = setup.makeNotifier
                      ? setup.makeNotifier(world_->mainThread())
                      : std::make_shared<engine::DbusDesktopNotifier>(world_->mainThread());
  ctx->userTimer =
      setup.makeUserTimer
          ? setup.makeUserTimer(world_->mainThread())
          : std::make_shared<engine::SystemdUserTimer>(
                world_->mainThread(), engine::SystemdUserTimerCommands{
                                          engine::splitCommand(settings.timer_command),
                                          engine::splitCommand(settings.timer_stop_command)});
  ctx->shareSheet = setup.shareSheet ? setup.shareSheet
                                     : std::make_shared<engine::CommandShareSheet>(
                                           engine::splitCommand(settings.share_command));
  if (setup.makeAds) {
    ctx->ads = setup.makeAds(world_->mainThread());
  } else {
    engine::HouseAdOptions ads;
    ads.baseUrl = settings.ads_base_url;
    ads.report = [log = ctx->log](std::string_view line) { log->info(line); };
    // The adverts share the client's transport and data folder, so both must be set by now.
    ctx->ads = std::make_shared<engine::HouseAdService>(ctx->http, ctx->dataFolder, ads);
  }
  ctx->picturesDir = setup.picturesDir;
  ctx->pictureSaver =
      std::make_shared<engine::PictureSaver>(world_->mainThread(), setup.picturesDir);
  ctx->notifyCommand = setup.notifyCommand;
  // The stored token never reaches the log, whichever flow touches it.
  if (auto token = ctx->store->getString("accessToken"); !token.empty())
    ctx->log->addSecret(token);
  // An error that reaches the scheduler's handler is written to the log as text.
  world_->scheduler().setErrorHandler(
      [log = ctx->log](const std::string& text) { log->error(text); });
  world_->services().set(ctx);
  // context_ must be set before the next call, which reads everything through it.
  context_ = ctx;
  makeIdentityProviders(setup);
}

// The order of the steps matters: the world has to outlive everything that posts into its queue,
// and the store is needed until the very end.
Client::~Client() {
  world_->notifyQuit();
  // The transports' threads post into the world's queue: stop them before the world goes.
  // Requests still awaited are cancelled harmlessly when their tasks are destroyed.
  if (context_->liveChannel)
    context_->liveChannel->close();
  // The adverts' service holds the transport too.
  context_->ads.reset();
  // This gives up only the context's share. A transport that came in through the setup lives on
  // while its caller still holds it.
  context_->http.reset();
  // Their workers post into the world's queue too.
  context_->notifier.reset();
  context_->userTimer.reset();
  context_->pictureSaver.reset();
  world_.reset();
  // Their tasks died with the world.
  context_->facebook.reset();
  // The providers were given the world's main thread and scheduler, but they are released only
  // after the tasks that may be waiting on them are gone.
  context_->google.reset();
  context_->liveChannel.reset();
  // Flushing comes last, so that settings written while the world and the providers shut down are
  // saved as well.
  if (context_->store)
    context_->store->flush();
}

}  // namespace lottamo
