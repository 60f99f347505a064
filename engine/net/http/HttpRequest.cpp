/*
 * Builds HttpRequest values by positional initialization, so each list must follow the field order
 * of the struct. The two trailing empty braces leave maxBodyBytes and deadline unset, and the
 * transport's own limits then hold.
 */
#include "engine/net/http/HttpRequest.h"

namespace engine {

HttpRequest HttpRequest::get(std::string url, HttpHeaders headers) {
  return {HttpMethod::Get, std::move(url), std::move(headers), {}, {}, {}, {}};
}

HttpRequest HttpRequest::postForm(std::string url, const HttpFields& fields, HttpHeaders headers) {
  return {HttpMethod::Post,
          std::move(url),
          std::move(headers),
          formUrlEncode(fields),
          "application/x-www-form-urlencoded",
          {},
          {}};
}

HttpRequest HttpRequest::put(std::string url, std::string body, std::string contentType,
                             HttpHeaders headers) {
  return {HttpMethod::Put,
          std::move(url),
          std::move(headers),
          std::move(body),
          std::move(contentType),
          {},
          {}};
}

const char* methodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
  }
  // Reached only by a value outside the enumerators; callers still get a valid string, not null.
  return "GET";
}

}  // namespace engine
