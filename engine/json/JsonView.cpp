/*
 * Gives read access to a Boost.JSON value with the interface and exception types of nlohmann. A
 * view only points at a value owned elsewhere, so it and the iterators and text taken from it must
 * not outlive that value. Lookups by [] answer a miss with an empty view, while at(), front() and
 * back() throw. Iteration works by index over arrays, objects and single values alike, and
 * printing goes through a full nlohmann copy.
 */
#include "engine/json/JsonView.h"

#include <cstring>
#include <string>

namespace engine {

namespace {

// Gives null alike for no value, a value that is not an object and a missing key, so callers have
// a single case to handle.
const boost::json::value* memberOf(const boost::json::value* v, std::string_view key) {
  if (!v || !v->is_object())
    return nullptr;
  const auto& object = v->get_object();
  // Boost.JSON walks a small object comparing every key's text in full; payloads are small
  // objects, and comparing lengths first skips nearly every key without touching its text.
  constexpr std::size_t kSmall = 16;
  // An object of 16 members is still scanned below; from 17 on, Boost.JSON's own lookup takes
  // over.
  if (object.size() > kSmall)
    return object.if_contains(boost::json::string_view(key.data(), key.size()));
  for (const auto& member : object) {
    const auto name = member.key();
    if (name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0)
      return &member.value();
  }
  return nullptr;
}

// Recurses once for each level of nesting, so the depth of the value decides how much stack the
// copy needs.
nlohmann::ordered_json copyOf(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null:
      return nullptr;
    case boost::json::kind::bool_:
      return v.get_bool();
    case boost::json::kind::int64:
      // nlohmann reads a non-negative integer as unsigned; the copy answers the same.
      if (v.get_int64() >= 0)
        return static_cast<std::uint64_t>(v.get_int64());
      return v.get_int64();
    case boost::json::kind::uint64:
      return v.get_uint64();
    case boost::json::kind::double_:
      return v.get_double();
    case boost::json::kind::string:
      // Passing the size keeps a zero byte inside the string from cutting it short.
      return std::string(v.get_string().data(), v.get_string().size());
    case boost::json::kind::array: {
      auto out = nlohmann::ordered_json::array();
      for (const auto& element : v.get_array())
        out.push_back(copyOf(element));
      return out;
    }
    case boost::json::kind::object: {
      auto out = nlohmann::ordered_json::object();
      // Boost.JSON holds each key once, so members go on the end without the ordered map's
      // search for the key, which made copying a large object quadratic (seconds for one event).
      auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
          out.get_ref<nlohmann::ordered_json::object_t&>());
      members.reserve(v.get_object().size());
      for (const auto& member : v.get_object())
        members.emplace_back(std::string(member.key()), copyOf(member.value()));
      return out;
    }
  }
  return nullptr;
}

// Used for error messages: a missing value reads as "null", and the three number kinds share one
// name.
const char* kindName(const boost::json::value* v) {
  if (!v)
    return "null";
  switch (v->kind()) {
    case boost::json::kind::null:
      return "null";
    case boost::json::kind::bool_:
      return "boolean";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
      return "number";
    case boost::json::kind::string:
      return "string";
    case boost::json::kind::array:
      return "array";
    case boost::json::kind::object:
      return "object";
  }
  return "null";
}

}  // namespace

// Signedness follows the value and not the way it is stored: an int64 of 5 is number_unsigned and
// -5 is number_integer. copyOf makes the same choice, so a view and its copy report the same type.
JsonView::value_t JsonView::type() const {
  if (!value_)
    return value_t::null;
  switch (value_->kind()) {
    case boost::json::kind::null:
      return value_t::null;
    case boost::json::kind::bool_:
      return value_t::boolean;
    case boost::json::kind::int64:
      return value_->get_int64() >= 0 ? value_t::number_unsigned : value_t::number_integer;
    case boost::json::kind::uint64:
      return value_t::number_unsigned;
    case boost::json::kind::double_:
      return value_t::number_float;
    case boost::json::kind::string:
      return value_t::string;
    case boost::json::kind::array:
      return value_t::array;
    case boost::json::kind::object:
      return value_t::object;
  }
  return value_t::null;
}

bool JsonView::is_number_unsigned() const {
  return value_ && (value_->is_uint64() || (value_->is_int64() && value_->get_int64() >= 0));
}

// Null counts 0 and a single value such as a number or string counts 1. end() uses this as its
// index, so it must agree with what settle() treats as in range. The lines after the first check
// dereference value_ and rely on is_null() being true when there is none.
std::size_t JsonView::size() const {
  if (is_null())
    return 0;
  if (value_->is_array())
    return value_->get_array().size();
  if (value_->is_object())
    return value_->get_object().size();
  return 1;
}

bool JsonView::contains(std::string_view key) const {
  return memberOf(value_, key) != nullptr;
}

// A miss gives an empty view, on which another lookup is again a miss, so view["a"]["b"] needs no
// check in between.
JsonView JsonView::operator[](std::string_view key) const {
  const auto* member = memberOf(value_, key);
  return member ? JsonView(*member) : JsonView();
}

JsonView JsonView::operator[](std::size_t index) const {
  // Anything but an array, and an index equal to the size or beyond, gives an empty view.
  if (!is_array() || index >= value_->get_array().size())
    return JsonView();
  return JsonView(value_->get_array()[index]);
}

JsonView JsonView::at(std::string_view key) const {
  // wrongType always throws, so past this check value_ is known to point at an object.
  if (!is_object())
    wrongType("object");
  const auto* member = memberOf(value_, key);
  // The strict counterpart of []: a missing key is an error here, told apart from a wrong type by
  // the exception's class.
  if (!member)
    throw nlohmann::json::out_of_range::create(403, "key '" + std::string(key) + "' not found",
                                               nullptr);
  return JsonView(*member);
}

JsonView JsonView::at(std::size_t index) const {
  if (!is_array())
    wrongType("array");
  if (index >= value_->get_array().size())
    throw nlohmann::json::out_of_range::create(
        401, "array index " + std::to_string(index) + " is out of range", nullptr);
  return JsonView(value_->get_array()[index]);
}

JsonView JsonView::front() const {
  if (empty())
    throw nlohmann::json::out_of_range::create(401, "front() of an empty value", nullptr);
  // Going through begin() covers every kind: the first element of an array, the value of an
  // object's first member, or a single value itself.
  return *begin();
}

JsonView JsonView::back() const {
  if (empty())
    throw nlohmann::json::out_of_range::create(401, "back() of an empty value", nullptr);
  if (is_array())
    return JsonView(value_->get_array().back());
  // Members keep their order, so the one before end() is the last one; empty objects were refused
  // above.
  if (is_object())
    return JsonView((value_->get_object().end() - 1)->value());
  return *this;
}

// The result points into the value's own storage and lasts only as long as that does. A value that
// is not a string gives the same empty text as an empty string.
std::string_view JsonView::text() const {
  if (!is_string())
    return {};
  const auto& s = value_->get_string();
  return {s.data(), s.size()};
}

void JsonView::wrongType(const char* wanted) const {
  throw nlohmann::json::type_error::create(
      302, std::string("type must be ") + wanted + ", but is " + kindName(value_), nullptr);
}

// The owner and the index are the whole position; the view of the current element is derived from
// them and has to be refreshed whenever the index changes.
JsonView::const_iterator::const_iterator(const boost::json::value* owner, std::size_t index)
    : owner_(owner), index_(index) {
  settle();
}

// Reads the element at the index into current_, or an empty view once past the last. In an array
// of two, indexes 0 and 1 give elements and 2 gives the empty view, so the step onto end() reads
// nothing out of range.
void JsonView::const_iterator::settle() {
  if (!owner_)
    return;
  if (owner_->is_array()) {
    const auto& array = owner_->get_array();
    current_ = index_ < array.size() ? JsonView(array[index_]) : JsonView();
  } else if (owner_->is_object()) {
    const auto& object = owner_->get_object();
    current_ = index_ < object.size() ? JsonView((object.begin() + index_)->value()) : JsonView();
  } else {
    // A single value acts as a sequence of one: index 0 is the value itself and index 1 is already
    // the end.
    current_ = index_ == 0 ? JsonView(*owner_) : JsonView();
  }
}

JsonView::const_iterator& JsonView::const_iterator::operator++() {
  ++index_;
  settle();
  return *this;
}

std::string JsonView::const_iterator::key() const {
  if (!owner_ || !owner_->is_object())
    return {};
  // The index is not checked here, so on an object the iterator must stand before end().
  const auto& member = *(owner_->get_object().begin() + index_);
  return std::string(member.key());
}

JsonView::const_iterator JsonView::begin() const {
  // For null, begin() and end() both get no owner and index 0, so a loop over it runs zero times.
  return const_iterator(is_null() ? nullptr : value_, 0);
}

JsonView::const_iterator JsonView::end() const {
  return const_iterator(is_null() ? nullptr : value_, size());
}

JsonView::const_iterator JsonView::find(std::string_view key) const {
  if (!is_object())
    return end();
  const auto& object = value_->get_object();
  // An iterator needs the member's position, which memberOf does not give, so the search is made
  // on the object and the distance from its start becomes the index.
  auto it = object.find(boost::json::string_view(key.data(), key.size()));
  if (it == object.end())
    return end();
  return const_iterator(value_, static_cast<std::size_t>(it - object.begin()));
}

std::string JsonView::dump(int indent) const {
  // Printing copies the whole value first, so the text has nlohmann's formatting but each call
  // costs a full copy.
  return toJson().dump(indent);
}

// The copy stands on its own and may outlive the document; a view of nothing becomes null.
nlohmann::ordered_json JsonView::toJson() const {
  return value_ ? copyOf(*value_) : nlohmann::ordered_json(nullptr);
}

}  // namespace engine
