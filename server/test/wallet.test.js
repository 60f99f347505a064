'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {
  startServer, api, registerGuest, control, connect, recorder, connected, eventually, purchaseBody,
} = require('../test-support/server');
const { PrizeDraw, prizePayload } = require('../src/wallet/prizes');
const { readContact } = require('../src/wallet/moneyClaims');
const { gameDateOf } = require('../src/wallet/gifts');

const LINES = [
  [0, 1, 2, 3, 4], [5, 6, 7, 8, 9], [10, 11, 12, 13, 14], [15, 16, 17, 18, 19], [20, 21, 22, 23, 24],
  [0, 5, 10, 15, 20], [1, 6, 11, 16, 21], [2, 7, 12, 17, 22], [3, 8, 13, 18, 23], [4, 9, 14, 19, 24],
  [0, 4, 12, 20, 24], [0, 6, 12, 18, 24], [4, 8, 12, 16, 20],
];
const hasLine = (ticketText, calls) => {
  const cells = ticketText.split(',');
  const called = new Set(calls);
  return LINES.some((line) => line.every((p) => p === 12 || called.has(Number(cells[p]))));
};

const NONE = { coins: 0, money: '0.0000' };
const CONTACT = { contactmail: 'ann@example.org', contactphone: '+44 20 7946 0000', country: 'United Kingdom' };
const claimForm = (extra = {}) => ({ ...CONTACT, date: '', scheduleid: '0', gameTime: '', moneyClaim: '1',
  addToAccount: '0', moneyClaimed: '12.5', ...extra });

test('prizes: queued ones first, in order; payloads carry money with four places', () => {
  const draw = new PrizeDraw({ random: () => 0 });
  assert.equal(draw.queue([{ coins: 50 }, { money: 2.5 }, { coins: 20, money: 1.25 }]), 3);
  assert.deepEqual(draw.gamePrize(), { coins: 50, cents: 0 });
  assert.deepEqual(draw.dailyPrize(), { coins: 0, cents: 250 });
  assert.deepEqual(prizePayload(draw.gamePrize()), { coins: 20, money: '1.2500' });
  // With the queue empty, the tables decide: the first row of each, as this random picks it.
  assert.deepEqual(draw.gamePrize(), { coins: 0, cents: 0 });
  assert.deepEqual(draw.dailyPrize(), { coins: 20, cents: 0 });
  for (const bad of [[{ coins: -1 }], [{ coins: 1.5 }], [{ money: -2 }], [{ money: 0.001 }], 'x']) {
    assert.throws(() => draw.queue(bad), undefined, JSON.stringify(bad));
  }
});

test('claims read the contact details as the client checks them, and a little stricter', () => {
  const cases = [
    [CONTACT, true],
    [{ ...CONTACT, contactmail: 'a.b@c' }, true],
    [{ ...CONTACT, contactmail: 'ann.lee@example' }, true],
    [{ ...CONTACT, contactmail: '' }, false],
    [{ ...CONTACT, contactmail: 'annexample.org' }, false],
    [{ ...CONTACT, contactmail: '@example.org' }, false],
    [{ ...CONTACT, contactmail: '.ann@example' }, false],
    [{ ...CONTACT, contactmail: 'ann@' }, false],
    [{ ...CONTACT, contactmail: 'ann lee@example.org' }, false],
    [{ ...CONTACT, contactmail: `${'a'.repeat(250)}@x.org` }, false],
    [{ ...CONTACT, contactphone: '' }, false],
    [{ ...CONTACT, contactphone: 'call me' }, false],
    [{ ...CONTACT, contactphone: '12' }, false],
    [{ ...CONTACT, country: '' }, false],
    [{ ...CONTACT, country: 'Uk\u0007' }, false],
  ];
  for (const [form, ok] of cases) assert.equal(Boolean(readContact(form)), ok, JSON.stringify(form));
});

test('a game\'s date is taken in both of the client\'s forms', () => {
  assert.equal(gameDateOf('2024-05-01'), '2024-05-01');
  assert.equal(gameDateOf('2024-05-01 00:00:00'), '2024-05-01');
  for (const bad of ['2024-05-01 10:00:00', '01-05-2024', '', undefined, '2024-05-01T00:00:00']) {
    assert.equal(gameDateOf(bad), undefined, String(bad));
  }
});

async function player(srv, sockets) {
  const account = await registerGuest(srv);
  const socket = connect(srv, account.token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  return { account, socket, events };
}

async function buyInto(srv, p, game, count) {
  const path = `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`;
  const dealt = (await api(srv, 'GET', path, { token: p.account.token })).json;
  const bought = await api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token: p.account.token,
    body: purchaseBody(game, dealt.slice(0, count)) });
  assert.equal(bought.json.result, 'success');
  return (await api(srv, 'GET', path, { token: p.account.token })).json.filter((t) => t.myticket === 1);
}

// Claims the first owned ticket that completes a line, as soon as one does.
function claimWhenDone(srv, p, game, owned) {
  let claimed = false;
  p.socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: p.account.email });
  p.socket.on('new_bingocalls', async (payload) => {
    const calls = payload.randomcall.randomCalls.split(',').map(Number);
    const winning = owned.find((t) => hasLine(t.ticket, calls));
    if (claimed || !winning) return;
    claimed = true;
    await api(srv, 'POST', 'bingoV5', { token: p.account.token, form: {
      userpattern: '4096', gameDate: game.gamedateutc, scheduleId: String(game.scheduleid),
      ticketid: String(winning.ticketid), socketid: p.socket.id, campaignId: '0', numberOfCalls: String(calls.length),
      currentVersion: 'Linux1', gameTime: game.gametime, previousCoins: '0', proPicUrl: '' } });
  });
}

const get = (srv, p, path) => api(srv, 'GET', path, { token: p.account.token }).then((r) => r.json);
const post = (srv, p, path, form) => api(srv, 'POST', path, { token: p.account.token, form }).then((r) => r.json);
const accountOf = (srv, p) => get(srv, p, 'userDetailsImproved');

test('gifts: every ticket holder of a finished game gets one, paid once', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'fast'] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  const winner = await player(srv, sockets);
  const loser = await player(srv, sockets);
  const onlooker = await player(srv, sockets);
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 2, call_interval_ms: 40, bots: 0 });
  const owned = await buyInto(srv, winner, game, 4);
  await buyInto(srv, loser, game, 1);
  // Drawn in order of the holders' accounts: the winner's first.
  await control(srv, 'POST', 'wallet/prizes', { prizes: [{ coins: 50 }, { coins: 20, money: 1.25 }] });
  assert.deepEqual(await get(srv, winner, 'retrieveGiftsOfUser'), []);

  claimWhenDone(srv, winner, game, owned);
  await winner.events.next('new_winner', (w) => w.winnerdetails.scheduleId === game.scheduleid, 30000);
  const before = await accountOf(srv, winner);

  await t.test('the list shows the waiting gifts with their prizes kept secret', async () => {
    const expected = [{ ...NONE, scheduleid: game.scheduleid, gamedate: `${game.gamedateutc} 00:00:00` }];
    assert.deepEqual(await get(srv, winner, 'retrieveGiftsOfUser'), expected);
    assert.deepEqual(await get(srv, loser, 'retrieveGiftsOfUser'), expected);
    assert.deepEqual(await get(srv, onlooker, 'retrieveGiftsOfUser'), []);
  });

  await t.test('opening pays the drawn prize once; a repeat, another date form or a stranger gets none', async () => {
    const form = { schid: String(game.scheduleid), gamedate: `${game.gamedateutc} 00:00:00` };
    assert.deepEqual(await post(srv, winner, 'retrieveGift', form), { coins: 50, money: '0.0000' });
    assert.deepEqual(await post(srv, winner, 'retrieveGift', form), NONE);
    assert.deepEqual(await post(srv, winner, 'retrieveGift', { ...form, gamedate: game.gamedateutc }), NONE);
    const after = await accountOf(srv, winner);
    assert.equal(after.coins, before.coins + 50);
    assert.equal(after.money, before.money);
    assert.deepEqual(await get(srv, winner, 'retrieveGiftsOfUser'), []);

    assert.deepEqual(await post(srv, onlooker, 'retrieveGift', form), NONE);
    const loserBefore = await accountOf(srv, loser);
    assert.deepEqual(await post(srv, loser, 'retrieveGift', { ...form, gamedate: game.gamedateutc }),
      { coins: 20, money: '1.2500' });
    const loserAfter = await accountOf(srv, loser);
    assert.equal(loserAfter.coins, loserBefore.coins + 20);
    assert.equal(loserAfter.money, 1.25);
  });

  await t.test('a malformed or unknown game pays none', async () => {
    for (const form of [{}, { schid: 'x', gamedate: game.gamedateutc }, { schid: '999999', gamedate: '2024-05-01' },
      { schid: String(game.scheduleid), gamedate: `${game.gamedateutc} 10:00:00` }]) {
      assert.deepEqual(await post(srv, loser, 'retrieveGift', form), NONE, JSON.stringify(form));
    }
  });

  await t.test('a game nobody wins still gives its holders their gifts', async () => {
    const quiet = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 1, call_interval_ms: 20, bots: 0 });
    await buyInto(srv, onlooker, quiet, 1);
    await eventually(async () => (await get(srv, onlooker, 'retrieveGiftsOfUser')).length === 1,
      { timeoutMs: 30000, what: 'the gift of a game that ran out of numbers' });
  });

  await t.test('every wallet request needs a session', async () => {
    for (const [method, path] of [['GET', 'retrieveGiftsOfUser'], ['POST', 'retrieveGift'], ['GET', 'dailyGifts'],
      ['GET', 'getWinGamesWithMoney?campaignid=10'], ['POST', 'claimPrizeWithMoney']]) {
      const res = await api(srv, method, path, { token: 'not-a-token', form: method === 'POST' ? {} : undefined });
      assert.equal(res.status, 401, path);
    }
  });
});

test('the daily gift pays once a day by the server\'s clock', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'demo'] });
  t.after(() => srv.stop());
  const p = { account: await registerGuest(srv) };
  await control(srv, 'POST', 'clock', { utc: '2024-05-01 10:00:00' });
  await control(srv, 'POST', 'wallet/prizes', { prizes: [{ coins: 20, money: 1.25 }, { coins: 40 }] });

  // A new account had its last gift when it was made.
  assert.deepEqual(await get(srv, p, 'dailyGifts'), NONE);
  await control(srv, 'POST', 'wallet/daily', { email: p.account.email, hours_ago: 23.99 });
  assert.deepEqual(await get(srv, p, 'dailyGifts'), NONE);

  await control(srv, 'POST', 'wallet/daily', { email: p.account.email, hours_ago: 24 });
  const before = await accountOf(srv, p);
  const twice = await Promise.all([get(srv, p, 'dailyGifts'), get(srv, p, 'dailyGifts')]);
  assert.deepEqual(twice.sort((a, b) => b.coins - a.coins), [{ coins: 20, money: '1.2500' }, NONE]);
  const after = await accountOf(srv, p);
  assert.equal(after.coins, before.coins + 20);
  assert.equal(after.money, 1.25);
  assert.match(after.daily_gift_updated, /^2024-05-01 10:00:0\d$/);

  await control(srv, 'POST', 'clock', { utc: '2024-05-02 09:59:59' });
  assert.deepEqual(await get(srv, p, 'dailyGifts'), NONE);
  await control(srv, 'POST', 'clock', { utc: '2024-05-02 10:00:30' });
  assert.deepEqual(await get(srv, p, 'dailyGifts'), { coins: 40, money: '0.0000' });
  assert.match((await accountOf(srv, p)).daily_gift_updated, /^2024-05-02 10:00:3\d$/);
});

test('money claims: a social player claims the server\'s balance once it reaches the threshold', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'demo'] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  const guest = await player(srv, sockets);
  assert.deepEqual(await guest.events.next('MoneyThreshold'), { data: 10 });

  const made = await control(srv, 'POST', 'wallet/social', { name: 'Ann Lee' });
  assert.equal(made.social, true);
  const login = await api(srv, 'POST', 'login', { form: { id: '2', secret: srv.info.app_key, email: made.email } });
  const ann = { account: login.json };
  const list = () => get(srv, ann, 'getWinGamesWithMoney?campaignid=10');
  const claim = (extra) => post(srv, ann, 'claimPrizeWithMoney', claimForm(extra));

  await t.test('a guest cannot claim, whatever it holds', async () => {
    await control(srv, 'POST', 'wallet/money', { email: guest.account.email, money: 50 });
    assert.equal((await post(srv, guest, 'claimPrizeWithMoney', claimForm())).result, 'fail');
    assert.equal((await accountOf(srv, guest)).money, 50);
  });

  await t.test('below the threshold is refused, whatever amount the form states', async () => {
    assert.deepEqual(await list(), []);
    await control(srv, 'POST', 'wallet/money', { email: made.email, money: 9.99 });
    assert.deepEqual(await claim({ moneyClaimed: '100' }), { result: 'fail', reason: 'below threshold' });
    assert.equal((await accountOf(srv, ann)).money, 9.99);
    const entries = await list();
    assert.equal(entries.length, 1);
    assert.deepEqual({ ...entries[0], gamedate: undefined },
      { prize_claimed: 0, gamedate: undefined, sceduleid: 0, actual_players: 0, money: 9.99, money_claim: 0 });
  });

  await t.test('bad contact details change nothing', async () => {
    await control(srv, 'POST', 'wallet/money', { email: made.email, money: 2.51 });
    assert.deepEqual(await claim({ contactmail: 'nobody' }), { result: 'fail', reason: 'invalid contact details' });
    assert.deepEqual(await claim({ moneyClaim: '0' }), { result: 'fail', reason: 'parameter missing' });
    assert.equal((await accountOf(srv, ann)).money, 12.5);
  });

  await t.test('the claim takes the whole balance once; a second is already claimed', async () => {
    const results = await Promise.all([claim({ moneyClaimed: '1' }), claim()]);
    assert.deepEqual(results.map((r) => r.result).sort(), ['Already claimed', 'success']);
    assert.equal((await accountOf(srv, ann)).money, 0);
    const state = await control(srv, 'GET', `wallet/account?email=${made.email}`);
    assert.deepEqual(state.pending_claim, { amount: 12.5, contactmail: CONTACT.contactmail });
    assert.deepEqual((await list()).map((e) => [e.money, e.prize_claimed, e.money_claim]), [[2.51, 1, 1], [9.99, 1, 1]]);
    assert.deepEqual(await claim(), { result: 'Already claimed' });
  });

  await t.test('once paid, new money may be claimed again when it reaches the threshold', async () => {
    assert.deepEqual(await control(srv, 'POST', 'wallet/claims', { email: made.email, status: 'paid' }), { settled: 1 });
    assert.deepEqual(await claim(), { result: 'fail', reason: 'below threshold' });
    await control(srv, 'POST', 'wallet/threshold', { threshold: 5 });
    assert.deepEqual(await guest.events.next('MoneyThreshold', (e) => e.data === 5), { data: 5 });
    await control(srv, 'POST', 'wallet/money', { email: made.email, money: 5 });
    assert.equal((await list())[0].money_claim, 0);
    assert.deepEqual(await claim(), { result: 'success' });
    assert.deepEqual(await control(srv, 'POST', 'wallet/claims', { email: made.email, status: 'refused' }),
      { settled: 1 });
    assert.equal((await accountOf(srv, ann)).money, 5);
  });
});
