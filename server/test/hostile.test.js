'use strict';
// The hostile mode the client's fault tests drive: REST and picture answers of the test's
// choosing, raw live packets, and dropped events.
const test = require('node:test');
const assert = require('node:assert/strict');
const zlib = require('node:zlib');
const {
  startServer, api, request, registerGuest, control, connect, recorder, connected,
} = require('../test-support/server');

test('a REST fault answers as told, as many times as told, then the real answer comes back', async (t) => {
  const srv = await startServer({ args: ['--bots', '0'] });
  t.after(() => srv.stop());
  const guest = await registerGuest(srv);
  await control(srv, 'POST', 'hostile/rest', { endpoint: 'userDetailsImproved', status: 500, body: '{"a":', times: 2 });
  for (let i = 0; i < 2; i++) {
    const res = await api(srv, 'GET', 'userDetailsImproved', { token: guest.token });
    assert.equal(res.status, 500);
    assert.equal(res.raw.toString(), '{"a":');
  }
  const real = await api(srv, 'GET', 'userDetailsImproved', { token: guest.token });
  assert.equal(real.status, 200);
  assert.equal(real.json.name, guest.name);

  // A large body made of a repeated piece, sent a byte at a time.
  await control(srv, 'POST', 'hostile/rest', { endpoint: 'VersionCheck', body: '[', repeat: 50000, times: 1 });
  const deep = await api(srv, 'GET', 'VersionCheck?clientVersion=1');
  assert.equal(deep.raw.length, 50000);
  await control(srv, 'POST', 'hostile/rest', { endpoint: 'VersionCheck', body: 'abc', trickle_ms: 100, times: 1 });
  const started = Date.now();
  const slow = await api(srv, 'GET', 'VersionCheck?clientVersion=1');
  assert.equal(slow.raw.toString(), 'abc');
  assert.ok(Date.now() - started >= 250, 'trickled');
  const counts = await control(srv, 'GET', 'hostile/counts');
  assert.equal(counts.rest.userDetailsImproved, 3);
  assert.equal(counts.rest.VersionCheck, 2);
});

test('a picture fault replaces the picture and every request for it is counted', async (t) => {
  const srv = await startServer({ args: ['--bots', '0'] });
  t.after(() => srv.stop());
  const url = srv.info.image_base_url + 'profiles/bot-1.png';
  const real = await request(srv, 'GET', url);
  assert.equal(real.status, 200);
  await control(srv, 'POST', 'hostile/image', { path: 'profiles/bot-1.png', status: 200, content_type: 'image/png',
    body_base64: Buffer.from('not a picture').toString('base64') });
  for (let i = 0; i < 3; i++) assert.equal((await request(srv, 'GET', url)).raw.toString(), 'not a picture');
  await control(srv, 'POST', 'hostile/clear', {});
  assert.deepEqual((await request(srv, 'GET', url)).raw, real.raw);
  const counts = await control(srv, 'GET', 'hostile/counts');
  assert.equal(counts.images['profiles/bot-1.png'], 1, 'counting starts again after a clear');
});

test('the fault of "*" answers every picture without its own, advert posters too, and a bomb is a small PNG', async (t) => {
  const srv = await startServer({ args: ['--bots', '0'] });
  t.after(() => srv.stop());
  const origin = new URL(srv.info.image_base_url).origin;
  const profile = srv.info.image_base_url + 'profiles/bot-1.png';
  const poster = `${origin}/ads/creatives/poster-1.png`;
  await control(srv, 'POST', 'hostile/image', { path: '*', status: 500, body: 'busy' });
  await control(srv, 'POST', 'hostile/image', { path: 'profiles/bot-2.png', png_bomb: { width: 4096, height: 4096 },
    content_type: 'image/png' });
  assert.equal((await request(srv, 'GET', profile)).status, 500);
  assert.equal((await request(srv, 'GET', poster)).status, 500);
  const bomb = (await request(srv, 'GET', srv.info.image_base_url + 'profiles/bot-2.png')).raw;
  assert.ok(bomb.length < 100 * 1024, `${bomb.length} bytes`);
  assert.deepEqual([bomb.readUInt32BE(16), bomb.readUInt32BE(20)], [4096, 4096]);
  const idat = bomb.subarray(41, 41 + bomb.readUInt32BE(33));
  assert.equal(zlib.inflateSync(idat).length, 4096 * (4096 * 4 + 1));
  const counts = await control(srv, 'GET', 'hostile/counts');
  assert.equal(counts.images['ads/creatives/poster-1.png'], 1);
  assert.equal(counts.images['profiles/bot-1.png'], 1);
  await control(srv, 'POST', 'hostile/clear', {});
  assert.equal((await request(srv, 'GET', poster)).status, 200);
  assert.equal((await request(srv, 'GET', profile)).status, 200);
});

test('a theme package and the adverts\' fill answer as told by their path, then for real', async (t) => {
  const srv = await startServer({ args: ['--bots', '0'] });
  t.after(() => srv.stop());
  const origin = new URL(srv.info.image_base_url).origin;
  const pkg = `${origin}/themes/themeid.xmas.zip`;
  const fill = `${origin}/ads/fill?placement=lottamo-local-banner-android`;
  await control(srv, 'POST', 'hostile/rest', { endpoint: 'themes/themeid.xmas.zip', status: 500, body: 'busy', times: 1 });
  await control(srv, 'POST', 'hostile/rest', { endpoint: 'ads/fill', content_type: 'text/html', body: '<html>', times: 1 });
  assert.equal((await request(srv, 'GET', pkg)).status, 500);
  assert.equal((await request(srv, 'GET', fill)).raw.toString(), '<html>');
  const real = await request(srv, 'GET', pkg);
  assert.equal(real.status, 200);
  assert.equal(real.raw.readUInt32LE(0), 0x04034b50, 'a zip');
  assert.notEqual((await request(srv, 'GET', fill)).raw.toString(), '<html>');
  const counts = await control(srv, 'GET', 'hostile/counts');
  assert.equal(counts.rest['themes/themeid.xmas.zip'], 2);
  assert.equal(counts.rest['ads/fill'], 2);
});

test('raw live packets reach every connection and dropped events do not', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'fast'] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  const guest = await registerGuest(srv);
  const socket = connect(srv, guest.token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  await events.next('CompleteGames');

  assert.equal((await control(srv, 'GET', 'hostile/counts')).connections, 1, 'live connections are counted');
  const sent = await control(srv, 'POST', 'hostile/live', { frame: '2["CompleteGames",[[[1]]],"x"]' });
  assert.equal(sent.sent, 1);
  assert.deepEqual(await events.next('CompleteGames', (p) => Array.isArray(p)), [[[1]]]);
  await control(srv, 'POST', 'hostile/live', { name: 'new_bingocalls', payload: { randomcall: 7 } });
  assert.deepEqual(await events.next('new_bingocalls'), { randomcall: 7 });

  // The first three calls of a game are lost on the way; the fourth carries all four numbers.
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 1, call_interval_ms: 100, bots: 0 });
  await control(srv, 'POST', 'hostile/drop', { event: 'new_bingocalls', times: 3, schedule_id: game.scheduleid });
  socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: guest.email, name: 'GUEST',
    gender: 0, ticketcount: 0, proPic: '' });
  const first = await events.next('new_bingocalls', (p) => p.randomcall?.scheduleId === game.scheduleid);
  assert.equal(first.randomcall.randomCalls.split(',').length, 4);
});
