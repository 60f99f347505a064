'use strict';
// The game host: starts scheduled games on time, runs their calls, announces winners and keeps
// every connected player's view of the schedule current. It talks to players only through an
// emitter ({ all(event, payload), room(room, event, payload) }), so it knows nothing of sockets.

const { GameRunner } = require('./runner');
const { KIND_CLASSIC, KIND_REAL } = require('./schedule');
const P = require('./payloads');
const { GUEST_PRO_PIC_URL } = require('../account/accounts');
const { proPicOf } = require('./participants');

const TICK_MS = 100;

function calledNumbers(game) {
  return game.calls ? game.calls.split(',').map(Number) : [];
}

class GameHost {
  constructor({ db, settings, timing, accounts, schedule, shop, claims, bots, participants, now = Date.now }) {
    this.db = db;
    this.settings = settings;
    this.timing = timing;
    this.accounts = accounts;
    this.schedule = schedule;
    this.shop = shop;
    this.claims = claims;
    this.bots = bots;
    this.participants = participants;
    this.now = now;
    this.emitter = { all() {}, room() {} };
    this.runners = new Map();
    this.noticed = new Set();
    this.timers = new Set();
    this.tickTimer = undefined;
    this.q = {
      holders: db.prepare(`SELECT DISTINCT a.* FROM tickets t JOIN accounts a ON a.id = t.account_id
        WHERE t.game_id = ?`),
      refund: db.prepare(`UPDATE accounts SET coins = coins + ? * (SELECT count(*) FROM tickets t
        WHERE t.game_id = ? AND t.account_id = accounts.id) WHERE id IN (SELECT account_id FROM tickets
        WHERE game_id = ?)`),
      retime: db.prepare(`UPDATE games SET call_interval_ms = ? WHERE status = 'scheduled'`),
    };
    this.winListeners = [];
    this.endListeners = [];
    this.onSold = (game, account) => this.sold(game, account);
    this.onWin = (game, account) => this.won(game, account);
  }

  // `listener(game, account)` runs after each win has been announced.
  afterWin(listener) {
    this.winListeners.push(listener);
  }

  // `listener(game)` runs once each game has ended, with a winner or without.
  afterEnd(listener) {
    this.endListeners.push(listener);
  }

  setEmitter(emitter) {
    this.emitter = emitter;
  }

  start() {
    this.resumeInterrupted();
    this.schedule.fill();
    this.prepareUpcoming();
    this.tickTimer = setInterval(() => this.tick(), TICK_MS);
  }

  stop() {
    clearInterval(this.tickTimer);
    for (const runner of this.runners.values()) runner.stop();
    this.runners.clear();
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
    this.bots.cancelAll();
  }

  later(delayMs, fn) {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      fn();
    }, delayMs);
    this.timers.add(timer);
  }

  // Games cut short by a stop of the server go on from the calls they had made, with their tickets
  // and claims, so players see no more than a reconnect; games that should have started meanwhile
  // start late. Only a game the server was away from for longer than `resume_within_seconds` is
  // closed and its tickets paid back.
  resumeInterrupted() {
    const window = this.settings.resume_within_seconds * 1000;
    const stale = [];
    for (const game of this.schedule.withStatus('running')) {
      const called = calledNumbers(game);
      const lastActive = game.start_ms + called.length * game.call_interval_ms;
      if (this.now() - lastActive > window) stale.push(game);
      else this.resumeGame(game, called);
    }
    for (const game of this.schedule.due()) {
      if (this.now() - game.start_ms > window) stale.push(game);
    }
    const close = this.db.transaction((games) => {
      for (const game of games) {
        this.q.refund.run(game.ticketprice, game.id, game.id);
        this.schedule.setStatus(game.id, 'over');
      }
    });
    close(stale);
  }

  resumeGame(game, called) {
    for (const holder of this.q.holders.all(game.id)) this.participants.add(game.id, holder);
    this.runGame(game, called);
    if (called.length) this.bots.onCalls(game, called, this.onWin);
  }

  prepareUpcoming() {
    for (const game of this.upcomingAll()) {
      for (const holder of this.q.holders.all(game.id)) this.participants.add(game.id, holder);
      this.bots.plan(game, this.onSold);
    }
  }

  upcomingAll() {
    return [...this.schedule.upcoming(KIND_CLASSIC), ...this.schedule.upcoming(KIND_REAL)];
  }

  tick() {
    for (const game of this.schedule.due()) this.startGame(game);
    const lead = this.timing.notice_lead_seconds * 1000;
    for (const game of this.upcomingAll()) {
      if (game.start_ms - lead <= this.now() && !this.noticed.has(game.id)) {
        this.noticed.add(game.id);
        this.emitter.all('gamestartNotification', P.startNotice(game));
      }
    }
    if (this.schedule.fill() > 0) {
      this.prepareUpcoming();
      this.broadcastLists();
    }
  }

  startGame(game) {
    this.schedule.setStatus(game.id, 'running');
    this.noticed.delete(game.id);
    this.bots.cancel(game.id);
    this.runGame(this.schedule.byId(game.id), []);
    this.broadcastLists();
  }

  runGame(game, called) {
    const runner = new GameRunner(game, {
      intervalMs: game.call_interval_ms,
      called,
      onCall: (g, calls) => this.called(g, calls),
      onLastCall: (g) => this.later(this.timing.claim_grace_seconds * 1000, () => this.endGame(g)),
    });
    this.runners.set(game.id, runner);
    runner.start();
  }

  called(game, calls) {
    this.schedule.saveCalls(game.id, calls);
    this.emitter.room(P.roomOf(game), P.callEventName(game), P.callEvent(game, calls));
    this.bots.onCalls(game, calls, this.onWin);
  }

  callsOf(gameId) {
    return this.runners.get(gameId)?.calls;
  }

  won(game, account) {
    const win = this.claims.winOf(game.id);
    this.finish(game);
    const pic = this.participants.list(game.id).get(account.player_key)?.proPic || '';
    const winner = { name: account.name, gender: account.gender, proPic: pic === GUEST_PRO_PIC_URL ? '' : pic };
    this.emitter.room(P.roomOf(game), P.winnerEventName(game), P.winnerEvent(game, win.socket_id, winner));
    this.participants.forget(game.id);
    this.broadcastWorking();
    for (const listener of this.winListeners) listener(game, account);
    for (const listener of this.endListeners) listener(game);
  }

  // What a player who lost the connection while a game ended is owed on asking for it again: its
  // last call event and, when it was won, its winner event.
  endOf(game) {
    const calls = calledNumbers(game);
    const owed = { calls: calls.length ? P.callEvent(game, calls) : undefined };
    const win = game.status === 'won' ? this.claims.winOf(game.id) : undefined;
    const account = win && this.accounts.byId(win.account_id);
    if (account) {
      const pic = proPicOf(account, '', this.participants.imageBase);
      owed.winner = P.winnerEvent(game, win.socket_id,
        { name: account.name, gender: account.gender, proPic: pic === GUEST_PRO_PIC_URL ? '' : pic });
    }
    return owed;
  }

  endGame(game) {
    if (!this.runners.has(game.id)) return;
    this.schedule.setStatus(game.id, 'over');
    this.finish(game);
    this.participants.forget(game.id);
    this.broadcastWorking();
    for (const listener of this.endListeners) listener(game);
  }

  finish(game) {
    this.runners.get(game.id)?.stop();
    this.runners.delete(game.id);
    this.bots.cancel(game.id);
  }

  sold(game, account) {
    const newcomer = this.participants.add(game.id, account);
    if (newcomer) {
      this.emitter.room(P.roomOf(game), 'PlayerImagesSingleImproved',
        P.participantSingle(game, account.player_key, newcomer));
    }
    this.emitter.all('onlineplayers', P.onlinePlayers(game, this.playersOf(game)));
    this.emitter.all('PlayersCount', this.playersCountPayload());
  }

  // A player joined a game's room; returns what the joiner is owed, or undefined for no such game.
  join(game, account, proPic) {
    const newcomer = this.participants.add(game.id, account, proPic);
    if (newcomer) {
      this.emitter.room(P.roomOf(game), 'PlayerImagesSingleImproved',
        P.participantSingle(game, account.player_key, newcomer));
      this.emitter.all('onlineplayers', P.onlinePlayers(game, this.playersOf(game)));
    }
    return {
      whole: P.participantsWhole(game, this.participants.list(game.id)),
      calls: this.callsOf(game.id),
    };
  }

  playersOf(game) {
    return this.participants.count(game.id);
  }

  running() {
    return this.schedule.withStatus('running');
  }

  completeGamesPayload() {
    const players = (g) => this.playersOf(g);
    return P.completeGames(this.schedule.upcoming(KIND_CLASSIC), this.schedule.upcoming(KIND_REAL), players);
  }

  workingGamesPayload() {
    return P.workingGames(this.running(), (g) => this.playersOf(g), this.now());
  }

  playersCountPayload() {
    return P.playersCount([...this.upcomingAll(), ...this.running()], (g) => this.playersOf(g));
  }

  broadcastLists() {
    this.emitter.all('CompleteGames', this.completeGamesPayload());
    this.broadcastWorking();
    this.emitter.all('PlayersCount', this.playersCountPayload());
  }

  broadcastWorking() {
    this.emitter.all('WorkingGames', this.workingGamesPayload());
  }

  setTiming(timing) {
    this.timing = timing;
    this.schedule.setTiming(timing);
    this.bots.setTiming(timing);
    for (const game of this.upcomingAll()) this.bots.cancel(game.id);
    this.schedule.dropUnsold();
    this.q.retime.run(timing.call_interval_ms);
    this.schedule.fill();
    this.prepareUpcoming();
    this.broadcastLists();
  }

  // An extra game starting in `inSeconds` (on a whole second, as the client counts).
  addGame(kind, inSeconds, overrides) {
    const startMs = Math.ceil((this.now() + inSeconds * 1000) / 1000) * 1000;
    const game = this.schedule.add(kind, startMs, overrides);
    this.bots.plan(game, this.onSold);
    this.broadcastLists();
    return game;
  }
}

module.exports = { GameHost };
