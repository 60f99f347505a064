'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {
  startServer, api, registerGuest, control, connect, recorder, connected, request, eventually,
} = require('../test-support/server');

const DATE_TIME = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/;

function assertGameShape(game) {
  const types = {
    name: 'string', ticketprice: 'number', players: 'number', winningcoins: 'number', winningmoney: 'number',
    gamedateutc: 'string', gametime: 'string', scheduleid: 'number', pattern: 'string', realprize_url: 'string',
    daubAssist: 'number', prize_url_s3: 'string', sponsor_url: 'string', sponsor_url_s3: 'string',
  };
  for (const [key, type] of Object.entries(types)) assert.equal(typeof game[key], type, key);
  assert.match(game.gamedateutc, /^\d{4}-\d\d-\d\d$/);
  assert.match(game.gametime, /^\d\d:\d\d:\d\d$/);
  assert.match(game.pattern, /^\d+$/);
}

test('the live channel', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'demo'], settings: { timing: { notice_lead_seconds: 2 } } });
  t.after(() => srv.stop());
  const sockets = [];
  t.after(() => sockets.forEach((s) => s.disconnect()));
  const open = async (token) => {
    const socket = connect(srv, token);
    sockets.push(socket);
    const events = recorder(socket);
    await connected(socket);
    return { socket, events };
  };

  await t.test('a connection without a live session token is refused', async () => {
    const guest = await registerGuest(srv);
    for (const token of ['', 'wrong', `${guest.token}x`]) {
      const socket = connect(srv, token);
      sockets.push(socket);
      await assert.rejects(connected(socket), /unauthorized/, `token "${token}"`);
    }
  });

  await t.test('a connection gets its socket id and the schedule', async () => {
    const guest = await registerGuest(srv);
    const { socket, events } = await open(guest.token);
    const reply = await events.next('joinreply');
    assert.equal(reply.socketid, socket.id);
    assert.equal(typeof reply.online, 'number');

    const complete = await events.next('CompleteGames');
    assert.equal(complete.gameList.length, 2);
    assert.ok(complete.gameList[0].length > 0 && complete.gameList[1].length > 0);
    complete.gameList.flat().forEach(assertGameShape);
    assert.ok(complete.gameList[0].every((g) => g.pattern === '0'));
    assert.ok(complete.gameList[1].every((g) => g.pattern !== '0' && g.realprize_url && g.sponsor_url));
    const starts = complete.gameList[0].map((g) => `${g.gamedateutc} ${g.gametime}`);
    assert.deepEqual([...starts].sort(), starts);
    assert.equal(typeof complete.gameCacheId, 'string');

    const working = await events.next('WorkingGames');
    assert.ok(Array.isArray(working.data));
    assert.match(working.date, DATE_TIME);
    assert.ok(Math.abs(Date.parse(`${working.date.replace(' ', 'T')}Z`) - Date.now()) < 5000);

    const counts = await events.next('PlayersCount');
    for (const [key, value] of Object.entries(counts)) {
      assert.match(key, /^\d+:\d{4}-\d\d-\d\d$/);
      assert.equal(typeof value, 'number');
    }

    socket.emit('cachegames');
    await events.next('CompleteGames', () => events.all('CompleteGames').length === 2);
  });

  await t.test('prize and sponsor pictures are served under the image base URL', async () => {
    const guest = await registerGuest(srv);
    const { events } = await open(guest.token);
    const real = (await events.next('CompleteGames')).gameList[1][0];
    for (const rel of [real.realprize_url, real.sponsor_url]) {
      const res = await request(srv, 'GET', srv.info.image_base_url + rel);
      assert.equal(res.status, 200, rel);
      assert.equal(res.raw.subarray(1, 4).toString(), 'PNG');
    }
    const outside = await request(srv, 'GET', `${srv.info.image_base_url}..%2f..%2fsrc%2fmain.js`);
    assert.notEqual(outside.status, 200);
  });

  await t.test('a starting game is announced, listed as running and can be joined', async () => {
    const [ann, bob] = [await registerGuest(srv), await registerGuest(srv)];
    const a = await open(ann.token);
    const b = await open(bob.token);
    const game = await control(srv, 'POST', 'games', { kind: 1, in_seconds: 3, pattern: 17829905 });
    const sameGame = (p) => p.scheduleId === game.scheduleid && p.gameDate === game.gamedateutc;

    await a.events.next('gamestartNotification', sameGame);
    const working = await a.events.next('WorkingGames', (p) => p.data.some((g) => g.scheduleid === game.scheduleid));
    const listed = working.data.find((g) => g.scheduleid === game.scheduleid);
    assertGameShape(listed);
    assert.equal(listed.campaignid, 10);
    assert.equal(listed.pattern, '17829905');

    const join = { schid: game.scheduleid, gamedate: game.gamedateutc, username: ann.email, name: 'GUEST', gender: 0,
      ticketcount: 0, proPic: 'GUEST_PRO_PIC_URL' };
    a.socket.emit('join', join);
    const whole = await a.events.next('PlayerImagesWhole', sameGame);
    assert.equal(Object.keys(whole.participants).length, 1);
    const [annKey, annText] = Object.entries(whole.participants)[0];
    assert.equal(typeof annText, 'string');
    assert.deepEqual(Object.keys(JSON.parse(annText)).sort(), ['gender', 'name', 'proPic']);
    assert.equal(JSON.parse(annText).proPic, 'GUEST_PRO_PIC_URL');
    assert.ok(!annKey.includes(ann.email), 'the player key must not reveal the sign-in identifier');
    assert.equal((await a.events.next('joinreply', (p) => p.online === 1)).socketid, a.socket.id);
    await a.events.next('onlineplayers', (p) => sameGame(p) && p.onlinePlayers === 1);

    b.socket.emit('join', { ...join, username: bob.email, proPic: 'https://example.invalid/bob.png' });
    const single = await a.events.next('PlayerImagesSingleImproved', sameGame);
    assert.deepEqual(Object.keys(single.participant).sort(), ['gender', 'key', 'name', 'proPic']);
    assert.equal(single.participant.proPic, 'https://example.invalid/bob.png');
    assert.notEqual(single.participant.key, annKey);
    await a.events.next('onlineplayers', (p) => sameGame(p) && p.onlinePlayers === 2);
    const bobWhole = await b.events.next('PlayerImagesWhole', sameGame);
    assert.equal(Object.keys(bobWhole.participants).length, 2);

    const call = await a.events.next('new_bingocalls_real', (p) => p.randomcall.scheduleId === game.scheduleid);
    assert.deepEqual(Object.keys(call.randomcall).sort(), ['campaignId', 'gameDate', 'randomCalls', 'scheduleId']);
    assert.match(call.randomcall.randomCalls, /^\d{1,2}(,\d{1,2})*$/);
    assert.equal(call.randomcall.campaignId, 10);
    assert.equal(call.randomcall.gameDate, game.gamedateutc);
  });
});

test('the heartbeat timings come from the settings and reach the client in the handshake', async (t) => {
  const WebSocket = require('ws');
  const srv = await startServer({ args: ['--bots', '0'], settings: { live_ping_interval_ms: 700, live_ping_timeout_ms: 400 } });
  t.after(() => srv.stop());
  const guest = await registerGuest(srv);
  const ws = new WebSocket(`wss://${srv.info.live_host}/lottamo/socket.io/?EIO=4&transport=websocket&accesstoken=${guest.token}`,
    { ca: srv.ca });
  const open = await new Promise((resolve, reject) => {
    ws.once('message', (data) => resolve(String(data)));
    ws.once('error', reject);
  });
  ws.close();
  assert.equal(open[0], '0', 'an Engine.IO open packet');
  const { pingInterval, pingTimeout } = JSON.parse(open.slice(1));
  assert.deepEqual({ pingInterval, pingTimeout }, { pingInterval: 700, pingTimeout: 400 });
});

test('a player asking for a game that has ended gets its last calls and its winner, and joins nothing', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'fast'] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 1, call_interval_ms: 50, bots: 1 });
  const sameGame = (p) => p.winnerdetails?.scheduleId === game.scheduleid || p.randomcall?.scheduleId === game.scheduleid;
  // Nobody watches the game; the house player wins it.
  await eventually(async () => (await control(srv, 'GET', 'state')).finished.find((g) => g.scheduleid === game.scheduleid),
    { timeoutMs: 30000, what: 'the game to end' });
  const state = await control(srv, 'GET', 'state');
  const finished = state.finished.find((g) => g.scheduleid === game.scheduleid);
  const guest = await registerGuest(srv);
  const socket = connect(srv, guest.token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc });
  const calls = await events.next('new_bingocalls', sameGame);
  assert.equal(calls.randomcall.randomCalls.split(',').length, finished.calls);
  if (finished.status === 'won') {
    const winner = await events.next('new_winner', sameGame);
    assert.equal(winner.socketid, finished.winner.socketid);
    assert.equal(typeof winner.winnerdetails.details.name, 'string');
  }
  assert.equal(events.all('joinreply').length, 1, 'only the connection\'s own join reply');
});
