#pragma once
// Something on screen that holds the signed-in player's own things in memory (the inbox's notices
// and unread count): it forgets them when another player signs in here or this one signs out, at
// the moment their stored keys go, so nothing of theirs comes back into the next player's store.
namespace lottamo {

class PlayerBoundView {
 public:
  virtual ~PlayerBoundView() = default;
  virtual void forgetPlayer() = 0;
};

}  // namespace lottamo
