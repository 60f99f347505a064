/*
 * Pulls one text value out of a serialized byte buffer and refuses any deviation from the exact
 * layout. readReactionStoreText drives a Reader, whose cursor moves forward through the caller's
 * bytes, and checks header, string record, text and end marker in that order. Each check consumes
 * what it reads, so the steps cannot be reordered. The bytes are only viewed and must outlive the
 * Reader; the returned text is a copy.
 */
#include "client/media/ReactionStoreFile.h"

#include <cstdint>

namespace lottamo {
namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kObjectId = 1;

// Reads the bytes front to back; every read fails once the input is short.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> byte() {
    if (at_ >= bytes_.size())
      return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<std::int32_t> int32() {
    // The cursor never passes the end, so this subtraction cannot wrap below zero.
    if (bytes_.size() - at_ < 4)
      return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= std::uint32_t(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return static_cast<std::int32_t>(v);
  }
  // A length in 7-bit groups, low group first, at most five groups and at most INT32_MAX.
  std::optional<std::size_t> length() {
    // Five groups carry 35 bits, so 64 bits are needed for the INT32_MAX check to see the full
    // value. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
    std::uint64_t value = 0;
    for (int group = 0; group < 5; ++group) {
      auto b = byte();
      if (!b)
        return std::nullopt;
      value |= std::uint64_t(*b & 0x7f) << (7 * group);
      if ((*b & 0x80) == 0)
        return value <= INT32_MAX ? std::optional<std::size_t>(value) : std::nullopt;
    }
    return std::nullopt;
  }
  std::optional<std::string> text(std::size_t size) {
    if (bytes_.size() - at_ < size)
      return std::nullopt;
    std::string out(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return out;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

bool expectInt(Reader& in, std::int32_t expected) {
  auto v = in.int32();
  return v && *v == expected;
}

bool expectByte(Reader& in, std::uint8_t expected) {
  auto v = in.byte();
  return v && *v == expected;
}

// Overwritten bytes inside the text show up as broken UTF-8 more often than not.
bool validUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      extra = 1, cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2, cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // A lead byte needs its continuation bytes inside the text: 0xE2 with one byte after it has 2
    // left against extra = 2 and is refused.
    if (s.size() - i <= extra)
      return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xc0) != 0x80)
        return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Indexed by the number of continuation bytes, this rejects overlong forms: 0xC0 0x80 decodes
    // to 0, below the 0x80 a two-byte form must reach.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::optional<std::string> readReactionStoreText(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  if (!expectByte(in, kSerializedStreamHeader) || !expectInt(in, kRootId) ||
      !expectInt(in, kHeaderId) || !expectInt(in, kMajorVersion) || !expectInt(in, kMinorVersion))
    return std::nullopt;
  if (!expectByte(in, kBinaryObjectString) || !expectInt(in, kObjectId))
    return std::nullopt;
  const auto size = in.length();
  if (!size)
    return std::nullopt;
  auto text = in.text(*size);
  if (!text || !validUtf8(*text))
    return std::nullopt;
  // Even one byte after the end marker makes the whole value refused.
  if (!expectByte(in, kMessageEnd) || !in.atEnd())
    return std::nullopt;
  return text;
}

}  // namespace lottamo
