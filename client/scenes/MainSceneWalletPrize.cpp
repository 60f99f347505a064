// The prize panel with its money card and contact form, the claim's answers and toasts, and the
// request to sign in that a guest gets instead.
#include "client/account/FaceBookManager.h"
#include "client/account/GoogleLogin.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/scenes/MainSceneWalletParts.h"
#include "client/wallet/PrizeClaimManager.h"
#include "client/wallet/PrizeProperty.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

// Half the screen wide and 0.8 tall. On a 9:16 canvas upright widens it by 0.96 / 0.5 = 1.92, to
// 0.02 to 0.98 across, and it then spans about 0.26 to 0.74 down.
constexpr Anchors kCard{0.25f, 0.1f, 0.75f, 0.9f};
constexpr Anchors kNotice{0.18f, 0.2f, 0.82f, 0.8f};
// A place on the prize panel's card, in the panel's terms, so its parts stay the panel's
// children over the shade; on a screen held upright the card grows to the screen's width.
Anchors onCard(const SceneLayout& layout, Anchors a, Anchors card = kCard) {
  // Turns fractions of the card into fractions of the panel. The title's {0.05, 0.03, 0.95, 0.14}
  // on kCard becomes {0.275, 0.124, 0.725, 0.212}, which upright then moves if the screen is held
  // upright.
  const float w = card.x1 - card.x0, h = card.y1 - card.y0;
  return upright(layout, card,
                 {card.x0 + w * a.x0, card.y0 + h * a.y0, card.x0 + w * a.x1, card.y0 + h * a.y1});
}

engine::InputField& field(engine::World& world, engine::GameObject& parent, const std::string& name,
                          Anchors where, const std::string& placeholder) {
  auto& object = area(world, parent, name, where);
  tint(object, kWalletField);
  auto& input = object.addComponent<engine::InputField>();
  input.placeholder = placeholder;
  // One limit for the e-mail, phone and country alike; a longer e-mail address does not fit.
  input.characterLimit = 64;
  auto& style = text(object, "", 22, engine::TextAlign::Left);
  style.color = kWalletInk;
  return input;
}

// The money card, copied into the list when the panel opens.
engine::Prefab moneyCard(PrizeClaimManager& prizes) {
  // Runs for each copy of the card, so each has its own PrizeProperty for its buttons to call. The
  // manager is held by reference and must outlive the prefab, which it stores itself in
  // prizePrefab.
  return {
      "MoneyCard", [&prizes](engine::GameObject& card) {
        auto& world = card.world();
        auto& rect = card.addComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0.5f};
        rect.anchorMax = {1, 0.5f};
        rect.sizeDelta = {-16, 150};
        tint(card, kWalletRow).raycastTarget = false;
        auto& props = card.addComponent<PrizeProperty>();
        props.PrizeClaimManagerCs = &prizes;
        // Groups the icon, caption and amount, so PrizeProperty can switch them as one. The
        // buttons hang on the card itself and are not affected.
        auto& own = area(world, card, "MoneyCardProps", {0, 0, 1, 1});
        props.moneyCardProps = &own;
        image(box(world, own, "MoneyIcon", {0.13f, 0.5f}, {84, 84}), "money").preserveAspect = true;
        walletText(world, own, "Caption", {0.26f, 0.12f, 0.62f, 0.42f}, "YOUR MONEY ($)", 18)
            .alignment = engine::TextAlign::Left;
        auto& amount = walletText(world, own, "Amount", {0.26f, 0.42f, 0.62f, 0.9f}, "", 40);
        amount.alignment = engine::TextAlign::Left;
        amount.bold = true;
        props.moneyCount = &amount;
        props.moneyClaimBtn = &button(world, card, "ClaimButton", {0.64f, 0.28f, 0.96f, 0.72f},
                                      "button", "CLAIM", props, "claimMoney")
                                   .gameObject();
        // Lies exactly over "ClaimButton", so only one of the two can be of use at a time.
        // PrizeProperty gets both objects to choose between them.
        props.MoneyClaimedBtn = &button(world, card, "ClaimedButton", {0.64f, 0.28f, 0.96f, 0.72f},
                                        "button_orange", "CLAIMED", props, "moneyClaimedAlert")
                                     .gameObject();
        // The parts of a game's prize card, which the money card does not show.
        props.claimedTag = &area(world, card, "ClaimedTag", {0.64f, 0.05f, 0.96f, 0.25f}, false);
        // Shares its place with the money buttons, as "AddToAccount" does, so it has to stay
        // hidden on a money card.
        props.claimBtn = &area(world, card, "PrizeClaim", {0.64f, 0.28f, 0.96f, 0.72f}, false);
        props.addToAccountBtn =
            &area(world, card, "AddToAccount", {0.64f, 0.28f, 0.96f, 0.72f}, false);
        props.dateText = &area(world, card, "Date", {0.26f, 0.75f, 0.62f, 0.95f}, false);
      }};
}

// Only the outer area goes through onCard. The parts inside are placed by fractions of that area
// and follow it when the card grows upright.
void buildList(engine::World& world, const SceneLayout& L, engine::GameObject& panel,
               PrizeClaimManager& prizes) {
  auto& list = area(world, panel, "Prizes", onCard(L, {0.04f, 0.16f, 0.96f, 0.97f}));
  prizes.prizePanel = &list;
  // Ends at 0.78 to leave room for the close button, which starts at 0.83.
  auto& view = area(world, list, "List", {0, 0, 1, 0.78f});
  auto& content = area(world, view, "Content", {0, 0, 1, 1});
  content.addComponent<engine::ListLayout>();
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.content = &content;
  prizes.prize_scrollContent = &content;
  prizes.prizeScrollrect = &scroll;
  prizes.prizePrefab = moneyCard(prizes);

  auto& loader = box(world, list, "Loader", {0.5f, 0.35f}, {96, 96}, false);
  image(loader, "loader");
  loader.addComponent<engine::Animator>(engine::AnimatorController{"Blink", {"Blink"}, {}});
  prizes.inPrizeLoader = &loader;
  // Overlaps both the loader and the rows, so it starts hidden. Its words are empty here and reach
  // the player through noPrizeText.
  auto& none = area(world, list, "NoPrize", {0.05f, 0.2f, 0.95f, 0.55f}, false);
  prizes.noPrizeObject = &none;
  prizes.noPrizeText = &walletText(world, none, "Text", {0, 0, 1, 1}, "", 22);
  button(world, list, "Close", {0.3f, 0.83f, 0.7f, 0.98f}, "button_orange", "CLOSE", prizes,
         "closePrizePanel");
}

// The form takes nearly the same place on the card as the prize list, so it starts hidden and the
// two are not meant to show together.
void buildContactForm(engine::World& world, const SceneLayout& L, engine::GameObject& panel,
                      PrizeClaimManager& prizes) {
  auto& form = area(world, panel, "ContactForm", onCard(L, {0.06f, 0.16f, 0.94f, 0.97f}), false);
  prizes.UserDetails = &form;
  walletText(world, form, "Prompt", {0, 0, 1, 0.12f}, "Where can we reach you about your money?",
             20);
  // Each field is 0.13 tall with a gap of 0.03, ending at 0.59, just above the warnings at 0.61.
  // Another field would need the whole form spaced again.
  prizes.userEmail = &field(world, form, "Email", {0.02f, 0.14f, 0.98f, 0.27f}, "E-mail");
  prizes.userPhone = &field(world, form, "Phone", {0.02f, 0.3f, 0.98f, 0.43f}, "Phone");
  prizes.userCountry = &field(world, form, "Country", {0.02f, 0.46f, 0.98f, 0.59f}, "Country");
  auto& check = area(world, form, "CheckFailed", {0, 0.61f, 1, 0.78f}, false);
  walletText(world, check, "Text", {0, 0, 1, 1}, "Please enter your e-mail, phone and country.", 20,
             kWalletAlert);
  prizes.validateEmail_Phone = &check;
  // Shares its row with "CheckFailed". Both start hidden, and showing one while the other is up
  // would print their words over each other.
  auto& failed = area(world, form, "ClaimFailed", {0, 0.61f, 1, 0.78f}, false);
  walletText(world, failed, "Text", {0, 0, 1, 1}, "Your claim could not be sent. Please try again.",
             20, kWalletAlert);
  prizes.requestFailed = &failed;
  button(world, form, "Send", {0.04f, 0.82f, 0.48f, 0.98f}, "button", "SEND", prizes, "ClaimNow");
  button(world, form, "Back", {0.52f, 0.82f, 0.96f, 0.98f}, "button_orange", "BACK", prizes,
         "closeContactForm");
}

// A small window over the lobby with a title, words and buttons.
engine::GameObject& notice(engine::World& world, const SceneLayout& L, engine::GameObject& parent,
                           const std::string& name, const std::string& title,
                           const std::string& words) {
  // The parts are children of the window and not of its card, so each goes through onCard with
  // kNotice. The words end at 0.52 to clear the upper button row at 0.56; the caller adds the
  // buttons to the returned window.
  auto& window = walletModal(world, parent, name);
  image(area(world, window, "Card", upright(L, kNotice, kNotice)), "panel");
  walletText(world, window, "Title", onCard(L, {0.05f, 0.05f, 0.95f, 0.2f}, kNotice), title, 30)
      .bold = true;
  walletText(world, window, "Text", onCard(L, {0.08f, 0.22f, 0.92f, 0.52f}, kNotice), words, 22);
  return window;
}

// A button of a notice, on its row (0 the upper, 1 the lower).
Anchors noticeButton(const SceneLayout& L, float x0, float x1, int row = 0) {
  // The rows run from 0.56 to 0.73 and from 0.77 to 0.94 of the card.
  const float y = row == 0 ? 0.56f : 0.77f;
  return onCard(L, {x0, y, x1, y + 0.17f}, kNotice);
}

// The handler keeps a reference to the window, which holds because the button is a part of that
// window. The sign-in buttons are also bound to their login call, so one press starts the login
// and closes the notice.
void closesItself(engine::Button& press, engine::GameObject& window) {
  press.onClick([&window] { window.SetActive(false); });
}

}  // namespace

// Needs wallet.prizes from buildWalletButtons, and the Facebook and Google components in parts. It
// must run before wireWallet, which copies the panels set here to the panel manager and the back
// key.
void buildPrizePanels(engine::World& world, MainSceneParts& parts, WalletParts& wallet) {
  auto& prizes = *wallet.prizes;
  const auto& L = parts.layout;
  auto& lobby = *parts.lobbyWindow;
  auto& panel = walletModal(world, lobby, "PrizePanel");
  prizes.prizeClaimPanel = &panel;
  image(area(world, panel, "Card", upright(L, kCard, kCard)), "panel");
  walletText(world, panel, "Title", onCard(L, {0.05f, 0.03f, 0.95f, 0.14f}), "MY PRIZES", 32).bold =
      true;
  buildList(world, L, panel, prizes);
  buildContactForm(world, L, panel, prizes);

  auto& signIn = notice(world, L, lobby, "PrizeSignIn", "SIGN IN TO CLAIM",
                        "Sign in with Facebook or Google to claim the money you win.");
  prizes.mustLoginPanel = &signIn;
  auto& facebook = button(world, signIn, "FacebookButton", noticeButton(L, 0.06f, 0.48f),
                          "button_blue", "FACEBOOK", *parts.facebook, "facebookLogin");
  closesItself(facebook, signIn);
  auto& google = button(world, signIn, "GoogleButton", noticeButton(L, 0.52f, 0.94f),
                        "button_orange", "GOOGLE", *parts.google, "OnSignIn");
  closesItself(google, signIn);
  // Uses the same manager call as the prize list's close button and not closesItself, so a change
  // to closePrizePanel affects both windows.
  button(world, signIn, "Close", noticeButton(L, 0.3f, 0.7f, 1), "button", "LATER", prizes,
         "closePrizePanel");

  auto& sent = notice(world, L, lobby, "ClaimSent", "CLAIM SENT",
                      "We have your claim and will contact you about your money soon.");
  prizes.claimedPanel = &sent;
  // Put together by hand because button() wants a target and a method to bind, while this one only
  // has to hide its window.
  auto& ok = area(world, sent, "Ok", noticeButton(L, 0.3f, 0.7f, 1));
  image(ok, "button");
  text(area(world, ok, "Label", {0.05f, 0.1f, 0.95f, 0.9f}), "OK", 22).bold = true;
  closesItself(ok.addComponent<engine::Button>(), sent);

  auto& notEnough = walletToast(world, lobby, "NotEnoughMoney", "");
  prizes.notEnoughMoneyToaster = &notEnough;
  // Looks up the label by the name walletToast gives it; renaming it there breaks this line. The
  // toast is built with empty words, which are filled in through this pointer.
  prizes.moneyToEarnText = notEnough.findChild("Text")->getComponent<engine::Text>();
  prizes.alreadyClaimedToaster =
      &walletToast(world, lobby, "AlreadyClaimed", "A claim of your money is already on its way.");
  // The three toasts share one place on the screen, so if two are up together the one built later
  // covers the other.
  prizes.tryAfterSomeTimeToaster = &walletToast(
      world, lobby, "TryLater", "You can write to us again a day after your last message.");
}

}  // namespace lottamo::scene
