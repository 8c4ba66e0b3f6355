/*
 * Reads one help entry from a map; a missing id becomes 0, missing texts become empty, and only
 * the link can be none.
 */
#include "models/faq.h"

#include "utils/convert.h"

namespace zunaro {

Faq Faq::fromMap(const Json& map) {
  Faq f;
  f.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
  f.question = Convert::toStringOrEmpty(Convert::valueAt(map, "question"));
  f.answer = Convert::toStringOrEmpty(Convert::valueAt(map, "answer"));
  f.youtubeLink = Convert::toStringOrNull(Convert::valueAt(map, "youtube_link"));
  return f;
}

}  // namespace zunaro
