/*
 * Builds the addresses of the REST endpoints once, by appending each path to the base address, and
 * picks the address of a picture.
 */
#include "client/net/WebServices.h"

namespace lottamo {

WebServices::WebServices(std::string restBaseUrl, std::string imageBaseUrl)
    : BASE_URL(std::move(restBaseUrl)), BASE_IMAGE_URL(std::move(imageBaseUrl)) {
  GUEST_LOGIN_URL = BASE_URL + "register";
  LOGIN_URL = BASE_URL + "login";
  USER_DETAILS = BASE_URL + "userDetailsImproved";
  VersionCheck = BASE_URL + "VersionCheck";
  FBCheck = BASE_URL + "fbcheck";
  FBLogin = BASE_URL + "newFBLoginWithBonus";
  GMAIL_LOGIN = BASE_URL + "gmaillogin";
  UPDATEPROFILE = BASE_URL + "updateGenderandDisp";
  RECENT_REALGAME_WINNERS = BASE_URL + "getWinnersImproved";
  GET_TICKETS = BASE_URL + "getTickets";
  PURCHASETICKET = BASE_URL + "purchaseTicketWithGiftBox";
  BINGOCALL = BASE_URL + "bingoV5";
  // Already carries its query.
  WONGAME = BASE_URL + "getWinGamesWithMoney?campaignid=10";
  CLAIM_PRIZE = BASE_URL + "claimPrizeWithMoney";
  GETGIFT = BASE_URL + "retrieveGift";
  GETALLGIFTS = BASE_URL + "retrieveGiftsOfUser";
  GET_DAILY_PRIZE = BASE_URL + "dailyGifts";
  FEEDBACK = BASE_URL + "addFeedback";
}

std::string WebServices::pictureUrl(const std::string& absolute,
                                    const std::string& relative) const {
  // The absolute address wins when both are given.
  return absolute.empty() ? BASE_IMAGE_URL + relative : absolute;
}

}  // namespace lottamo
