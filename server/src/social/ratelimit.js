'use strict';
// A token bucket: up to `burst` messages at once, refilled at `perSecond`. One per connection and
// kind of message, so one flooding connection is slowed and nobody else is.

class TokenBucket {
  constructor({ burst, perSecond, now = Date.now }) {
    this.burst = burst;
    this.perSecond = perSecond;
    this.now = now;
    this.tokens = burst;
    this.at = now();
  }

  // Takes one token; false when none is left.
  take() {
    const t = this.now();
    this.tokens = Math.min(this.burst, this.tokens + ((t - this.at) / 1000) * this.perSecond);
    this.at = t;
    if (this.tokens < 1) return false;
    this.tokens -= 1;
    return true;
  }
}

module.exports = { TokenBucket };
