'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, api, registerGuest, control, purchaseBody, eventually } = require('../test-support/server');

const ticketsOf = (srv, game, token) =>
  api(srv, 'GET', `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`, { token });

const buy = (srv, token, body) => api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token, body });

async function coinsOf(srv, token) {
  return (await api(srv, 'GET', 'userDetailsImproved', { token })).json.coins;
}

test('dealing and buying tickets', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'demo'], settings: { guest_coins: 50 } });
  t.after(() => srv.stop());
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 600, ticketprice: 10 });

  await t.test('four sealed tickets in the client form, the same on every request', async () => {
    const guest = await registerGuest(srv);
    const res = await ticketsOf(srv, game, guest.token);
    assert.equal(res.status, 200);
    assert.equal(res.json.length, 4);
    for (const ticket of res.json) {
      assert.deepEqual(Object.keys(ticket).sort(), ['hash', 'myticket', 'randomno', 'ticket', 'time']);
      const cells = ticket.ticket.split(',');
      assert.equal(cells.length, 25);
      assert.equal(cells[12], '00');
      cells.forEach((cell, p) => {
        if (p === 12) return;
        const column = p % 5;
        assert.match(cell, /^\d\d$/);
        assert.ok(Number(cell) > column * 15 && Number(cell) <= column * 15 + 15);
      });
      assert.ok(Number.isInteger(ticket.randomno));
      assert.match(ticket.time, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
      assert.match(ticket.hash, /^[0-9a-f]{64}$/);
      assert.equal(ticket.myticket, 0);
    }
    assert.deepEqual((await ticketsOf(srv, game, guest.token)).json, res.json);
    const other = await registerGuest(srv);
    assert.notDeepEqual((await ticketsOf(srv, game, other.token)).json.map((x) => x.hash), res.json.map((x) => x.hash));
    const unknown = await api(srv, 'GET', `getTickets?schid=999999&gamedate=${game.gamedateutc}`, { token: guest.token });
    assert.deepEqual(unknown.json, { result: 'fail', reason: 'parameter missing' });
  });

  await t.test('a purchase takes the coins and marks the tickets owned', async () => {
    const guest = await registerGuest(srv);
    const dealt = (await ticketsOf(srv, game, guest.token)).json;
    const res = await buy(srv, guest.token, purchaseBody(game, [dealt[1], dealt[3]]));
    assert.equal(res.json.result, 'success');
    assert.equal(res.json.coins, 30);
    assert.equal(res.json.ids.length, 2);
    const after = (await ticketsOf(srv, game, guest.token)).json;
    assert.deepEqual(after.map((x) => x.myticket), [0, 1, 0, 1]);
    assert.deepEqual([after[1].ticketid, after[3].ticketid], res.json.ids);
    assert.equal(await coinsOf(srv, guest.token), 30);
  });

  await t.test('refused purchases answer their result and change nothing', async () => {
    const guest = await registerGuest(srv);
    const other = await registerGuest(srv);
    const dealt = (await ticketsOf(srv, game, guest.token)).json;
    const othersTicket = (await ticketsOf(srv, game, other.token)).json[0];
    const flip = (text) => text.replace(/.$/, (c) => (c === '0' ? '1' : '0'));
    const body = (tickets) => purchaseBody(game, tickets);
    const cases = [
      ['a forged hash', body([{ ...dealt[0], hash: flip(dealt[0].hash) }]), 'parameter missing'],
      ['a changed ticket', body([{ ...dealt[0], ticket: dealt[1].ticket }]), 'parameter missing'],
      ['a changed random number', body([{ ...dealt[0], randomno: dealt[0].randomno + 1 }]), 'parameter missing'],
      ['another player\'s ticket', body([othersTicket]), 'parameter missing'],
      ['one ticket twice', body([dealt[0], dealt[0]]), 'parameter missing'],
      ['no tickets', body([]), 'parameter missing'],
      ['an unknown game', { ...body([dealt[0]]), schid: 999999 }, 'parameter missing'],
      ['a body that is not JSON', '{"tickets":[', 'parameter missing'],
    ];
    for (const [what, request, result] of cases) {
      const res = await buy(srv, guest.token, request);
      assert.equal(res.json.result, result, what);
    }
    assert.equal(await coinsOf(srv, guest.token), 50);
    assert.ok((await ticketsOf(srv, game, guest.token)).json.every((x) => x.myticket === 0));

    const all = await buy(srv, guest.token, body(dealt));
    assert.equal(all.json.result, 'success');
    assert.equal(await coinsOf(srv, guest.token), 10);
    const fifth = await buy(srv, guest.token, body([dealt[0]]));
    assert.equal(fifth.json.result, 'ticket purchase limit reached');
    assert.equal(await coinsOf(srv, guest.token), 10);
    assert.equal((await ticketsOf(srv, game, guest.token)).json.filter((x) => x.myticket === 1).length, 4);
  });

  await t.test('too few coins is refused whole', async () => {
    const dear = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 600, ticketprice: 30 });
    const guest = await registerGuest(srv);
    const dealt = (await ticketsOf(srv, dear, guest.token)).json;
    const res = await buy(srv, guest.token, purchaseBody(dear, dealt.slice(0, 2)));
    assert.deepEqual(res.json, { result: 'insufficient balance' });
    assert.equal(await coinsOf(srv, guest.token), 50);
    assert.ok((await ticketsOf(srv, dear, guest.token)).json.every((x) => x.myticket === 0));
    const one = await buy(srv, guest.token, purchaseBody(dear, dealt.slice(0, 1)));
    assert.equal(one.json.result, 'success');
    assert.equal(one.json.coins, 20);
  });

  await t.test('a game that has started sells no tickets', async () => {
    const soon = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 1 });
    const guest = await registerGuest(srv);
    const dealt = (await ticketsOf(srv, soon, guest.token)).json;
    await eventually(async () => (await control(srv, 'GET', 'state')).running.some((g) => g.scheduleid === soon.scheduleid),
      { what: 'the game start' });
    const res = await buy(srv, guest.token, purchaseBody(soon, dealt.slice(0, 1)));
    assert.equal(res.json.result, 'parameter missing');
    assert.equal(await coinsOf(srv, guest.token), 50);
    // The game page still fetches the player's tickets of a running game.
    assert.equal((await ticketsOf(srv, soon, guest.token)).json.length, 4);
  });
});

test('a purchase whose answer is held back is sold at once, and the holdings say what a player owns', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'demo'], settings: { guest_coins: 50 } });
  t.after(() => srv.stop());
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 600, ticketprice: 10 });
  const guest = await registerGuest(srv);
  const dealt = (await ticketsOf(srv, game, guest.token)).json;
  await control(srv, 'POST', 'hostile/rest', { endpoint: 'purchaseTicketWithGiftBox', hold_ms: 800, times: 1 });
  const started = Date.now();
  const answer = buy(srv, guest.token, purchaseBody(game, [dealt[0], dealt[2]]));
  // Sold before the answer leaves.
  await eventually(async () => (await ticketsOf(srv, game, guest.token)).json[0].myticket === 1);
  const key = `${game.scheduleid}#${game.gamedateutc}#${game.gametime}`;
  const held = await control(srv, 'GET', `holdings?email=${encodeURIComponent(guest.email)}`);
  assert.equal(held.coins, 30);
  assert.equal(held.won, 0);
  assert.deepEqual(Object.values(held.tickets[key]).sort(), [dealt[0].ticket, dealt[2].ticket].sort());
  const res = await answer;
  assert.ok(Date.now() - started >= 700, 'held');
  assert.equal(res.json.result, 'success');
  assert.deepEqual(Object.keys(held.tickets[key]).map(Number), res.json.ids);
  await assert.rejects(control(srv, 'GET', 'holdings?email=nobody'), /no such player|400/);
});
