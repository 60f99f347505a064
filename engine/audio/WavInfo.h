#pragma once
// Reads what a RIFF/WAVE file declares (format, channels, rate, sample size, length) without
// decoding samples, so a device can refuse a damaged or foreign file before playing it. Only
// integer PCM and IEEE float data are accepted.
#include <cstdint>
#include <span>

namespace engine {

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint32_t dataBytes = 0;  // bytes of sample data actually present
  double seconds() const;
};

// Throws AudioError for anything that is not a readable PCM WAV.
WavInfo readWavInfo(std::span<const std::uint8_t> bytes);

}  // namespace engine
