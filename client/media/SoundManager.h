#pragma once
// Plays every sound of the client (spoken ball calls, jingles, the chat notification, the
// background music) and owns the one sound switch shown in the lobby and on the game page. The
// switch is stored as "bingoSoundstatus" and mirrored in the context's canPlaySound. Which clips
// exist and which panels count as shown are scene wiring; this decides only when to play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"

namespace lottamo {

class SoundManager : public engine::Component {
 public:
  static constexpr const char* kChatNotification = "chatNotification";

  SoundManager();

  // Sources.
  engine::Required<engine::AudioSource> audio{this, "audio"};            // spoken calls
  engine::Required<engine::AudioSource> otherAudio{this, "otherAudio"};  // jingles
  engine::Required<engine::AudioSource> soundEffects{this,
                                                     "soundEffects"};  // the chat notification
  engine::Required<engine::AudioSource> MainGameBg{
      this, "MainGameBg"};  // background music, shared with the theme

  // Clips: element n of bingoCallAudios speaks number n (1..75); jingles by index.
  std::vector<std::shared_ptr<const engine::AudioClip>> bingoCallAudios;
  std::vector<std::shared_ptr<const engine::AudioClip>> otherAudios;
  std::shared_ptr<const engine::AudioClip> chatNotification;

  // Panels consulted.
  engine::Required<engine::GameObject> gamePanel{this, "gamePanel"};
  engine::Required<engine::GameObject> loadingPanel{this, "loadingPanel"};
  engine::Required<engine::GameObject> gameLobby{this, "gameLobby"};
  engine::Optional<engine::GameObject> recentWinnerPanel{this, "recentWinnerPanel"};

  // The switch buttons and their pictures: "mute" while sound is on, "unmute" while it is off.
  engine::Required<engine::Button> soundButton{this, "soundButton"};
  engine::Required<engine::Button> soundButton_gameLobby{this, "soundButton_gameLobby"};
  engine::Sprite muteButtonImage;
  engine::Sprite unmuteButtonImage;
  engine::Sprite muteButtonImageGameLobby;
  engine::Sprite unmuteButtonImageGameLobby;

  void playSound(int index);
  engine::Task<> playCall(int index);
  void stopPlayCall();
  void playOtherSound(int index);
  void playSoundEffects(const std::string& name);
  void muteAndunmute();

  void Awake() override;
  void Start() override;

 private:
  bool soundOn() const;
  void showSwitch(bool on);
  // The clip at `index`, or null (logged) when there is none.
  std::shared_ptr<const engine::AudioClip> clipAt(
      const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, int index,
      const char* what) const;

  // Bumped by stopPlayCall, so a call still waiting for its frame is not spoken after it.
  std::uint64_t callGeneration_ = 0;
};

}  // namespace lottamo
