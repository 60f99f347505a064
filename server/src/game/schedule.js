'use strict';
// The rolling schedule: games of both kinds at fixed slots of the cadence, made ahead for up to a
// day (capped per kind) and stored, so a restart keeps the same games and their tickets.

const { utcDate, utcTime } = require('../clock');
const { SINGLE_PATTERNS } = require('./patterns');

const KIND_CLASSIC = 0;
const KIND_REAL = 1;
const DAY_MS = 24 * 3600 * 1000;

const PRIZES = [
  { name: 'Headphones', picture: 'prizes/headphones.png', sponsor: 'sponsors/northwind.png' },
  { name: 'Smart Watch', picture: 'prizes/watch.png', sponsor: 'sponsors/bluepeak.png' },
  { name: 'Gift Hamper', picture: 'prizes/hamper.png', sponsor: 'sponsors/northwind.png' },
];

class Schedule {
  constructor(db, { settings, timing, now = Date.now }) {
    this.db = db;
    this.settings = settings;
    this.timing = timing;
    this.now = now;
    this.q = {
      insert: db.prepare(`INSERT OR IGNORE INTO games (kind, slot_ms, start_ms, gamedate, gametime, name,
        ticketprice, winningcoins, winningmoney_cents, pattern, daub_assist, realprize_url, sponsor_url,
        call_interval_ms, bots) VALUES (@kind, @slot_ms, @start_ms, @gamedate, @gametime, @name,
        @ticketprice, @winningcoins, @winningmoney_cents, @pattern, @daub_assist, @realprize_url,
        @sponsor_url, @call_interval_ms, @bots)`),
      byId: db.prepare('SELECT * FROM games WHERE id = ?'),
      upcoming: db.prepare(`SELECT * FROM games WHERE kind = ? AND status = 'scheduled' AND start_ms > ?
        ORDER BY start_ms, id LIMIT ?`),
      countUpcoming: db.prepare(`SELECT count(*) AS n FROM games WHERE kind = ? AND status = 'scheduled'
        AND start_ms > ?`),
      due: db.prepare(`SELECT * FROM games WHERE status = 'scheduled' AND start_ms <= ? ORDER BY start_ms, id`),
      withStatus: db.prepare('SELECT * FROM games WHERE status = ? ORDER BY start_ms, id'),
      setStatus: db.prepare('UPDATE games SET status = ? WHERE id = ?'),
      setCalls: db.prepare('UPDATE games SET calls = ? WHERE id = ?'),
      unsoldFuture: db.prepare(`SELECT id FROM games g WHERE status = 'scheduled' AND start_ms > ?
        AND NOT EXISTS (SELECT 1 FROM tickets t WHERE t.game_id = g.id)`),
      deleteGame: db.prepare('DELETE FROM games WHERE id = ?'),
      deleteDealt: db.prepare('DELETE FROM dealt WHERE game_id = ?'),
      latestFinished: db.prepare(`SELECT * FROM games WHERE status IN ('won', 'over') ORDER BY start_ms DESC,
        id DESC LIMIT ?`),
    };
  }

  setTiming(timing) {
    this.timing = timing;
  }

  everyMs(kind) {
    const t = this.timing;
    return (kind === KIND_CLASSIC ? t.classic_every_seconds : t.real_every_seconds) * 1000;
  }

  // Makes the games of the coming slots until each kind lists enough; returns how many were made.
  fill() {
    const nowMs = this.now();
    let made = 0;
    for (const kind of [KIND_CLASSIC, KIND_REAL]) {
      const every = this.everyMs(kind);
      let upcoming = this.q.countUpcoming.get(kind, nowMs).n;
      for (let slot = Math.ceil((nowMs + 1) / every) * every; upcoming < this.timing.list_limit; slot += every) {
        if (slot > nowMs + DAY_MS) break;
        const info = this.q.insert.run(this.slotGame(kind, slot));
        if (info.changes) {
          made++;
          upcoming++;
        }
      }
    }
    return made;
  }

  slotGame(kind, startMs, overrides = {}) {
    const index = Math.floor(startMs / this.everyMs(kind));
    const base = {
      kind,
      slot_ms: startMs,
      start_ms: startMs,
      gamedate: utcDate(startMs),
      gametime: utcTime(startMs),
      call_interval_ms: this.timing.call_interval_ms,
      bots: this.settings.bots_per_game,
      realprize_url: '',
      sponsor_url: '',
    };
    if (kind === KIND_CLASSIC) {
      const c = this.settings.classic;
      Object.assign(base, {
        name: 'Classic Bingo',
        ticketprice: c.ticketprice,
        winningcoins: c.winningcoins,
        winningmoney_cents: Math.round(c.winningmoney * 100),
        pattern: 0,
        daub_assist: 1,
      });
    } else {
      const r = this.settings.real;
      const prize = PRIZES[index % PRIZES.length];
      const single = SINGLE_PATTERNS[index % SINGLE_PATTERNS.length];
      Object.assign(base, {
        name: `${prize.name} - ${single.name}`,
        ticketprice: r.ticketprice,
        winningcoins: r.winningcoins,
        winningmoney_cents: Math.round(r.winningmoney * 100),
        pattern: single.mask,
        // Every other prize game leaves daubing wholly to the player.
        daub_assist: index % 2 === 0 ? 1 : 0,
        realprize_url: prize.picture,
        sponsor_url: prize.sponsor,
      });
    }
    return { ...base, ...overrides };
  }

  // An extra game outside the slots, for the control endpoint.
  add(kind, startMs, overrides = {}) {
    const game = this.slotGame(kind, startMs, { ...overrides, slot_ms: null });
    const info = this.q.insert.run(game);
    return this.byId(info.lastInsertRowid);
  }

  byId(id) {
    return this.q.byId.get(id);
  }

  // The game named by a schedule id and its UTC date, as the client sends them.
  byKey(scheduleId, gamedate) {
    const id = Number(scheduleId);
    if (!Number.isSafeInteger(id) || typeof gamedate !== 'string') return undefined;
    const game = this.q.byId.get(id);
    return game && game.gamedate === gamedate.trim() ? game : undefined;
  }

  upcoming(kind) {
    return this.q.upcoming.all(kind, this.now(), this.timing.list_limit);
  }

  due() {
    return this.q.due.all(this.now());
  }

  withStatus(status) {
    return this.q.withStatus.all(status);
  }

  setStatus(id, status) {
    this.q.setStatus.run(status, id);
  }

  saveCalls(id, calls) {
    this.q.setCalls.run(calls.join(','), id);
  }

  latestFinished(limit) {
    return this.q.latestFinished.all(limit);
  }

  // Drops future games nobody has bought into, so a new cadence takes over at once.
  dropUnsold() {
    const drop = this.db.transaction(() => {
      const ids = this.q.unsoldFuture.all(this.now()).map((r) => r.id);
      for (const id of ids) {
        this.q.deleteDealt.run(id);
        this.q.deleteGame.run(id);
      }
      return ids.length;
    });
    return drop();
  }
}

module.exports = { Schedule, KIND_CLASSIC, KIND_REAL, PRIZES };
