'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startServer, api, registerGuest, control, purchaseBody, tempDir } = require('../test-support/server');

const ACCOUNT_NUMBERS = ['coins', 'gems', 'dailycoupons', 'jackpotcoupons', 'points', 'money'];

function assertAccountShape(body, { withSession }) {
  assert.equal(typeof body.name, 'string');
  assert.match(body.email, /^guest_[0-9a-f]{32}$/);
  for (const key of ACCOUNT_NUMBERS) assert.equal(typeof body[key], 'number', key);
  assert.match(body.daily_gift_updated, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
  if (withSession) {
    assert.equal(typeof body.token, 'string');
    assert.ok(body.token.length >= 32);
    assert.equal(body.expiry, 604800);
  } else {
    assert.equal(body.token, undefined);
  }
}

test('accounts, sessions and the version check', async (t) => {
  const dir = tempDir('lottamo-accounts-');
  const configFile = path.join(dir, 'client.json');
  const srv = await startServer({ dir, args: ['--bots', '0', '--cadence', 'fast', '--write-client-config', configFile] });
  t.after(async () => {
    await srv.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  await t.test('the listening line and the client settings file say where the server is', async () => {
    assert.match(srv.info.app_key, /^[A-Za-z0-9]{40}$/);
    assert.equal(srv.info.rest_base_url, `https://127.0.0.1:${srv.info.port}/bingo/api/`);
    const config = JSON.parse(fs.readFileSync(configFile, 'utf8'));
    assert.deepEqual(Object.keys(config).sort(), ['ads_base_url', 'allow_plain_http', 'app_key', 'ca_file', 'client_version',
      'image_base_url', 'live_host', 'probe_url', 'rest_base_url', 'terms_url', 'privacy_url', 'developer_page_url',
      'store_page_url', 'other_store_page_url', 'rating_url', 'support_email'].sort());
    assert.equal(config.app_key, srv.info.app_key);
    assert.equal(config.allow_plain_http, false);
    assert.equal((fs.statSync(configFile).mode & 0o777), 0o600);
    const probe = await api(srv, 'GET', '../../probe');
    assert.equal(probe.status, 200);
  });

  await t.test('guest registration, sign-in again and the account details', async () => {
    const guest = await registerGuest(srv);
    assertAccountShape(guest, { withSession: true });
    assert.equal(guest.coins, 500);

    const again = await api(srv, 'POST', 'login', { form: { id: '2', secret: srv.info.app_key, email: guest.email } });
    assert.equal(again.status, 200);
    assertAccountShape(again.json, { withSession: true });
    assert.equal(again.json.email, guest.email);
    assert.notEqual(again.json.token, guest.token);

    for (const token of [guest.token, again.json.token]) {
      const details = await api(srv, 'GET', 'userDetailsImproved', { token });
      assert.equal(details.status, 200);
      assertAccountShape(details.json, { withSession: false });
      assert.equal(details.json.email, guest.email);
    }
  });

  await t.test('a wrong client key or an unknown account is refused', async () => {
    const cases = [
      ['register', { id: '2', secret: 'x'.repeat(40) }],
      ['register', { id: '3', secret: srv.info.app_key }],
      ['register', {}],
      ['login', { id: '2', secret: 'y'.repeat(40), email: 'guest_0' }],
      ['login', { id: '2', secret: srv.info.app_key, email: 'guest_00000000000000000000000000000000' }],
      ['login', { id: '2', secret: srv.info.app_key }],
    ];
    for (const [endpoint, form] of cases) {
      const res = await api(srv, 'POST', endpoint, { form });
      assert.equal(res.status, 401, `${endpoint} ${JSON.stringify(form)}`);
      assert.equal(res.json.token, undefined);
    }
  });

  await t.test('every bearer endpoint refuses a missing or wrong token and changes nothing', async () => {
    const guest = await registerGuest(srv);
    const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 60 });
    const tickets = (await api(srv, 'GET', `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`,
      { token: guest.token })).json;
    const body = purchaseBody(game, tickets.slice(0, 1));
    const claim = { userpattern: '4096', gameDate: game.gamedateutc, scheduleId: String(game.scheduleid), ticketid: '1',
      socketid: '', campaignId: '0', numberOfCalls: '0', currentVersion: 'Linux1', gameTime: game.gametime,
      previousCoins: '500', proPicUrl: '' };
    const calls = [
      ['GET', 'userDetailsImproved', {}],
      ['GET', `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`, {}],
      ['PUT', 'purchaseTicketWithGiftBox', { body }],
      ['POST', 'bingoV5', { form: claim }],
    ];
    const badHeaders = [{}, { Authorization: 'Bearer ' }, { Authorization: 'Bearer wrong' },
      { Authorization: guest.token }, { Authorization: `Basic ${guest.token}` }];
    for (const [method, endpoint, options] of calls) {
      for (const headers of badHeaders) {
        const res = await api(srv, method, endpoint, { ...options, headers });
        assert.equal(res.status, 401, `${method} ${endpoint} with ${JSON.stringify(headers)}`);
      }
    }
    const after = await api(srv, 'GET', 'userDetailsImproved', { token: guest.token });
    assert.equal(after.json.coins, 500);
    const dealt = await api(srv, 'GET', `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`,
      { token: guest.token });
    assert.ok(dealt.json.every((ticket) => ticket.myticket === 0));
  });

  await t.test('the version check answers the client version', async () => {
    const res = await api(srv, 'GET', 'VersionCheck?clientVersion=1');
    assert.deepEqual(res.json, { result: 'success', option: 0, image: '' });
    const bad = await api(srv, 'GET', 'VersionCheck?clientVersion=abc');
    assert.equal(bad.json.result, 'fail');
  });

  await t.test('an endpoint that does not exist is a 404', async () => {
    const res = await api(srv, 'GET', 'noSuchThing');
    assert.equal(res.status, 404);
  });
});

test('a restart keeps accounts, balances, tickets and the client key', async (t) => {
  const dir = tempDir('lottamo-restart-');
  const first = await startServer({ dir, args: ['--bots', '0', '--cadence', 'demo'] });
  t.after(() => first.stop());
  const guest = await registerGuest(first);
  const game = await control(first, 'POST', 'games', { kind: 0, in_seconds: 600, ticketprice: 25 });
  const path_ = `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`;
  const dealt = (await api(first, 'GET', path_, { token: guest.token })).json;
  const bought = await api(first, 'PUT', 'purchaseTicketWithGiftBox', { token: guest.token,
    body: purchaseBody(game, dealt.slice(0, 2)) });
  assert.equal(bought.json.result, 'success');
  assert.equal(bought.json.coins, 450);
  const stopped = await first.stop();
  assert.equal(stopped.code, 0, first.stderr());

  const second = await startServer({ dir, args: ['--bots', '0', '--cadence', 'demo'] });
  try {
    assert.equal(second.info.app_key, first.info.app_key);
    const details = await api(second, 'GET', 'userDetailsImproved', { token: guest.token });
    assert.equal(details.status, 200);
    assert.equal(details.json.coins, 450);
    const login = await api(second, 'POST', 'login', { form: { id: '2', secret: second.info.app_key, email: guest.email } });
    assert.equal(login.json.coins, 450);
    const again = (await api(second, 'GET', path_, { token: guest.token })).json;
    assert.deepEqual(again.map((t) => t.ticket), dealt.map((t) => t.ticket));
    assert.deepEqual(again.filter((t) => t.myticket === 1).map((t) => t.ticketid), bought.json.ids);
  } finally {
    await second.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
