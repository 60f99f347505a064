#pragma once
// Per-client-instance services by type: the settings store, transports, the session context.
// One World (one client) has one of each; several clients in a process never share them.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Services {
 public:
  template <typename T>
  void set(std::shared_ptr<T> service) {
    items_[std::type_index(typeid(T))] = std::move(service);
  }
  template <typename T>
  T* find() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <typename T>
  T& get() const {
    if (auto* s = find<T>())
      return *s;
    throw std::logic_error(std::string("service not registered: ") + typeid(T).name());
  }
  void clear() { items_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};

}  // namespace engine
