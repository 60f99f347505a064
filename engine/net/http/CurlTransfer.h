#pragma once
// One request on a curl easy handle: the options that keep it safe, the buffers it reads from and
// writes to, and the response it ends with. Internal to CurlHttpClient; not for feature code.
// Everything here runs on the network thread, except construction.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/net/http/CurlHttpOptions.h"
#include "engine/net/http/HttpCall.h"
#include "engine/net/http/HttpRequest.h"
#include "engine/net/http/HttpResponse.h"

namespace engine {

class CurlTransfer {
 public:
  CurlTransfer(HttpRequest request, std::shared_ptr<HttpCall> call);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Network thread. Makes the easy handle ready to add to a multi handle. On failure returns
  // false and sets `error`; the request was then never sent.
  bool prepare(const CurlHttpOptions& options, std::string& error);
  // Network thread. The response for a transfer that ended with `result`.
  HttpResponse finish(CURLcode result);

  CURL* easy() const { return easy_; }
  const std::shared_ptr<HttpCall>& call() const { return call_; }

 private:
  bool buildHeaders(std::string& error);
  void setMethod();

  // These run on the network thread inside curl_multi_perform: keep them short.
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t onUpload(char* buffer, std::size_t size, std::size_t count, void* self);
  static int onSeek(void* self, curl_off_t offset, int origin);

  HttpRequest request_;
  std::shared_ptr<HttpCall> call_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string body_;
  std::size_t maxBodyBytes_ = 0;
  bool bodyTooLarge_ = false;
  std::size_t uploadOffset_ = 0;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
