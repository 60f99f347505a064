#pragma once
// Every panel of the client and how a player opens it: taps, live events and the server's
// answers, through the production scenes. The screen checks walk this table at every screen
// shape, so a panel added to the client belongs here too.
#include <functional>
#include <string>
#include <vector>

#include "tests/look/PanelScript.h"

namespace looktest {

struct Panel {
  std::string name;   // a test name: letters and digits
  std::string shows;  // the object that must be showing once it is open
  std::function<void(PanelScript&)> open;
};

const std::vector<Panel>& panels();

}  // namespace looktest
