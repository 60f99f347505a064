'use strict';
// Winning patterns as 25-bit masks over ticket positions 0..24 (bit i for position i, 12 the
// free centre), and the test of a ticket against the numbers called so far.

const CENTRE = 12;
const CENTRE_BIT = 1 << CENTRE;

function maskOf(positions) {
  return positions.reduce((mask, p) => mask | (1 << p), 0);
}

function range(from, to, step = 1) {
  const out = [];
  for (let i = from; i <= to; i += step) out.push(i);
  return out;
}

// The thirteen classic lines, in the order the client lists them.
const CLASSIC_MASKS = [
  maskOf(range(20, 24)),
  maskOf(range(15, 19)),
  maskOf(range(10, 14)),
  maskOf(range(5, 9)),
  maskOf(range(0, 4)),
  maskOf(range(4, 24, 5)),
  maskOf(range(3, 23, 5)),
  maskOf(range(2, 22, 5)),
  maskOf(range(1, 21, 5)),
  maskOf(range(0, 20, 5)),
  maskOf([0, 4, 12, 20, 24]),
  maskOf([0, 6, 12, 18, 24]),
  maskOf([4, 8, 12, 16, 20]),
];

// Single patterns of real-prize games. Each holds the centre, which every ticket has daubed.
const SINGLE_PATTERNS = [
  { name: 'Four Corners', mask: maskOf([0, 4, 12, 20, 24]) },
  { name: 'Letter X', mask: maskOf([0, 4, 6, 8, 12, 16, 18, 20, 24]) },
  { name: 'Plus', mask: maskOf([2, 7, 10, 11, 12, 13, 14, 17, 22]) },
  { name: 'Letter T', mask: maskOf([0, 1, 2, 3, 4, 7, 12, 17, 22]) },
  { name: 'Small Frame', mask: maskOf([6, 7, 8, 11, 12, 13, 16, 17, 18]) },
];

// The mask of a ticket's positions whose numbers have been called, centre included.
function calledMask(cells, calledSet) {
  let mask = CENTRE_BIT;
  cells.forEach((cell, position) => {
    if (position !== CENTRE && calledSet.has(Number(cell))) mask |= 1 << position;
  });
  return mask;
}

function covers(mask, pattern) {
  return (mask & pattern) === pattern;
}

// Pattern 0 is a classic game, won by any of the thirteen lines.
function wins(mask, pattern) {
  if (pattern === 0) return CLASSIC_MASKS.some((line) => covers(mask, line));
  return covers(mask, pattern);
}

module.exports = { CLASSIC_MASKS, SINGLE_PATTERNS, CENTRE, CENTRE_BIT, maskOf, calledMask, wins };
