#pragma once
// The error every file operation of the data and assets folders raises: a refused name or a
// failed system call, with the name and the reason in the message. It is not for settings-store
// failures, which raise SettingsStoreError.
#include <stdexcept>
#include <string>

namespace engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
