/*
 * Compile-time views of string literals, which last as long as the program, so a caption can be
 * kept without copying. Static constexpr members are inline, so including this header in many
 * sources needs no separate definition.
 */
#pragma once
// The menu captions the client shows; fixed texts.
#include <string_view>

namespace lottamo {

struct UiTexts {
  static constexpr std::string_view NORMAL_GAMES_TITLE = "CLASSIC REAL PRIZE BINGO";
  static constexpr std::string_view REAL_GAMES_TITLE = "REAL PRIZE BINGO";
  static constexpr std::string_view CLAIM_PRIZE = "CLAIM PRIZE";
  static constexpr std::string_view TUTORIALS = "TUTORIAL";
  static constexpr std::string_view SOUND = "SOUND";
  static constexpr std::string_view TandC = "T&C";
  static constexpr std::string_view CREDITS = "CREDITS";
  static constexpr std::string_view CONTACTUS = "CONTACT US";
  static constexpr std::string_view PRIVACY = "PRIVACY";
};

}  // namespace lottamo
