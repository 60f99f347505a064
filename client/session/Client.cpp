#include "client/session/Client.h"

#include "engine/platform/SqliteSettingsStore.h"
#include "engine/platform/SystemDeviceClock.h"

namespace lottamo {

namespace {
constexpr const char* kAppVersion = "1.0";
}

Client::Client(ClientSetup setup) : world_(std::make_unique<engine::World>()) {
  auto ctx = std::make_shared<ClientContext>();
  ctx->settings = setup.settings;
  ctx->constants = Constants(setup.settings);
  ctx->dataFolder = std::make_shared<engine::DataFolder>(setup.dataDir);
  ctx->log = std::make_shared<engine::Log>(engine::LogOptions{
      .file = setup.dataDir / engine::Log::kFileName, .toStderr = setup.logToStderr});
  ctx->store =
      setup.store ? setup.store : std::make_shared<engine::SqliteSettingsStore>(*ctx->dataFolder);
  ctx->clock = setup.clock ? setup.clock : std::make_shared<engine::SystemDeviceClock>();
  ctx->device = std::make_shared<engine::DeviceInfo>(engine::DeviceInfo::fromSystem(kAppVersion));
  ctx->device->setScreenSize(setup.screen);
  // The stored token never reaches the log, whichever flow touches it.
  if (auto token = ctx->store->getString("accessToken"); !token.empty())
    ctx->log->addSecret(token);
  world_->scheduler().setErrorHandler(
      [log = ctx->log](const std::string& text) { log->error(text); });
  world_->services().set(ctx);
  context_ = ctx;
}

Client::~Client() {
  world_->notifyQuit();
  // The channel's thread posts into the world: stop it before the world goes.
  if (context_ && context_->liveChannel)
    context_->liveChannel->close();
  world_.reset();  // components first: their last hooks may still use the context
  if (context_ && context_->store)
    context_->store->flush();
}

}  // namespace lottamo
