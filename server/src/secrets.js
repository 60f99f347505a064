'use strict';
// Secrets the server makes for itself on first start and keeps in its data folder (mode 0600):
// the client key's secret, unless the settings supply one, and the key that seals dealt tickets.

const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';

function randomKeyText(length) {
  let text = '';
  for (let i = 0; i < length; i++) text += ALPHABET[crypto.randomInt(ALPHABET.length)];
  return text;
}

function loadOrCreateSecrets(dataDir, configuredAppSecret) {
  fs.mkdirSync(dataDir, { recursive: true, mode: 0o700 });
  const file = path.join(dataDir, 'secrets.json');
  let stored = {};
  if (fs.existsSync(file)) stored = JSON.parse(fs.readFileSync(file, 'utf8'));
  let changed = false;
  if (!configuredAppSecret && !stored.app_secret) {
    stored.app_secret = randomKeyText(40);
    changed = true;
  }
  if (!stored.ticket_key) {
    stored.ticket_key = crypto.randomBytes(32).toString('hex');
    changed = true;
  }
  if (changed) {
    const tmp = `${file}.tmp`;
    fs.writeFileSync(tmp, JSON.stringify(stored, null, 2), { mode: 0o600 });
    fs.renameSync(tmp, file);
  }
  return {
    appSecret: configuredAppSecret || stored.app_secret,
    ticketKey: Buffer.from(stored.ticket_key, 'hex'),
  };
}

// Compares two texts without leaking where they differ through timing.
function sameSecret(given, expected) {
  const a = crypto.createHash('sha256').update(String(given)).digest();
  const b = crypto.createHash('sha256').update(String(expected)).digest();
  return crypto.timingSafeEqual(a, b);
}

module.exports = { loadOrCreateSecrets, sameSecret, randomKeyText };
