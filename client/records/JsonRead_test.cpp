/*
 * Checks the reading rules of jsonread, mostly through tables that pair a piece of JSON with the
 * expected result. A row is wrapped as member "v" of a small object and read back by key, so
 * lookup and conversion are tested together. The remaining tests cover the strict read's message,
 * the parse limits and values that are not objects. The values are all Json; no JsonView is built
 * here.
 */
#include "client/records/JsonRead.h"

#include <gtest/gtest.h>

#include "client/records/ParseFailure.h"

namespace lottamo {
namespace {

using namespace jsonread;

// Each case is the JSON text of member "v" ("" for an absent member).
Json objectWith(const std::string& member) {
  // The member is pasted in raw, so a string row carries its own quotes: 7 makes {"v":7}, while
  // "7" in quotes makes {"v":"7"}.
  return Json::parse(member.empty() ? "{}" : "{\"v\":" + member + "}");
}

struct TextCase {
  std::string member;
  std::string expected;
};

TEST(JsonReadTest, TextOfEachKindOfValue) {
  // null, the absent member and the empty string reach the same empty text by three routes. The
  // twenty-digit row is the largest unsigned 64-bit number, which a signed integer or a double
  // could not carry exactly.
  const TextCase cases[] = {
      {R"("abc")", "abc"},
      {"5", "5"},
      {"-3", "-3"},
      {"2.5", "2.5"},
      {"5.0", "5"},
      {"-0.25", "-0.25"},
      {"true", "true"},
      {"null", ""},
      {"", ""},
      {R"("")", ""},
      {"18446744073709551615", "18446744073709551615"},
      {"[1,2]", "[1,2]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(objectWith(c.member), "v"), c.expected) << c.member;
  }
}

struct IntCase {
  std::string member;
  std::int32_t expected;
};

TEST(JsonReadTest, IntegerFromNumberOrNumericTextElseZero) {
  // The last rows stand at the ends of the 32-bit range, which must come through exact.
  // 3000000000, as number or as text, must give 0 and not the wrapped -1294967296.
  const IntCase cases[] = {
      {"7", 7},
      {R"("7")", 7},
      {R"(" 7 ")", 7},
      {R"("+7")", 7},
      {R"("-7")", -7},
      {"7.9", 7},
      {"-7.9", -7},
      {R"("7.9")", 7},
      {R"("abc")", 0},
      {R"("7a")", 0},
      {R"("")", 0},
      {"true", 0},
      {"null", 0},
      {"", 0},
      {"3000000000", 0},
      {R"("3000000000")", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(int32(objectWith(c.member), "v"), c.expected) << c.member;
  }
}

struct DoubleCase {
  std::string member;
  double expected;
};

TEST(JsonReadTest, FloatingPointFromNumberOrNumericTextElseZero) {
  // The C library's strtod would accept "inf", "nan" and "0x10"; these rows hold the reader to
  // plain decimal numbers.
  const DoubleCase cases[] = {
      {"2.5", 2.5},    {R"("2.5")", 2.5}, {"3", 3.0},        {R"("-0.125")", -0.125},
      {R"("x")", 0.0}, {R"("inf")", 0.0}, {R"("nan")", 0.0}, {R"("0x10")", 0.0},
      {"false", 0.0},  {"", 0.0},         {"null", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(float64(objectWith(c.member), "v"), c.expected) << c.member;
    EXPECT_FLOAT_EQ(float32(objectWith(c.member), "v"), static_cast<float>(c.expected)) << c.member;
  }
  // A double beyond float's range does not become infinity.
  EXPECT_EQ(float32(objectWith("1e300"), "v"), 0.0f);
}

TEST(JsonReadTest, StrictIntegerAcceptsOnlyIntegerTexts) {
  EXPECT_EQ(strictInt32(objectWith(R"("42")"), "v"), 42);
  EXPECT_EQ(strictInt32(objectWith("42"), "v"), 42);
  EXPECT_EQ(strictInt32(objectWith(R"(" -42 ")"), "v"), -42);
  // The lenient read would cut 4.5 to 4 and take an absent member as 0; the strict one must refuse
  // both.
  for (const std::string bad :
       {"", R"("")", R"("4x")", "4.5", R"("4.5")", "true", "null", R"("99999999999")"}) {
    EXPECT_THROW(strictInt32(objectWith(bad), "v"), ParseFailure) << bad;
  }
}

TEST(JsonReadTest, StrictFailureNamesTheKey) {
  // A try block instead of EXPECT_THROW, because the message has to be inspected; FAIL covers the
  // case where nothing is thrown.
  try {
    strictInt32(Json::parse(R"({"pattern":"x"})"), "pattern");
    FAIL() << "no ParseFailure";
  } catch (const ParseFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("pattern"), std::string::npos);
  }
}

struct EqualsCase {
  std::string member;
  bool equalsOne;
  bool equalsSuccess;
};

TEST(JsonReadTest, EqualityMatchesOnlyTheSameJsonType) {
  // The text must match in case and spacing, so "Success" and " success" fail, although the
  // integer reads do accept " 7 ".
  const EqualsCase cases[] = {
      {"1", true, false},
      {"1.0", true, false},
      {R"("1")", false, false},
      {"2", false, false},
      {"true", false, false},
      {"", false, false},
      {R"("success")", false, true},
      {R"("Success")", false, false},
      {R"(" success")", false, false},
      {"null", false, false},
  };
  for (const auto& c : cases) {
    const Json object = objectWith(c.member);
    EXPECT_EQ(equalsNumber(object, "v", 1), c.equalsOne) << c.member;
    EXPECT_EQ(equalsText(object, "v", "success"), c.equalsSuccess) << c.member;
  }
}

TEST(JsonReadTest, OutsideTextParsesWithinTheLimitsOnly) {
  const auto reply = parse(R"({"result":"success","coins":490,"ids":[17]})");
  ASSERT_FALSE(reply.is_discarded());
  EXPECT_EQ(int32(reply, "coins"), 490);
  // Deep nesting never becomes a value whose text or copy would recurse that deep.
  const std::string deep = "{\"v\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
  EXPECT_TRUE(parse(deep).is_discarded());
  EXPECT_TRUE(parse("{\"v\":").is_discarded());
  EXPECT_TRUE(parse("").is_discarded());
}

TEST(JsonReadTest, NonObjectReadsAsAllKeysAbsent) {
  // An array, null, a string and a number: each must take the absent path, so even the strict read
  // throws ParseFailure.
  for (const Json& notObject : {Json::array({1}), Json(), Json("text"), Json(3)}) {
    EXPECT_EQ(text(notObject, "v"), "");
    EXPECT_EQ(int32(notObject, "v"), 0);
    EXPECT_FALSE(has(notObject, "v"));
    EXPECT_THROW(strictInt32(notObject, "v"), ParseFailure);
  }
}

}  // namespace
}  // namespace lottamo
