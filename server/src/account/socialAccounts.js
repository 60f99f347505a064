'use strict';
// Facebook and Google accounts. A social account is an account with a social id ("fb" or
// "google" followed by the provider's user id). Signing in with a social id that has no account
// yet makes one with the sign-up bonus: from the guest account the player brings, which then
// becomes the social account in place (coins, money, tickets, wins and bingos stay where they
// are, so they move exactly once and can never be counted twice), or a fresh one.

const crypto = require('node:crypto');
const { utcDateTime } = require('../clock');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS social_accounts (
  social_id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL UNIQUE REFERENCES accounts(id),
  provider TEXT NOT NULL,
  from_guest TEXT,
  created TEXT NOT NULL
);
`;

const EMAIL_PREFIX = { facebook: 'fb', google: 'google' };
const MAX_NAME = 100;

function cleanName(text) {
  return String(text ?? '').replace(/[\u0000-\u001f\u007f]/g, '').trim().slice(0, MAX_NAME);
}

class SocialAccounts {
  constructor(db, { accounts, guestCoins, bonusCoins, now = Date.now }) {
    db.exec(SCHEMA);
    this.accounts = accounts;
    this.guestCoins = guestCoins;
    this.bonusCoins = bonusCoins;
    this.now = now;
    this.q = {
      bySocialId: db.prepare('SELECT * FROM social_accounts WHERE social_id = ?'),
      byAccount: db.prepare('SELECT * FROM social_accounts WHERE account_id = ?'),
      insert: db.prepare(`INSERT INTO social_accounts (social_id, account_id, provider, from_guest, created)
        VALUES (?, ?, ?, ?, ?)`),
      becomeSocial: db.prepare(`UPDATE accounts SET email = ?, name = ?, gender = ?, coins = coins + ?
        WHERE id = ?`),
      setProfile: db.prepare('UPDATE accounts SET name = ?, gender = ? WHERE id = ?'),
      endSessions: db.prepare('DELETE FROM tokens WHERE account_id = ?'),
    };
    this.signInOnce = db.transaction((args) => this.signInNow(args));
  }

  exists(socialId) {
    return Boolean(this.q.bySocialId.get(socialId));
  }

  isSocial(accountId) {
    return Boolean(this.q.byAccount.get(accountId));
  }

  // A guest account the player may bring along: a real player's account that is no social one.
  guestOf(email) {
    const account = this.accounts.byEmail(email);
    if (!account || account.is_bot || this.isSocial(account.id)) return undefined;
    return account;
  }

  // Signs in the social account of `socialId`, making it when there is none. Returns
  // { account, created, linkedGuest } where linkedGuest is the guest that became this account;
  // that guest's sessions have ended.
  signIn({ socialId, provider, name, gender, guestEmail }) {
    return this.signInOnce({ socialId, provider, name: cleanName(name), gender: gender === 1 ? 1 : 0, guestEmail });
  }

  signInNow({ socialId, provider, name, gender, guestEmail }) {
    const known = this.q.bySocialId.get(socialId);
    if (known) {
      const account = this.accounts.byId(known.account_id);
      this.q.setProfile.run(name || account.name, gender, account.id);
      return { account: this.accounts.byId(account.id), created: false };
    }
    const email = `${EMAIL_PREFIX[provider]}_${crypto.randomBytes(16).toString('hex')}`;
    const created = utcDateTime(this.now());
    const guest = this.guestOf(guestEmail);
    if (guest) {
      this.q.becomeSocial.run(email, name || guest.name, gender, this.bonusCoins, guest.id);
      this.q.insert.run(socialId, guest.id, provider, guest.email, created);
      this.q.endSessions.run(guest.id);
      return { account: this.accounts.byId(guest.id), created: true, linkedGuest: guest };
    }
    const fresh = this.accounts.create({ name: name || undefined, gender, coins: this.guestCoins + this.bonusCoins });
    this.q.becomeSocial.run(email, fresh.name, gender, 0, fresh.id);
    this.q.insert.run(socialId, fresh.id, provider, null, created);
    return { account: this.accounts.byId(fresh.id), created: true };
  }
}

module.exports = { SocialAccounts };
