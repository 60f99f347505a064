'use strict';
// The daily gift: once 24 hours have passed on the server's clock since an account's last one
// ("daily_gift_updated" in the account payload), "dailyGifts" draws a prize, credits it and
// moves that time to now, all in one transaction; before that it answers no prize. The client's
// own clock has no say.

const { utcDateTime } = require('../clock');
const { parseUtcDateTime, DAY_MS } = require('../social/calendar');
const { prizePayload, NO_PRIZE } = require('./prizes');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS daily_gifts (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  coins INTEGER NOT NULL,
  money_cents INTEGER NOT NULL,
  at TEXT NOT NULL
);
`;

class DailyGifts {
  constructor(db, { accounts, prizes, now }) {
    db.exec(SCHEMA);
    this.accounts = accounts;
    this.prizes = prizes;
    this.now = now;
    this.q = {
      // Only from the time read, so two requests at once cannot both take the gift.
      take: db.prepare('UPDATE accounts SET daily_gift_updated = ? WHERE id = ? AND daily_gift_updated = ?'),
      credit: db.prepare('UPDATE accounts SET coins = coins + ?, money_cents = money_cents + ? WHERE id = ?'),
      record: db.prepare('INSERT INTO daily_gifts (account_id, coins, money_cents, at) VALUES (?, ?, ?, ?)'),
      setLast: db.prepare('UPDATE accounts SET daily_gift_updated = ? WHERE id = ?'),
    };
    this.takeOnce = db.transaction((accountId) => {
      const account = this.accounts.byId(accountId);
      const nowMs = this.now();
      if (!this.due(account, nowMs)) return NO_PRIZE;
      const at = utcDateTime(nowMs);
      if (this.q.take.run(at, accountId, account.daily_gift_updated).changes !== 1) return NO_PRIZE;
      const prize = this.prizes.dailyPrize();
      this.q.credit.run(prize.coins, prize.cents, accountId);
      this.q.record.run(accountId, prize.coins, prize.cents, at);
      return prize;
    });
  }

  // A last time that cannot be read counts as long ago.
  due(account, nowMs = this.now()) {
    const last = parseUtcDateTime(account.daily_gift_updated);
    return last === undefined || nowMs - last >= DAY_MS;
  }

  take(account) {
    return prizePayload(this.takeOnce(account.id));
  }

  // Control: the last daily gift `hours` before now on the server's clock.
  backdate(accountId, hours) {
    if (!(Number.isFinite(hours) && hours >= 0)) throw new Error('hours must be a number >= 0');
    const at = utcDateTime(this.now() - Math.round(hours * 3600 * 1000));
    this.q.setLast.run(at, accountId);
    return at;
  }
}

module.exports = { DailyGifts };
