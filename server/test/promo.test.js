'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startServer, request, registerGuest, control, connect, recorder, connected, tempDir } = require('../test-support/server');

// A server whose packages and creatives are small files of this test's own.
async function promoServer(t, extra = {}) {
  const dir = tempDir('lottamo-promo-');
  const themes = path.join(dir, 'themes');
  const ads = path.join(dir, 'ads');
  fs.mkdirSync(themes);
  fs.mkdirSync(ads);
  fs.writeFileSync(path.join(themes, 'themeid.xmas.zip'), 'PK-xmas');
  fs.writeFileSync(path.join(themes, 'themeid.classic.zip'), 'PK-classic');
  for (const f of ['banner.png', 'interstitial.png', 'poster-1.png', 'poster-2.png', 'poster-3.png', 'reward.webm']) {
    fs.writeFileSync(path.join(ads, f), `bytes of ${f}`);
  }
  const srv = await startServer({ settings: { cadence: 'fast', themes_dir: themes, ads_dir: ads, ...extra } });
  t.after(async () => {
    await srv.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  return srv;
}

const ads = (srv, method, route, options) =>
  request(srv, method, srv.info.image_base_url.replace('/images/', '/ads/') + route, options);

async function player(srv, sockets) {
  const account = await registerGuest(srv);
  const socket = connect(srv, account.token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  return { account, socket, events };
}

test('a connection hears the theme, the posters, the reward and the banner type', async (t) => {
  const srv = await promoServer(t);
  const sockets = [];
  t.after(() => sockets.forEach((s) => s.close()));
  const p = await player(srv, sockets);

  assert.deepEqual(await p.events.next('Theme'), { theme_id: 'themeid.default', theme_url: '' });
  const posters = (await p.events.next('InGameAds')).data;
  assert.equal(posters.length, 3);
  for (const url of posters) {
    const res = await request(srv, 'GET', url);
    assert.equal(res.status, 200, url);
  }
  assert.deepEqual(await p.events.next('VideoAdsCoins'), { data: 100 });
  assert.deepEqual(await p.events.next('TypeOfBanner'), { data: 1 });
});

test('a theme switch tells every connection and its package is served; bad switches are refused', async (t) => {
  const srv = await promoServer(t);
  const sockets = [];
  t.after(() => sockets.forEach((s) => s.close()));
  const a = await player(srv, sockets);
  const b = await player(srv, sockets);

  const switched = await control(srv, 'POST', 'theme', { theme_id: 'themeid.xmas' });
  for (const p of [a, b]) {
    const e = await p.events.next('Theme', (e) => e.theme_id === 'themeid.xmas');
    assert.equal(e.theme_url, switched.theme_url);
  }
  const zip = await request(srv, 'GET', switched.theme_url);
  assert.equal(zip.status, 200);
  assert.equal(zip.raw.toString(), 'PK-xmas');
  // A later connection hears the theme as it is now.
  const c = await player(srv, sockets);
  assert.equal((await c.events.next('Theme')).theme_id, 'themeid.xmas');

  for (const bad of [{ theme_id: 'themeid.none' }, { theme_id: '../x' }, { theme_id: 'themeid.a/b' }, {}]) {
    await assert.rejects(control(srv, 'POST', 'theme', bad), /400/, JSON.stringify(bad));
  }
  const outside = await request(srv, 'GET', switched.theme_url.replace('themeid.xmas.zip', '..%2Fsettings.json'));
  assert.notEqual(outside.status, 200);
  await control(srv, 'POST', 'theme', { theme_id: 'themeid.default' });
  assert.deepEqual(await a.events.next('Theme', (e) => e.theme_id === 'themeid.default'),
    { theme_id: 'themeid.default', theme_url: '' });
});

test('banner and interstitial placements fill with their creatives; rewarded clips only through a view', async (t) => {
  const srv = await promoServer(t);
  const banner = await ads(srv, 'GET', 'fill?placement=lottamo-local-banner-android');
  assert.equal(banner.json.kind, 'banner');
  assert.equal((await request(srv, 'GET', banner.json.creative)).raw.toString(), 'bytes of banner.png');
  const full = await ads(srv, 'GET', 'fill?placement=lottamo-local-interstitial-ios');
  assert.equal(full.json.kind, 'interstitial');
  for (const id of ['lottamo-local-rewarded-android', 'nothing', '']) {
    assert.equal((await ads(srv, 'GET', `fill?placement=${id}`)).status, 404, id);
  }
});

test('a rewarded view is paid once, only when watched long enough, and never after a skip', async (t) => {
  const srv = await promoServer(t, { reward_min_view_ms: 400, reward_coins: 250, guest_coins: 500 });
  const a = await registerGuest(srv);
  const b = await registerGuest(srv);
  const open = async (who) => {
    const res = await ads(srv, 'POST', 'views', { token: who.token, body: { placement: 'lottamo-local-rewarded-android', player: 'a1b2c3' } });
    assert.equal(res.status, 200);
    return res.json;
  };

  assert.equal((await ads(srv, 'POST', 'views', { body: { placement: 'lottamo-local-rewarded-android', player: 'x' } })).status, 401);
  assert.equal((await ads(srv, 'POST', 'views', { token: a.token, body: { placement: 'lottamo-local-banner-android', player: 'x' } })).status, 404);
  assert.equal((await ads(srv, 'POST', 'views', { token: a.token, body: { placement: 'lottamo-local-rewarded-android', player: 'a b' } })).status, 400);

  const view = await open(a);
  assert.equal(view.coins, 250);
  assert.equal((await request(srv, 'GET', view.creative)).raw.toString(), 'bytes of reward.webm');
  const early = await ads(srv, 'POST', `views/${view.view}/complete`, { token: a.token });
  assert.equal(early.status, 409);
  assert.equal(early.json.paid, 0);
  // Another player cannot finish it for them.
  await new Promise((r) => setTimeout(r, 450));
  assert.equal((await ads(srv, 'POST', `views/${view.view}/complete`, { token: b.token })).status, 404);

  const done = await ads(srv, 'POST', `views/${view.view}/complete`, { token: a.token });
  assert.equal(done.status, 200);
  assert.deepEqual([done.json.paid, done.json.coins], [250, 750]);
  const again = await ads(srv, 'POST', `views/${view.view}/complete`, { token: a.token });
  assert.deepEqual([again.status, again.json.paid], [409, 0]);

  const skipped = await open(a);
  assert.equal((await ads(srv, 'POST', `views/${skipped.view}/skip`, { token: a.token })).status, 200);
  await new Promise((r) => setTimeout(r, 450));
  assert.equal((await ads(srv, 'POST', `views/${skipped.view}/complete`, { token: a.token })).status, 409);

  const views = await control(srv, 'GET', 'adviews');
  assert.deepEqual(views.map((v) => [v.status, v.coins, v.player_ref]), [['paid', 250, 'a1b2c3'], ['skipped', 0, 'a1b2c3']]);
});
