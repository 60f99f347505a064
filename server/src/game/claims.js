'use strict';
// Judging bingo claims. A claim is tested against the server's own copy of the ticket and the
// numbers called so far, never against the daubs the client reports. The first valid claim of a
// game wins; the wins table allows one row per game, so a win can never be credited twice.

const { utcDateTime } = require('../clock');
const { calledMask, wins } = require('./patterns');

function fail(reason) {
  return { result: 'fail', reason };
}

function wholeNumber(text) {
  const s = String(text ?? '').trim();
  return /^\d+$/.test(s) ? Number(s) : undefined;
}

class Claims {
  constructor(db, { schedule, callsOf, now = Date.now }) {
    this.db = db;
    this.schedule = schedule;
    this.callsOf = callsOf;
    this.now = now;
    this.q = {
      ticket: db.prepare('SELECT * FROM tickets WHERE id = ? AND account_id = ? AND game_id = ?'),
      win: db.prepare('SELECT * FROM wins WHERE game_id = ?'),
      coinsWon: db.prepare('SELECT COALESCE(SUM(coins), 0) AS coins FROM wins WHERE account_id = ?'),
      insertWin: db.prepare(`INSERT INTO wins (game_id, account_id, ticket_id, socket_id, coins, money_cents, at)
        VALUES (?, ?, ?, ?, ?, ?, ?)`),
      credit: db.prepare(`UPDATE accounts SET coins = coins + ?, money_cents = money_cents + ?, bingos = bingos + 1
        WHERE id = ?`),
      record: db.prepare('INSERT INTO claims (account_id, game_id, ticket_id, result, at) VALUES (?, ?, ?, ?, ?)'),
    };
    this.award = db.transaction((game, account, ticket, socketId) => {
      this.q.insertWin.run(game.id, account.id, ticket.id, socketId, game.winningcoins, game.winningmoney_cents,
        utcDateTime(this.now()));
      this.q.credit.run(game.winningcoins, game.winningmoney_cents, account.id);
      this.schedule.setStatus(game.id, 'won');
    });
  }

  // Answers a claim form ("scheduleId", "gameDate", "ticketid", ...). `onWin(game, account, ticket)`
  // runs once, after the win is committed.
  judge(account, form, onWin) {
    const ticketId = wholeNumber(form.ticketid);
    const answer = this.decide(account, form, ticketId, onWin);
    this.q.record.run(account.id, wholeNumber(form.scheduleId) ?? null, ticketId ?? null,
      answer.reason || answer.result, utcDateTime(this.now()));
    return answer;
  }

  decide(account, form, ticketId, onWin) {
    if (ticketId === undefined || !form.scheduleId || !form.gameDate) return fail('parameter missing');
    const game = this.schedule.byKey(form.scheduleId, form.gameDate);
    if (!game) return fail('no game');
    const ticket = this.q.ticket.get(ticketId, account.id, game.id);
    if (!ticket) return fail('no ticket purchased');
    if (game.status === 'won' || this.q.win.get(game.id)) return fail('already inserted');
    const calls = this.callsOf(game.id);
    if (game.status !== 'running' || !calls) return fail('no game');
    const mask = calledMask(ticket.numbers.split(','), new Set(calls));
    if (!wins(mask, game.pattern)) return fail('pattern not found');
    this.award(game, account, ticket, String(form.socketid ?? ''));
    onWin?.(this.schedule.byId(game.id), account, ticket);
    return { result: 'success' };
  }

  // Every coin an account's wins credited.
  coinsWonBy(accountId) {
    return this.q.coinsWon.get(accountId).coins;
  }

  winOf(gameId) {
    return this.q.win.get(gameId);
  }
}

module.exports = { Claims };
