/*
 * Keeps the player's win count and its label. A count received as text replaces both, while a new
 * win is added locally first and the server is then asked for its own figure.
 */
#include "client/game/NumberOfBingos.h"

#include "client/net/SocketHandler.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

void NumberOfBingos::Start() {
  // Guests do not get to see the counter.
  numberOfBingoUIelement->SetActive(Prefs::typeUser(*context(*this).store) != "GUEST");
}

void NumberOfBingos::numberOfBingos(const std::string& data) {
  // Text that is not a number counts as 0, though the label still shows it as received.
  bingos = textparse::toInt32(data).value_or(0);
  writeLabel(data);
}

void NumberOfBingos::addNewWinCount(int value) {
  bingos += value;
  writeLabel(std::to_string(bingos));
  if (socketHandler.isSet()) {
    Json ask = Json::object();
    ask["idUser"] = Prefs::read(*context(*this).store, Prefs::kUseremail);
    socketHandler->sendMessage("numberofbingos", ask);
  }
}

void NumberOfBingos::hideIt() {
  numberOfBingoUIelement->SetActive(false);
}

void NumberOfBingos::enableIt() {
  numberOfBingoUIelement->SetActive(true);
}

void NumberOfBingos::writeLabel(const std::string& count) {
  numberofBingo_TEXT->text = count + " Bingos";
}

}  // namespace lottamo
