# The lobby's share of players together: recent winners, online players and the toppers boards.
# Included by the lobby's own build file; builds into its own library beside the lobby's.
add_library(lottamo_lobby_social STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CountdownText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InvokeWinnerListUIupdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeaderboardLiveEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MostWinnerHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MostWinnerProp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlinePlayerList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlinePlayersLiveEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealWinnerProps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecentWinners.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreeRealWinnerAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToppersBoard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeeklyCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinnerParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YesterdayTopperAd.cpp
)
target_include_directories(lottamo_lobby_social PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lottamo_lobby_social PUBLIC lottamo_game lottamo_chat lottamo_net
  lottamo_media lottamo_session lottamo_records lottamo_engine_ui lottamo_engine_core)

lottamo_add_test(NAME lottamo_lobby_social_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OnlinePlayers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentWinners_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Toppers_test.cpp
  LIBS lottamo_lobby_social lottamo_lobby_screen lottamo_scripted_client
  LABELS unit)
