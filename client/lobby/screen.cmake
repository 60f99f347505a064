# The lobby screen: the lobby controller and the screen's small components. Included by the
# lobby's own build file, so it builds into its own library on top of lottamo_lobby.
add_library(lottamo_lobby_screen STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerCallPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerSignIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerVersionCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreenBackbuttonController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreenChatScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreenMenuJumps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreenMenuScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreenPlaceHolderAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreenScrollingHandler.cpp
)
target_include_directories(lottamo_lobby_screen PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lottamo_lobby_screen PUBLIC lottamo_wallet lottamo_lobby lottamo_lobby_social lottamo_chat lottamo_account lottamo_game
  lottamo_net lottamo_media lottamo_engine_media lottamo_engine_ui)

lottamo_add_test(NAME lottamo_lobby_screen_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerCallPreview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerGameOver_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerSignIn_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerVersionCheck_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameLobbyUiManagerRows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LobbyScreen_test.cpp
  LIBS lottamo_lobby_screen lottamo_scripted_client
  LABELS unit)
