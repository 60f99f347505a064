'use strict';
// A server that stops in the middle of a game (killed, or stopped by a signal) and starts again
// on the same data: the game goes on from its calls with its tickets and claims, as if the
// players had only reconnected.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const {
  startServer, api, registerGuest, control, connect, recorder, connected, purchaseBody, eventually, tempDir,
} = require('../test-support/server');

const LINES = [
  [0, 1, 2, 3, 4], [5, 6, 7, 8, 9], [10, 11, 12, 13, 14], [15, 16, 17, 18, 19], [20, 21, 22, 23, 24],
  [0, 5, 10, 15, 20], [1, 6, 11, 16, 21], [2, 7, 12, 17, 22], [3, 8, 13, 18, 23], [4, 9, 14, 19, 24],
  [0, 4, 12, 20, 24], [0, 6, 12, 18, 24], [4, 8, 12, 16, 20],
];

function hasLine(ticketText, calls) {
  const cells = ticketText.split(',');
  const called = new Set(calls);
  return LINES.some((line) => line.every((p) => p === 12 || called.has(Number(cells[p]))));
}

const ARGS = ['--bots', '0', '--cadence', 'fast'];

async function buyer(srv, game, count) {
  const account = await registerGuest(srv);
  const path = `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`;
  const dealt = (await api(srv, 'GET', path, { token: account.token })).json;
  const bought = await api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token: account.token,
    body: purchaseBody(game, dealt.slice(0, count)) });
  assert.equal(bought.json.result, 'success');
  const owned = (await api(srv, 'GET', path, { token: account.token })).json.filter((t) => t.myticket === 1);
  return { account, owned, coins: bought.json.coins };
}

// The player's live connection to `srv`, joined to the game once the server lists it as running.
async function joined(srv, game, player, sockets) {
  const socket = connect(srv, player.account.token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  await events.next('WorkingGames', (w) => w.data.some((g) => g.scheduleid === game.scheduleid));
  socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: player.account.email,
    name: 'GUEST', gender: 0, ticketcount: player.owned.length, proPic: 'GUEST_PRO_PIC_URL' });
  return { socket, events };
}

const callsOf = (payload) => payload.randomcall.randomCalls.split(',').map(Number);
const coinsOf = async (srv, player) =>
  (await api(srv, 'GET', 'userDetailsImproved', { token: player.account.token })).json.coins;

for (const signal of ['SIGKILL', 'SIGTERM']) {
  test(`a game stopped by ${signal} goes on after the restart with its calls, tickets and claims`, async (t) => {
    const dir = tempDir('lottamo-resume-');
    const sockets = [];
    let srv = await startServer({ dir, args: ARGS });
    t.after(async () => {
      sockets.forEach((s) => s.disconnect());
      await srv.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    });
    const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 2, call_interval_ms: 150 });
    const ann = await buyer(srv, game, 2);
    const before = await joined(srv, game, ann, sockets);
    const fifth = await before.events.next('new_bingocalls', (p) => callsOf(p).length >= 5);
    srv.proc.kill(signal);
    await srv.exited;
    const heard = callsOf(before.events.all('new_bingocalls').at(-1));
    assert.ok(heard.length >= callsOf(fifth).length);

    srv = await startServer({ dir, args: ARGS });
    const state = await control(srv, 'GET', 'state');
    const running = state.running.find((g) => g.scheduleid === game.scheduleid);
    assert.ok(running, 'the game is running again');
    assert.ok(running.calls >= heard.length);
    assert.equal(await coinsOf(srv, ann), ann.coins, 'nothing paid back');

    const after = await joined(srv, game, ann, sockets);
    const answers = [];
    after.socket.on('new_bingocalls', async (payload) => {
      const calls = callsOf(payload);
      const winning = ann.owned.find((ticket) => hasLine(ticket.ticket, calls));
      if (!winning || answers.length) return;
      answers.push('pending');
      const form = { userpattern: '4096', gameDate: game.gamedateutc, scheduleId: String(game.scheduleid),
        ticketid: String(winning.ticketid), socketid: after.socket.id, campaignId: '0',
        numberOfCalls: String(calls.length), currentVersion: 'Linux1', gameTime: game.gametime,
        previousCoins: String(ann.coins), proPicUrl: '' };
      answers[0] = (await api(srv, 'POST', 'bingoV5', { token: ann.account.token, form })).json;
    });
    const win = await after.events.next('new_winner', (w) => w.winnerdetails.scheduleId === game.scheduleid, 60000);
    assert.equal(win.socketid, after.socket.id);
    await eventually(() => answers[0] !== 'pending' && answers[0], { what: 'the claim answer' });
    assert.deepEqual(answers[0], { result: 'success' });

    // Every event after the restart extends what was heard before it, and no number comes twice.
    const resumed = after.events.all('new_bingocalls').map(callsOf);
    assert.ok(resumed.length > 0);
    for (const calls of resumed) {
      assert.deepEqual(calls.slice(0, heard.length), heard);
      assert.equal(new Set(calls).size, calls.length);
      assert.ok(calls.every((n) => n >= 1 && n <= 75));
    }
    resumed.slice(1).forEach((calls, i) => assert.equal(calls.length, resumed[i].length + 1));
    assert.equal(await coinsOf(srv, ann), ann.coins + 150, 'the win credited once');
    const finished = (await control(srv, 'GET', 'state')).finished.find((g) => g.scheduleid === game.scheduleid);
    assert.equal(finished.status, 'won');
  });
}

test('a game due while the server was down starts late with its tickets', async (t) => {
  const dir = tempDir('lottamo-resume-');
  const sockets = [];
  let srv = await startServer({ dir, args: ARGS });
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 2, call_interval_ms: 150 });
  const bob = await buyer(srv, game, 1);
  srv.proc.kill('SIGKILL');
  await srv.exited;
  await new Promise((r) => setTimeout(r, Math.max(0, game.start_ms - Date.now()) + 500));

  srv = await startServer({ dir, args: ARGS });
  const live = await joined(srv, game, bob, sockets);
  const first = await live.events.next('new_bingocalls', (p) => p.randomcall.scheduleId === game.scheduleid);
  assert.equal(callsOf(first).length, 1);
  assert.equal(await coinsOf(srv, bob), bob.coins);
});

test('a game the server was away from for too long is closed and its tickets paid back', async (t) => {
  const dir = tempDir('lottamo-resume-');
  const sockets = [];
  const settings = { resume_within_seconds: 1 };
  let srv = await startServer({ dir, args: ARGS, settings });
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 2, call_interval_ms: 150 });
  const eve = await buyer(srv, game, 3);
  const live = await joined(srv, game, eve, sockets);
  await live.events.next('new_bingocalls', (p) => callsOf(p).length >= 2);
  srv.proc.kill('SIGKILL');
  await srv.exited;
  await new Promise((r) => setTimeout(r, 2500));

  srv = await startServer({ dir, args: ARGS, settings });
  const state = await control(srv, 'GET', 'state');
  assert.equal(state.running.some((g) => g.scheduleid === game.scheduleid), false);
  const finished = state.finished.find((g) => g.scheduleid === game.scheduleid);
  assert.equal(finished.status, 'over');
  assert.equal(await coinsOf(srv, eve), eve.coins + 30, 'three tickets of 10 paid back');
});
