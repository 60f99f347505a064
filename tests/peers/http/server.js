#!/usr/bin/env node
// A scriptable HTTP(S) peer for the engine's HTTP tests. Node built-ins only.
//
//   node server.js --cert C --key K   HTTPS on 127.0.0.1, a free port
//   node server.js --plain            plain HTTP on 127.0.0.1, a free port
//
// First stdout line: {"event":"listening","port":N}. Then one JSON line per event, in the order they happen:
//   {"event":"connection"}                 a TCP connection was accepted
//   {"event":"secure","reused":B}          a TLS handshake completed (B: it resumed a session)
//   {"event":"tlsError","message":...}     a TLS handshake failed
//   {"event":"close"}                      a TCP connection ended
//   {"event":"request","method":...,"path":...,"query":...,"headers":[[name,value],...],
//    "body":...}                           a complete request arrived (body as UTF-8 text)
//
// The path says how to answer:
//   /status/<code>     that status, body "status <code>"
//   /empty             200 with an empty body
//   /bytes/<n>         200 with n bytes 0,1,...,255,0,... (binary)
//   /size/<n>          200 with n bytes of "x", streamed in chunks
//   /delay/<ms>        the echo, after ms milliseconds
//   /stall             nothing at all, the connection stays open
//   /stall-body        200 headers and the first byte of the body, then nothing
//   /trickle/<ms>      200 with a body of one byte every ms milliseconds, for ten minutes
//   /declared/<n>      200 declaring a body of n bytes, then the first few of them and nothing
//   /redirect/<n>      302 to /redirect/<n-1>; /redirect/0 answers 200 "landed"
//   /redirect-to?to=U  302 to the URL U
//   anything else      200, a JSON echo of what arrived (the request line above minus "event")
'use strict';

const http = require('node:http');
const https = require('node:https');
const fs = require('node:fs');

function option(name) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : undefined;
}

function report(event, fields = {}) {
  process.stdout.write(JSON.stringify({ event, ...fields }) + '\n');
}

const plain = process.argv.includes('--plain');
const sockets = new Set();

function headerPairs(raw) {
  const pairs = [];
  for (let i = 0; i + 1 < raw.length; i += 2) pairs.push([raw[i], raw[i + 1]]);
  return pairs;
}

function send(res, status, body, type = 'text/plain') {
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': Buffer.byteLength(body) });
  res.end(body);
}

function streamSize(res, total) {
  res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': total });
  const chunk = Buffer.alloc(64 * 1024, 'x');
  let left = total;
  const pump = () => {
    while (left > 0) {
      const n = Math.min(left, chunk.length);
      left -= n;
      if (!res.write(chunk.subarray(0, n))) return res.once('drain', pump);
    }
    res.end();
  };
  pump();
}

function answer(req, res, record) {
  const url = new URL(req.url, 'http://peer');
  const parts = url.pathname.split('/').filter(Boolean);
  const arg = parts[1];
  switch (parts[0]) {
    case 'status': {
      const code = Number(arg);
      return send(res, code, `status ${code}`);
    }
    case 'empty':
      return send(res, 200, '');
    case 'bytes': {
      const body = Buffer.alloc(Number(arg));
      for (let i = 0; i < body.length; ++i) body[i] = i % 256;
      return send(res, 200, body, 'application/octet-stream');
    }
    case 'size':
      return streamSize(res, Number(arg));
    case 'delay':
      return setTimeout(() => send(res, 200, JSON.stringify(record), 'application/json'),
                        Number(arg));
    case 'stall':
      return;
    case 'stall-body':
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': 1000 });
      return res.write('x');
    case 'trickle': {
      res.writeHead(200, { 'Content-Type': 'application/json', 'Content-Length': 600000 });
      const timer = setInterval(() => res.write(' '), Number(arg));
      res.on('close', () => clearInterval(timer));
      return undefined;
    }
    case 'declared':
      res.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': Number(arg) });
      return res.write('\x89PNG');
    case 'redirect': {
      const n = Number(arg);
      if (n <= 0) return send(res, 200, 'landed');
      res.writeHead(302, { Location: `/redirect/${n - 1}`, 'Content-Length': 0 });
      return res.end();
    }
    case 'redirect-to':
      res.writeHead(302, { Location: url.searchParams.get('to'), 'Content-Length': 0 });
      return res.end();
    default:
      return send(res, 200, JSON.stringify(record), 'application/json');
  }
}

function onRequest(req, res) {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    const q = req.url.indexOf('?');
    const record = {
      method: req.method,
      path: q >= 0 ? req.url.slice(0, q) : req.url,
      query: q >= 0 ? req.url.slice(q + 1) : '',
      headers: headerPairs(req.rawHeaders),
      body: Buffer.concat(chunks).toString('utf8'),
    };
    report('request', record);
    answer(req, res, record);
  });
}

const server = plain
  ? http.createServer(onRequest)
  : https.createServer({ cert: fs.readFileSync(option('--cert')), key: fs.readFileSync(option('--key')) },
                       onRequest);

server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => {
    sockets.delete(socket);
    report('close');
  });
  report('connection');
});
server.on('secureConnection', (socket) => report('secure', { reused: socket.isSessionReused() }));
server.on('tlsClientError', (err) => report('tlsError', { message: String(err && err.message) }));

server.listen(0, '127.0.0.1', () => report('listening', { port: server.address().port }));

function shutdown() {
  for (const s of sockets) s.destroy();
  server.close(() => process.exit(0));
}
process.on('SIGTERM', shutdown);
process.on('SIGINT', shutdown);
