/*
 * Masks a copy of the text in three passes: registered secrets by exact match, then the run after
 * each "bearer ", then the values of token fields. The two pattern passes share maskRun, which
 * returns where to go on, so no pass scans its own mask again. Text already masked by an earlier
 * pass may be masked once more, which gives the same "***".
 */
#include "engine/platform/SecretMasker.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// The cast matters: isspace is undefined for a negative char, which bytes of UTF-8 text can be.
bool isValueEnd(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'';
}

bool isQueryValueEnd(char c) {
  return isValueEnd(c) || c == '&' || c == '#';
}

bool isKeyChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

void replaceAll(std::string& text, std::string_view secret) {
  // The search goes on after the inserted mask. Otherwise a secret such as "*" would be found
  // inside its own mask and the loop would never end.
  for (auto at = text.find(secret); at != std::string::npos;
       at = text.find(secret, at + SecretMasker::kMask.size())) {
    text.replace(at, secret.size(), SecretMasker::kMask);
  }
}

// Replaces the run [from, end) that stops at a character for which isEnd holds.
template <typename IsEnd>
std::size_t maskRun(std::string& text, std::size_t from, IsEnd isEnd) {
  auto end = from;
  while (end < text.size() && !isEnd(text[end]))
    ++end;
  // An empty run gets no mask, so "token=" stays as it is.
  if (end == from)
    return from;
  text.replace(from, end - from, SecretMasker::kMask);
  return from + SecretMasker::kMask.size();
}

std::size_t findBearer(const std::string& text, std::size_t from) {
  static constexpr std::string_view word = "bearer ";
  // Only the text is lowered in the comparison, so this word must stay in lower case.
  auto it = std::search(
      text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), word.begin(), word.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return it == text.end() ? std::string::npos : static_cast<std::size_t>(it - text.begin());
}

void maskBearer(std::string& text) {
  for (auto at = findBearer(text, 0); at != std::string::npos; at = findBearer(text, at)) {
    // Seven is the length of "bearer ". Further spaces are skipped and kept, so the mask starts at
    // the value itself.
    at += 7;
    while (at < text.size() && text[at] == ' ')
      ++at;
    at = maskRun(text, at, isValueEnd);
  }
}

void maskTokenFields(std::string& text) {
  static constexpr std::array<std::string_view, 2> keys = {"token", "accessToken"};
  for (auto eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
    auto keyStart = eq;
    // Walks back over the whole key, so "mytoken=" gives "mytoken", which is not in the list.
    while (keyStart > 0 && isKeyChar(text[keyStart - 1]))
      --keyStart;
    const std::string_view key(text.data() + keyStart, eq - keyStart);
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      continue;
    // Steps back one because the loop searches from eq + 1. In "token=abc&x=1" eq is 5, maskRun
    // returns 9, and the next search starts at 9, on the "&". The key view points into text, so it
    // must not be used after this call.
    eq = maskRun(text, eq + 1, isQueryValueEnd) - 1;
  }
}

}  // namespace

void SecretMasker::addSecret(std::string_view secret) {
  if (secret.empty())
    return;
  if (std::find(secrets_.begin(), secrets_.end(), secret) != secrets_.end())
    return;
  secrets_.emplace_back(secret);
  std::stable_sort(secrets_.begin(), secrets_.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

std::string SecretMasker::mask(std::string_view text) const {
  std::string out(text);
  for (const auto& secret : secrets_)
    replaceAll(out, secret);
  maskBearer(out);
  maskTokenFields(out);
  return out;
}

}  // namespace engine
