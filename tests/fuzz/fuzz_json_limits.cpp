// libFuzzer target: text that passes the JSON limits parses into a value no deeper than the limit,
// which prints, copies and compares (all recursive in nlohmann) without harm. The limit is small
// here so the fuzzer reaches it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/ParseJson.h"

namespace {

constexpr engine::JsonLimits kLimits{.maxBytes = 1 << 16, .maxDepth = 8};

// Depth of arrays and objects, walked without recursion.
std::size_t depthOf(const nlohmann::ordered_json& root) {
  std::size_t deepest = 0;
  std::vector<std::pair<const nlohmann::ordered_json*, std::size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto [value, depth] = stack.back();
    stack.pop_back();
    if (!value->is_structured())
      continue;
    deepest = std::max(deepest, depth + 1);
    for (const auto& child : *value)
      stack.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool within = engine::withinJsonLimits(text, kLimits);
  const auto value = engine::parseJson<nlohmann::ordered_json>(text, kLimits);
  if (!within) {
    if (!value.is_discarded())
      __builtin_trap();
    return 0;
  }
  if (value.is_discarded())
    return 0;
  if (depthOf(value) > kLimits.maxDepth)
    __builtin_trap();
  const auto copy = value;
  const auto printed = copy.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (copy != value || printed.empty())
    __builtin_trap();
  return 0;
}
