/*
 * Keeps both rows' scroll positions in the session's variables, so that they outlast the lobby
 * being hidden: OnEnable() puts the saved positions back and Update() saves each change.
 */
#include "client/lobby/LobbyScreenScrollingHandler.h"

#include "client/session/ClientContext.h"

namespace lottamo {

void ScrollingHandler::OnEnable() {
  auto& vars = context(*this).vars;
  real_scrollView->setHorizontalNormalizedPosition(vars.realGameScrollRectScrollValue);
  normal_scrollView->setHorizontalNormalizedPosition(vars.normalGameScrollRectScrollValue);
}

void ScrollingHandler::Update() {
  auto& vars = context(*this).vars;
  // An exact comparison is enough here, since it only asks whether the row has moved away from the
  // value saved last.
  if (real_scrollView->horizontalNormalizedPosition() != vars.realGameScrollRectScrollValue)
    realGameScrollRectValue();
  if (normal_scrollView->horizontalNormalizedPosition() != vars.normalGameScrollRectScrollValue)
    normalGameScrollRectValue();
}

void ScrollingHandler::realGameScrollRectValue() {
  context(*this).vars.realGameScrollRectScrollValue =
      real_scrollView->horizontalNormalizedPosition();
}

void ScrollingHandler::normalGameScrollRectValue() {
  context(*this).vars.normalGameScrollRectScrollValue =
      normal_scrollView->horizontalNormalizedPosition();
}

}  // namespace lottamo
