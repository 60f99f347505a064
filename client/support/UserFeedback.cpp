/*
 * Runs the feedback form from opening to reply. sendFeedback checks the three fields, raises the
 * loader and starts the web request, whose callback is onReply. onReply lowers the loader, then
 * either clears the form and shows the thank-you panel or hands a reason to failed. The flag
 * sending_ spans the time between sendFeedback and onReply and keeps a second request from
 * starting.
 */
#include "client/support/UserFeedback.h"

#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/DateTimeText.h"
#include "client/records/JsonRead.h"
#include "client/records/Prefs.h"
#include "client/records/SysInfo.h"
#include "client/session/ClientContext.h"

namespace lottamo {

UserFeedback::UserFeedback() {
  registerMethod("showFeedbackPanel", [this] { showFeedbackPanel(); });
  registerMethod("closeFeedbackPanel", [this] { closeFeedbackPanel(); });
  registerMethod("closeThanks", [this] { closeThanks(); });
  registerMethod("sendFeedback", [this] { sendFeedback(); });
}

// Hides messages left from an earlier attempt, but leaves the typed text alone.
void UserFeedback::showFeedbackPanel() {
  validateFeedbackdata->SetActive(false);
  requestFailed->SetActive(false);
  feedbackPanel->SetActive(true);
}

void UserFeedback::closeFeedbackPanel() {
  feedbackPanel->SetActive(false);
}

void UserFeedback::closeThanks() {
  success->SetActive(false);
}

// The search for "@" starts at index 1, so "a@" passes and "@b" does not.
bool UserFeedback::complete(const std::string& email, const std::string& subject,
                            const std::string& description) {
  return email.size() > 1 && email.find('@', 1) != std::string::npos && !subject.empty() &&
         !description.empty();
}

void UserFeedback::sendFeedback() {
  // One request at a time: a second tap while the first is on its way would send it twice.
  if (sending_)
    return;
  requestFailed->SetActive(false);
  if (!complete(email_->text, subject_->text, description_->text)) {
    validateFeedbackdata->SetActive(true);
    return;
  }
  validateFeedbackdata->SetActive(false);
  auto& ctx = context(*this);
  const SysInfo device(ctx.device->deviceName(), ctx.device->deviceModel(),
                       ctx.device->operatingSystem(), ctx.device->appVersion());
  WebForm form{{"subject", subject_->text},
               {"description", description_->text},
               {"deviceinfo", device.toJsonText()},
               {"mailid", email_->text}};
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOn);
  // Set before the coroutine starts, so a reply that came at once would still find the flag set
  // and clear it.
  sending_ = true;
  StartCoroutine(webServiceCS->executeWebserviceFeedback(
      webServiceCS->services().FEEDBACK, std::move(form),
      [this](const std::string& result) { onReply(result); }));
}

void UserFeedback::onReply(const std::string& result) {
  auto& ctx = context(*this);
  // The flag and the loader are released before the reply is examined, so each outcome below lets
  // the player send again.
  sending_ = false;
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff);
  // The plain text "error" is tested before parsing, which keeps a failed connection apart from a
  // reply that reports no success.
  if (result == "error") {
    failed(kNoConnection);
    return;
  }
  const Json reply = jsonread::parse(result);
  if (!jsonread::equalsText(reply, "result", "success")) {
    failed(kNotSent);
    return;
  }
  email_->text.clear();
  subject_->text.clear();
  description_->text.clear();
  success->SetActive(true);
  feedbackPanel->SetActive(false);
  // Reached only on success, so a failed attempt leaves the earlier stored time in place.
  Prefs::setSavedWindowTime(*ctx.store, writeStoredDateTime(localNow(*ctx.clock)));
  ctx.store->flush();
  reportMilestone(ctx, "feedback_sent", {{"result", "success"}});
}

void UserFeedback::failed(const std::string& why) {
  auto& ctx = context(*this);
  ctx.log->info("feedback not sent: " + why);
  requestFailedText->text = why;
  requestFailed->SetActive(true);
  reportMilestone(ctx, "feedback_sent", {{"result", "failed"}, {"why", why}});
}

}  // namespace lottamo
