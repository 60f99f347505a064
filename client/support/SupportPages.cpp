/*
 * Opens a support page or a saved file through the context's browser launcher, then passes the
 * outcome to one shared helper that logs it, reports it to watchers and returns it to the caller.
 */
#include "client/support/SupportPages.h"

#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

bool tell(engine::Component& owner, const std::string& page, const std::string& url, bool opened) {
  auto& ctx = context(owner);
  if (opened)
    ctx.log->info("opened the " + page + " page: " + url);
  else
    ctx.log->warning("could not open the " + page + " page: " + url);
  reportMilestone(ctx, "page_opened", {{"page", page}, {"url", url}, {"opened", opened}});
  return opened;
}

}  // namespace

bool openSupportPage(engine::Component& owner, const std::string& page, const std::string& url) {
  return tell(owner, page, url, context(owner).browser->open(url));
}

bool openSupportFile(engine::Component& owner, const std::string& page,
                     const std::filesystem::path& file) {
  // Watchers and the log get the file's address, not its plain path.
  return tell(owner, page, engine::BrowserLauncher::fileUrl(file),
              context(owner).browser->openLocalFile(file));
}

}  // namespace lottamo
