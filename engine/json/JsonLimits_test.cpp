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

// The ordered parse reads every text as nlohmann's own parser does: the same values, member order,
// number kinds, and the same texts refused.
TEST(JsonLimits, TheOrderedParseReadsAsNlohmannDoes) {
  const char* texts[] = {
      R"({"b":1,"a":[true,false,null],"c":{"z":"x","y":-2}})",
      R"([0,-0,1.0,-1.5e3,18446744073709551615,18446744073709551616,-9223372036854775808])",
      R"("\u00e9\ud83d\ude00 tab\t")",
      R"({"k":1,"k":2,"j":3})",
      "  [1]  ",
      "",
      "[1] x",
      "[1,]",
      "{\"a\"}",
      "\"\xff\"",
      "nul",
      "1e400",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto ours = parseJson<nlohmann::ordered_json>(text);
    const auto theirs = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_EQ(ours.is_discarded(), theirs.is_discarded());
    if (!ours.is_discarded()) {
      EXPECT_EQ(ours.dump(), theirs.dump());
      EXPECT_EQ(ours, theirs);
    }
  }
}

// Hundreds of thousands of members in one object, as a hostile reply may send, keep their order.
TEST(JsonLimits, AnObjectOfManyMembersParsesWholeInOrder) {
  std::string text = "{";
  constexpr int kMembers = 300000;
  for (int i = 0; i < kMembers; ++i)
    text += (i ? ",\"" : "\"") + std::to_string(kMembers - i) + "\":" + std::to_string(i);
  text += "}";
  const auto parsed = parseJson<nlohmann::ordered_json>(text);
  ASSERT_TRUE(parsed.is_object());
  ASSERT_EQ(parsed.size(), std::size_t{kMembers});
  EXPECT_EQ(parsed.begin().key(), std::to_string(kMembers));
  EXPECT_EQ(parsed.back(), kMembers - 1);
}

}  // namespace
}  // namespace engine
