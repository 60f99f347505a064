#pragma once
// Puts the installed theme on the main scene: on the object "ThemeManager". The scene builder
// names each place a sprite key skins (skin("mainBg", image)); applying gives every place the
// key's sprite, the theme's music and, for "themeid.xmas", the seasonal decoration. Places
// remember what they showed before, so removing the theme ("themeid.default") or a package that
// lacks a picture gives the built-in art back. A new package is applied as soon as the lobby
// shows, also when it is open already.
#include <memory>
#include <string>
#include <vector>

#include "client/media/Theme.h"
#include "client/records/JsonRead.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

namespace lottamo {

class ThemeManager : public engine::Component {
 public:
  static constexpr std::string_view kSeasonalId = "themeid.xmas";

  ThemeManager();

  engine::Required<Theme> theme{this, "theme"};
  engine::Required<engine::GameObject> gameLobby{this, "gameLobby"};
  engine::Required<engine::AudioSource> GameBgSource{this, "GameBgSource"};
  // The seasonal decoration; a scene may lack it.
  engine::Optional<engine::GameObject> Sanata{this, "Sanata"};

  // A place the sprite of `key` skins.
  void skin(std::string key, engine::Image& image);

  void Awake() override;
  void Start() override;
  void Update() override;

  // The "Theme" event (the scene routes it here from the live channel).
  void GameTheme(const Json& payload);
  void ApplyTheme();
  // The built-in art, music and no decoration.
  void RestoreBuiltIn();
  void LoadGameMusic();
  void EnableXmasAddones();

  // What is on the scene now: the applied theme's id, empty for the built-in art.
  const std::string& appliedTheme() const { return applied_; }
  int timesApplied() const { return timesApplied_; }

 private:
  struct Place {
    std::string key;
    engine::Image* image;
    std::weak_ptr<void> alive;
    engine::Sprite builtIn;
    engine::Color builtInColour;
  };
  std::vector<Place> places_;
  std::shared_ptr<const engine::AudioClip> builtInMusic_;
  bool musicSaved_ = false;
  bool pending_ = false;
  std::string applied_;
  int timesApplied_ = 0;
};

}  // namespace lottamo
