'use strict';
// The server's SQLite database: accounts, sessions, the schedule, tickets, claims and wins.
// Every statement binds its values; no outside text is ever spliced into SQL.

const fs = require('node:fs');
const path = require('node:path');
const Database = require('better-sqlite3');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  player_key TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  gender INTEGER NOT NULL DEFAULT 0,
  pro_pic TEXT NOT NULL DEFAULT '',
  coins INTEGER NOT NULL,
  money_cents INTEGER NOT NULL DEFAULT 0,
  gems INTEGER NOT NULL DEFAULT 0,
  dailycoupons INTEGER NOT NULL DEFAULT 0,
  jackpotcoupons INTEGER NOT NULL DEFAULT 0,
  points INTEGER NOT NULL DEFAULT 0,
  bingos INTEGER NOT NULL DEFAULT 0,
  daily_gift_updated TEXT NOT NULL,
  is_bot INTEGER NOT NULL DEFAULT 0,
  created TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
  hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  expires_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS games (
  -- Never reused: a schedule id and date name one game for good, also in the clients' caches.
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  kind INTEGER NOT NULL,
  slot_ms INTEGER,
  start_ms INTEGER NOT NULL,
  gamedate TEXT NOT NULL,
  gametime TEXT NOT NULL,
  name TEXT NOT NULL,
  ticketprice INTEGER NOT NULL,
  winningcoins INTEGER NOT NULL,
  winningmoney_cents INTEGER NOT NULL,
  pattern INTEGER NOT NULL,
  daub_assist INTEGER NOT NULL,
  realprize_url TEXT NOT NULL DEFAULT '',
  sponsor_url TEXT NOT NULL DEFAULT '',
  call_interval_ms INTEGER NOT NULL,
  bots INTEGER NOT NULL,
  status TEXT NOT NULL DEFAULT 'scheduled',
  calls TEXT NOT NULL DEFAULT '',
  UNIQUE (kind, slot_ms)
);
CREATE INDEX IF NOT EXISTS games_by_status ON games(status, start_ms);
CREATE TABLE IF NOT EXISTS dealt (
  account_id INTEGER NOT NULL,
  game_id INTEGER NOT NULL,
  idx INTEGER NOT NULL,
  numbers TEXT NOT NULL,
  randomno INTEGER NOT NULL,
  created TEXT NOT NULL,
  hash TEXT NOT NULL,
  PRIMARY KEY (account_id, game_id, idx)
);
CREATE TABLE IF NOT EXISTS tickets (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  game_id INTEGER NOT NULL REFERENCES games(id),
  numbers TEXT NOT NULL,
  randomno INTEGER NOT NULL,
  created TEXT NOT NULL,
  bought TEXT NOT NULL,
  UNIQUE (account_id, game_id, numbers)
);
CREATE INDEX IF NOT EXISTS tickets_by_game ON tickets(game_id, account_id);
CREATE TABLE IF NOT EXISTS claims (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL,
  game_id INTEGER,
  ticket_id INTEGER,
  result TEXT NOT NULL,
  at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS wins (
  game_id INTEGER PRIMARY KEY REFERENCES games(id),
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  ticket_id INTEGER NOT NULL,
  socket_id TEXT NOT NULL,
  coins INTEGER NOT NULL,
  money_cents INTEGER NOT NULL,
  at TEXT NOT NULL
);
`;

function openDatabase(dataDir) {
  fs.mkdirSync(dataDir, { recursive: true, mode: 0o700 });
  const db = new Database(path.join(dataDir, 'lottamo.sqlite'));
  db.pragma('journal_mode = WAL');
  // FULL keeps every committed purchase and win across a power cut, not only across a kill.
  db.pragma('synchronous = FULL');
  db.pragma('foreign_keys = ON');
  db.pragma('busy_timeout = 5000');
  db.exec(SCHEMA);
  return db;
}

module.exports = { openDatabase };
