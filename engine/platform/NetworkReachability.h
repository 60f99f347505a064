#pragma once
// Whether the device has a network at all, as the phone reports it: none, or a local network.
// It says nothing about whether a server answers; the connectivity probe finds that out.
namespace engine {

enum class Reachability { none, localNetwork };

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual Reachability current() const = 0;
};

// A reachability that tests set by hand.
class FixedNetworkReachability final : public NetworkReachability {
 public:
  explicit FixedNetworkReachability(Reachability value = Reachability::localNetwork)
      : value_(value) {}
  Reachability current() const override { return value_; }
  void set(Reachability value) { value_ = value; }

 private:
  Reachability value_;
};

}  // namespace engine
