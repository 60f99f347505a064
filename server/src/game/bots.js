'use strict';
// Simulated players: the house's accounts that buy tickets before a game and claim a bingo a
// human-like moment after their ticket completes, through the same shop and judge as players.

const crypto = require('node:crypto');
const { calledMask, wins } = require('./patterns');

const BOT_PEOPLE = [
  ['Ava Stone', 0], ['Liam Carter', 1], ['Mia Brooks', 0], ['Noah Reed', 1], ['Zoe Hayes', 0],
  ['Ethan Cole', 1], ['Lily Ward', 0], ['Owen Price', 1], ['Ruby Lane', 0], ['Jack Hunt', 1],
];

function randomBetween(min, max) {
  return min + crypto.randomInt(Math.max(1, max - min + 1));
}

class Bots {
  constructor({ accounts, shop, claims, settings, timing, now = Date.now }) {
    this.accounts = accounts;
    this.shop = shop;
    this.claims = claims;
    this.settings = settings;
    this.timing = timing;
    this.now = now;
    this.timers = new Map();
    this.pendingClaims = new Set();
    this.crew = [];
  }

  setTiming(timing) {
    this.timing = timing;
  }

  // Makes sure enough bot accounts exist for the largest game.
  ensure(count) {
    this.crew = this.accounts.bots();
    while (this.crew.length < count) {
      const i = this.crew.length;
      const [name, gender] = BOT_PEOPLE[i % BOT_PEOPLE.length];
      this.accounts.create({
        name: i < BOT_PEOPLE.length ? name : `${name} ${Math.floor(i / BOT_PEOPLE.length) + 1}`,
        gender,
        proPic: `profiles/bot-${(i % 6) + 1}.png`,
        coins: this.settings.bot_coins,
        isBot: true,
      });
      this.crew = this.accounts.bots();
    }
  }

  crewFor(game) {
    this.ensure(game.bots);
    return Array.from({ length: game.bots }, (_, k) => this.crew[(game.id + k) % this.crew.length]);
  }

  later(gameId, delayMs, fn) {
    const timer = setTimeout(() => {
      this.timers.get(gameId)?.delete(timer);
      fn();
    }, Math.max(0, delayMs));
    if (!this.timers.has(gameId)) this.timers.set(gameId, new Set());
    this.timers.get(gameId).add(timer);
  }

  // Spreads the bots' purchases over the time left before the start notice.
  plan(game, onSold) {
    if (this.timers.has(game.id)) return;
    this.timers.set(game.id, new Set());
    const window = game.start_ms - this.timing.notice_lead_seconds * 1000 - this.now();
    for (const bot of this.crewFor(game)) {
      if (this.shop.ownedTickets(bot.id, game.id).length) continue;
      this.later(game.id, randomBetween(0, Math.max(0, window)), () => this.buy(bot, game, onSold));
    }
  }

  buy(botRow, game, onSold) {
    const bot = this.accounts.byId(botRow.id);
    const offered = this.shop.deal(bot, game).filter((t) => t.myticket !== 1);
    const count = randomBetween(1, offered.length);
    const tickets = offered.slice(0, count).map((t) => ({
      ticketno: t.ticket, randomno: t.randomno, createdtime: t.time, secret: t.hash,
    }));
    if (!tickets.length) return;
    const body = { tickets, schid: game.id, gamedate: game.gamedate, campaignid: 0, _method: 'PUT', ticketsPurchased: 0 };
    this.shop.buy(bot, JSON.stringify(body), onSold);
  }

  // After each call: a bot whose ticket now wins claims after a human-like pause.
  onCalls(game, calls, onWin) {
    const called = new Set(calls);
    const [minMs, maxMs] = this.timing.bot_claim_delay_ms;
    for (const bot of this.crewFor(game)) {
      const claimKey = `${game.id}:${bot.id}`;
      if (this.pendingClaims.has(claimKey)) continue;
      const winner = this.shop.ownedTickets(bot.id, game.id)
        .find((t) => wins(calledMask(t.numbers.split(','), called), game.pattern));
      if (!winner) continue;
      this.pendingClaims.add(claimKey);
      this.later(game.id, randomBetween(minMs, maxMs), () => {
        this.pendingClaims.delete(claimKey);
        const form = { scheduleId: String(game.id), gameDate: game.gamedate, ticketid: String(winner.id),
          socketid: `bot-${bot.player_key}` };
        this.claims.judge(this.accounts.byId(bot.id), form, onWin);
      });
    }
  }

  cancel(gameId) {
    for (const timer of this.timers.get(gameId) || []) clearTimeout(timer);
    this.timers.delete(gameId);
    for (const key of this.pendingClaims) if (key.startsWith(`${gameId}:`)) this.pendingClaims.delete(key);
  }

  cancelAll() {
    for (const gameId of [...this.timers.keys()]) this.cancel(gameId);
  }
}

module.exports = { Bots };
