'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {
  startServer, api, registerGuest, control, connect, recorder, connected, purchaseBody, eventually,
} = require('../test-support/server');

// The thirteen classic lines written out by position, independent of the server's masks.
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

// A player as the client plays: signs up, buys tickets, joins the running game, claims on a line.
async function player(srv, game, ticketCount, sockets) {
  const account = await registerGuest(srv);
  const path = `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`;
  const dealt = (await api(srv, 'GET', path, { token: account.token })).json;
  const bought = await api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token: account.token,
    body: purchaseBody(game, dealt.slice(0, ticketCount)) });
  assert.equal(bought.json.result, 'success');
  const owned = (await api(srv, 'GET', path, { token: account.token })).json.filter((t) => t.myticket === 1);
  const socket = connect(srv, account.token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  const me = { account, owned, socket, events, coinsAfterPurchase: bought.json.coins, claims: [] };
  me.claim = async (ticket, calls) => {
    const socketId = (await events.next('joinreply')).socketid;
    const form = { userpattern: '4096', gameDate: game.gamedateutc, scheduleId: String(game.scheduleid),
      ticketid: String(ticket.ticketid), socketid: socketId, campaignId: '0', numberOfCalls: String(calls.length),
      currentVersion: 'Linux1', gameTime: game.gametime, previousCoins: String(me.coinsAfterPurchase), proPicUrl: '' };
    const res = await api(srv, 'POST', 'bingoV5', { token: account.token, form });
    me.claims.push({ calls: calls.length, answer: res.json });
    return res.json;
  };
  return me;
}

const coinsOf = async (srv, p) => (await api(srv, 'GET', 'userDetailsImproved', { token: p.account.token })).json;

test('a whole fast game with two players and one bot ends with exactly one winner, credited once', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'fast'] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 4, bots: 1, call_interval_ms: 150 });
  const sameGame = (p) => p.scheduleId === game.scheduleid && p.gameDate === game.gamedateutc;
  const ann = await player(srv, game, 2, sockets);
  const bob = await player(srv, game, 1, sockets);
  const watcher = await player(srv, game, 1, sockets);
  const players = [ann, bob];

  let earlyClaim;
  for (const p of players) {
    p.events.next('WorkingGames', (w) => w.data.some((g) => g.scheduleid === game.scheduleid)).then(() => {
      p.socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: p.account.email,
        name: 'GUEST', gender: 0, ticketcount: p.owned.length, proPic: 'GUEST_PRO_PIC_URL' });
    });
    let claimed = false;
    p.socket.on('new_bingocalls', async (payload) => {
      if (!sameGame(payload.randomcall)) return;
      const calls = payload.randomcall.randomCalls.split(',').map(Number);
      if (p === ann && calls.length === 1) earlyClaim = await p.claim(p.owned[0], calls);
      const winning = p.owned.find((ticket) => hasLine(ticket.ticket, calls));
      if (winning && !claimed) {
        claimed = true;
        await p.claim(winning, calls);
      }
    });
  }

  const winners = await Promise.all(players.map((p) => p.events.next('new_winner', (w) => sameGame(w.winnerdetails),
    60000)));
  // The end of the game is broadcast after the winner, so no later winner can still be on its way.
  await Promise.all(players.map((p) => p.events.next('WorkingGames',
    (w) => !w.data.some((g) => g.scheduleid === game.scheduleid) && p.events.all('new_winner').length > 0)));

  for (const p of players) assert.equal(p.events.all('new_winner').length, 1);
  assert.deepEqual(winners[0], winners[1]);
  const winner = winners[0];
  assert.equal(typeof winner.socketid, 'string');
  assert.equal(typeof winner.winnerdetails.details.name, 'string');
  assert.equal(typeof winner.winnerdetails.details.gender, 'number');
  assert.equal(watcher.events.all('new_bingocalls').length, 0, 'calls go only to players who joined');
  assert.equal(watcher.events.all('new_winner').length, 0);

  await eventually(() => earlyClaim, { what: 'the early claim answer' });
  assert.deepEqual(earlyClaim, { result: 'fail', reason: 'pattern not found' });
  const calls = ann.events.all('new_bingocalls').filter((c) => sameGame(c.randomcall));
  calls.forEach((c, i) => assert.equal(c.randomcall.randomCalls.split(',').length, i + 1));
  const allCalls = calls.at(-1).randomcall.randomCalls.split(',');
  assert.equal(new Set(allCalls).size, allCalls.length);
  assert.ok(allCalls.every((n) => Number(n) >= 1 && Number(n) <= 75));

  const state = await control(srv, 'GET', 'state');
  const finished = state.finished.find((g) => g.scheduleid === game.scheduleid);
  assert.equal(finished.status, 'won');
  assert.equal(finished.winner.coins_credited, 150);
  assert.equal(finished.winner.account_bingos, 1);
  assert.equal(finished.winner.socketid, winner.socketid);

  const human = players.find((p) => p.socket.id === winner.socketid);
  for (const p of players) {
    const details = await coinsOf(srv, p);
    if (p === human) {
      assert.equal(details.coins, p.coinsAfterPurchase + 150);
      assert.equal(details.money, 0.5);
      await eventually(() => p.claims.some((c) => c.answer.result === 'success'), { what: 'the winning answer' });
    } else {
      assert.equal(details.coins, p.coinsAfterPurchase);
      assert.equal(details.money, 0);
    }
    // A second claim, after the game is won, is refused and credits nothing.
    const again = await p.claim(p.owned[0], allCalls.map(Number));
    assert.deepEqual(again, { result: 'fail', reason: 'already inserted' });
    assert.equal((await coinsOf(srv, p)).coins, details.coins);
  }
  if (!human) assert.equal(finished.winner.is_bot, true);
  t.diagnostic(`won by ${human ? 'a player' : 'the bot'} after ${allCalls.length} calls`);
});

test('claims name the player\'s own ticket and the claimant\'s own socket', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'fast'] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 3, call_interval_ms: 100 });
  const ann = await player(srv, game, 1, sockets);
  const eve = await player(srv, game, 1, sockets);
  for (const p of [ann, eve]) {
    p.socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: '', name: 'GUEST', gender: 0,
      ticketcount: 1, proPic: 'GUEST_PRO_PIC_URL' });
  }
  assert.deepEqual(await ann.claim(ann.owned[0], []), { result: 'fail', reason: 'no game' });
  assert.deepEqual(await eve.claim(ann.owned[0], []), { result: 'fail', reason: 'no ticket purchased' });

  // Eve claims her winning ticket in the name of Ann's socket; Ann must not be told she won.
  const annSocket = (await ann.events.next('joinreply')).socketid;
  const eveSocket = (await eve.events.next('joinreply')).socketid;
  let claimed = false;
  const answers = [];
  eve.socket.on('new_bingocalls', async (payload) => {
    const calls = payload.randomcall.randomCalls.split(',').map(Number);
    if (claimed || payload.randomcall.scheduleId !== game.scheduleid || !hasLine(eve.owned[0].ticket, calls)) return;
    claimed = true;
    const form = { userpattern: '33554431', gameDate: game.gamedateutc, scheduleId: String(game.scheduleid),
      ticketid: String(eve.owned[0].ticketid), socketid: annSocket, campaignId: '0', numberOfCalls: '0',
      currentVersion: '', gameTime: game.gametime, previousCoins: '0', proPicUrl: '' };
    answers.push((await api(srv, 'POST', 'bingoV5', { token: eve.account.token, form })).json);
  });
  const win = await ann.events.next('new_winner', (w) => w.winnerdetails.scheduleId === game.scheduleid, 60000);
  assert.equal(win.socketid, eveSocket);
  await eventually(() => answers.length === 1, { what: 'the claim answer' });
  assert.deepEqual(answers, [{ result: 'success' }]);
  assert.equal((await coinsOf(srv, eve)).coins, eve.coinsAfterPurchase + 150);
  assert.equal((await coinsOf(srv, ann)).coins, ann.coinsAfterPurchase);
});
