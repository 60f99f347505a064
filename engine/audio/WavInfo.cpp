/*
 * Walks the chunks of a RIFF/WAVE buffer and fills a WavInfo from the format chunk and the size of
 * the sample data. The format has to come before the data, because the walk ends at the first data
 * chunk. Sizes are checked against the buffer before anything is read through them, and whatever
 * does not fit the accepted ranges ends in an AudioError.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/audio/AudioError.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xfffe;

// Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}

// Compares exactly four bytes, so the caller must have checked that four are there.
bool tagIs(const std::uint8_t* p, std::string_view tag) {
  return std::memcmp(p, tag.data(), 4) == 0;
}

void readFormat(std::span<const std::uint8_t> chunk, WavInfo& info) {
  // The last field read below is the two bytes at offset 14, so 16 bytes is the least that will
  // do.
  if (chunk.size() < 16)
    throw AudioError("WAV format chunk too short");
  const std::uint16_t format = le16(chunk.data());
  if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible)
    throw AudioError("WAV data is compressed (format " + std::to_string(format) + ")");
  info.channels = le16(chunk.data() + 2);
  // A rate above the int range turns negative here and is then refused by the lower bound below.
  info.sampleRate = static_cast<int>(le32(chunk.data() + 4));
  info.bitsPerSample = le16(chunk.data() + 14);
  if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 ||
      info.sampleRate > 384000 || info.bitsPerSample < 8 || info.bitsPerSample > 32 ||
      info.bitsPerSample % 8 != 0)
    throw AudioError("WAV format out of range");
}

}  // namespace

double WavInfo::seconds() const {
  // 16-bit stereo has 4 bytes per frame, so 176400 bytes at 44100 Hz give 1.0 s; a default WavInfo
  // gives 0.
  const double frameBytes = double(channels) * (bitsPerSample / 8);
  return frameBytes > 0 && sampleRate > 0 ? dataBytes / frameBytes / sampleRate : 0.0;
}

WavInfo readWavInfo(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE"))
    throw AudioError("not a WAV file");
  WavInfo info;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* header = bytes.data() + at;
    const std::size_t declared = le32(header + 4);
    // Cannot wrap below zero, since the loop condition guarantees the 8 header bytes.
    const std::size_t available = bytes.size() - at - 8;
    const auto chunk = bytes.subspan(at + 8, std::min(declared, available));
    if (tagIs(header, "fmt ")) {
      readFormat(chunk, info);
      haveFormat = true;
    } else if (tagIs(header, "data")) {
      if (!haveFormat)
        throw AudioError("WAV data before its format");
      // Writers that stream often leave the size unset; what is there is what plays.
      info.dataBytes = static_cast<std::uint32_t>(chunk.size());
      return info;
    }
    if (declared > available)
      break;
    // A 5-byte chunk advances by 8 + 5 + 1 = 14.
    at += 8 + declared + (declared & 1);  // chunks are padded to even sizes
  }
  throw AudioError(haveFormat ? "WAV file has no sample data" : "WAV file has no format");
}

}  // namespace engine
