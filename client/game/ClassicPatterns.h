#pragma once
// The winning masks of a ticket: bit i stands for position i of the ticket's 25 numbers, position
// 12 the free centre. A classic game is won by any of the thirteen classic lines; any other game
// by its one mask.
#include <array>
#include <cstdint>

namespace lottamo {

inline constexpr std::int32_t kFreeCentreMask = 4096;  // bit 12
inline constexpr std::int32_t kTicketMask = (1 << 25) - 1;

// Five rows (bottom to top), five columns (right to left), four corners with the centre, and
// the two diagonals, in the order the rotating display and the winning test use.
inline constexpr std::array<std::int32_t, 13> kClassicBingoPatterns{
    0x1F00000,  // 20-24
    0x00F8000,  // 15-19
    0x0007C00,  // 10-14
    0x00003E0,  // 5-9
    0x000001F,  // 0-4
    0x1084210,  // 4, 9, 14, 19, 24
    0x0842108,  // 3, 8, 13, 18, 23
    0x0421084,  // 2, 7, 12, 17, 22
    0x0210842,  // 1, 6, 11, 16, 21
    0x0108421,  // 0, 5, 10, 15, 20
    0x1101011,  // 0, 4, 12, 20, 24
    0x1041041,  // 0, 6, 12, 18, 24
    0x0111110,  // 4, 8, 12, 16, 20
};

// Whether the daubs cover every bit of the mask.
constexpr bool covers(std::int32_t daubs, std::int32_t mask) {
  return (daubs & mask) == mask;
}

constexpr bool coversAnyClassic(std::int32_t daubs) {
  for (auto mask : kClassicBingoPatterns)
    if (covers(daubs, mask))
      return true;
  return false;
}

}  // namespace lottamo
