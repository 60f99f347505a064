/*
 * Reads a winner entry from JSON and splits its game moment into date and time.
 */
#include "client/records/Winner.h"

#include "client/records/TextParse.h"

namespace lottamo {

Winner::Winner(const Json& json)
    : name(jsonread::text(json, "name")),
      gender(jsonread::int32(json, "gender")),
      campaignid(jsonread::int32(json, "campaignid")),
      imageUrl(jsonread::text(json, "profile_pic_url")),
      dateAndString(jsonread::text(json, "gamedate")),
      numberOfBingo(jsonread::int32(json, "numberOfBingos")) {
  const auto words = textparse::split(dateAndString, ' ');
  // Always present, since split returns at least one part even for an empty text.
  gamedate = words[0];
  time = words.size() > 1 ? words[1] : "";
}

}  // namespace lottamo
