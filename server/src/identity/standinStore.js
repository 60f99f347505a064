'use strict';
// What the stand-in providers remember: the people who signed in to them and the tokens they
// handed out (kept as SHA-256 digests only). Authorization requests and codes live a few minutes
// and are kept in memory.

const crypto = require('node:crypto');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS identity_people (
  provider TEXT NOT NULL,
  login TEXT NOT NULL,
  subject TEXT NOT NULL,
  name TEXT NOT NULL,
  gender TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (provider, login),
  UNIQUE (provider, subject)
);
CREATE TABLE IF NOT EXISTS identity_tokens (
  hash TEXT PRIMARY KEY,
  provider TEXT NOT NULL,
  kind TEXT NOT NULL,
  subject TEXT NOT NULL,
  client_id TEXT NOT NULL,
  expires_ms INTEGER NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0
);
`;

const digest = (text) => crypto.createHash('sha256').update(text).digest('hex');

// A provider's user id: digits, as both real providers use.
function newSubject() {
  let id = String(crypto.randomInt(1, 10));
  for (let i = 0; i < 16; i++) id += String(crypto.randomInt(0, 10));
  return id;
}

// A map whose entries die after `ttlMs` and which never holds more than `cap` of them.
class ShortLived {
  constructor({ ttlMs, cap, now }) {
    this.ttlMs = ttlMs;
    this.cap = cap;
    this.now = now;
    this.items = new Map();
  }

  put(key, value) {
    this.prune();
    if (this.items.size >= this.cap) this.items.delete(this.items.keys().next().value);
    this.items.set(key, { value, expires: this.now() + this.ttlMs });
  }

  // Removes and returns the entry: every key is good for one use.
  take(key) {
    const item = this.items.get(key);
    this.items.delete(key);
    if (!item || item.expires <= this.now()) return undefined;
    return item.value;
  }

  prune() {
    const t = this.now();
    for (const [key, item] of this.items) if (item.expires <= t) this.items.delete(key);
  }
}

class StandinStore {
  constructor(db, { now = Date.now } = {}) {
    db.exec(SCHEMA);
    this.now = now;
    this.q = {
      person: db.prepare('SELECT * FROM identity_people WHERE provider = ? AND login = ?'),
      personBySubject: db.prepare('SELECT * FROM identity_people WHERE provider = ? AND subject = ?'),
      insertPerson: db.prepare('INSERT INTO identity_people (provider, login, subject, name, gender) VALUES (?, ?, ?, ?, ?)'),
      updatePerson: db.prepare('UPDATE identity_people SET name = ?, gender = ? WHERE provider = ? AND login = ?'),
      insertToken: db.prepare(`INSERT INTO identity_tokens (hash, provider, kind, subject, client_id, expires_ms)
        VALUES (?, ?, ?, ?, ?, ?)`),
      token: db.prepare(`SELECT * FROM identity_tokens WHERE hash = ? AND provider = ? AND kind = ? AND revoked = 0
        AND expires_ms > ?`),
      revoke: db.prepare('UPDATE identity_tokens SET revoked = 1 WHERE hash = ? AND provider = ?'),
      revokeSubject: db.prepare(`UPDATE identity_tokens SET revoked = 1 WHERE provider = ? AND subject = ?
        AND client_id = ?`),
      prune: db.prepare('DELETE FROM identity_tokens WHERE expires_ms <= ?'),
    };
    this.savePerson = db.transaction((provider, login, name, gender) => {
      const known = this.q.person.get(provider, login);
      if (known) {
        this.q.updatePerson.run(name, gender, provider, login);
      } else {
        let subject;
        do subject = newSubject(); while (this.q.personBySubject.get(provider, subject));
        this.q.insertPerson.run(provider, login, subject, name, gender);
      }
      return this.q.person.get(provider, login);
    });
  }

  // The person who signs in with `login`, made on first sight; name and gender as now given.
  person(provider, { login, name, gender }) {
    return this.savePerson(provider, login, name, gender);
  }

  personBySubject(provider, subject) {
    return this.q.personBySubject.get(provider, subject);
  }

  issueToken(provider, kind, { subject, clientId, ttlSeconds }) {
    const token = crypto.randomBytes(32).toString('base64url');
    this.q.prune.run(this.now());
    this.q.insertToken.run(digest(token), provider, kind, subject, clientId, this.now() + ttlSeconds * 1000);
    return token;
  }

  // The live token's record, or undefined.
  token(provider, kind, token) {
    if (typeof token !== 'string' || token === '') return undefined;
    return this.q.token.get(digest(token), provider, kind, this.now());
  }

  revoke(provider, token) {
    return this.q.revoke.run(digest(String(token)), provider).changes > 0;
  }

  // Ends every token a person gave one app.
  revokeAllOf(provider, subject, clientId) {
    this.q.revokeSubject.run(provider, subject, clientId);
  }
}

module.exports = { StandinStore, ShortLived, newSubject };
