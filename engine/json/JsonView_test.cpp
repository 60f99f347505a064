/*
 * Checks that a payload read by JsonReader and seen through JsonView gives the answers nlohmann
 * gives for the same text, and that the reader turns away what is malformed or over its limits.
 * Both parses a text each way, and expectSameAnswers walks the two trees together, so the broad
 * tests take their expectations from nlohmann itself. The later tests spell out single reads:
 * present and missing members, wrong kinds, limits. A view only points into the document it came
 * from, so a test must keep its Both or its JsonDocument alive while it uses the view.
 */
#include "engine/json/JsonView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonReader.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

// The same text read both ways: through the reader and the view, and by nlohmann itself.
struct Both {
  // The text must be valid JSON: nlohmann's parse throws otherwise. A refusal by the reader is
  // only recorded as a failure, and view() then answers as null, so the test goes on without
  // touching an empty optional.
  explicit Both(const std::string& text)
      : read(JsonReader().read(text)), json(ordered_json::parse(text)) {
    EXPECT_TRUE(read) << text;
  }
  JsonView view() const { return read ? read->view() : JsonView(); }

  // Owns the values that view() points into; a view must not outlive this Both.
  std::optional<JsonDocument> read;
  ordered_json json;
};

// Every value in a payload answers as nlohmann's copy of it does, down to the last leaf.
void expectSameAnswers(const JsonView& view, const ordered_json& json, const std::string& where) {
  // A kind that differs ends only this call, before the branches below index into json as that
  // kind; the callers go on with the next member.
  ASSERT_EQ(view.type(), json.type()) << where;
  EXPECT_EQ(view.size(), json.size()) << where;
  EXPECT_EQ(view.empty(), json.empty()) << where;
  EXPECT_EQ(view.dump(), json.dump()) << where;
  EXPECT_EQ(view.is_number_integer(), json.is_number_integer()) << where;
  EXPECT_EQ(view.is_number_unsigned(), json.is_number_unsigned()) << where;
  EXPECT_EQ(view.is_number_float(), json.is_number_float()) << where;
  if (json.is_number()) {
    EXPECT_EQ(view.get<double>(), json.get<double>()) << where;
  }
  if (json.is_string()) {
    EXPECT_EQ(view.get<std::string>(), json.get<std::string>()) << where;
  }
  if (json.is_object()) {
    std::vector<std::string> keys, expected;
    for (auto& [key, value] : view.items()) {
      // The key is copied because the iterator reuses one Item and overwrites it on the next step.
      keys.push_back(key);
      expectSameAnswers(value, json[key], where + "." + key);
    }
    for (auto& item : json.items())
      expected.push_back(item.key());
    // The walk above visits only what the view offers, so this comparison is what names a member
    // left out or moved.
    EXPECT_EQ(keys, expected) << where << ": member order";
  }
  if (json.is_array()) {
    std::size_t i = 0;
    for (auto& element : view)
      expectSameAnswers(element, json[i], where + "[" + std::to_string(i) + "]"), ++i;
    // Counts what iteration really yielded, apart from the size() compared above.
    EXPECT_EQ(i, json.size());
  }
}

TEST(JsonView, PayloadsReadAsNlohmannReadsThem) {
  // The long numbers sit at the edges between kinds: 9223372036854775807 is the largest signed
  // value, 12345678901234567890 fits only an unsigned one, and 100000000000000000000 fits neither
  // and becomes a float. 1.0 and 1e3 must stay floats although they are whole.
  const char* texts[] = {
      R"({"n":123456,"schedule_id":"4711","date_string":"2024-05-01 18:30:00",)"
      R"("calls":[12,45,7,33,61,2,70,18],"status":true,"players":137})",
      R"({"z":1,"a":2,"m":{"y":null,"b":[],"c":{}}})",
      R"([0,-7,1.0,1.5,-2.25,1e3,1.5e-7,12345678901234567890,9223372036854775807,)"
      R"(-9223372036854775808,0.1,100000000000000000000])",
      R"({"money":0.5,"coins":"150","unicode":"G\u00fcnter \u2764","esc":"a\"b\\c\n"})",
      R"("just text")",
      R"(42)",
      R"(null)",
      R"([[["deep"]],{"k":[{"x":[true,false]}]}])",
  };
  for (const char* text : texts) {
    Both both(text);
    expectSameAnswers(both.view(), both.json, text);
  }
}

TEST(JsonDocument, ACopyOfAValueAnswersAsTheParsedTextDoes) {
  const char* texts[] = {
      R"({"socketid":"s1","winnerdetails":{"scheduleId":12,"gameDate":"2024-05-01",)"
      R"("proPicUrl":"","details":{}}})",
      R"({"z":[0,-7,1.5,18446744073709551615,-9223372036854775808,true,null],"a":"ü"})",
      R"([])",
      R"("text")",
  };
  for (const char* text : texts) {
    const auto json = ordered_json::parse(text);
    // Built from an nlohmann value, not from text, so each number's kind must survive the
    // conversion; 18446744073709551615, the largest unsigned 64-bit value, would not fit a signed
    // one.
    const auto copy = JsonDocument::of(json);
    expectSameAnswers(copy.view(), json, text);
  }
}

// A payload's copy for a handler that keeps it: every member once, in the order sent, also for an
// object far larger than any the service sends (a hostile one, which once took seconds to copy).
TEST(JsonView, ACopyKeepsEveryMemberInOrderInObjectsOfAnySize) {
  for (int members : {0, 1, 17, 100000}) {
    std::string text = "{";
    // Names count down, so 17 members run from k16 to k0. A copy that sorted its members would
    // dump differently. The comma is left out after k0, the last one.
    for (int i = members - 1; i >= 0; --i)
      text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + (i ? "," : "");
    text += "}";
    Both both(text);
    SCOPED_TRACE(members);
    const auto copy = both.view().toJson();
    ASSERT_EQ(copy.size(), static_cast<std::size_t>(members));
    EXPECT_EQ(copy.dump(), both.json.dump());
    // An object of no members has no k0 to look up.
    if (members)
      EXPECT_EQ(copy["k0"], 0);
  }
}

TEST(JsonView, MembersReadLikeNlohmannsAndMissingOnesAreNull) {
  Both both(R"({"schid":"12","count":3,"price":2.5,"live":true,"list":[1,2],"obj":{"a":1}})");
  auto v = both.view();
  EXPECT_TRUE(v.contains("schid"));
  EXPECT_FALSE(v.contains("absent"));
  EXPECT_EQ(v.count("count"), 1u);
  EXPECT_EQ(v["schid"].get<std::string>(), "12");
  EXPECT_EQ(v["count"].get<int>(), 3);
  EXPECT_EQ(v["price"].get<int>(), 2);  // as nlohmann: a float read as an int is cut
  EXPECT_EQ(v["live"].get<bool>(), true);
  EXPECT_EQ(v["list"][1].get<long>(), 2);
  EXPECT_TRUE(v["absent"].is_null());
  // Index 9 is past the two elements; the view gives null where at() would throw.
  EXPECT_TRUE(v["list"][9].is_null());
  // A missing member is itself a null view, so lookups can be chained without checking each step.
  EXPECT_TRUE(v["absent"]["deeper"].is_null());
  EXPECT_EQ(v.value("schid", ""), "12");
  EXPECT_EQ(v.value("absent", "none"), "none");
  EXPECT_EQ(v.value("count", 0), 3);
  EXPECT_EQ(v.value("absent", 7), 7);
  EXPECT_EQ(v.find("count")->get<int>(), 3);
  EXPECT_EQ(v.find("count").key(), "count");
  EXPECT_TRUE(v.find("absent") == v.end());
  EXPECT_TRUE(v["schid"] == "12");
  EXPECT_TRUE(v["count"] == 3);
  // The right side is turned into an nlohmann value first, so the number 3 and the string "3"
  // differ in kind and are unequal.
  EXPECT_FALSE(v["count"] == "3");
  EXPECT_EQ(v["obj"].get<ordered_json>(), both.json["obj"]);
  EXPECT_EQ(v.front().get<std::string>(), "12");  // as nlohmann: an object's first value
  EXPECT_EQ(v["list"].back().get<int>(), 2);
}

TEST(JsonView, MembersAreFoundByTheirWholeNameInSmallAndLargeObjects) {
  // With the two names added below, the objects have 3, 5, 18, 19 and 42 members.
  for (int members : {1, 3, 16, 17, 40}) {
    ordered_json json = ordered_json::object();
    for (int i = 0; i < members; ++i)
      json["k" + std::to_string(i)] = i;
    json["n"] = "last";
    json["na"] = "longer";
    Both both(json.dump());
    auto v = both.view();
    SCOPED_TRACE(members);
    for (int i = 0; i < members; ++i)
      EXPECT_EQ(v["k" + std::to_string(i)].get<int>(), i);
    EXPECT_EQ(v["n"].get<std::string>(), "last");
    EXPECT_EQ(v["na"].get<std::string>(), "longer");
    // "k" is only the start of k0, "nab" runs on past na, and the empty name begins them all; none
    // may match.
    EXPECT_FALSE(v.contains("k"));
    EXPECT_FALSE(v.contains("nab"));
    EXPECT_FALSE(v.contains(""));
  }
}

TEST(JsonView, WrongReadsThrowNlohmannsErrors) {
  Both both(R"({"schid":"12","list":[1]})");
  auto v = both.view();
  EXPECT_THROW(v["schid"].get<int>(), nlohmann::json::type_error);
  EXPECT_THROW(v["list"].get<std::string>(), nlohmann::json::type_error);
  // The fallback covers a missing member only; asking an array for a member by name is an error.
  EXPECT_THROW(v["list"].value("k", 0), nlohmann::json::type_error);
  EXPECT_THROW(v.at("absent"), nlohmann::json::out_of_range);
  EXPECT_THROW(v["list"].at(std::size_t{3}), nlohmann::json::out_of_range);
  // What handlers catch: nlohmann's base exception.
  EXPECT_THROW(v["absent"].get<std::string>(), nlohmann::json::exception);
}

TEST(JsonReader, RefusesTextOverItsLimitsAndWhatIsNotJson) {
  JsonLimits limits;
  limits.maxDepth = 8;
  limits.maxBytes = 1000;
  JsonReader reader(limits);
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // Depth 8 is still allowed and 9 is the first refused.
  EXPECT_TRUE(reader.read(nested(8)));
  EXPECT_FALSE(reader.read(nested(9)));
  // Deep nesting far past the limit ends early, without recursion.
  EXPECT_FALSE(JsonReader().read(nested(100000)));
  // The quotes count too: 990 letters make 992 bytes, under the limit of 1000, while 1000 letters
  // make 1002.
  EXPECT_TRUE(reader.read("\"" + std::string(990, 'x') + "\""));
  EXPECT_FALSE(reader.read("\"" + std::string(1000, 'x') + "\""));
  for (const char* bad : {"", "{", "[1,]", "{\"a\":1}x", "nul", "\"\\x\""})
    EXPECT_FALSE(reader.read(bad)) << bad;
  // After a refusal the reader reads again.
  auto again = reader.read(R"({"a":[1,2]})");
  // Stops here on a refusal, since the next line reads through the optional.
  ASSERT_TRUE(again);
  EXPECT_EQ(again->view()["a"][1].get<int>(), 2);
}

}  // namespace
}  // namespace engine
