/*
 * Turns loosely typed server JSON into C++ values under one set of rules. A read by key looks the
 * member up, then passes the value to a conversion that goes by its JSON type; an absent member
 * skips the conversion and gives the default, or throws in the strict read. The conversions are
 * templates over Json and JsonView, with overloads of member and stringOf covering where the two
 * differ. The macro at the end turns the templates into the public functions. Nothing is kept
 * between calls.
 */
#include "client/records/JsonRead.h"

#include <cmath>
#include <limits>
#include <optional>

#include "client/records/ParseFailure.h"
#include "client/records/TextParse.h"
#include "engine/json/ParseJson.h"

namespace lottamo::jsonread {

namespace {

// A member by key, read the same way from an nlohmann value and from a view of a live payload;
// an absent one (or `object` not an object) reads as nothing.
const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) {
    return nullptr;
  }
  auto it = object.find(key);
  // The pointer leads into object itself, so it holds only while object lives and is not changed.
  return it == object.end() ? nullptr : &*it;
}

// Gives an optional where the nlohmann overload gives a pointer. Both test as false when absent
// and both offer * and ->, which is all the templates below ask of the result.
std::optional<JsonView> member(const JsonView& object, std::string_view key) {
  if (!object.contains(key))
    return std::nullopt;
  return object[key];
}

std::string_view stringOf(const Json& value) {
  // get_ref throws when the value is not a string, so callers check the type first. The view
  // borrows the value's own string and must not outlive it.
  return value.get_ref<const std::string&>();
}

std::string_view stringOf(const JsonView& value) {
  return value.text();
}

// Integral doubles print as integers, the way the server's own numbers read back ("5", not "5.0").
std::string numberText(double value) {
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  // Below 2^53 a double holds integers exactly and the cast to 64 bits cannot overflow. 5.0 passes
  // and prints "5"; 2.5 fails the first test, and so does NaN; an infinity equals its own
  // truncation but fails the bound.
  if (std::trunc(value) == value && std::fabs(value) < kExactIntegers) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  // nlohmann's writer prints 2.5 as "2.5", where std::to_string would pad it to "2.500000".
  return Json(value).dump();
}

std::int32_t truncatedInt32(double value) {
  const double cut = std::trunc(value);
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined. Cutting comes first, so 2147483647.5 becomes 2147483647 and still fits. NaN would
  // slip through both comparisons, hence the finite check.
  if (!std::isfinite(cut) || cut < std::numeric_limits<std::int32_t>::min() ||
      cut > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(cut);
}

template <class J>
std::string textOfValue(const J& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return std::string(stringOf(value));
    case Json::value_t::number_integer:
      return std::to_string(value.template get<std::int64_t>());
    case Json::value_t::number_unsigned:
      // Stays unsigned: 18446744073709551615 taken through a signed 64-bit integer would print as
      // "-1".
      return std::to_string(value.template get<std::uint64_t>());
    case Json::value_t::number_float:
      return numberText(value.template get<double>());
    case Json::value_t::null:
    case Json::value_t::discarded:
      return "";
    default:
      // Booleans, arrays and objects end here: true gives "true" and [1,2] gives "[1,2]".
      return value.dump();
  }
}

// Both integer cases are needed because nlohmann's parser stores 7 as unsigned and -7 as signed.
template <class J>
std::int32_t intOfValue(const J& value) {
  switch (value.type()) {
    case Json::value_t::number_integer: {
      const auto n = value.template get<std::int64_t>();
      const bool fits = n >= std::numeric_limits<std::int32_t>::min() &&
                        n <= std::numeric_limits<std::int32_t>::max();
      return fits ? static_cast<std::int32_t>(n) : 0;
    }
    case Json::value_t::number_unsigned: {
      const auto n = value.template get<std::uint64_t>();
      // The limit is widened to unsigned so both sides compare alike, and no lower bound is
      // needed. 3000000000 exceeds 2147483647 and gives 0 instead of wrapping to a negative
      // number.
      return n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                 ? static_cast<std::int32_t>(n)
                 : 0;
    }
    case Json::value_t::number_float:
      return truncatedInt32(value.template get<double>());
    case Json::value_t::string: {
      const std::string text(stringOf(value));
      // Tried from strictest to loosest: "7" ends here, "3000000000" ends at the 64-bit test with
      // 0, "7.9" reaches the double and is cut to 7, and "7a" fails all three and gives 0.
      if (auto whole = textparse::toInt32(text)) {
        return *whole;
      }
      if (textparse::toInt64(text)) {
        return 0;  // an integer, but outside the 32-bit range
      }
      auto number = textparse::toDouble(text);
      return number ? truncatedInt32(*number) : 0;
    }
    default:
      // true counts as 0 here, not 1, like null, arrays and objects.
      return 0;
  }
}

template <class J>
double doubleOfValue(const J& value) {
  if (value.is_number()) {
    return value.template get<double>();
  }
  if (value.is_string()) {
    return textparse::toDouble(std::string(stringOf(value))).value_or(0.0);
  }
  return 0.0;
}

template <class J>
float floatOfValue(const J& value) {
  // The finite check comes after narrowing because a finite double can still be too large for a
  // float: 1e300 turns into infinity and then gives 0.
  const auto narrowed = static_cast<float>(doubleOfValue(value));
  return std::isfinite(narrowed) ? narrowed : 0.0f;
}

template <class J>
std::int32_t strictIntOfValue(const J& value, std::string_view what) {
  // Going through the text puts numbers and strings under one rule: 42, "42" and 5.0 (written "5")
  // pass, while 4.5, true and null (written as an empty text) throw.
  const std::string written = textOfValue(value);
  if (auto parsed = textparse::toInt32(written)) {
    return *parsed;
  }
  throw ParseFailure(std::string(what) + ": not an integer: \"" + written + "\"");
}

template <class J>
std::string textOfMember(const J& object, std::string_view key) {
  const auto value = member(object, key);
  return value ? textOfValue(*value) : std::string();
}

template <class J>
std::int32_t int32OfMember(const J& object, std::string_view key) {
  const auto value = member(object, key);
  return value ? intOfValue(*value) : 0;
}

template <class J>
float float32OfMember(const J& object, std::string_view key) {
  const auto value = member(object, key);
  return value ? floatOfValue(*value) : 0.0f;
}

template <class J>
double float64OfMember(const J& object, std::string_view key) {
  const auto value = member(object, key);
  return value ? doubleOfValue(*value) : 0.0;
}

// Tells an absent member apart from a present one that is no integer. The key is passed on as
// `what`, so either failure message starts with it.
template <class J>
std::int32_t strictInt32OfMember(const J& object, std::string_view key) {
  const auto value = member(object, key);
  if (!value) {
    throw ParseFailure(std::string(key) + ": absent");
  }
  return strictIntOfValue(*value, key);
}

template <class J>
bool equalsNumberMember(const J& object, std::string_view key, double number) {
  const auto value = member(object, key);
  // Numbers compare as doubles, so 1 and 1.0 both equal 1. An absent member or another type gives
  // false without being converted.
  return value && value->is_number() && value->template get<double>() == number;
}

template <class J>
bool equalsTextMember(const J& object, std::string_view key, std::string_view text) {
  const auto value = member(object, key);
  // The type test has to stay ahead of stringOf, which throws for an nlohmann value of another
  // type.
  return value && value->is_string() && stringOf(*value) == text;
}

}  // namespace

Json parse(std::string_view text) {
  return engine::parseJson<Json>(text);
}

// Each rule once, for both kinds of value.
#define LOTTAMO_JSONREAD_FOR(J)                                                   \
  std::string textOf(const J& value) {                                            \
    return textOfValue(value);                                                    \
  }                                                                               \
  std::int32_t intOf(const J& value) {                                            \
    return intOfValue(value);                                                     \
  }                                                                               \
  double doubleOf(const J& value) {                                               \
    return doubleOfValue(value);                                                  \
  }                                                                               \
  float floatOf(const J& value) {                                                 \
    return floatOfValue(value);                                                   \
  }                                                                               \
  std::int32_t strictIntOf(const J& value, std::string_view what) {               \
    return strictIntOfValue(value, what);                                         \
  }                                                                               \
  std::string text(const J& object, std::string_view key) {                       \
    return textOfMember(object, key);                                             \
  }                                                                               \
  std::int32_t int32(const J& object, std::string_view key) {                     \
    return int32OfMember(object, key);                                            \
  }                                                                               \
  float float32(const J& object, std::string_view key) {                          \
    return float32OfMember(object, key);                                          \
  }                                                                               \
  double float64(const J& object, std::string_view key) {                         \
    return float64OfMember(object, key);                                          \
  }                                                                               \
  std::int32_t strictInt32(const J& object, std::string_view key) {               \
    return strictInt32OfMember(object, key);                                      \
  }                                                                               \
  bool has(const J& object, std::string_view key) {                               \
    return static_cast<bool>(member(object, key));                                \
  }                                                                               \
  bool equalsNumber(const J& object, std::string_view key, double number) {       \
    return equalsNumberMember(object, key, number);                               \
  }                                                                               \
  bool equalsText(const J& object, std::string_view key, std::string_view text) { \
    return equalsTextMember(object, key, text);                                   \
  }

// Each use defines one full set of ordinary overloads, so callers need only the declarations. A
// new rule needs its line in the macro and two declarations in the header, one for each kind of
// value.
LOTTAMO_JSONREAD_FOR(Json)
LOTTAMO_JSONREAD_FOR(JsonView)

#undef LOTTAMO_JSONREAD_FOR

}  // namespace lottamo::jsonread
