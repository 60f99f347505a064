#!/usr/bin/env node
// The reference socket.io server (npm "socket.io" 4) as the peer of the live-channel tests and the
// ingest benchmark: path "/lottamo/socket.io/", websocket transport only, TLS with the given
// certificate (or plain HTTP with --plain), on 127.0.0.1.
//
//   node server.js --cert C --key K [--port N] [--ping-interval MS] [--ping-timeout MS]
//
// First stdout line: {"event":"listening","port":N,"control":M}. Then one JSON line per event:
//   {"event":"connection","id":...,"query":{...}}     a Socket.IO connection, with its handshake query
//   {"event":"received","id":...,"name":...,"args":[...]}   an event from a client
//   {"event":"disconnect","id":...,"reason":...}
//   {"event":"tlsError","message":...}                a TLS handshake failed
//
// Control: plain HTTP on 127.0.0.1:M, POST with a JSON body, answered with JSON:
//   /emit      {"name":N,"count":C,"payload":{...}}  emits C events N to every client, payload
//                                                    plus "n": 0..C-1, in order
//   /oversize  {"bytes":B}                           emits "big" with a string of B bytes
//   /disconnect                                     disconnects every client from the server side
//   /state                                          {"clients":K,"connections":total}
// A client may also emit "flood" {"name":N,"count":C,"payload":{...}} to get C events N itself, as
// fast as the socket drains (the benchmark's source), followed by "flood_done".
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const { Server } = require('socket.io');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}

function report(event, fields = {}) {
  process.stdout.write(JSON.stringify({ event, ...fields }) + '\n');
}

const plain = process.argv.includes('--plain');
const quiet = process.argv.includes('--quiet');
const web = plain
  ? http.createServer()
  : https.createServer({ cert: fs.readFileSync(option('--cert')), key: fs.readFileSync(option('--key')) });
web.on('tlsClientError', (err) => report('tlsError', { message: String(err.message) }));

const io = new Server(web, {
  path: '/lottamo/socket.io/',
  transports: ['websocket'],
  pingInterval: Number(option('--ping-interval', 25000)),
  pingTimeout: Number(option('--ping-timeout', 20000)),
  maxHttpBufferSize: 1e6,
});

let connections = 0;
io.on('connection', (socket) => {
  connections += 1;
  report('connection', { id: socket.id, query: socket.handshake.query });
  socket.onAny((name, ...args) => {
    if (name === 'flood') {
      flood(socket, args[0] || {});
    } else if (!quiet) {
      report('received', { id: socket.id, name, args });
    }
  });
  socket.on('disconnect', (reason) => report('disconnect', { id: socket.id, reason }));
});

// Emits in slices and waits for the socket's buffer to drain, so the server sends as fast as the
// client reads without holding the whole run in memory.
function flood(socket, { name = 'flood', count = 0, payload = {} }) {
  const raw = socket.conn.transport.socket && socket.conn.transport.socket._socket;
  let n = 0;
  const slice = () => {
    const end = Math.min(count, n + 500);
    for (; n < end; n++) socket.emit(name, { n, ...payload });
    if (n >= count) {
      socket.emit('flood_done', { count });
    } else if (raw && raw.writableLength > 1 << 20) {
      raw.once('drain', slice);
    } else {
      setImmediate(slice);
    }
  };
  slice();
}

function emitNumbered({ name, count = 1, payload = {} }) {
  for (let n = 0; n < count; n++) io.emit(name, { ...payload, n });
  return { clients: io.engine.clientsCount };
}

const commands = {
  '/emit': emitNumbered,
  '/oversize': ({ bytes }) => {
    io.emit('big', { blob: 'x'.repeat(bytes) });
    return { clients: io.engine.clientsCount };
  },
  '/disconnect': () => {
    io.disconnectSockets(true);
    return {};
  },
  '/state': () => ({ clients: io.engine.clientsCount, connections }),
};

const control = http.createServer((req, res) => {
  let body = '';
  req.on('data', (chunk) => (body += chunk));
  req.on('end', () => {
    const command = commands[req.url];
    let status = 200;
    let answer;
    try {
      if (!command) throw new Error('unknown command ' + req.url);
      answer = command(body ? JSON.parse(body) : {});
    } catch (err) {
      status = 400;
      answer = { error: String(err.message) };
    }
    res.writeHead(status, { 'content-type': 'application/json' });
    res.end(JSON.stringify(answer));
  });
});

web.listen(Number(option('--port', 0)), '127.0.0.1', () => {
  control.listen(0, '127.0.0.1', () => {
    report('listening', { port: web.address().port, control: control.address().port });
  });
});

// A test ends the peer with SIGTERM; close at once so the port is free for the next one.
process.on('SIGTERM', () => process.exit(0));
