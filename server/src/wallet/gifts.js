'use strict';
// Gifts of finished games: when a game ends, every player who held a ticket in it (the winner
// among them) gets one gift row with its prize already drawn. "retrieveGift" opens a row once:
// it credits the prize to the account in the same transaction that marks the row opened, so a
// repeat, a race or a crash between the two can never pay twice; a repeat answers no prize.

const { utcDateTime } = require('../clock');
const { prizePayload, NO_PRIZE } = require('./prizes');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS gifts (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  game_id INTEGER NOT NULL REFERENCES games(id),
  coins INTEGER NOT NULL,
  money_cents INTEGER NOT NULL,
  created TEXT NOT NULL,
  opened TEXT,
  UNIQUE (account_id, game_id)
);
CREATE INDEX IF NOT EXISTS gifts_waiting ON gifts(account_id, opened);
`;

// The client sends a game's date as the schedule has it or with a midnight time after it.
const GAMEDATE = /^(\d{4}-\d\d-\d\d)(?: 00:00:00)?$/;

function gameDateOf(text) {
  const m = GAMEDATE.exec(String(text ?? '').trim());
  return m ? m[1] : undefined;
}

class Gifts {
  constructor(db, { schedule, prizes, now }) {
    db.exec(SCHEMA);
    this.schedule = schedule;
    this.prizes = prizes;
    this.now = now;
    this.q = {
      holders: db.prepare(`SELECT DISTINCT a.id FROM tickets t JOIN accounts a ON a.id = t.account_id
        WHERE t.game_id = ? AND a.is_bot = 0 ORDER BY a.id`),
      insert: db.prepare(`INSERT OR IGNORE INTO gifts (account_id, game_id, coins, money_cents, created)
        VALUES (?, ?, ?, ?, ?)`),
      waiting: db.prepare(`SELECT g.id AS schedule_id, g.gamedate FROM gifts x JOIN games g ON g.id = x.game_id
        WHERE x.account_id = ? AND x.opened IS NULL ORDER BY g.start_ms DESC, x.id DESC`),
      unopened: db.prepare('SELECT * FROM gifts WHERE account_id = ? AND game_id = ? AND opened IS NULL'),
      open: db.prepare('UPDATE gifts SET opened = ? WHERE id = ? AND opened IS NULL'),
      credit: db.prepare('UPDATE accounts SET coins = coins + ?, money_cents = money_cents + ? WHERE id = ?'),
    };
    this.grantAll = db.transaction((game) => {
      const at = utcDateTime(this.now());
      let made = 0;
      for (const { id } of this.q.holders.all(game.id)) {
        const prize = this.prizes.gamePrize();
        made += this.q.insert.run(id, game.id, prize.coins, prize.cents, at).changes;
      }
      return made;
    });
    this.openOnce = db.transaction((accountId, gameId) => {
      const gift = this.q.unopened.get(accountId, gameId);
      if (!gift || this.q.open.run(utcDateTime(this.now()), gift.id).changes !== 1) return NO_PRIZE;
      this.q.credit.run(gift.coins, gift.money_cents, accountId);
      return { coins: gift.coins, cents: gift.money_cents };
    });
  }

  // A game has ended (won or not): its ticket holders' gifts; a game ends once, and a second
  // call makes none.
  gameEnded(game) {
    return this.grantAll(game);
  }

  // "retrieveGiftsOfUser": the gifts still waiting, newest game first. Their prizes stay secret
  // until opened, so every entry shows none.
  waiting(account) {
    return this.q.waiting.all(account.id).map((g) => ({
      ...prizePayload(NO_PRIZE),
      scheduleid: g.schedule_id,
      gamedate: `${g.gamedate} 00:00:00`,
    }));
  }

  // "retrieveGift": form "schid" and "gamedate". An unknown game or a gift already opened pays none.
  open(account, form) {
    const date = gameDateOf(form.gamedate);
    const game = date && this.schedule.byKey(String(form.schid ?? '').trim(), date);
    return prizePayload(game ? this.openOnce(account.id, game.id) : NO_PRIZE);
  }
}

module.exports = { Gifts, gameDateOf };
