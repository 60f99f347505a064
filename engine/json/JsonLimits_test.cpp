#include "engine/json/JsonLimits.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/ParseJson.h"

namespace engine {
namespace {

std::string nestedArrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string nestedObjects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i)
    text += "{\"a\":";
  text += "1";
  text += std::string(depth, '}');
  return text;
}

TEST(JsonLimits, NestingIsCountedOutsideStringsOnly) {
  const JsonLimits limits{.maxBytes = 1 << 20, .maxDepth = 4};
  const struct {
    std::string text;
    bool within;
  } cases[] = {
      {nestedArrays(4), true},
      {nestedArrays(5), false},
      {nestedObjects(4), true},
      {nestedObjects(5), false},
      {"[[{\"a\":[1]}],[[[2]]]]", true},  // siblings do not add up
      {"[[[[\"[[[[[[\"]]]]", true},       // brackets in a string
      {"[[[[\"\\\"[[[[[[\"]]]]", true},   // an escaped quote does not end the string
      {"[[[[\"\\\\\"[]]]]]", false},      // an escaped backslash does: the bracket after counts
      {"]]]]]][[[[", true},               // closers never go below zero
      {"", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(withinJsonLimits(c.text, limits), c.within) << c.text;
}

TEST(JsonLimits, SizeIsCountedInBytes) {
  const JsonLimits limits{.maxBytes = 10, .maxDepth = 64};
  EXPECT_TRUE(withinJsonLimits("[1,2,3,4]", limits));
  EXPECT_TRUE(withinJsonLimits("\"123456789\"", {.maxBytes = 11}));
  EXPECT_FALSE(withinJsonLimits("[1,2,3,4,5]", limits));
}

TEST(JsonLimits, ParseGivesADiscardedValueOverTheLimitsAndForBadText) {
  const JsonLimits limits{.maxBytes = 1 << 20, .maxDepth = 64};
  EXPECT_TRUE(parseJson(nestedArrays(65), limits).is_discarded());
  EXPECT_TRUE(parseJson<nlohmann::ordered_json>(nestedObjects(50000), limits).is_discarded());
  EXPECT_TRUE(parseJson("{\"a\":", limits).is_discarded());
  EXPECT_TRUE(parseJson("[1]", {.maxBytes = 2}).is_discarded());

  // At the limit the value is whole and can be printed and copied, which recurse.
  const auto deepest = parseJson<nlohmann::ordered_json>(nestedObjects(64), limits);
  ASSERT_FALSE(deepest.is_discarded());
  EXPECT_EQ(deepest.dump(), nestedObjects(64));
  const auto copy = deepest;
  EXPECT_EQ(copy, deepest);
}

TEST(JsonLimits, TheDefaultsHoldTheDeepestHostilePayloadsAndKeepRealOnes) {
  EXPECT_FALSE(withinJsonLimits(nestedArrays(50000)));
  EXPECT_FALSE(withinJsonLimits(std::string((8 << 20) + 1, ' ')));
  const auto schedule =
      parseJson(R"({"gameList":[[{"name":"Classic","players":3}],[]],"gameCacheId":"3f"})");
  ASSERT_FALSE(schedule.is_discarded());
  EXPECT_EQ(schedule["gameList"][0][0]["players"], 3);
}

}  // namespace
}  // namespace engine
