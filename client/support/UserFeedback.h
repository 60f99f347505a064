#pragma once
// The feedback form of the contact panel, on "MainCanvas": an e-mail address, a subject and a
// description, checked here (an "@" after the address's first character, nothing left empty),
// sent with a description of the device to "addFeedback" under the full-screen loader. A thank-you
// panel follows success; any failure, the network's included, takes the loader down, says why
// and keeps what the player typed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GamePanelManagement;
class WebService;

class UserFeedback : public engine::Component {
 public:
  static constexpr const char* kNotSent = "Your feedback could not be sent. Please try again.";
  static constexpr const char* kNoConnection =
      "The server could not be reached. Please check your connection and try again.";

  engine::Required<engine::InputField> email_{this, "email_"};
  engine::Required<engine::InputField> subject_{this, "subject_"};
  engine::Required<engine::InputField> description_{this, "description_"};
  // Asks the player to complete the form.
  engine::Required<engine::GameObject> validateFeedbackdata{this, "validateFeedbackdata"};
  // The thank-you panel.
  engine::Required<engine::GameObject> success{this, "success"};
  // The failure message, and its text (which says why).
  engine::Required<engine::GameObject> requestFailed{this, "requestFailed"};
  engine::Required<engine::Text> requestFailedText{this, "requestFailedText"};
  engine::Required<engine::GameObject> feedbackPanel{this, "feedbackPanel"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};

  UserFeedback();

  // The side menu's CONTACT US: the form, as the player left it.
  void showFeedbackPanel();
  void closeFeedbackPanel();
  void closeThanks();
  void sendFeedback();
  // An address with an "@" after its first character, a subject and a description.
  static bool complete(const std::string& email, const std::string& subject,
                       const std::string& description);

 private:
  void onReply(const std::string& result);
  void failed(const std::string& why);
  bool sending_ = false;
};

}  // namespace lottamo
