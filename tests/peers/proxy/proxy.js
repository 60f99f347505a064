#!/usr/bin/env node
// A loopback TCP proxy that cuts connections on command, for the client's connection-fault
// tests. TLS passes through untouched (the client still verifies the server), so a cut looks to
// the client exactly like a network fault. Node built-ins only.
//
//   node proxy.js --target 127.0.0.1:PORT
//
// First stdout line: {"event":"listening","port":N,"control":M}. Then one JSON line per event:
//   {"event":"connection","id":K}   {"event":"cut","mode":...,"count":C}   {"event":"close","id":K}
//
// Control: plain HTTP on 127.0.0.1:M, POST with a JSON body, answered with JSON:
//   /cut    {"mode":"rst"|"fin"|"blackhole"}  ends every open connection with a reset, ends it
//                                              with a FIN both ways, or keeps it open and silently
//                                              drops everything both ways from now on
//   /new    {"mode":"pass"|"refuse"|"blackhole"}  what happens to connections made from now on
//   /state                                    {"open":K,"total":N,"new":MODE}
'use strict';

const http = require('node:http');
const net = require('node:net');

function option(name) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : undefined;
}

function report(event, fields = {}) {
  process.stdout.write(JSON.stringify({ event, ...fields }) + '\n');
}

const [targetHost, targetPort] = (option('--target') || '').split(':');
const open = new Map(); // id -> { client, upstream, holed }
let total = 0;
let newMode = 'pass';

function close(id) {
  const pair = open.get(id);
  if (!pair) return;
  open.delete(id);
  pair.client.destroy();
  pair.upstream.destroy();
  report('close', { id });
}

// Forwards until the pair is black-holed; a black hole reads and drops, so nothing backs up.
function forward(from, to, pair) {
  from.on('data', (chunk) => {
    if (!pair.holed) to.write(chunk);
  });
}

const proxy = net.createServer((client) => {
  const id = ++total;
  if (newMode === 'refuse') {
    client.resetAndDestroy();
    return;
  }
  const upstream = net.connect(Number(targetPort), targetHost || '127.0.0.1');
  const pair = { client, upstream, holed: newMode === 'blackhole' };
  open.set(id, pair);
  report('connection', { id });
  forward(client, upstream, pair);
  forward(upstream, client, pair);
  for (const side of [client, upstream]) {
    side.on('error', () => close(id));
    side.on('close', () => close(id));
    side.on('end', () => {
      if (!pair.holed) close(id);
    });
  }
});

function cut(mode) {
  const pairs = [...open.entries()];
  for (const [id, pair] of pairs) {
    if (mode === 'blackhole') {
      pair.holed = true;
    } else if (mode === 'rst') {
      open.delete(id);
      pair.client.resetAndDestroy();
      pair.upstream.resetAndDestroy();
    } else {
      open.delete(id);
      pair.client.end();
      pair.upstream.end();
    }
  }
  report('cut', { mode, count: pairs.length });
  return pairs.length;
}

function readJson(req) {
  return new Promise((resolve) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      try {
        resolve(JSON.parse(Buffer.concat(chunks).toString('utf8') || '{}'));
      } catch {
        resolve({});
      }
    });
  });
}

const control = http.createServer(async (req, res) => {
  const body = await readJson(req);
  const reply = (status, value) => {
    res.writeHead(status, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(value));
  };
  const path = new URL(req.url, 'http://control').pathname;
  if (path === '/cut' && ['rst', 'fin', 'blackhole'].includes(body.mode)) return reply(200, { cut: cut(body.mode) });
  if (path === '/new' && ['pass', 'refuse', 'blackhole'].includes(body.mode)) {
    newMode = body.mode;
    return reply(200, { new: newMode });
  }
  if (path === '/state') return reply(200, { open: open.size, total, new: newMode });
  return reply(404, { error: 'no such control' });
});

proxy.listen(0, '127.0.0.1', () => {
  control.listen(0, '127.0.0.1', () => {
    report('listening', { port: proxy.address().port, control: control.address().port });
  });
});

function shutdown() {
  for (const id of [...open.keys()]) close(id);
  proxy.close();
  control.close(() => process.exit(0));
}
process.on('SIGTERM', shutdown);
process.on('SIGINT', shutdown);
