/*
 * Turns a feature's call into an HTTP request, awaits the response and hands the callback one
 * text. The public operations pick the method, address and headers, then pass the finished request
 * to send(), which awaits, logs and reports. The plain GET awaits by itself because it tells a
 * busy server apart from other failures. Awake() must run first, since it builds the endpoint
 * catalogue that several operations read. The HTTP client, log and settings store come from the
 * shared client context, and the access token is read from that store for each request that
 * carries it.
 */
#include "client/net/WebService.h"

#include <charconv>

#include "client/records/Constants.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/net/HttpAwait.h"

namespace lottamo {

namespace {

// The transport flag is tested as well as the status because a request that got no answer has no
// error status to go by. Statuses below 400 count as success, so a 304 would pass its body on.
bool failed(const engine::HttpResponse& r) {
  return r.transportError || r.status >= 400;
}

// to_chars writes the shortest text that reads back as the same double, with a dot whatever the
// locale, so 12.5 gives "12.5". It adds no terminating null, hence the string is built from the
// end pointer.
std::string secondsText(double seconds) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return ec == std::errc{} ? std::string(buffer, end) : "0";
}

}  // namespace

// services() dereferences the optional filled here, so operations that take their address from the
// catalogue need this to have run.
void WebService::Awake() {
  auto& settings = context(*this).settings;
  services_.emplace(settings.rest_base_url, settings.image_base_url);
}

// `which` is a sum of Header bits: Accept | Authorization is 1 + 2 = 3, which adds those two
// headers and leaves out Content-Type.
engine::HttpHeaders WebService::headers(int which) const {
  engine::HttpHeaders h;
  if (which & Accept)
    h.emplace_back("Accept", "application/json");
  // Read at the moment the request is built: a sign-in may have just stored a new token.
  if (which & Authorization)
    h.emplace_back("Authorization",
                   "Bearer " + Prefs::read(*context(*this).store, Prefs::kAccessToken));
  if (which & ContentType)
    h.emplace_back("Content-Type", "application/json");
  return h;
}

// Compares the text rather than the status, because send() replaces the body with this constant on
// failure.
bool WebReply::failed() const {
  return text == Constants::ERROR;
}

// Wraps a text-only callback and drops the status. The lambda takes a WebReply, so the call
// resolves to the other overload and does not recurse.
engine::Task<> WebService::send(engine::HttpRequest request, WebAction action, bool logBody,
                                const char* successLog) {
  return send(
      std::move(request), [action = std::move(action)](const WebReply& r) { action(r.text); },
      logBody, successLog);
}

// Request and callback are taken by value so that they live in the coroutine while it waits.
// successLog is kept as a bare pointer, so it must outlive the task; a string literal does.
engine::Task<> WebService::send(engine::HttpRequest request, WebReplyAction action, bool logBody,
                                const char* successLog) {
  auto& ctx = context(*this);
  auto response = co_await engine::awaitResponse(*ctx.http, std::move(request));
  // Comes before the failure check, so the body of a refused request is logged too.
  if (logBody)
    ctx.log->debug("wr.downloadHandler.text >> " + response.body);
  if (failed(response)) {
    ctx.log->info("wr.error >> " + std::to_string(response.status));
    // The status goes along with the error text: a 401 gives failed() and sessionRefused() both
    // true, while a 500 gives only failed().
    action(WebReply{std::string(Constants::ERROR), response.status});
    co_return;
  }
  if (successLog)
    ctx.log->debug(successLog + response.body);
  // The body is moved out here, so anything that reads it, such as the log above, has to come
  // earlier.
  action(WebReply{std::move(response.body), response.status});
}

engine::Task<> WebService::executeWebservice(std::string baseUrl, WebAction action) {
  auto& ctx = context(*this);
  // The base address must not have a query of its own, since "?" is always added. At 12.5 seconds
  // the address ends in "?refresh=12.5".
  auto url = baseUrl + "?refresh=" + secondsText(world().unscaledTime());
  auto response = co_await engine::awaitResponse(*ctx.http, engine::HttpRequest::get(url));
  if (!failed(response)) {
    action(response.body);
    co_return;
  }
  ctx.log->info(std::string("Network Error  : ") + (response.transportError ? "True" : "False") +
                "   ARCode " + std::to_string(response.status));
  // Nothing is sent again here; the callback gets the retry text and decides. Other failures, a
  // 500 for example, end as the plain error text.
  if (response.status == Constants::NETWORK_ERROR_503 ||
      response.status == Constants::NETWORK_ERROR_504) {
    ctx.log->info(
        "Retrying ...................winner............ for result ...........................");
    action(std::string(Constants::ERROR_RETRY));
  } else {
    ctx.log->info(
        "Not trying ...................winner............ no network ...........................");
    action(std::string(Constants::ERROR));
  }
}

engine::Task<> WebService::executeWebservice(std::string baseUrl, WebForm form, WebAction action) {
  return send(engine::HttpRequest::postForm(std::move(baseUrl), form), std::move(action));
}

engine::Task<> WebService::executeWebservice(std::string baseUrl, WebForm form,
                                             WebReplyAction action) {
  return send(engine::HttpRequest::postForm(std::move(baseUrl), form), std::move(action));
}

engine::Task<> WebService::executeWebservice(std::string baseUrl, std::string scheduledID,
                                             std::string gameDate, WebAction action) {
  // Values from payloads are encoded so they cannot add query parts of their own.
  auto url = baseUrl + "?schid=" + engine::percentEncode(scheduledID) +
             "&gamedate=" + engine::percentEncode(gameDate);
  // This is not a coroutine, so the request and its token are fixed when the method is called, not
  // when the response is awaited. An "&" in an id travels as "%26".
  return send(engine::HttpRequest::get(std::move(url), headers(Accept | Authorization)),
              std::move(action));
}

// The address argument is ignored in favour of the catalogue's. It keeps the parameter list
// distinct from the overloads that take a form.
engine::Task<> WebService::executeWebservice(std::string /*baseUrl*/, std::string stringData,
                                             WebAction action) {
  return send(engine::HttpRequest::put(services().PURCHASETICKET, std::move(stringData), "",
                                       headers(Accept | Authorization | ContentType)),
              std::move(action));
}

engine::Task<> WebService::executeWebserviceBingo(std::string /*baseUrl*/, WebForm form,
                                                  WebAction action) {
  return send(
      engine::HttpRequest::postForm(services().BINGOCALL, form, headers(Accept | Authorization)),
      std::move(action));
}

engine::Task<> WebService::ExecuteWebserviceGift(std::string baseUrl, WebForm form,
                                                 WebAction action) {
  return send(
      engine::HttpRequest::postForm(std::move(baseUrl), form, headers(Accept | Authorization)),
      std::move(action));
}

engine::Task<> WebService::WebserviceGetDailyGift(std::string baseUrl, WebAction action) {
  return send(engine::HttpRequest::get(std::move(baseUrl), headers(Accept | Authorization)),
              std::move(action));
}

engine::Task<> WebService::ExecuteWebserviceGetAllGift(std::string baseUrl, WebAction action) {
  return send(engine::HttpRequest::get(std::move(baseUrl), headers(Authorization | ContentType)),
              std::move(action));
}

engine::Task<> WebService::executeWebserviceUserDetails(std::string /*baseUrl*/, WebAction action) {
  return send(
      engine::HttpRequest::get(services().USER_DETAILS, headers(Authorization | ContentType)),
      std::move(action));
}

// Sends the same request as the text overload; the parameter type of the caller's lambda picks
// between them.
engine::Task<> WebService::executeWebserviceUserDetails(std::string /*baseUrl*/,
                                                        WebReplyAction action) {
  return send(
      engine::HttpRequest::get(services().USER_DETAILS, headers(Authorization | ContentType)),
      std::move(action));
}

engine::Task<> WebService::executeWebserviceGetPrize(std::string baseUrl, WebAction action) {
  return send(engine::HttpRequest::get(std::move(baseUrl), headers(Authorization | ContentType)),
              std::move(action));
}

engine::Task<> WebService::executeWebserviceClaimPrize(std::string /*baseUrl*/, WebForm form,
                                                       WebAction action) {
  // Logs the response body whether the claim succeeds or fails.
  return send(
      engine::HttpRequest::postForm(services().CLAIM_PRIZE, form, headers(Accept | Authorization)),
      std::move(action), /*logBody=*/true);
}

engine::Task<> WebService::executeWebserviceFeedback(std::string baseUrl, WebForm form,
                                                     WebAction action) {
  // The prefix is logged with the body only on success; a failure logs just its status.
  return send(
      engine::HttpRequest::postForm(std::move(baseUrl), form, headers(Accept | Authorization)),
      std::move(action), false, "ttttttttttttttttttttttttttext :: ");
}

engine::Task<> WebService::executeWebserviceFbCheck(std::string /*baseUrl*/, WebForm form,
                                                    WebAction action) {
  return send(
      engine::HttpRequest::postForm(services().FBCheck, form, headers(Accept | Authorization)),
      std::move(action));
}

engine::Task<> WebService::executeWebserviceNewFbUser(std::string /*baseUrl*/, WebForm form,
                                                      WebAction action) {
  // Sends no Authorization header, so a token left in the store plays no part in this request.
  return send(engine::HttpRequest::postForm(services().FBLogin, form, headers(Accept)),
              std::move(action));
}

engine::Task<> WebService::executeWebserviceGuestUserDetails(std::string /*baseUrl*/, WebForm form,
                                                             WebAction action) {
  return send(engine::HttpRequest::postForm(services().UPDATEPROFILE, form,
                                            headers(Accept | Authorization)),
              std::move(action));
}

engine::Task<> WebService::executeWebserviceNewGmailUser(std::string /*baseUrl*/, WebForm form,
                                                         WebAction action) {
  return send(engine::HttpRequest::postForm(services().GMAIL_LOGIN, form, headers(Accept)),
              std::move(action));
}

}  // namespace lottamo
