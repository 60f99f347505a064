#pragma once
// The REST service's endpoint catalogue: each field is the base URL followed directly by its
// path. Fixed at start-up from the build settings.
#include <string>

namespace lottamo {

struct WebServices {
  WebServices() = default;
  WebServices(std::string restBaseUrl, std::string imageBaseUrl);

  std::string BASE_URL;
  std::string BASE_IMAGE_URL;

  std::string GUEST_LOGIN_URL;
  std::string LOGIN_URL;
  std::string USER_DETAILS;
  std::string VersionCheck;
  std::string FBCheck;
  std::string FBLogin;
  std::string GMAIL_LOGIN;
  std::string UPDATEPROFILE;
  std::string RECENT_REALGAME_WINNERS;
  std::string GET_TICKETS;
  std::string PURCHASETICKET;
  std::string BINGOCALL;
  std::string WONGAME;
  std::string CLAIM_PRIZE;
  std::string GETGIFT;
  std::string GETALLGIFTS;
  std::string GET_DAILY_PRIZE;
  std::string FEEDBACK;

  // A picture path as given by a payload: the absolute URL when there is one, else the path
  // under the image base URL.
  std::string pictureUrl(const std::string& absolute, const std::string& relative) const;
};

}  // namespace lottamo
