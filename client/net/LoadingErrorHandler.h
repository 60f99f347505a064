#pragma once
// Takes down a loading overlay that has stayed up too long: each showing starts the time-out
// afresh, and hiding the overlay by any other means cancels it.
#include "engine/core/Component.h"

namespace lottamo {

class LoadingErrorHandler : public engine::Component {
 public:
  explicit LoadingErrorHandler(double disableTime = 15);

  void OnEnable() override;
  void OnDisable() override;
  void disableLoading();

  double disableTime;
};

}  // namespace lottamo
