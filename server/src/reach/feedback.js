'use strict';
// Feedback from the client's form, kept in its own table. The form's checks are the client's
// (an e-mail with "@" after its first character, a subject and a description); the server holds
// the same ones and caps every field, so no request can store more than a few kilobytes.

const SCHEMA = `
CREATE TABLE IF NOT EXISTS feedback (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  mailid TEXT NOT NULL,
  subject TEXT NOT NULL,
  description TEXT NOT NULL,
  deviceinfo TEXT NOT NULL,
  at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS feedback_by_account ON feedback(account_id, id);
`;

const LIMITS = { mailid: 254, subject: 200, description: 4000, deviceinfo: 2000 };

function characters(text) {
  return [...text].length;
}

// The form's four fields when they are usable, else undefined.
function readFeedback(body) {
  const form = {};
  for (const [key, limit] of Object.entries(LIMITS)) {
    const value = body[key];
    if (typeof value !== 'string' || characters(value) > limit) return undefined;
    form[key] = value;
  }
  if (form.mailid.indexOf('@', 1) < 1) return undefined;
  if (form.subject.trim() === '' || form.description.trim() === '') return undefined;
  if (/\p{Cc}/u.test(form.mailid) || /\p{Cc}/u.test(form.subject)) return undefined;
  return form;
}

class Feedback {
  constructor(db, { now }) {
    this.db = db;
    this.now = now;
    db.exec(SCHEMA);
    this.insert = db.prepare(`INSERT INTO feedback (account_id, mailid, subject, description, deviceinfo, at)
      VALUES (@account_id, @mailid, @subject, @description, @deviceinfo, @at)`);
  }

  add(account, body) {
    const form = readFeedback(body);
    if (!form) return { result: 'fail', reason: 'parameter missing' };
    this.insert.run({ ...form, account_id: account.id, at: this.now() });
    return { result: 'success' };
  }

  latest(limit = 20) {
    return this.db.prepare(`SELECT f.id, a.player_key, f.mailid, f.subject, f.description, f.deviceinfo, f.at
      FROM feedback f JOIN accounts a ON a.id = f.account_id ORDER BY f.id DESC LIMIT ?`).all(limit);
  }
}

module.exports = { Feedback, readFeedback, LIMITS };
