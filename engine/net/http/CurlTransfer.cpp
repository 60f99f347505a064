#include "engine/net/http/CurlTransfer.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// A header name is an RFC 9110 token; anything else could smuggle a second header line.
bool isValidHeaderName(const std::string& name) {
  static constexpr std::string_view kExtra = "!#$%&'*+-.^_`|~";
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || kExtra.find(c) != std::string_view::npos;
  });
}

bool isValidHeaderValue(const std::string& value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

bool hasHeader(const HttpHeaders& headers, const char* name) {
  return std::any_of(headers.begin(), headers.end(),
                     [name](const auto& h) { return strcasecmp(h.first.c_str(), name) == 0; });
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, std::shared_ptr<HttpCall> call)
    : request_(std::move(request)), call_(std::move(call)) {}

CurlTransfer::~CurlTransfer() {
  if (easy_)
    curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

bool CurlTransfer::prepare(const CurlHttpOptions& options, std::string& error) {
  easy_ = curl_easy_init();
  if (!easy_) {
    error = "cannot create a curl handle";
    return false;
  }
  if (!buildHeaders(error))
    return false;
  maxBodyBytes_ = request_.maxBodyBytes.value_or(options.maxBodyBytes);
  const auto deadline = request_.deadline.value_or(options.deadline);
  const char* protocols = options.allowPlainHttp ? "http,https" : "https";

  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // Cleanup must not wait for a DNS lookup still running, or shutdown could hang.
  curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
  if (curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str()) != CURLE_OK) {
    error = "malformed URL";
    return false;
  }
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline.count()));
  // A declared length over the cap fails before any of the body is read.
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!options.caFile.empty()) {
    curl_easy_setopt(easy_, CURLOPT_CAINFO, options.caFile.c_str());
    // Otherwise the built-in CA directory would still be trusted next to the configured file.
    curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  setMethod();
  return true;
}

bool CurlTransfer::buildHeaders(std::string& error) {
  HttpHeaders headers = request_.headers;
  if (!request_.contentType.empty() && !hasHeader(headers, "Content-Type"))
    headers.emplace_back("Content-Type", request_.contentType);
  for (const auto& [name, value] : headers) {
    if (!isValidHeaderName(name) || !isValidHeaderValue(value)) {
      error = "invalid request header";
      return false;
    }
    // curl drops "Name:" entirely; "Name;" is its way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headers_ = curl_slist_append(headers_, line.c_str());
  }
  // curl adds these on its own; a request carries only the headers its caller chose.
  if (!hasHeader(headers, "Accept"))
    headers_ = curl_slist_append(headers_, "Accept:");
  headers_ = curl_slist_append(headers_, "Expect:");
  return true;
}

void CurlTransfer::setMethod() {
  switch (request_.method) {
    case HttpMethod::Get:
      curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Post:
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request_.body.size()));
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.c_str());
      break;
    case HttpMethod::Put:
      // An upload (not a custom method on POST data) keeps PUT correct across redirects.
      curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy_, CURLOPT_INFILESIZE_LARGE,
                       static_cast<curl_off_t>(request_.body.size()));
      curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &CurlTransfer::onUpload);
      curl_easy_setopt(easy_, CURLOPT_READDATA, this);
      curl_easy_setopt(easy_, CURLOPT_SEEKFUNCTION, &CurlTransfer::onSeek);
      curl_easy_setopt(easy_, CURLOPT_SEEKDATA, this);
      break;
  }
}

HttpResponse CurlTransfer::finish(CURLcode result) {
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  if (bodyTooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
    return HttpResponse::transportFailure(
        "response body larger than " + std::to_string(maxBodyBytes_) + " bytes", int(status));
  }
  if (result != CURLE_OK) {
    const std::string text = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result);
    return HttpResponse::transportFailure(text, static_cast<int>(status));
  }
  return HttpResponse::withStatus(static_cast<int>(status), std::move(body_));
}

// Network thread.
std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  if (bytes > transfer->maxBodyBytes_ - transfer->body_.size()) {
    transfer->bodyTooLarge_ = true;
    return 0;  // makes curl end the transfer with a write error
  }
  transfer->body_.append(data, bytes);
  return bytes;
}

// Network thread.
std::size_t CurlTransfer::onUpload(char* buffer, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const std::string& body = transfer->request_.body;
  const std::size_t n = std::min(size * count, body.size() - transfer->uploadOffset_);
  std::memcpy(buffer, body.data() + transfer->uploadOffset_, n);
  transfer->uploadOffset_ += n;
  return n;
}

// Network thread. curl rewinds the upload when a redirect or an auth retry resends it.
int CurlTransfer::onSeek(void* self, curl_off_t offset, int origin) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  if (origin != SEEK_SET || offset < 0 ||
      static_cast<std::size_t>(offset) > transfer->request_.body.size())
    return CURL_SEEKFUNC_CANTSEEK;
  transfer->uploadOffset_ = static_cast<std::size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

}  // namespace engine
