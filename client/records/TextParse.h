#pragma once
// Small strict text helpers shared by the readers: whole-text number parses that report failure
// instead of throwing, and trimming. Locale-independent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lottamo::textparse {

std::string_view trim(std::string_view text);
// The whole text (surrounding blanks allowed, a leading "+" allowed) as an integer.
std::optional<std::int64_t> toInt64(std::string_view text);
std::optional<std::int32_t> toInt32(std::string_view text);
// The whole text as a finite decimal number (no hex, no "inf"/"nan").
std::optional<double> toDouble(std::string_view text);
// Split at every `separator`; n separators give n + 1 parts.
std::vector<std::string> split(std::string_view text, char separator);

}  // namespace lottamo::textparse
