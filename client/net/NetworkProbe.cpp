/*
 * Waits for one GET and reports true only if the transport worked and the status is below 400, so
 * a 404 counts as unreachable although a server answered.
 */
#include "client/net/NetworkProbe.h"

#include "client/session/ClientContext.h"
#include "engine/net/HttpAwait.h"

namespace lottamo {

engine::Task<> isNetworkAvailable(engine::Component& owner, std::function<void(bool)> action) {
  auto& ctx = context(owner);
  auto response =
      co_await engine::awaitResponse(*ctx.http, engine::HttpRequest::get(ctx.settings.probe_url));
  action(!response.transportError && response.status < 400);
}

}  // namespace lottamo
