/*
 * Pins the text formats of both protocol layers: the one-digit Engine.IO prefix and, inside a
 * message packet, the Socket.IO packet with its optional namespace, ack id and JSON data. Table
 * tests feed one string at a time to a parser and compare the fields. Later tests chain the calls
 * as a session does: parseEnginePacket, then parseSocketPacket on its data, then takeEvent, which
 * consumes the packet. Malformed text is expected to come back as an empty optional, and encoders
 * are compared with literal frames.
 */
#include "engine/net/live/LivePacket.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using nlohmann::ordered_json;

// The first character alone picks the type and the rest is handed on untouched. In 42["x"] the 4
// means Message and the data is 2["x"], so the second digit is left for the Socket.IO layer.
TEST(LivePacketTest, EnginePacketTypes) {
  struct Case {
    std::string frame;
    std::optional<EnginePacketType> type;
    std::string data;
  };
  const Case cases[] = {
      {"0{\"sid\":\"a\"}", EnginePacketType::Open, "{\"sid\":\"a\"}"},
      {"1", EnginePacketType::Close, ""},
      {"2", EnginePacketType::Ping, ""},
      {"2probe", EnginePacketType::Ping, "probe"},
      {"3", EnginePacketType::Pong, ""},
      {"42[\"x\"]", EnginePacketType::Message, "2[\"x\"]"},
      {"6", EnginePacketType::Noop, ""},
      {"", std::nullopt, ""},
      {"7", std::nullopt, ""},
      {"x2", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    auto packet = parseEnginePacket(c.frame);
    // An assertion, because the row's type and the packet are dereferenced below; rows expected to
    // fail stop at the continue.
    ASSERT_EQ(packet.has_value(), c.type.has_value());
    if (!packet)
      continue;
    EXPECT_EQ(packet->type, *c.type);
    EXPECT_EQ(packet->data, c.data);
  }
}

TEST(LivePacketTest, EngineOpenNeedsSidAndTimings) {
  auto open = parseEngineOpen(
      R"({"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->sid, "abc");
  EXPECT_EQ(open->pingInterval.count(), 25000);
  EXPECT_EQ(open->pingTimeout.count(), 20000);
  EXPECT_EQ(open->maxPayload, 1000000u);

  // Each text breaks a rule: a missing or empty sid, a missing, negative or non-numeric interval,
  // a number too large to accept, or text that is not a complete JSON object. The quoted "25000"
  // shows that strings are not converted to numbers.
  for (const char* bad :
       {R"({"pingInterval":1,"pingTimeout":1})", R"({"sid":"","pingInterval":1,"pingTimeout":1})",
        R"({"sid":"a","pingTimeout":1})", R"({"sid":"a","pingInterval":-5,"pingTimeout":1})",
        R"({"sid":"a","pingInterval":"25000","pingTimeout":1})",
        R"({"sid":"a","pingInterval":1e300,"pingTimeout":1})",
        R"({"sid":"a","pingInterval":99999999999,"pingTimeout":1})", "[]", "{", ""}) {
    EXPECT_FALSE(parseEngineOpen(bad)) << bad;
  }
}

// The parts come in a fixed order: type digit, attachment count with a dash for binary types,
// namespace closed by a comma, ack digits, then JSON. So 2/chat,7["n",1,2] is an Event in /chat
// with ack 7, and 213["n"] is type 2 with ack 13, not type 21.
TEST(LivePacketTest, SocketPackets) {
  struct Case {
    std::string text;
    bool valid;
    SocketPacketType type;
    std::string nsp;
    std::optional<std::uint64_t> ack;
    std::string data;  // dump of the data, "" when absent
  };
  // Which payload fits depends on the type. An Event needs an array that starts with a string, so
  // 2[] and 2[1,2] fail, while an Ack takes the empty array in 3/x,4[]. A binary event needs its
  // count and dash, so 5["n"] and 51["n"] fail. The last row has the 16-digit ack
  // 1234567890123456, which is refused although it would fit the 64-bit field.
  const Case cases[] = {
      {"0", true, SocketPacketType::Connect, "/", {}, ""},
      {"0{\"sid\":\"s1\"}", true, SocketPacketType::Connect, "/", {}, "{\"sid\":\"s1\"}"},
      {"0/admin,{\"sid\":\"s\"}", true, SocketPacketType::Connect, "/admin", {}, "{\"sid\":\"s\"}"},
      {"1", true, SocketPacketType::Disconnect, "/", {}, ""},
      {"1/admin,", true, SocketPacketType::Disconnect, "/admin", {}, ""},
      {"2[\"n\",{\"a\":1}]", true, SocketPacketType::Event, "/", {}, "[\"n\",{\"a\":1}]"},
      {"213[\"n\"]", true, SocketPacketType::Event, "/", 13, "[\"n\"]"},
      {"2/chat,7[\"n\",1,2]", true, SocketPacketType::Event, "/chat", 7, "[\"n\",1,2]"},
      {"3/x,4[]", true, SocketPacketType::Ack, "/x", 4, "[]"},
      {"4{\"message\":\"no\"}",
       true,
       SocketPacketType::ConnectError,
       "/",
       {},
       "{\"message\":\"no\"}"},
      {"4\"no\"", true, SocketPacketType::ConnectError, "/", {}, "\"no\""},
      {"51-[\"n\",{\"_placeholder\":true,\"num\":0}]",
       true,
       SocketPacketType::BinaryEvent,
       "/",
       {},
       "[\"n\",{\"_placeholder\":true,\"num\":0}]"},
      // Malformed, or a payload that does not fit the type.
      {"", false, {}, "", {}, ""},
      {"9", false, {}, "", {}, ""},
      {"2", false, {}, "", {}, ""},
      {"2[]", false, {}, "", {}, ""},
      {"2[1,2]", false, {}, "", {}, ""},
      {"2{\"a\":1}", false, {}, "", {}, ""},
      {"2[\"n\"", false, {}, "", {}, ""},
      {"2[\"n\"]x", false, {}, "", {}, ""},
      {"0[]", false, {}, "", {}, ""},
      {"1{}", false, {}, "", {}, ""},
      {"4[]", false, {}, "", {}, ""},
      {"3{}", false, {}, "", {}, ""},
      {"5[\"n\"]", false, {}, "", {}, ""},
      {"51[\"n\"]", false, {}, "", {}, ""},
      {"21234567890123456[\"n\"]", false, {}, "", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto packet = parseSocketPacket(c.text);
    // For refused rows the type and namespace columns are only fillers, so the loop moves on
    // before comparing them.
    ASSERT_EQ(packet.has_value(), c.valid);
    if (!packet)
      continue;
    EXPECT_EQ(packet->type, c.type);
    EXPECT_EQ(packet->nsp, c.nsp);
    EXPECT_EQ(packet->ackId, c.ack);
    EXPECT_EQ(packet->hasData, !c.data.empty());
    if (packet->hasData) {
      EXPECT_EQ(packet->data.view().dump(), c.data);
    }
  }
}

TEST(LivePacketTest, DeepNestingIsRefusedBeforeAnyParserRecursesIntoIt) {
  // Builds an event whose payload is depth arrays inside one another. With the outer event array,
  // nested(63) is 64 levels deep and accepted, while nested(64) is 65 and refused.
  const auto nested = [](std::size_t depth) {
    return "2[\"WorkingGames\"," + std::string(depth, '[') + std::string(depth, ']') + "]";
  };
  // The event array itself is one level, so its payload may nest 63 more.
  auto deepest = parseSocketPacket(nested(63));
  ASSERT_TRUE(deepest);
  // 63 opening and 63 closing brackets make 126 characters, which shows that the payload came
  // through with its full depth.
  EXPECT_EQ(takeEvent(std::move(*deepest)).payload().dump().size(), 2u * 63);
  EXPECT_FALSE(parseSocketPacket(nested(64)));
  EXPECT_FALSE(parseSocketPacket(nested(50000)));
  // The sid and timings are valid here, so only the 101 levels, one object and 100 arrays, can
  // make the open packet fail.
  EXPECT_FALSE(parseEngineOpen(R"({"sid":"s","pingInterval":1,"pingTimeout":1,"x":)" +
                               std::string(100, '[') + std::string(100, ']') + "}"));

  // Wide is fine: a large flat list of games still arrives whole.
  std::string wide = "2[\"CompleteGames\",{\"gameList\":[[";
  // Only the first object goes without a leading comma. The text gets long but stays five levels
  // deep, so a limit on depth must not turn into a limit on size.
  for (int i = 0; i < 5000; ++i)
    wide += std::string(i ? "," : "") + R"({"scheduleid":12,"name":"Classic Bingo"})";
  wide += "],[]]}]";
  auto list = parseSocketPacket(wide);
  ASSERT_TRUE(list);
  EXPECT_EQ(takeEvent(std::move(*list)).payload()["gameList"][0].size(), 5000u);
}

TEST(LivePacketTest, EventKeepsKeyOrderAndTakesFirstArgument) {
  // The keys are deliberately not in alphabetical order: a JSON type that sorts them would dump a,
  // m, z and fail the comparison below. The trailing "second" must not show up in the payload.
  auto packet = parseSocketPacket(R"(2["CompleteGames",{"z":1,"a":[1,2],"m":"x"},"second"])");
  ASSERT_TRUE(packet);
  auto event = takeEvent(std::move(*packet));
  EXPECT_EQ(event.name, "CompleteGames");
  EXPECT_EQ(event.payload().dump(), R"({"z":1,"a":[1,2],"m":"x"})");

  // An event with a name and no argument is valid and gives a null payload, so handlers must
  // expect null.
  auto bare = parseSocketPacket(R"(2["gamestartNotification"])");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(takeEvent(std::move(*bare)).payload().is_null());
}

TEST(LivePacketTest, EncodedEventsParseBack) {
  ordered_json payload = {{"schid", "12"}, {"gamedate", "2024-01-01 10:00"}, {"gender", 1}};
  const std::string frame = encodeEvent("join", payload);
  // The leading 4 is the Engine.IO message type and the 2 the Socket.IO event type, which is why
  // reading the frame back takes two parsers.
  EXPECT_EQ(frame, R"(42["join",{"schid":"12","gamedate":"2024-01-01 10:00","gender":1}])");
  auto engine = parseEnginePacket(frame);
  ASSERT_TRUE(engine);
  auto packet = parseSocketPacket(engine->data);
  ASSERT_TRUE(packet);
  auto event = takeEvent(std::move(*packet));
  EXPECT_EQ(event.name, "join");
  EXPECT_EQ(event.payload(), payload);

  EXPECT_EQ(encodeEvent("cachegames"), R"(42["cachegames"])");
  // The name is written as a JSON string, so a quote inside it is escaped instead of ending the
  // string early.
  EXPECT_EQ(encodeEvent("a\"b"), R"(42["a\"b"])");
  EXPECT_EQ(encodeConnect(), "40");
  EXPECT_EQ(encodePong(""), "3");
  // A pong carries back the data of the ping it answers.
  EXPECT_EQ(encodePong("probe"), "3probe");
}

TEST(LivePacketTest, InvalidUtf8InAnEmitIsReplacedNotThrown) {
  // The byte 0xFF never occurs in valid UTF-8, and nlohmann's dump throws on it by default. The
  // encoder must put U+FFFD in its place, the bytes EF BF BD, so that one bad string does not
  // abort an emit.
  ordered_json payload = {{"name", std::string("a\xff")}};
  std::string frame;
  EXPECT_NO_THROW(frame = encodeEvent("x", payload));
  EXPECT_EQ(frame, "42[\"x\",{\"name\":\"a\xEF\xBF\xBD\"}]");
}

}  // namespace
}  // namespace engine
