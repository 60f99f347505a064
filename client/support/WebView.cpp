/*
 * Receives the tutorial's address and opens it in the way its form calls for. tutorialURL stores
 * the address in the client context, and invokeWebViewMethod later reads it and picks the browser,
 * the video panel or a copied page. Both asset routes look names up through assetFile, so a name
 * it turns down is neither played nor copied.
 */
#include "client/support/WebView.h"

#include "client/net/SocketHandler.h"
#include "client/session/ClientContext.h"
#include "client/support/SupportPages.h"
#include "client/support/VideoTutorial.h"
#include "engine/platform/ConfinedFolder.h"
#include "engine/platform/FileError.h"

namespace lottamo {

namespace {

bool endsWith(const std::string& text, std::string_view end) {
  // The size test comes first because the unsigned subtraction would wrap around for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool hasScheme(const std::string& url) {
  const auto colon = url.find(':');
  return colon != std::string::npos && url.find('/') > colon;
}

std::string blanksEncoded(std::string url) {
  // The search resumes after the three characters just written: in "a b" the blank at 1 becomes
  // "%20" and the search goes on at 4.
  for (std::size_t at = url.find(' '); at != std::string::npos; at = url.find(' ', at + 3))
    url.replace(at, 1, "%20");
  return url;
}

}  // namespace

WebView::WebView() {
  registerMethod("invokeWebViewMethod", [this] { invokeWebViewMethod(); });
  registerMethod("hideIt", [this] { hideIt(); });
}

void WebView::Start() {
  socketHandler->setEventHandler("TutorialURL", [this](const JsonView& p) { tutorialURL(p); });
}

// A payload of another shape is ignored, and the address received earlier stays in use.
void WebView::tutorialURL(const JsonView& payload) {
  if (!payload.is_object() || !payload.contains("data") || !payload["data"].is_string())
    return;
  context(*this).webViewUrl = payload["data"].get<std::string>();
}

void WebView::invokeWebViewMethod() {
  auto& ctx = context(*this);
  if (!ctx.webViewUrl) {
    ctx.log->info("the tutorial has no address yet");
    return;
  }
  const std::string url = *ctx.webViewUrl;
  // A prefix test, and case-sensitive. It has to precede hasScheme, which would also match an
  // https address and refuse it.
  if (url.rfind("https://", 0) == 0) {
    const std::string address = blanksEncoded(url);
    const bool opened = openSupportPage(*this, "tutorial", address);
    ctx.log->debug((opened ? "CallOnStarted[" : "CallOnError[") + address + "]");
    return;
  }
  if (hasScheme(url)) {
    ctx.log->warning("the tutorial address is not an https page; not opened: " + url);
    return;
  }
  if (endsWith(url, ".webm"))
    playAssetClip(url);
  else if (endsWith(url, ".html"))
    openAssetPage(url);
  else
    ctx.log->warning("the tutorial address names neither a page nor a clip: " + url);
}

void WebView::hideIt() {
  videoTutorial->stopVideo();
}

// A missing file, a folder and a name refused with FileError all come back as nullopt, so callers
// need one test; only the refusal is logged here.
std::optional<std::filesystem::path> WebView::assetFile(const std::string& name) const {
  auto& ctx = context(*this);
  if (ctx.assetsDir.empty())
    return std::nullopt;
  try {
    engine::ConfinedFolder assets(ctx.assetsDir);
    if (!assets.exists(name) || assets.isFolder(name))
      return std::nullopt;
    return assets.pathOf(name);
  } catch (const engine::FileError& e) {
    ctx.log->warning(std::string("the tutorial asset is refused: ") + e.what());
    return std::nullopt;
  }
}

void WebView::playAssetClip(const std::string& name) {
  auto clip = assetFile(name);
  if (!clip) {
    context(*this).log->warning("no tutorial clip " + name + " in the assets");
    return;
  }
  videoTutorial->videoToPlay = *clip;
  videoTutorial->startVideo();
}

void WebView::openAssetPage(const std::string& name) {
  auto& ctx = context(*this);
  // "guide/start.html" gives the stem "guide/start", so the loop looks for "guide/start.jpg",
  // "guide/start.js" and "guide/start.html".
  const std::string stem = name.substr(0, name.size() - std::string_view(".html").size());
  std::filesystem::path copied;
  try {
    for (const char* extension : {".jpg", ".js", ".html"}) {
      const std::string file = stem + extension;
      auto source = assetFile(file);
      if (!source) {
        ctx.log->info("the tutorial page has no " + file);
        // A page may lack its picture or script. If the page itself is missing, copied stays empty
        // and nothing is opened below.
        continue;
      }
      engine::ConfinedFolder assets(ctx.assetsDir);
      const std::string target = std::string(kCopies) + "/" + file;
      // The asset name may contain folders: "guide/start.js" goes to "WebView/guide/start.js",
      // whose parent must exist before the write.
      ctx.dataFolder->createFolder(std::filesystem::path(target).parent_path().string());
      ctx.dataFolder->writeAll(target, assets.readBytes(file));
      if (std::string_view(extension) == ".html")
        copied = ctx.dataFolder->pathOf(target);
    }
  } catch (const engine::FileError& e) {
    ctx.log->warning(std::string("the tutorial page could not be copied: ") + e.what());
    return;
  }
  if (copied.empty()) {
    ctx.log->warning("no tutorial page " + name + " in the assets");
    return;
  }
  const bool opened = openSupportFile(*this, "tutorial", copied);
  ctx.log->debug((opened ? "CallOnStarted[" : "CallOnError[") + copied.string() + "]");
}

}  // namespace lottamo
