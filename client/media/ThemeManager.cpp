/*
 * Swaps the scene's pictures, tints and music between an installed theme and the built-in look.
 * skin() has to be called while a place still shows its built-in picture, because the copy taken
 * there is what ApplyTheme and RestoreBuiltIn fall back to. A theme change only sets a flag, and
 * Update acts on it in the next frame in which the lobby is active. Start covers a theme that was
 * already installed at launch.
 */
#include "client/media/ThemeManager.h"

#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/audio/AudioError.h"

namespace lottamo {

ThemeManager::ThemeManager() {
  registerMethod("ApplyTheme", [this] { ApplyTheme(); });
}

void ThemeManager::skin(std::string key, engine::Image& image) {
  places_.push_back({std::move(key), &image, image.lifetime(),
                     engine::Sprite{image.sprite, image.picture}, image.color});
}

void ThemeManager::Awake() {
  // The callback keeps a weak handle to this component, so a change announced after its
  // destruction is ignored instead of writing to a dead object.
  theme->onChanged = [this, alive = std::weak_ptr<void>(lifetime())] {
    if (!alive.expired())
      pending_ = true;
  };
}

void ThemeManager::Start() {
  auto& ctx = context(*this);
  const auto id = Prefs::DefaultThemeID(*ctx.store);
  if (!id.empty() && id != Theme::kDefaultId && theme->installed() && theme->isThemeReady)
    ApplyTheme();
}

void ThemeManager::Update() {
  // The flag stays set while the lobby is hidden, so several changes in that time lead to a single
  // application.
  if (!pending_ || !gameLobby->activeInHierarchy())
    return;
  pending_ = false;
  if (theme->installed())
    ApplyTheme();
  else
    RestoreBuiltIn();
}

void ThemeManager::GameTheme(const Json& payload) {
  theme->InvokeGameThemeManager(jsonread::text(payload, "theme_id"),
                                jsonread::text(payload, "theme_url"));
}

void ThemeManager::ApplyTheme() {
  auto& table = theme->BingoThemeData;
  for (auto& place : places_) {
    if (place.alive.expired())
      continue;
    auto it = table.find(place.key);
    // A key the package lacks goes back to the built-in picture, so nothing of an earlier theme
    // lingers in this place.
    if (it == table.end()) {
      place.builtIn.applyTo(*place.image);
      place.image->color = place.builtInColour;
      continue;
    }
    it->second.applyTo(*place.image);
    place.image->color = {255, 255, 255, 255};
  }
  LoadGameMusic();
  auto id = Prefs::DefaultThemeID(*context(*this).store);
  applied_ = id.empty() ? theme->installedId() : id;
  ++timesApplied_;
  // Has to follow the assignment of applied_, since the decoration is switched by comparing that
  // id with kSeasonalId.
  EnableXmasAddones();
  context(*this).log->info("theme " + applied_ + " applied");
  reportMilestone(context(*this), "theme_applied", {{"theme", applied_}});
}

void ThemeManager::RestoreBuiltIn() {
  for (auto& place : places_) {
    if (place.alive.expired())
      continue;
    place.builtIn.applyTo(*place.image);
    place.image->color = place.builtInColour;
  }
  if (musicSaved_ && GameBgSource->clip != builtInMusic_) {
    GameBgSource->clip = builtInMusic_;
    if (context(*this).canPlaySound && builtInMusic_)
      GameBgSource->Play();
  }
  // Read before the clear below, which would otherwise make every removal look like one without a
  // theme.
  const bool wasThemed = !applied_.empty();
  applied_.clear();
  EnableXmasAddones();
  context(*this).log->info("theme removed: built-in art");
  // A client that never had a theme has nothing removed to report.
  if (wasThemed)
    reportMilestone(context(*this), "theme_removed", Json::object());
}

void ThemeManager::LoadGameMusic() {
  auto& ctx = context(*this);
  if (!ctx.dataFolder->exists(Theme::kMusic))
    return;
  try {
    auto clip = engine::audioDeviceOf(world()).loadClip(ctx.dataFolder->pathOf(Theme::kMusic));
    // Only the first load saves the clip. Saving again for a second theme would record the first
    // theme's music as the built-in one.
    if (!musicSaved_) {
      builtInMusic_ = GameBgSource->clip;
      musicSaved_ = true;
    }
    GameBgSource->clip = clip;
    if (ctx.canPlaySound)
      GameBgSource->Play();
  } catch (const engine::AudioError& e) {
    ctx.log->warning(std::string("AUDIO ERROR ") + e.what());
  }
}

void ThemeManager::EnableXmasAddones() {
  if (Sanata)
    Sanata->SetActive(applied_ == kSeasonalId);
}

}  // namespace lottamo
