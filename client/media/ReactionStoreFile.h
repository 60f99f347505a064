#pragma once
// The reaction-store file format: one text value serialized as MS-NRBF (a serialization header,
// one object string record, a message end). Reading is strict, so a cut, padded or overwritten
// file is told apart from a good one; the caller treats a refused file as an empty store.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lottamo {

// The stored text, or none when the bytes are not exactly one such value.
std::optional<std::string> readReactionStoreText(std::span<const std::uint8_t> bytes);

}  // namespace lottamo
