#pragma once
// Puts a downloaded profile picture on the pictures that show the player: the menu's picture and
// the triple-win panel's. An answer that is no picture, or one over the picture caps of
// GlobalImageHandler, changes nothing.
#include <vector>

#include "engine/net/http/HttpResponse.h"
#include "engine/ui/Image.h"

namespace lottamo {

// True when the answer held a picture and it is shown on every image given.
bool showProfilePicture(const engine::HttpResponse& response,
                        const std::vector<engine::Image*>& images);

}  // namespace lottamo
