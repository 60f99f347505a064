'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { dealTickets, isValidTicketText, seal, sealMatches } = require('../src/game/cards');
const { calledMask, wins, SINGLE_PATTERNS } = require('../src/game/patterns');

// Builds a ticket text whose column c holds c*15+1 .. c*15+5 from the top row down.
function orderedTicket() {
  const cells = [];
  for (let p = 0; p < 25; p++) {
    cells.push(p === 12 ? '00' : String((p % 5) * 15 + Math.floor(p / 5) + 1).padStart(2, '0'));
  }
  return cells;
}

test('dealt tickets are valid 75-ball tickets with a free centre', () => {
  for (let round = 0; round < 200; round++) {
    const four = dealTickets(4);
    assert.equal(new Set(four).size, 4);
    for (const text of four) {
      const cells = text.split(',');
      assert.equal(cells.length, 25);
      assert.equal(cells[12], '00');
      cells.forEach((cell, p) => {
        if (p === 12) return;
        assert.match(cell, /^\d\d$/);
        const n = Number(cell);
        const column = p % 5;
        assert.ok(n >= column * 15 + 1 && n <= column * 15 + 15, `position ${p} holds ${n}`);
      });
      assert.equal(new Set(cells).size, 25);
    }
  }
});

test('ticket texts that are not valid tickets are refused', () => {
  const good = orderedTicket();
  const cases = [
    ['the valid ticket', good, true],
    ['a number in the wrong column', Object.assign([...good], { 0: '16' }), false],
    ['a number repeated', Object.assign([...good], { 5: '01' }), false],
    ['a one-digit number', Object.assign([...good], { 0: '1' }), false],
    ['a numbered centre', Object.assign([...good], { 12: '33' }), false],
    ['24 cells', good.slice(1), false],
  ];
  for (const [what, cells, valid] of cases) assert.equal(isValidTicketText(cells.join(',')), valid, what);
  assert.equal(isValidTicketText(undefined), false);
});

test('a seal holds only for its own ticket, player and game', () => {
  const key = crypto.randomBytes(32);
  const fields = { accountId: 7, gameId: 3, gamedate: '2024-05-01', numbers: orderedTicket().join(','), randomno: 99,
    created: '2024-05-01 10:00:00' };
  const hash = seal(key, fields);
  assert.ok(sealMatches(key, fields, hash));
  for (const change of [{ accountId: 8 }, { gameId: 4 }, { gamedate: '2024-05-02' }, { randomno: 98 },
    { created: '2024-05-01 10:00:01' }, { numbers: fields.numbers.replace('01', '02') }]) {
    assert.equal(sealMatches(key, { ...fields, ...change }, hash), false, JSON.stringify(change));
  }
  assert.equal(sealMatches(crypto.randomBytes(32), fields, hash), false);
  assert.equal(sealMatches(key, fields, hash.replace(/.$/, (c) => (c === '0' ? '1' : '0'))), false);
  assert.equal(sealMatches(key, fields, 'not-hex'), false);
});

test('claims are judged on the called numbers of the ticket', () => {
  const cells = orderedTicket();
  const numberAt = (p) => Number(cells[p]);
  const called = (positions) => new Set(positions.map(numberAt));
  const corners = SINGLE_PATTERNS.find((s) => s.name === 'Four Corners').mask;
  const cases = [
    ['top row, classic', [0, 1, 2, 3, 4], 0, true],
    ['middle column through the free centre, classic', [2, 7, 17, 22], 0, true],
    ['diagonal through the centre, classic', [0, 6, 18, 24], 0, true],
    ['four corners, classic', [0, 4, 20, 24], 0, true],
    ['four of a row, classic', [0, 1, 2, 3], 0, false],
    ['scattered numbers, classic', [0, 7, 13, 19, 21], 0, false],
    ['four corners, corners game', [0, 4, 20, 24], corners, true],
    ['top row, corners game', [0, 1, 2, 3, 4], corners, false],
    ['nothing called', [], 0, false],
  ];
  for (const [what, positions, pattern, expected] of cases) {
    assert.equal(wins(calledMask(cells, called(positions)), pattern), expected, what);
  }
  // A called number that is not on the ticket adds nothing.
  assert.equal(calledMask(cells, new Set([75, 74])), 1 << 12);
});
