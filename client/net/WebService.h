#pragma once
// Runs one REST request as a task and hands the outcome to a callback as one text: the body, or
// "error", or "retry" (the plain GET on 503/504). The caller starts the task on its own
// component, so the callback never runs once that component is deactivated or destroyed:
//
//   StartCoroutine(webService.executeWebservice(services.USER_DETAILS, [this](auto& r) { ... }));
//
// Bodies are never inspected here; every feature parses its own.
#include <functional>
#include <optional>
#include <string>

#include "client/net/WebServices.h"
#include "engine/core/Component.h"
#include "engine/net/http/HttpRequest.h"
#include "engine/net/http/UrlEncoding.h"

namespace lottamo {

using WebAction = std::function<void(const std::string& result)>;
using WebForm = engine::HttpFields;

// The outcome of a request for the callers that must tell failures apart: sign-in has to know
// whether the server refused the session (401, 403) or could not be reached at all.
struct WebReply {
  std::string text;  // the body, or "error"
  int status = 0;    // 0 when no answer came
  bool failed() const;
  bool sessionRefused() const { return status == 401 || status == 403; }
};
using WebReplyAction = std::function<void(const WebReply& reply)>;

class WebService : public engine::Component {
 public:
  // Plain GET with a cache-buster; "retry" on 503 and 504.
  engine::Task<> executeWebservice(std::string baseUrl, WebAction action);
  // POST form, no headers.
  engine::Task<> executeWebservice(std::string baseUrl, WebForm form, WebAction action);
  engine::Task<> executeWebservice(std::string baseUrl, WebForm form, WebReplyAction action);
  // GET of a game's tickets, bearer.
  engine::Task<> executeWebservice(std::string baseUrl, std::string scheduledID,
                                   std::string gameDate, WebAction action);
  // PUT of the purchase body to the purchase endpoint, bearer.
  engine::Task<> executeWebservice(std::string baseUrl, std::string stringData, WebAction action);
  engine::Task<> executeWebserviceBingo(std::string baseUrl, WebForm form, WebAction action);
  engine::Task<> ExecuteWebserviceGift(std::string baseUrl, WebForm form, WebAction action);
  engine::Task<> WebserviceGetDailyGift(std::string baseUrl, WebAction action);
  engine::Task<> ExecuteWebserviceGetAllGift(std::string baseUrl, WebAction action);
  engine::Task<> executeWebserviceUserDetails(std::string baseUrl, WebAction action);
  engine::Task<> executeWebserviceUserDetails(std::string baseUrl, WebReplyAction action);
  engine::Task<> executeWebserviceGetPrize(std::string baseUrl, WebAction action);
  engine::Task<> executeWebserviceClaimPrize(std::string baseUrl, WebForm form, WebAction action);
  engine::Task<> executeWebserviceFeedback(std::string baseUrl, WebForm form, WebAction action);
  engine::Task<> executeWebserviceFbCheck(std::string baseUrl, WebForm form, WebAction action);
  engine::Task<> executeWebserviceNewFbUser(std::string baseUrl, WebForm form, WebAction action);
  engine::Task<> executeWebserviceGuestUserDetails(std::string baseUrl, WebForm form,
                                                   WebAction action);
  engine::Task<> executeWebserviceNewGmailUser(std::string baseUrl, WebForm form, WebAction action);

  void Awake() override;
  // The catalogue this client uses.
  const WebServices& services() const { return *services_; }

 private:
  enum Header { Accept = 1, Authorization = 2, ContentType = 4 };
  engine::HttpHeaders headers(int which) const;
  // Sends and reports the body or "error", logging failures as every operation but the plain GET.
  engine::Task<> send(engine::HttpRequest request, WebAction action, bool logBody = false,
                      const char* successLog = nullptr);
  engine::Task<> send(engine::HttpRequest request, WebReplyAction action, bool logBody = false,
                      const char* successLog = nullptr);
  std::optional<WebServices> services_;
};

}  // namespace lottamo
