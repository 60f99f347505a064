/*
 * Puts a milestone's name and fields into one JSON object and passes its text to the sink.
 */
#include "client/autoplay/PlayEvents.h"

namespace lottamo {

void PlayEvents::emit(const std::string& event, Json fields) {
  if (!sink_)
    return;
  Json line = Json::object();
  line["event"] = event;
  // A field called "event" would replace the milestone's name.
  for (auto& [key, value] : fields.items())
    line[key] = value;
  sink_(line.dump());
}

}  // namespace lottamo
