'use strict';
// Claims of the money an account holds. The server takes the amount from its own balance, never
// from the form, refuses a claim below the threshold or from a guest, and records one claim at
// a time: while a claim is pending (being paid out) another answers "Already claimed". A claim
// moves the whole balance into the claim in one transaction, so money is claimed exactly once.
//
// The prize list ("getWinGamesWithMoney") lists where the money came from: won games that paid
// money, opened gifts and daily gifts that did, and money a test gave through the control
// endpoint. The client reads only its first entry's "money_claim" (1: a claim is pending).

const { utcDateTime } = require('../clock');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS money_claims (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  amount_cents INTEGER NOT NULL,
  stated_amount TEXT NOT NULL,
  contactmail TEXT NOT NULL,
  contactphone TEXT NOT NULL,
  country TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'pending',
  at TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS money_claims_one_pending ON money_claims(account_id) WHERE status = 'pending';
CREATE TABLE IF NOT EXISTS money_grants (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  money_cents INTEGER NOT NULL,
  at TEXT NOT NULL
);
`;

const MAX_MAIL = 254;
const MAX_COUNTRY = 64;
const PHONE = /^\+?[0-9][0-9 ()-]{4,30}$/;
const CONTROL = /\p{Cc}/u;

// The contact details of a claim form, or undefined when one is unusable. The e-mail follows
// the client's rule (an at sign and a full stop, neither first) and must hold text both sides of
// its at sign.
function readContact(form) {
  const mail = String(form.contactmail ?? '').trim();
  const phone = String(form.contactphone ?? '').trim();
  const country = String(form.country ?? '').trim();
  const at = mail.indexOf('@');
  if (!mail || mail.length > MAX_MAIL || CONTROL.test(mail) || /\s/.test(mail)) return undefined;
  if (at < 1 || at === mail.length - 1 || mail.indexOf('.') < 1) return undefined;
  if (!PHONE.test(phone)) return undefined;
  if (!country || [...country].length > MAX_COUNTRY || CONTROL.test(country)) return undefined;
  return { mail, phone, country };
}

const fail = (reason) => ({ result: 'fail', reason });

class MoneyClaims {
  // `isSocial(accountId)`: whether the account signed in with Facebook or Google;
  // `thresholdCents()`: the least balance that may be claimed.
  constructor(db, { accounts, isSocial, thresholdCents, now }) {
    db.exec(SCHEMA);
    this.accounts = accounts;
    this.isSocial = isSocial;
    this.thresholdCents = thresholdCents;
    this.now = now;
    this.q = {
      pending: db.prepare("SELECT * FROM money_claims WHERE account_id = ? AND status = 'pending'"),
      insert: db.prepare(`INSERT INTO money_claims (account_id, amount_cents, stated_amount, contactmail,
        contactphone, country, at) VALUES (?, ?, ?, ?, ?, ?, ?)`),
      debit: db.prepare('UPDATE accounts SET money_cents = money_cents - ? WHERE id = ? AND money_cents >= ?'),
      lastClaim: db.prepare('SELECT max(at) AS at FROM money_claims WHERE account_id = ?'),
      settle: db.prepare('UPDATE money_claims SET status = ? WHERE id = ?'),
      grant: db.prepare('INSERT INTO money_grants (account_id, money_cents, at) VALUES (?, ?, ?)'),
      credit: db.prepare('UPDATE accounts SET money_cents = money_cents + ? WHERE id = ?'),
      sources: db.prepare(`
        SELECT at, schedule_id, gamedate, players, money_cents FROM (
          SELECT w.at, g.id AS schedule_id, g.gamedate,
                 (SELECT count(DISTINCT t.account_id) FROM tickets t WHERE t.game_id = g.id) AS players,
                 w.money_cents, w.rowid AS n, 3 AS kind
            FROM wins w JOIN games g ON g.id = w.game_id WHERE w.account_id = @id AND w.money_cents > 0
          UNION ALL
          SELECT x.opened, g.id, g.gamedate, 0, x.money_cents, x.id, 2
            FROM gifts x JOIN games g ON g.id = x.game_id
            WHERE x.account_id = @id AND x.opened IS NOT NULL AND x.money_cents > 0
          UNION ALL
          SELECT d.at, 0, '', 0, d.money_cents, d.id, 1 FROM daily_gifts d
            WHERE d.account_id = @id AND d.money_cents > 0
          UNION ALL
          SELECT m.at, 0, '', 0, m.money_cents, m.id, 0 FROM money_grants m WHERE m.account_id = @id
        ) ORDER BY at DESC, kind DESC, n DESC`),
    };
    this.claimOnce = db.transaction((account, contact, stated) => {
      if (this.q.pending.get(account.id)) return { result: 'Already claimed' };
      const balance = this.accounts.byId(account.id).money_cents;
      if (balance <= 0 || balance < this.thresholdCents()) return fail('below threshold');
      this.q.debit.run(balance, account.id, balance);
      this.q.insert.run(account.id, balance, stated, contact.mail, contact.phone, contact.country,
        utcDateTime(this.now()));
      return { result: 'success' };
    });
    this.settleOnce = db.transaction((accountId, status) => {
      const claim = this.q.pending.get(accountId);
      if (!claim) return 0;
      this.q.settle.run(status, claim.id);
      if (status === 'refused') this.q.credit.run(claim.amount_cents, accountId);
      return 1;
    });
  }

  // "claimPrizeWithMoney". Only the money card's claim ("moneyClaim" 1) exists.
  claim(account, form) {
    if (!this.isSocial(account.id)) return fail('sign in with Facebook or Google to claim');
    if (String(form.moneyClaim ?? '').trim() !== '1') return fail('parameter missing');
    const contact = readContact(form);
    if (!contact) return fail('invalid contact details');
    return this.claimOnce(account, contact, String(form.moneyClaimed ?? '').slice(0, 32));
  }

  // "getWinGamesWithMoney": newest first; a source counts as claimed once a claim came after it.
  prizeList(account) {
    const pending = this.q.pending.get(account.id) ? 1 : 0;
    const lastClaim = this.q.lastClaim.get(account.id).at ?? '';
    return this.q.sources.all({ id: account.id }).map((s) => ({
      prize_claimed: s.at <= lastClaim ? 1 : 0,
      gamedate: s.gamedate,
      sceduleid: s.schedule_id,
      actual_players: s.players,
      money: s.money_cents / 100,
      money_claim: pending,
    }));
  }

  pendingOf(accountId) {
    return this.q.pending.get(accountId);
  }

  // Control: money given to an account, as if it had been won.
  give(accountId, cents) {
    if (!Number.isSafeInteger(cents) || cents <= 0) throw new Error('money must be dollars above 0');
    this.q.grant.run(accountId, cents, utcDateTime(this.now()));
    this.q.credit.run(cents, accountId);
  }

  // Control: the pending claim paid out, or turned down and its money given back.
  settle(accountId, status) {
    if (!['paid', 'refused'].includes(status)) throw new Error('status must be "paid" or "refused"');
    return this.settleOnce(accountId, status);
  }
}

module.exports = { MoneyClaims, readContact };
