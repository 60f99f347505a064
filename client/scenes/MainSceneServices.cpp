/*
 * Creates the scene's service components and leaves pointers to them in MainSceneParts for the
 * builders that run later. The connection, schedule, saved data, pictures and sounds share one
 * object named "socket", so code that holds one of them can reach the others through its game
 * object; web requests get an object of their own. It reads no other part of the scene, so it can
 * run before the pages are built.
 */
#include "client/lobby/GameSchedule.h"
#include "client/media/GlobalImageHandler.h"
#include "client/media/PersistentData.h"
#include "client/media/SoundClips.h"
#include "client/media/SoundManager.h"
#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/scenes/MainSceneParts.h"
#include "client/session/ClientContext.h"
#include "engine/audio/AudioSource.h"

namespace lottamo::scene {

void buildServices(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  auto& socket = world.createObject("socket", &root);
  parts.socket = &socket.addComponent<SocketHandler>();
  parts.schedule = &socket.addComponent<GameSchedule>();
  // The schedule and the connection point at each other, so both components must exist before
  // these two links are made.
  parts.schedule->socketHandler = parts.socket;
  parts.socket->schedule = parts.schedule;
  parts.persistentData = &socket.addComponent<PersistentData>();
  parts.images = &socket.addComponent<GlobalImageHandler>();
  parts.images->PersistentDataCS = parts.persistentData;
  parts.images->defaultImage = engine::Sprite::ofAsset("star");
  parts.sounds = &socket.addComponent<SoundManager>();
  // Makes a child object with its own AudioSource, so the four kinds of sound can play and stop
  // independently of one another.
  auto source = [&](const char* name) {
    return &world.createObject(name, &socket).addComponent<engine::AudioSource>(name);
  };
  parts.sounds->audio = source("CallAudio");
  parts.sounds->otherAudio = source("JingleAudio");
  parts.sounds->soundEffects = source("EffectsAudio");
  parts.sounds->MainGameBg = source("MusicAudio");
  // While sound is on the switch offers to mute, and the other way round.
  parts.sounds->muteButtonImage = engine::Sprite::ofAsset("sound_on");
  parts.sounds->unmuteButtonImage = engine::Sprite::ofAsset("sound_off");
  parts.sounds->muteButtonImageGameLobby = engine::Sprite::ofAsset("sound_on");
  parts.sounds->unmuteButtonImageGameLobby = engine::Sprite::ofAsset("sound_off");
  // With no assets directory in the context the clips are not loaded, but the sources and the
  // switch's pictures above are set either way.
  if (auto& ctx = context(world); !ctx.assetsDir.empty())
    loadSoundClips(*parts.sounds, engine::audioDeviceOf(world), ctx.assetsDir / "sounds", *ctx.log);

  auto& services = world.createObject("WebServices", &root);
  parts.webService = &services.addComponent<WebService>();
}

}  // namespace lottamo::scene
