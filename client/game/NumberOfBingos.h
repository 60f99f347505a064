#pragma once
// The player's count of bingos and its label ("12 Bingos"). Guests have no count: the element is
// shown on start only for signed-in players; sign-in and sign-out flows show and hide it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class SocketHandler;

class NumberOfBingos : public engine::Component {
 public:
  int bingos = 0;
  engine::Required<engine::Text> numberofBingo_TEXT{this, "numberofBingo_TEXT"};
  engine::Required<engine::GameObject> numberOfBingoUIelement{this, "numberOfBingoUIelement"};
  // Asked for the server's count after a win of this client's.
  engine::Optional<SocketHandler> socketHandler{this, "socketHandler"};

  void Start() override;
  // The count as the server sent it ("NumberOfBingos" event, profile reset).
  void numberOfBingos(const std::string& data);
  // A win seen here: counted at once, then settled by the server's count, which may have come
  // before this (with the win in it) or come later.
  void addNewWinCount(int value);
  void hideIt();
  void enableIt();

 private:
  void writeLabel(const std::string& count);
};

}  // namespace lottamo
