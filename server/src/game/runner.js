'use strict';
// Calls the numbers of one started game at its interval, in a fresh random order, until it is
// stopped (a winner) or all 75 numbers are out. A game resumed after a restart goes on from the
// numbers it had called, with the others in a fresh order.

const crypto = require('node:crypto');

const BALLS = 75;

function shuffledBalls(called = []) {
  const taken = new Set(called);
  const balls = [];
  for (let n = 1; n <= BALLS; n++) if (!taken.has(n)) balls.push(n);
  for (let i = balls.length - 1; i > 0; i--) {
    const j = crypto.randomInt(i + 1);
    [balls[i], balls[j]] = [balls[j], balls[i]];
  }
  return balls;
}

class GameRunner {
  constructor(game, { intervalMs, onCall, onLastCall, called = [] }) {
    this.game = game;
    this.intervalMs = intervalMs;
    this.onCall = onCall;
    this.onLastCall = onLastCall;
    this.order = [...called, ...shuffledBalls(called)];
    this.calls = called.slice();
    this.timer = undefined;
    this.stopped = false;
  }

  start() {
    if (this.calls.length >= BALLS) {
      this.onLastCall(this.game);
      return;
    }
    this.timer = setTimeout(() => this.callNext(), this.intervalMs);
  }

  callNext() {
    if (this.stopped) return;
    this.calls.push(this.order[this.calls.length]);
    this.onCall(this.game, this.calls.slice());
    if (this.calls.length >= BALLS) {
      this.timer = undefined;
      this.onLastCall(this.game);
      return;
    }
    this.timer = setTimeout(() => this.callNext(), this.intervalMs);
  }

  stop() {
    this.stopped = true;
    clearTimeout(this.timer);
    this.timer = undefined;
  }
}

module.exports = { GameRunner, BALLS };
