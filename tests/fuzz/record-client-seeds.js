'use strict';
// Writes seeds for fuzz_client_payloads from what the local server really sends: it plays a
// while with bots (calls, winners, chat, rankings), records every live event and a few REST
// answers, and encodes them as the target reads its input (a kind byte, then the text as
// FuzzedDataProvider's random-length string). Run with node from the repository root:
//   node tests/fuzz/record-client-seeds.js [seconds]
const fs = require('node:fs');
const path = require('node:path');
const {
  startServer, api, control, registerGuest, connect, recorder, connected, purchaseBody,
} = require('../../server/test-support/server');

const root = path.join(__dirname, '..', '..');
const out = path.join(__dirname, 'corpus', 'fuzz_client_payloads');
const MAX_TEXT = 4096; // the target's longest payload text

// The target's event list, in its order: the kind byte picks an event by its index.
function targetEvents() {
  const source = fs.readFileSync(path.join(__dirname, 'fuzz_client_payloads.cpp'), 'utf8');
  const list = /kEvents\[\] = \{([^}]*)\}/.exec(source)[1];
  return [...list.matchAll(/"([^"]+)"/g)].map((m) => m[1]);
}

// FuzzedDataProvider::ConsumeRandomLengthString: a backslash is doubled, and a backslash followed
// by any other byte ends the string.
function randomLengthString(text) {
  return Buffer.concat([Buffer.from(text.replace(/\\/g, '\\\\'), 'utf8'), Buffer.from('\\x')]);
}

function eventKind(events, name) {
  const index = events.indexOf(name);
  for (let kind = index; kind < 256; kind += events.length) if (kind % 4 !== 3) return kind;
  throw new Error(`no kind byte for ${name}`);
}

// A REST answer with status 200 to the oldest pending request.
const ANSWER_200 = 3;

// Large lists are cut to a few entries so the text fits the target's limit.
function trimmed(payload) {
  const cut = (v) => (Array.isArray(v) ? v.slice(0, 3).map(cut)
    : v && typeof v === 'object' ? Object.fromEntries(Object.entries(v).map(([k, x]) => [k, cut(x)])) : v);
  let text = JSON.stringify(payload ?? null);
  if (text.length > MAX_TEXT) text = JSON.stringify(cut(payload));
  return text.length > MAX_TEXT ? undefined : text;
}

async function main() {
  const seconds = Number(process.argv[2] ?? 40);
  const events = targetEvents();
  const srv = await startServer({ args: ['--bots', '3', '--cadence', 'fast'] });
  try {
    // A player with a ticket in a game that starts soon, joined as the client joins.
    const guest = await registerGuest(srv);
    const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 4, bots: 2, call_interval_ms: 150 });
    const tickets = `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`;
    const dealt = (await api(srv, 'GET', tickets, { token: guest.token })).json;
    await api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token: guest.token, body: purchaseBody(game, dealt.slice(0, 2)) });
    const socket = connect(srv, guest.token);
    const seen = recorder(socket);
    await connected(socket);
    seen.next('WorkingGames', (w) => w.data.some((g) => g.scheduleid === game.scheduleid)).then(() => {
      socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: guest.email,
        name: 'GUEST', gender: 0, ticketcount: 2, proPic: 'GUEST_PRO_PIC_URL' });
    });
    const rest = [];
    for (const endpoint of ['userDetailsImproved', 'VersionCheck?clientVersion=1', tickets]) {
      const res = await api(srv, 'GET', endpoint, { token: guest.token });
      rest.push(trimmed(JSON.parse(res.raw.toString('utf8'))));
    }
    await new Promise((r) => setTimeout(r, seconds * 1000));
    socket.disconnect();

    fs.mkdirSync(out, { recursive: true });
    for (const f of fs.readdirSync(out)) if (f.startsWith('recorded-')) fs.unlinkSync(path.join(out, f));
    const piece = (name, payload) => {
      const text = trimmed(payload);
      return text === undefined ? undefined
        : Buffer.concat([Buffer.from([eventKind(events, name)]), randomLengthString(text)]);
    };
    // One seed per event name: its first payload.
    const firsts = new Map();
    for (const { name, payload } of seen.events) {
      if (!events.includes(name) || firsts.has(name)) continue;
      const bytes = piece(name, payload);
      if (bytes) firsts.set(name, bytes);
    }
    for (const [name, bytes] of firsts) fs.writeFileSync(path.join(out, `recorded-${name}`), bytes);
    // The whole session in order, in slices of a few dozen events, with the REST answers first.
    const all = seen.events.filter((e) => events.includes(e.name)).map((e) => piece(e.name, e.payload)).filter(Boolean);
    const answers = rest.filter(Boolean).map((text) => Buffer.concat([Buffer.from([ANSWER_200]), randomLengthString(text)]));
    for (let i = 0, n = 0; i < all.length && n < 20; i += 40, n++) {
      fs.writeFileSync(path.join(out, `recorded-session-${n}`), Buffer.concat([...answers, ...all.slice(i, i + 40)]));
    }
    console.log(`${firsts.size} event seeds and ${Math.min(20, Math.ceil(all.length / 40))} session seeds in ${path.relative(root, out)}`);
  } finally {
    await srv.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
