#pragma once
// The play keys a desktop keyboard adds to the phone's touches: arrows and Tab to move a focus,
// Space and Enter to press what has it, B for the BINGO key. The front end queues each press
// (never while a text field takes the typing); the one component that plays by keyboard takes
// them in its Update, in order. Escape is not here: it is the World's back key.
#include <memory>
#include <vector>

namespace engine {

class World;

enum class Key { Left, Right, Up, Down, Tab, BackTab, Space, Enter, B };

class KeyPresses {
 public:
  void press(Key key) { queued_.push_back(key); }
  // The presses since the last take, oldest first.
  std::vector<Key> take() {
    std::vector<Key> taken;
    taken.swap(queued_);
    return taken;
  }

 private:
  std::vector<Key> queued_;
};

// The world's queue, made at first use.
KeyPresses& keyPresses(World& world);

}  // namespace engine
