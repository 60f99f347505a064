#pragma once
// The fields of an application/x-www-form-urlencoded body, in order and decoded, for tests that
// read what a client posted.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A form body's fields in order, decoded.
inline std::vector<std::pair<std::string, std::string>> formFields(const std::string& body) {
  auto decode = [](const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out += ' ';
      } else if (text[i] == '%' && i + 2 < text.size()) {
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  while (start <= body.size()) {
    auto end = body.find('&', start);
    if (end == std::string::npos)
      end = body.size();
    const auto field = body.substr(start, end - start);
    const auto equals = field.find('=');
    fields.emplace_back(decode(field.substr(0, equals)), decode(field.substr(equals + 1)));
    start = end + 1;
  }
  return fields;
}

}  // namespace testsupport
