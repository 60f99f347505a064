'use strict';
// What a gift pays: coins, money (in cents), both or nothing, drawn when the gift is made and
// kept with it, so a prize is decided once and never again. A test may queue the next prizes
// through the control endpoint; they are drawn in order before any random one.

const crypto = require('node:crypto');

// A game's gift: often a few coins, sometimes money, now and then nothing.
const GAME_PRIZES = [
  { weight: 30, coins: [0, 0], cents: [0, 0] },
  { weight: 40, coins: [10, 50], cents: [0, 0] },
  { weight: 15, coins: [10, 30], cents: [10, 50] },
  { weight: 15, coins: [0, 0], cents: [5, 50] },
];
// The daily gift always pays coins, and money one day in five.
const DAILY_PRIZES = [
  { weight: 80, coins: [20, 100], cents: [0, 0] },
  { weight: 20, coins: [20, 60], cents: [25, 100] },
];

function between([low, high], random) {
  return low + random(high - low + 1);
}

function pick(table, random) {
  const total = table.reduce((sum, row) => sum + row.weight, 0);
  let ticket = random(total);
  for (const row of table) {
    if (ticket < row.weight) return { coins: between(row.coins, random), cents: between(row.cents, random) };
    ticket -= row.weight;
  }
  return { coins: 0, cents: 0 };
}

// { coins, money } as a test gives it: whole coins and dollars with at most two decimals.
function readQueued(entry) {
  const coins = entry?.coins ?? 0;
  const money = entry?.money ?? 0;
  if (!Number.isSafeInteger(coins) || coins < 0) throw new Error('a prize\'s coins must be a whole number >= 0');
  const cents = Math.round(Number(money) * 100);
  if (!Number.isSafeInteger(cents) || cents < 0 || Math.abs(cents - Number(money) * 100) > 1e-6) {
    throw new Error('a prize\'s money must be dollars >= 0 with at most two decimals');
  }
  return { coins, cents };
}

class PrizeDraw {
  constructor({ random = (n) => crypto.randomInt(n) } = {}) {
    this.random = random;
    this.queued = [];
  }

  gamePrize() {
    return this.queued.shift() ?? pick(GAME_PRIZES, this.random);
  }

  dailyPrize() {
    return this.queued.shift() ?? pick(DAILY_PRIZES, this.random);
  }

  // Control: the prizes the next gifts pay, in order; replaces what was queued.
  queue(entries) {
    if (!Array.isArray(entries)) throw new Error('prizes must be a list of { coins, money }');
    this.queued = entries.map(readQueued);
    return this.queued.length;
  }
}

// The prize payload of "retrieveGift" and "dailyGifts": money as dollars with four places.
function prizePayload({ coins, cents }) {
  return { coins, money: (cents / 100).toFixed(4) };
}

const NO_PRIZE = Object.freeze({ coins: 0, cents: 0 });

module.exports = { PrizeDraw, prizePayload, NO_PRIZE, GAME_PRIZES, DAILY_PRIZES };
