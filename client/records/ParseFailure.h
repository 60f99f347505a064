#pragma once
// The failure of a strict parse. It abandons the payload being read; whoever handles that payload
// catches it and keeps the state built from earlier payloads.
#include <stdexcept>
#include <string>

namespace lottamo {

class ParseFailure : public std::runtime_error {
 public:
  explicit ParseFailure(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace lottamo
