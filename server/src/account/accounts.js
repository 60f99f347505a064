'use strict';
// Accounts and their sessions. A session token is handed out once and kept only as its
// SHA-256 digest, so the database never holds a usable token.

const crypto = require('node:crypto');
const { utcDateTime } = require('../clock');

const GUEST_PRO_PIC_URL = 'GUEST_PRO_PIC_URL';

function digest(token) {
  return crypto.createHash('sha256').update(token).digest('hex');
}

class Accounts {
  constructor(db, { guestCoins, tokenTtlSeconds, now = Date.now }) {
    this.db = db;
    this.guestCoins = guestCoins;
    this.tokenTtlSeconds = tokenTtlSeconds;
    this.now = now;
    this.q = {
      insert: db.prepare(`INSERT INTO accounts (email, player_key, name, gender, pro_pic, coins,
        daily_gift_updated, is_bot, created) VALUES (@email, @player_key, @name, @gender, @pro_pic,
        @coins, @daily_gift_updated, @is_bot, @created)`),
      byId: db.prepare('SELECT * FROM accounts WHERE id = ?'),
      byEmail: db.prepare('SELECT * FROM accounts WHERE email = ? AND is_bot = 0'),
      insertToken: db.prepare('INSERT INTO tokens (hash, account_id, expires_ms) VALUES (?, ?, ?)'),
      tokenAccount: db.prepare(`SELECT a.*, t.expires_ms FROM tokens t JOIN accounts a ON a.id = t.account_id
        WHERE t.hash = ? AND t.expires_ms > ? AND a.is_bot = 0`),
      pruneTokens: db.prepare('DELETE FROM tokens WHERE expires_ms <= ?'),
      setProPic: db.prepare('UPDATE accounts SET pro_pic = ? WHERE id = ?'),
      setProfile: db.prepare('UPDATE accounts SET name = ?, gender = ? WHERE id = ?'),
      bots: db.prepare('SELECT * FROM accounts WHERE is_bot = 1 ORDER BY id'),
    };
  }

  create({ name, gender = 0, proPic = '', coins, isBot = false }) {
    // The identifier is also what a guest signs in again with, so it must not be guessable.
    const email = `${isBot ? 'bot' : 'guest'}_${crypto.randomBytes(16).toString('hex')}`;
    const created = utcDateTime(this.now());
    const info = this.q.insert.run({
      email,
      player_key: `p${crypto.randomBytes(8).toString('hex')}`,
      name: name || `Guest${crypto.randomInt(1000, 10000)}`,
      gender,
      pro_pic: proPic,
      coins,
      daily_gift_updated: created,
      is_bot: isBot ? 1 : 0,
      created,
    });
    return this.byId(info.lastInsertRowid);
  }

  registerGuest() {
    return this.create({ coins: this.guestCoins });
  }

  byId(id) {
    return this.q.byId.get(id);
  }

  byEmail(email) {
    if (typeof email !== 'string' || email === '') return undefined;
    return this.q.byEmail.get(email);
  }

  bots() {
    return this.q.bots.all();
  }

  issueToken(accountId) {
    const token = crypto.randomBytes(32).toString('base64url');
    const nowMs = this.now();
    this.q.pruneTokens.run(nowMs);
    this.q.insertToken.run(digest(token), accountId, nowMs + this.tokenTtlSeconds * 1000);
    return { token, expiry: this.tokenTtlSeconds };
  }

  // The account of a live session token, or undefined for a missing, unknown or expired one.
  fromToken(token) {
    if (typeof token !== 'string' || token === '') return undefined;
    return this.q.tokenAccount.get(digest(token), this.now());
  }

  rememberProPic(accountId, proPic) {
    this.q.setProPic.run(proPic, accountId);
  }

  // The display name and avatar choice a player set in the profile editor.
  setProfile(accountId, { name, gender }) {
    this.q.setProfile.run(name, gender, accountId);
  }

  // The account payload of "register", "login" and "userDetailsImproved".
  payload(account, session) {
    const body = {
      name: account.name,
      email: account.email,
      gender: account.gender,
      coins: account.coins,
      gems: account.gems,
      dailycoupons: account.dailycoupons,
      jackpotcoupons: account.jackpotcoupons,
      points: account.points,
      money: account.money_cents / 100,
      daily_gift_updated: account.daily_gift_updated,
    };
    if (session) {
      body.token = session.token;
      body.expiry = session.expiry;
    } else if (account.expires_ms) {
      body.expiry = Math.max(0, Math.floor((account.expires_ms - this.now()) / 1000));
    }
    return body;
  }
}

module.exports = { Accounts, GUEST_PRO_PIC_URL };
