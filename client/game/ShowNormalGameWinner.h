#pragma once
// The viewer of one of the lobby's five recent classic winners: the winner's first name, picture
// and total bingos, with the reactions sent to that winner (reaction window 1). It reads the
// slots' texts the recent winners wrote.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class EmojiReactions;
class GlobalImageHandler;

class ShowNormalGameWinner : public engine::Component {
 public:
  // The lobby's slots, five each.
  std::vector<engine::Text*> names;
  std::vector<engine::Text*> numBingos;
  std::vector<engine::Text*> gameID;
  std::vector<engine::Text*> winnerProfilePicURL;
  // The pictures of the five slots; the viewer shows the chosen slot's.
  std::vector<engine::GameObject*> profileImage;
  engine::Required<engine::Text> selectedName{this, "selectedName"};
  engine::Required<engine::Text> numberOfBingos_{this, "numberOfBingos_"};
  engine::Required<engine::GameObject> normalGameSoloWinnerPanel{this, "normalGameSoloWinnerPanel"};
  engine::Required<EmojiReactions> emojiReactions{this, "emojiReactions"};

  std::string winnerImageUrl;
  std::vector<std::string> id_data;

  ShowNormalGameWinner();
  // Slot `id`, 1 to 5; any other opens the panel as it is.
  void selectedWinner(int id);
  void close();
};

}  // namespace lottamo
