#!/usr/bin/env node
// The Node side of the ingest benchmark: the npm socket.io-client doing what live_ingest_client
// does, so both are measured on the same work.
//
//   node node_client.js URL CA_FILE COUNT
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { io } = require(path.join(__dirname, '../../peers/node_modules/socket.io-client'));

const [url, caFile, countText] = process.argv.slice(2);
const count = Number(countText);
const parsed = new URL(url);
const socket = io(parsed.origin, {
  path: parsed.pathname,
  query: Object.fromEntries(parsed.searchParams),
  transports: ['websocket'],
  ca: fs.readFileSync(caFile),
  rejectUnauthorized: true,
  reconnection: false,
});

let received = 0;
let outOfOrder = 0;
let players = 0;
let start = 0;
socket.on('connect', () => {
  // Each event is this body plus its number "n": about 150 bytes on the wire, as the C++ client.
  const payload = {
    schedule_id: '4711',
    date_string: '2024-05-01 18:30:00',
    calls: [12, 45, 7, 33, 61, 2, 70, 18],
    status: true,
    players: 137,
  };
  socket.emit('flood', { name: 'new_bingocalls', count, payload });
  start = process.hrtime.bigint();
});
socket.on('new_bingocalls', (payload) => {
  if (payload.n !== received) outOfOrder++;
  players += payload.players;
  received++;
});
socket.on('flood_done', () => {
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  socket.close();
  process.stdout.write(JSON.stringify({ events: received, outOfOrder, seconds, players }) + '\n');
  process.exit(received === count && outOfOrder === 0 ? 0 : 1);
});
socket.on('connect_error', (err) => {
  process.stderr.write('connect_error: ' + err.message + '\n');
  process.exit(2);
});
setTimeout(() => process.exit(3), 120000).unref();
