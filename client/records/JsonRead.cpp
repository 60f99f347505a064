#include "client/records/JsonRead.h"

#include <cmath>
#include <limits>

#include "client/records/ParseFailure.h"
#include "client/records/TextParse.h"
#include "engine/json/ParseJson.h"

namespace lottamo::jsonread {

namespace {

const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) {
    return nullptr;
  }
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Integral doubles print as integers, the way the server's own numbers read back ("5", not "5.0").
std::string numberText(double value) {
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  if (std::trunc(value) == value && std::fabs(value) < kExactIntegers) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  return Json(value).dump();
}

std::int32_t truncatedInt32(double value) {
  const double cut = std::trunc(value);
  if (!std::isfinite(cut) || cut < std::numeric_limits<std::int32_t>::min() ||
      cut > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(cut);
}

}  // namespace

Json parse(std::string_view text) {
  return engine::parseJson<Json>(text);
}

std::string textOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get_ref<const std::string&>();
    case Json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return numberText(value.get<double>());
    case Json::value_t::null:
    case Json::value_t::discarded:
      return "";
    default:
      return value.dump();
  }
}

std::int32_t intOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer: {
      const auto n = value.get<std::int64_t>();
      const bool fits = n >= std::numeric_limits<std::int32_t>::min() &&
                        n <= std::numeric_limits<std::int32_t>::max();
      return fits ? static_cast<std::int32_t>(n) : 0;
    }
    case Json::value_t::number_unsigned: {
      const auto n = value.get<std::uint64_t>();
      return n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                 ? static_cast<std::int32_t>(n)
                 : 0;
    }
    case Json::value_t::number_float:
      return truncatedInt32(value.get<double>());
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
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
      return 0;
  }
}

double doubleOf(const Json& value) {
  if (value.is_number()) {
    return value.get<double>();
  }
  if (value.is_string()) {
    return textparse::toDouble(value.get_ref<const std::string&>()).value_or(0.0);
  }
  return 0.0;
}

float floatOf(const Json& value) {
  const auto narrowed = static_cast<float>(doubleOf(value));
  return std::isfinite(narrowed) ? narrowed : 0.0f;
}

std::int32_t strictIntOf(const Json& value, std::string_view what) {
  const std::string written = textOf(value);
  if (auto parsed = textparse::toInt32(written)) {
    return *parsed;
  }
  throw ParseFailure(std::string(what) + ": not an integer: \"" + written + "\"");
}

std::string text(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value ? textOf(*value) : std::string();
}

std::int32_t int32(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value ? intOf(*value) : 0;
}

float float32(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value ? floatOf(*value) : 0.0f;
}

double float64(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value ? doubleOf(*value) : 0.0;
}

std::int32_t strictInt32(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (!value) {
    throw ParseFailure(std::string(key) + ": absent");
  }
  return strictIntOf(*value, key);
}

bool has(const Json& object, std::string_view key) {
  return member(object, key) != nullptr;
}

bool equalsNumber(const Json& object, std::string_view key, double number) {
  const Json* value = member(object, key);
  return value && value->is_number() && value->get<double>() == number;
}

bool equalsText(const Json& object, std::string_view key, std::string_view text) {
  const Json* value = member(object, key);
  return value && value->is_string() && value->get_ref<const std::string&>() == text;
}

}  // namespace lottamo::jsonread
