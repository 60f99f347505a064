// The version check of the lobby controller and the picture of its notice.
#include "client/lobby/GameLobbyUiManager.h"
#include "client/net/WebService.h"
#include "client/session/ClientContext.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureError.h"
#include "engine/net/HttpAwait.h"
#include "engine/ui/RectTransform.h"

namespace lottamo {

namespace {

constexpr double kVersionRetrySeconds = 1.0;

// Both the check and the picture download use this test. A transport error or a status of 400 and
// up fails, so 503 does, while 302 counts as an answer.
bool failed(const engine::HttpResponse& response) {
  return response.transportError || response.status >= 400;
}

}  // namespace

engine::Task<> GameLobbyUiManager::version_check() {
  auto& ctx = context(*this);
  // A client_version of zero or below counts as unset and gives way to the number in the settings.
  const std::int32_t version = client_version > 0 ? client_version : ctx.settings.client_version;
  const std::string url =
      webServiceCS->services().VersionCheck + "?clientVersion=" + std::to_string(version);
  engine::HttpResponse response;
  // The check never gives up: a server that is down now may answer in a second.
  while (true) {
    response = co_await engine::awaitResponse(*ctx.http, engine::HttpRequest::get(url));
    if (!failed(response))
      break;
    ctx.log->info("version check failed (" + std::to_string(response.status) + "); retrying");
    co_await engine::WaitForSeconds{kVersionRetrySeconds};
  }
  // Only the HTTP outcome decides about a retry. Once an answer is in, a body without "success"
  // ends the coroutine and leaves buttons and panel untouched.
  const Json reply = jsonread::parse(response.body);
  if (!jsonread::equalsText(reply, "result", "success"))
    co_return;
  // The option must be a JSON integer: 1 sets the buttons, the text "1" or a missing option does
  // not. The picture is fetched in either case.
  if (const auto* option = reply.contains("option") ? &reply["option"] : nullptr;
      option && option->is_number_integer())
    setVersionButtons(option->get<int>());
  const std::string image = jsonread::text(reply, "image");
  if (!image.empty())
    co_await retrieve_texture(image, false);
}

// Option 2 offers the update without a way to close the notice, and option 3 hides both buttons.
// Other numbers keep the present state.
void GameLobbyUiManager::setVersionButtons(int option) {
  switch (option) {
    case 0:
      close_button->SetActive(true);
      update_button->SetActive(false);
      break;
    case 1:
      close_button->SetActive(true);
      update_button->SetActive(true);
      break;
    case 2:
      close_button->SetActive(false);
      update_button->SetActive(true);
      break;
    case 3:
      close_button->SetActive(false);
      update_button->SetActive(false);
      break;
    default:
      break;
  }
}

// The address is taken by value, so the coroutine owns it while it is suspended.
engine::Task<> GameLobbyUiManager::retrieve_texture(std::string image_url, bool /*update_needed*/) {
  auto& ctx = context(*this);
  auto response = co_await engine::awaitResponse(*ctx.http, engine::HttpRequest::get(image_url));
  if (failed(response)) {
    ctx.log->info("version notice picture not downloaded (" + std::to_string(response.status) +
                  ")");
    co_return;
  }
  // Decoding comes before the panel is activated, so a bad picture leaves the notice hidden.
  engine::Picture picture;
  try {
    picture = engine::decodePicture(response.bytes());
  } catch (const engine::PictureError& e) {
    ctx.log->info(std::string("version notice picture unreadable: ") + e.what());
    co_return;
  }
  versionPanel->SetActive(true);
  update_image->gameObject().parent()->SetActive(true);
  update_image->picture = std::make_shared<const engine::Picture>(std::move(picture));
  update_image->preserveAspect = true;
  if (auto* rect = update_image->gameObject().getComponent<engine::RectTransform>())
    rect->pivot = {0.5f, 0.5f};
}

}  // namespace lottamo
