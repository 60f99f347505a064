'use strict';
// Starts the real server command on a free loopback port with its own data folder, and talks to
// it the way the client does: HTTPS with the local CA, forms, bearer tokens and socket.io.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const https = require('node:https');
const http = require('node:http');
const readline = require('node:readline');
const { spawn } = require('node:child_process');
const { io } = require('socket.io-client');

const MAIN = path.join(__dirname, '..', 'src', 'main.js');
const START_TIMEOUT_MS = 30000;
const EVENT_TIMEOUT_MS = 20000;

function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Starts `node src/main.js` and resolves with its listening line once it is up.
function startServer({ dir, args = [], settings } = {}) {
  const ownDir = !dir;
  if (ownDir) dir = tempDir('lottamo-server-');
  const all = ['--port', '0', '--data', path.join(dir, 'data'), '--tls', path.join(dir, 'tls'), '--control', ...args];
  if (settings) {
    const file = path.join(dir, 'settings.json');
    fs.writeFileSync(file, JSON.stringify(settings));
    all.push('--settings', file);
  }
  const proc = spawn(process.execPath, [MAIN, ...all], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  proc.stderr.on('data', (d) => { stderr += d; });
  // A test process that dies must not leave its server behind.
  const killOnExit = () => proc.kill('SIGKILL');
  process.once('exit', killOnExit);
  const exited = new Promise((resolve) => proc.once('exit', (code, signal) => {
    process.removeListener('exit', killOnExit);
    resolve({ code, signal });
  }));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      proc.kill('SIGKILL');
      reject(new Error(`server did not start: ${stderr}`));
    }, START_TIMEOUT_MS);
    exited.then(({ code }) => {
      clearTimeout(timer);
      reject(new Error(`server exited with ${code}: ${stderr}`));
    });
    readline.createInterface({ input: proc.stdout }).once('line', (line) => {
      clearTimeout(timer);
      const info = JSON.parse(line);
      const ca = fs.readFileSync(info.ca_file);
      resolve({
        dir,
        info,
        ca,
        proc,
        exited,
        stderr: () => stderr,
        async stop() {
          if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGTERM');
          const result = await exited;
          if (ownDir) fs.rmSync(dir, { recursive: true, force: true });
          return result;
        },
      });
    });
  });
}

function request(srv, method, urlText, { form, body, token, headers = {} } = {}) {
  const url = new URL(urlText);
  let payload;
  const h = { ...headers };
  if (form !== undefined) {
    payload = new URLSearchParams(form).toString();
    h['Content-Type'] = 'application/x-www-form-urlencoded';
  } else if (body !== undefined) {
    payload = typeof body === 'string' ? body : JSON.stringify(body);
    h['Content-Type'] = 'application/json';
  }
  if (token !== undefined) h.Authorization = `Bearer ${token}`;
  if (payload !== undefined) h['Content-Length'] = Buffer.byteLength(payload);
  const lib = url.protocol === 'https:' ? https : http;
  return new Promise((resolve, reject) => {
    const req = lib.request(url, { method, headers: h, ca: srv.ca }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const raw = Buffer.concat(chunks);
        let json;
        try {
          json = JSON.parse(raw.toString('utf8'));
        } catch {
          json = undefined;
        }
        resolve({ status: res.statusCode, headers: res.headers, raw, json });
      });
    });
    req.on('error', reject);
    if (payload !== undefined) req.write(payload);
    req.end();
  });
}

const api = (srv, method, endpoint, options) => request(srv, method, srv.info.rest_base_url + endpoint, options);

const control = async (srv, method, route, body) => {
  const res = await request(srv, method, srv.info.control_url + route, body === undefined ? {} : { body });
  if (res.status !== 200) throw new Error(`control ${route}: ${res.status} ${res.raw}`);
  return res.json;
};

async function registerGuest(srv) {
  const res = await api(srv, 'POST', 'register', { form: { id: '2', secret: srv.info.app_key } });
  if (res.status !== 200) throw new Error(`register: ${res.status}`);
  return res.json;
}

// A player's live connection, with the query the client sends.
function connect(srv, token, extraQuery = {}) {
  return io(`https://${srv.info.live_host}`, {
    path: '/lottamo/socket.io/',
    transports: ['websocket'],
    ca: srv.ca,
    reconnection: false,
    query: { accesstoken: token, gameCacheId: '', sysinfo: '{}', userId: '', name: 'GUEST', buildVersion: '1',
      game_name: 'com.znqgames.lottamo', ...extraQuery },
  });
}

// Records every event a socket receives, so tests can wait for one that matches.
function recorder(socket) {
  const events = [];
  const waiters = [];
  socket.onAny((name, payload) => {
    events.push({ name, payload });
    for (const w of [...waiters]) {
      if (w.name === name && w.match(payload)) {
        waiters.splice(waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.resolve(payload);
      }
    }
  });
  return {
    events,
    all: (name) => events.filter((e) => e.name === name).map((e) => e.payload),
    // Resolves with the first event of that name (already seen or coming) that matches.
    next(name, match = () => true, timeoutMs = EVENT_TIMEOUT_MS) {
      const seen = events.find((e) => e.name === name && match(e.payload));
      if (seen) return Promise.resolve(seen.payload);
      return new Promise((resolve, reject) => {
        const w = { name, match, resolve };
        w.timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          reject(new Error(`no "${name}" event within ${timeoutMs} ms`));
        }, timeoutMs);
        waiters.push(w);
      });
    },
  };
}

function connected(socket) {
  return new Promise((resolve, reject) => {
    socket.once('connect', resolve);
    socket.once('connect_error', reject);
  });
}

// Waits for a condition that a test cannot be told about by an event, with a bounded deadline.
async function eventually(check, { timeoutMs = EVENT_TIMEOUT_MS, everyMs = 50, what = 'condition' } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what} not reached within ${timeoutMs} ms`);
    await new Promise((r) => setTimeout(r, everyMs));
  }
}

function purchaseBody(game, tickets, ticketsPurchased = 0) {
  const items = tickets.map((t) => ({ ticketno: t.ticket, randomno: t.randomno, createdtime: t.time, secret: t.hash }));
  return { tickets: items, schid: game.scheduleid, gamedate: game.gamedateutc, campaignid: game.campaignid ?? 0,
    _method: 'PUT', ticketsPurchased };
}

module.exports = {
  startServer, request, api, control, registerGuest, connect, recorder, connected, eventually, purchaseBody, tempDir,
};
