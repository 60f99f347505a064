#pragma once
// Opens one of the support corner's pages (terms, privacy, the store, the tutorial, a mail to
// support) in the person's own browser or mail program, and tells the log and `--events`
// watchers ("page_opened") how that went. A page that cannot be opened shows nothing.
#include <filesystem>
#include <string>

#include "engine/core/Component.h"

namespace lottamo {

// `page` names the page for watchers ("terms", "tutorial", ...). True when the browser started.
bool openSupportPage(engine::Component& owner, const std::string& page, const std::string& url);
// A page the client saved in its data folder, opened by its file address.
bool openSupportFile(engine::Component& owner, const std::string& page,
                     const std::filesystem::path& file);

}  // namespace lottamo
