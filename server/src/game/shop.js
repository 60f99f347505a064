'use strict';
// Dealing and selling tickets. Each player is dealt four sealed tickets per game; a purchase
// proves each ticket by its seal and is refused whole when any check fails.

const crypto = require('node:crypto');
const { utcDateTime } = require('../clock');
const { dealTickets, isValidTicketText, seal, sealMatches } = require('./cards');

const TICKETS_PER_PLAYER = 4;
const MAX_RANDOM_NO = 2147483647;

const PARAMETER_MISSING = 'parameter missing';

function refusal(result, reason) {
  return reason ? { result, reason } : { result };
}

class Shop {
  constructor(db, { schedule, ticketKey, now = Date.now }) {
    this.db = db;
    this.schedule = schedule;
    this.ticketKey = ticketKey;
    this.now = now;
    this.q = {
      dealt: db.prepare('SELECT * FROM dealt WHERE account_id = ? AND game_id = ? ORDER BY idx'),
      insertDealt: db.prepare(`INSERT INTO dealt (account_id, game_id, idx, numbers, randomno, created, hash)
        VALUES (?, ?, ?, ?, ?, ?, ?)`),
      owned: db.prepare('SELECT id, numbers FROM tickets WHERE account_id = ? AND game_id = ? ORDER BY id'),
      insertTicket: db.prepare(`INSERT INTO tickets (account_id, game_id, numbers, randomno, created, bought)
        VALUES (?, ?, ?, ?, ?, ?)`),
      pay: db.prepare('UPDATE accounts SET coins = coins - ? WHERE id = ? AND coins >= ?'),
      coins: db.prepare('SELECT coins FROM accounts WHERE id = ?'),
      holdings: db.prepare(`SELECT t.id, t.numbers, g.id AS schid, g.gamedate, g.gametime FROM tickets t
        JOIN games g ON g.id = t.game_id WHERE t.account_id = ? ORDER BY t.id`),
    };
    this.dealOnce = db.transaction((account, game) => this.makeDeal(account, game));
    this.sell = db.transaction((account, game, tickets) => this.sellTickets(account, game, tickets));
  }

  makeDeal(account, game) {
    const existing = this.q.dealt.all(account.id, game.id);
    if (existing.length) return existing;
    const created = utcDateTime(this.now());
    dealTickets(TICKETS_PER_PLAYER).forEach((numbers, idx) => {
      const randomno = crypto.randomInt(1, MAX_RANDOM_NO);
      const hash = seal(this.ticketKey, {
        accountId: account.id, gameId: game.id, gamedate: game.gamedate, numbers, randomno, created,
      });
      this.q.insertDealt.run(account.id, game.id, idx, numbers, randomno, created, hash);
    });
    return this.q.dealt.all(account.id, game.id);
  }

  // The four tickets dealt to a player for a game, the ones they own marked with their ids.
  deal(account, game) {
    const dealt = this.dealOnce(account, game);
    const owned = new Map(this.q.owned.all(account.id, game.id).map((t) => [t.numbers, t.id]));
    return dealt.map((d) => {
      const ticket = { ticket: d.numbers, randomno: d.randomno, time: d.created, hash: d.hash };
      if (owned.has(d.numbers)) {
        ticket.myticket = 1;
        ticket.ticketid = owned.get(d.numbers);
      } else {
        ticket.myticket = 0;
      }
      return ticket;
    });
  }

  // Every ticket an account owns, by the key its client stores them under (schedule id "#" date
  // "#" time), each by its id.
  holdings(accountId) {
    const games = {};
    for (const t of this.q.holdings.all(accountId)) {
      const key = `${t.schid}#${t.gamedate}#${t.gametime}`;
      (games[key] ??= {})[String(t.id)] = t.numbers;
    }
    return games;
  }

  ownedTickets(accountId, gameId) {
    return this.q.owned.all(accountId, gameId);
  }

  // Reads one ticket of a purchase body; undefined when it is malformed or its seal is wrong.
  provenTicket(account, game, item) {
    if (typeof item !== 'object' || item === null) return undefined;
    const { ticketno, randomno, createdtime, secret } = item;
    if (!isValidTicketText(ticketno) || !Number.isSafeInteger(randomno) || typeof createdtime !== 'string') {
      return undefined;
    }
    const fields = { accountId: account.id, gameId: game.id, gamedate: game.gamedate, numbers: ticketno, randomno,
      created: createdtime };
    return sealMatches(this.ticketKey, fields, secret) ? { numbers: ticketno, randomno, created: createdtime } : undefined;
  }

  // Answers a purchase body; `onSold(game, account, ids)` runs after a sale is committed.
  buy(account, bodyText, onSold) {
    let body;
    try {
      body = JSON.parse(bodyText);
    } catch {
      return refusal(PARAMETER_MISSING, 'malformed body');
    }
    if (typeof body !== 'object' || body === null || !Array.isArray(body.tickets) || body.tickets.length === 0) {
      return refusal(PARAMETER_MISSING);
    }
    const game = this.schedule.byKey(body.schid, body.gamedate);
    if (!game) return refusal(PARAMETER_MISSING, 'no game');
    if (game.status !== 'scheduled' || game.start_ms <= this.now()) return refusal(PARAMETER_MISSING, 'game started');
    const tickets = body.tickets.map((item) => this.provenTicket(account, game, item));
    if (tickets.some((t) => !t)) return refusal(PARAMETER_MISSING, 'invalid ticket');
    if (new Set(tickets.map((t) => t.numbers)).size !== tickets.length) {
      return refusal(PARAMETER_MISSING, 'duplicate ticket');
    }
    const answer = this.sell(account, game, tickets);
    if (answer.result === 'success') onSold?.(game, account, answer.ids);
    return answer;
  }

  sellTickets(account, game, tickets) {
    const owned = this.q.owned.all(account.id, game.id);
    // The limit comes first: a player who owns all four can only send an owned ticket again.
    if (owned.length + tickets.length > TICKETS_PER_PLAYER) return refusal('ticket purchase limit reached');
    const ownedTexts = new Set(owned.map((t) => t.numbers));
    if (tickets.some((t) => ownedTexts.has(t.numbers))) return refusal(PARAMETER_MISSING, 'already owned');
    const cost = game.ticketprice * tickets.length;
    if (this.q.pay.run(cost, account.id, cost).changes !== 1) return refusal('insufficient balance');
    const bought = utcDateTime(this.now());
    const ids = tickets.map((t) =>
      Number(this.q.insertTicket.run(account.id, game.id, t.numbers, t.randomno, t.created, bought).lastInsertRowid));
    return { result: 'success', coins: this.q.coins.get(account.id).coins, ids };
  }
}

module.exports = { Shop, TICKETS_PER_PLAYER };
