'use strict';
// Dealing 75-ball tickets and sealing them. Positions run row by row over five rows of five,
// so position p sits in column p % 5 (B, I, N, G, O) and the free centre is position 12.
// The seal is an HMAC over the ticket, its player and its game, so only the server can make one.

const crypto = require('node:crypto');
const { CENTRE } = require('./patterns');

const FREE_CELL = '00';

function twoDigits(n) {
  return String(n).padStart(2, '0');
}

function pickDistinct(from, to, count) {
  const pool = [];
  for (let n = from; n <= to; n++) pool.push(n);
  for (let i = pool.length - 1; i > 0; i--) {
    const j = crypto.randomInt(i + 1);
    [pool[i], pool[j]] = [pool[j], pool[i]];
  }
  return pool.slice(0, count).sort((a, b) => a - b);
}

// One ticket's 25 cell texts in position order.
function dealCells() {
  const columns = [0, 1, 2, 3, 4].map((c) => pickDistinct(c * 15 + 1, c * 15 + 15, 5));
  const cells = [];
  for (let p = 0; p < 25; p++) {
    cells.push(p === CENTRE ? FREE_CELL : twoDigits(columns[p % 5][Math.floor(p / 5)]));
  }
  return cells;
}

// Four tickets that share no ticket text, so each can be bought on its own.
function dealTickets(count = 4) {
  const seen = new Set();
  const out = [];
  while (out.length < count) {
    const text = dealCells().join(',');
    if (!seen.has(text)) {
      seen.add(text);
      out.push(text);
    }
  }
  return out;
}

function isValidTicketText(text) {
  if (typeof text !== 'string') return false;
  const cells = text.split(',');
  if (cells.length !== 25 || cells[CENTRE] !== FREE_CELL) return false;
  const used = new Set();
  return cells.every((cell, p) => {
    if (p === CENTRE) return true;
    if (!/^\d\d$/.test(cell)) return false;
    const n = Number(cell);
    const column = p % 5;
    if (n < column * 15 + 1 || n > column * 15 + 15 || used.has(n)) return false;
    used.add(n);
    return true;
  });
}

function sealText({ accountId, gameId, gamedate, numbers, randomno, created }) {
  return [accountId, gameId, gamedate, numbers, randomno, created].join('|');
}

function seal(key, fields) {
  return crypto.createHmac('sha256', key).update(sealText(fields)).digest('hex');
}

function sealMatches(key, fields, given) {
  if (typeof given !== 'string' || !/^[0-9a-f]{64}$/.test(given)) return false;
  return crypto.timingSafeEqual(Buffer.from(seal(key, fields), 'hex'), Buffer.from(given, 'hex'));
}

module.exports = { dealCells, dealTickets, isValidTicketText, seal, sealMatches, FREE_CELL };
