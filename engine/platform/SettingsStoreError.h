#pragma once
// The error a settings store raises when it cannot open, read or write its storage; the message
// names the file and the reason. Nothing is dropped silently.
#include <stdexcept>
#include <string>

namespace engine {

class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
