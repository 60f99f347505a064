#pragma once
// One HTTP request as the caller describes it, before any transport sees it. A value type: it
// says what to send, not how, and holds no connection state.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/net/http/UrlEncoding.h"

namespace engine {

enum class HttpMethod { Get, Post, Put };

// Ordered request headers (name, value); names are sent as written, duplicates are kept.
using HttpHeaders = HttpFields;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::string body;         // POST and PUT only
  std::string contentType;  // sent as Content-Type unless headers already name one; may be empty
  // A larger response body fails the request; unset, the transport's own cap holds. Pictures set
  // a smaller one than replies need.
  std::optional<std::size_t> maxBodyBytes;
  // The whole exchange must end within this, however slowly it moves; unset, the transport's own
  // deadline holds.
  std::optional<std::chrono::milliseconds> deadline;

  static HttpRequest get(std::string url, HttpHeaders headers = {});
  // A POST of `fields` as an application/x-www-form-urlencoded body.
  static HttpRequest postForm(std::string url, const HttpFields& fields, HttpHeaders headers = {});
  // A PUT of `body` as it stands; `contentType` may be empty when a header gives it.
  static HttpRequest put(std::string url, std::string body, std::string contentType,
                         HttpHeaders headers = {});
};

const char* methodName(HttpMethod method);

}  // namespace engine
