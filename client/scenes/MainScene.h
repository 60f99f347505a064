#pragma once
// The content of the three main scenes ("4x3", "16x8", "Lottamo"): one builder, per-shape layout
// values. Objects that other code finds by name:
//   "socket"        SocketHandler, GameSchedule, PersistentData, GlobalImageHandler, SoundManager
//   "WebServices"   WebService
//   "MainCanvas"    Canvas, GameLobbyUiManager, GamePanelManagement, NetworkManager,
//                   BackbuttonController, Toaster; its windows:
//     "GameLobby"            the lobby (hidden until sign-in): "AccountBar" ("UserName",
//                            "Coins", "Money", "MenuButton", "SoundButton"), "ClassicRow" and
//                            "RealRow" (scroll views whose "Content" holds "ClassicTile0".."9"
//                            and "RealTile0".."9"), "Placeholders", "LoadingTitle", "RealGameAd"
//     "LoginChoice"          the sign-in choice: "GuestButton", "FacebookButton", "GoogleButton"
//     "SideMenu", "MenuCloser", "ProfileEditor", "ProfileUpdated", "TicketPage", "GamePage",
//     "InGameToaster", "VersionPanel", "ExitPanel", "Loading", "TicketLoading",
//     "GamePageLoading", "NoNetwork", "GameTitle", "GameNotification", "NotificationPanel"
#include <string>

#include "engine/core/World.h"

namespace lottamo::scene {

void buildMainScene(engine::World& world, engine::GameObject& root, const std::string& shape);

}  // namespace lottamo::scene
