/*
 * Assembles a 16-bit PCM WAV in memory, a 44-byte header followed by a 440 Hz sine, and can write
 * such bytes to disk. The functions are inline so that several test sources can include them.
 */
#pragma once
// Builds small PCM WAV files for audio tests: a sine tone of a given length, as bytes or on disk.
// For tests only.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

inline void putLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::vector<std::uint8_t> wavBytes(double seconds, int rate = 22050, int channels = 1) {
  // Fractions of a frame are cut off: 0.05 s at 22050 Hz is 1102 frames, hence 2204 data bytes in
  // mono.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * channels * 2;
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes of tag and size, so it is the 44-byte header less 8,
  // plus the data.
  putLe(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, channels, 2);
  putLe(out, rate, 4);
  putLe(out, rate * channels * 2, 4);
  putLe(out, channels * 2, 2);
  putLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  putLe(out, dataBytes, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto sample = static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
    for (int c = 0; c < channels; ++c)
      putLe(out, static_cast<std::uint16_t>(sample), 2);
  }
  return out;
}

inline std::filesystem::path writeFile(const std::filesystem::path& path,
                                       const std::vector<std::uint8_t>& bytes) {
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

}  // namespace engine::testing
