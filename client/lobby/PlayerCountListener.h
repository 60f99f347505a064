#pragma once
// What the schedule hands the ticket page: every live player count with its count key (schedule
// id, ":", game date), so that an open page for that game shows it. The purchase controller
// implements it.
#include <string>

namespace lottamo {

class PlayerCountListener {
 public:
  virtual ~PlayerCountListener() = default;
  virtual void setPlayerCountFromSocket(const std::string& key, const std::string& playercount) = 0;
};

}  // namespace lottamo
