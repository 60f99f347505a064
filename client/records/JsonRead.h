#pragma once
// The rules by which every record and payload reads server JSON. Records read their fields only
// through these, so an absent key, a number sent as text or a text sent as a number is treated the
// same way everywhere. Absent keys never fail, except in the strict read.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonView.h"

namespace lottamo {

// Member order is kept, so a payload written back out keeps the server's key order.
using Json = nlohmann::ordered_json;
// A live event's payload as its handlers read it: nlohmann's read API over the parsed event,
// without a copy (engine/json/JsonView.h). Every reading rule below takes either.
using JsonView = engine::JsonView;

// What the reading rules and the records read: an nlohmann value or a view of a live payload.
template <class J>
concept JsonValue = std::same_as<J, Json> || std::same_as<J, JsonView>;

namespace jsonread {

// Outside text (a REST reply, a live payload, a stored value) as JSON, checked first against the
// engine's limits on size and nesting (engine/json/JsonLimits.h); a value that is_discarded() when
// it is over them or malformed. Every parse of such text goes through here.
Json parse(std::string_view text);

// The value's text: a string as is, a number as its decimal text (integral numbers without ".0"),
// true/false, other values as compact JSON; null gives "".
std::string textOf(const Json& value);
std::string textOf(const JsonView& value);
// A number, or a string holding one; anything else gives 0. Fractions are cut toward zero and
// values outside the 32-bit range give 0.
std::int32_t intOf(const Json& value);
std::int32_t intOf(const JsonView& value);
float floatOf(const Json& value);
float floatOf(const JsonView& value);
double doubleOf(const Json& value);
double doubleOf(const JsonView& value);
// The value's text parsed as a 32-bit integer; throws ParseFailure when it is not one.
std::int32_t strictIntOf(const Json& value, std::string_view what);
std::int32_t strictIntOf(const JsonView& value, std::string_view what);

// The member `key` of `object`; absent (or `object` not an object) gives an empty text or 0.
std::string text(const Json& object, std::string_view key);
std::string text(const JsonView& object, std::string_view key);
std::int32_t int32(const Json& object, std::string_view key);
std::int32_t int32(const JsonView& object, std::string_view key);
float float32(const Json& object, std::string_view key);
float float32(const JsonView& object, std::string_view key);
double float64(const Json& object, std::string_view key);
double float64(const JsonView& object, std::string_view key);
// Throws ParseFailure naming `key` when the member is absent or not an integer text.
std::int32_t strictInt32(const Json& object, std::string_view key);
std::int32_t strictInt32(const JsonView& object, std::string_view key);
bool has(const Json& object, std::string_view key);
bool has(const JsonView& object, std::string_view key);

// True only for a JSON number equal to `number`: the string "1" does not equal 1.
bool equalsNumber(const Json& object, std::string_view key, double number);
bool equalsNumber(const JsonView& object, std::string_view key, double number);
// True only for a JSON string with exactly `text`.
bool equalsText(const Json& object, std::string_view key, std::string_view text);
bool equalsText(const JsonView& object, std::string_view key, std::string_view text);

}  // namespace jsonread
}  // namespace lottamo
