/*
 * Starts and stops clips on four audio sources, gated by the context's canPlaySound flag and by
 * which panels are active. Awake sets that flag from the stored preference, and Start reads it for
 * the music. muteAndunmute later changes flag, preference, button pictures and music together.
 * Spoken calls wait a frame in a coroutine, while the other sounds start at once.
 */
#include "client/media/SoundManager.h"

#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace lottamo {

SoundManager::SoundManager() {
  registerMethod("muteAndunmute", [this] { muteAndunmute(); });
}

void SoundManager::Awake() {
  auto& ctx = context(*this);
  const std::string status = Prefs::bingoSoundstatus(*ctx.store);
  // Empty counts as on; any other text except "Y", even "yes", means off.
  ctx.canPlaySound = status == "Y" || status.empty();
  showSwitch(ctx.canPlaySound);
}

void SoundManager::Start() {
  // The music plays from launch whenever the switch is on, not only after it is pressed.
  if (soundOn())
    MainGameBg->Play();
}

void SoundManager::playSound(int index) {
  StartCoroutine(playCall(index));
}

engine::Task<> SoundManager::playCall(int index) {
  if (!soundOn() || !gamePanel->activeInHierarchy() || loadingPanel->activeInHierarchy())
    co_return;
  // If this is 4 and stopPlayCall makes the counter 5 during the wait, the call ends unspoken.
  // Another playSound leaves the counter alone.
  const std::uint64_t generation = callGeneration_;
  co_await engine::NextFrame{};
  if (generation != callGeneration_)
    co_return;
  auto clip = clipAt(bingoCallAudios, index, "call");
  if (!clip)
    co_return;
  audio->clip = std::move(clip);
  audio->Play();
}

void SoundManager::stopPlayCall() {
  ++callGeneration_;
  audio->Stop();
}

void SoundManager::playOtherSound(int index) {
  // This precedes the switch check, so a running call is cut even when the jingle itself stays
  // silent.
  stopPlayCall();
  if (!soundOn())
    return;
  if (auto clip = clipAt(otherAudios, index, "jingle")) {
    otherAudio->clip = std::move(clip);
    otherAudio->Play();
  }
}

void SoundManager::playSoundEffects(const std::string& name) {
  if (!soundOn() || name != kChatNotification || !gameLobby->activeInHierarchy())
    return;
  if (recentWinnerPanel && recentWinnerPanel->activeInHierarchy())
    return;
  if (!chatNotification)
    return;
  soundEffects->clip = chatNotification;
  soundEffects->Play();
}

void SoundManager::muteAndunmute() {
  auto& ctx = context(*this);
  const bool on = !ctx.canPlaySound;
  showSwitch(on);
  Prefs::setBingoSoundstatus(*ctx.store, on ? "Y" : "N");
  ctx.canPlaySound = on;
  if (on)
    MainGameBg->Play();
  else
    MainGameBg->Stop();
}

bool SoundManager::soundOn() const {
  return context(*this).canPlaySound;
}

void SoundManager::showSwitch(bool on) {
  auto show = [](engine::Button& button, const engine::Sprite& picture) {
    if (auto* image = button.gameObject().getComponent<engine::Image>())
      picture.applyTo(*image);
  };
  show(*soundButton, on ? muteButtonImage : unmuteButtonImage);
  show(*soundButton_gameLobby, on ? muteButtonImageGameLobby : unmuteButtonImageGameLobby);
}

std::shared_ptr<const engine::AudioClip> SoundManager::clipAt(
    const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, int index,
    const char* what) const {
  // The negative test comes first, so the cast only sees valid values. A null element, such as
  // call 0, is treated like an index past the end.
  if (index < 0 || static_cast<std::size_t>(index) >= clips.size() || !clips[index]) {
    context(*this).log->warning(std::string("no ") + what + " sound " + std::to_string(index));
    return nullptr;
  }
  return clips[index];
}

}  // namespace lottamo
