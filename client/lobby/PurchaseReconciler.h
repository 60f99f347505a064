#pragma once
// What the lobby asks of the ticket page once a session is signed in: settle the purchases a
// previous run sent and never heard the answer to, with the service's word on what this player
// owns. The purchase controller implements it.
namespace lottamo {

class PurchaseReconciler {
 public:
  virtual ~PurchaseReconciler() = default;
  virtual void reconcilePurchases() = 0;
};

}  // namespace lottamo
