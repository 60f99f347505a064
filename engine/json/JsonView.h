#pragma once
// A read-only view of a Boost.JSON value that reads like an nlohmann value: the same names for
// the questions handler code asks (is_object(), contains(), operator[], value(), get<T>(), size(),
// iteration and items(), dump()), with nlohmann's answers and its exceptions, so code written
// against nlohmann's read API reads live payloads unchanged. It never copies the value it views;
// the value must outlive it. Missing members and elements read as null instead of failing.
//
// Numbers answer as nlohmann's parser makes them: a non-negative integer is unsigned, a negative
// one signed, anything with a fraction or an exponent a float ("-0" alone reads as unsigned 0).
// dump() writes what nlohmann's dump() writes for the same text, so stored copies of a payload do
// not change form.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/json/value.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class JsonView {
 public:
  using value_t = nlohmann::json::value_t;

  JsonView() = default;  // null
  explicit JsonView(const boost::json::value& value) : value_(&value) {}

  value_t type() const;
  bool is_null() const { return !value_ || value_->is_null(); }
  bool is_boolean() const { return value_ && value_->is_bool(); }
  bool is_number() const { return value_ && value_->is_number(); }
  bool is_number_integer() const { return value_ && (value_->is_int64() || value_->is_uint64()); }
  bool is_number_unsigned() const;
  bool is_number_float() const { return value_ && value_->is_double(); }
  bool is_string() const { return value_ && value_->is_string(); }
  bool is_array() const { return value_ && value_->is_array(); }
  bool is_object() const { return value_ && value_->is_object(); }
  bool is_primitive() const { return !is_structured(); }
  bool is_structured() const { return is_array() || is_object(); }
  bool is_discarded() const { return false; }

  // As nlohmann: members of an object, elements of an array, 0 for null and 1 for a scalar.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  bool contains(std::string_view key) const;
  std::size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }
  // Null when absent, or when this is no object (no array).
  JsonView operator[](std::string_view key) const;
  JsonView operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  JsonView operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
  JsonView operator[](std::size_t index) const;
  JsonView operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
  // As operator[], but throwing nlohmann's out_of_range when absent.
  JsonView at(std::string_view key) const;
  JsonView at(std::size_t index) const;
  // The first and last element (of an object: member value); out_of_range when empty.
  JsonView front() const;
  JsonView back() const;

  // The value as T: bool, a number type, std::string or an nlohmann value (a copy). Throws
  // nlohmann's type_error when the value is not of a kind T can hold, as nlohmann's get does.
  template <class T>
  T get() const;
  // The member `key` as T, or `fallback` when absent; nlohmann's type_error when this is no object.
  template <class T>
  T value(std::string_view key, const T& fallback) const;
  std::string value(std::string_view key, const char* fallback) const {
    return value<std::string>(key, std::string(fallback));
  }
  // The text of a string without a copy (empty for anything else).
  std::string_view text() const;

  class const_iterator;
  class Items;
  // Elements of an array or values of an object in member order; a scalar is its only element.
  const_iterator begin() const;
  const_iterator end() const;
  const_iterator find(std::string_view key) const;
  Items items() const;

  // As nlohmann's dump(): compact unless indented, numbers in nlohmann's forms.
  std::string dump(int indent = -1) const;
  // A copy as an nlohmann value, for code that keeps or changes it.
  nlohmann::ordered_json toJson() const;

  const boost::json::value* raw() const { return value_; }

  friend bool operator==(const JsonView& a, const JsonView& b) { return a.toJson() == b.toJson(); }
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, JsonView>) friend bool operator==(const JsonView& a,
                                                                              const T& b) {
    return a.toJson() == nlohmann::ordered_json(b);
  }

 private:
  [[noreturn]] void wrongType(const char* wanted) const;

  const boost::json::value* value_ = nullptr;
};

// Walks an array's elements, an object's members (key() names them) or a lone scalar.
class JsonView::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = JsonView;
  using difference_type = std::ptrdiff_t;
  using pointer = const JsonView*;
  using reference = const JsonView&;

  const_iterator() = default;
  const JsonView& operator*() const { return current_; }
  const JsonView* operator->() const { return &current_; }
  const_iterator& operator++();
  const_iterator operator++(int) {
    auto before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) {
    return a.owner_ == b.owner_ && a.index_ == b.index_;
  }
  // The member's name, for an object; "" otherwise (nlohmann throws for an array instead).
  std::string key() const;
  JsonView value() const { return current_; }

 private:
  friend class JsonView;
  const_iterator(const boost::json::value* owner, std::size_t index);
  void settle();

  const boost::json::value* owner_ = nullptr;
  std::size_t index_ = 0;
  JsonView current_;
};

// What items() walks: key() and value() of each member, also as `auto& [key, value]`.
class JsonView::Items {
 public:
  struct Item {
    std::string first;
    JsonView second;
    const std::string& key() const { return first; }
    JsonView value() const { return second; }
  };
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using pointer = const Item*;
    using reference = const Item&;

    iterator() = default;
    explicit iterator(JsonView::const_iterator at, JsonView::const_iterator end)
        : at_(at), end_(end) {
      settle();
    }
    const Item& operator*() const { return item_; }
    const Item* operator->() const { return &item_; }
    iterator& operator++() {
      ++at_;
      settle();
      return *this;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

   private:
    void settle() {
      if (!(at_ == end_))
        item_ = {at_.key(), at_.value()};
    }
    JsonView::const_iterator at_, end_;
    Item item_;
  };

  explicit Items(JsonView view) : view_(view) {}
  iterator begin() const { return iterator(view_.begin(), view_.end()); }
  iterator end() const { return iterator(view_.end(), view_.end()); }

 private:
  JsonView view_;
};

inline JsonView::Items JsonView::items() const {
  return Items(*this);
}

template <class T>
T JsonView::get() const {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    if (!is_boolean())
      wrongType("boolean");
    return value_->get_bool();
  } else if constexpr (std::is_arithmetic_v<U>) {
    if (!is_number())
      wrongType("number");
    if (value_->is_int64())
      return static_cast<U>(value_->get_int64());
    if (value_->is_uint64())
      return static_cast<U>(value_->get_uint64());
    return static_cast<U>(value_->get_double());
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (!is_string())
      wrongType("string");
    return std::string(text());
  } else if constexpr (std::is_same_v<U, std::string_view>) {
    if (!is_string())
      wrongType("string");
    return text();
  } else if constexpr (std::is_same_v<U, nlohmann::ordered_json> ||
                       std::is_same_v<U, nlohmann::json>) {
    return U(toJson());
  } else if constexpr (std::is_same_v<U, JsonView>) {
    return *this;
  } else {
    static_assert(sizeof(U) == 0, "JsonView::get: no such conversion");
  }
}

template <class T>
T JsonView::value(std::string_view key, const T& fallback) const {
  if (!is_object())
    wrongType("object");
  auto member = (*this)[key];
  if (!contains(key))
    return fallback;
  return member.template get<T>();
}

}  // namespace engine
