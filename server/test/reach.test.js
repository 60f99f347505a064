'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {
  startServer, api, request, registerGuest, control, connect, recorder, connected, tempDir, eventually,
} = require('../test-support/server');

const PARAMETER_MISSING = { result: 'fail', reason: 'parameter missing' };
const FORM = {
  subject: 'Tickets', description: 'My second ticket\nnever showed.', deviceinfo: '{"deviceModel":"PC"}',
  mailid: 'ann@example.com',
};

// Events of one connection are handled in order: once the answer to a later "cachegames" is
// back, everything emitted before it has taken effect.
async function settled(socket, events) {
  const before = events.all('CompleteGames').length;
  socket.emit('cachegames');
  await eventually(() => events.all('CompleteGames').length > before, { what: 'the cachegames answer' });
}

const sendFeedback = (srv, token, form) => api(srv, 'POST', 'addFeedback', { token, form });

test('feedback reaches the table once checked, and a restart keeps it', async (t) => {
  const dir = tempDir('lottamo-feedback-');
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  let srv = await startServer({ dir, args: ['--bots', '0'] });
  try {
    const guest = await registerGuest(srv);
    assert.equal((await sendFeedback(srv, 'not-a-token', FORM)).status, 401);
    const refused = [
      { ...FORM, mailid: '@example.com' }, { ...FORM, mailid: 'ann.example.com' }, { ...FORM, subject: ' ' },
      { ...FORM, description: '' }, { ...FORM, subject: 'x'.repeat(201) }, { ...FORM, description: 'é'.repeat(4001) },
      { ...FORM, mailid: 'ann@example.com\r\nBcc: x@y.z' },
      (({ deviceinfo, ...rest }) => { void deviceinfo; return rest; })(FORM),
    ];
    for (const form of refused) {
      const res = await sendFeedback(srv, guest.token, form);
      assert.equal(res.status, 200);
      assert.deepEqual(res.json, PARAMETER_MISSING, JSON.stringify(form));
    }
    // Quotes and SQL in the words are stored as words.
    const tricky = { ...FORM, description: "it's'); DROP TABLE feedback; --", subject: 'x'.repeat(200) };
    for (const form of [FORM, tricky]) assert.deepEqual((await sendFeedback(srv, guest.token, form)).json, { result: 'success' });
    await srv.stop();

    srv = await startServer({ dir, args: ['--bots', '0'] });
    const rows = await control(srv, 'GET', 'feedback');
    assert.equal(rows.length, 2);
    assert.equal(rows[0].description, tricky.description);
    assert.deepEqual(
      (({ mailid, subject, description, deviceinfo }) => ({ mailid, subject, description, deviceinfo }))(rows[1]), FORM);
    assert.match(rows[1].at, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
  } finally {
    await srv.stop();
  }
});

test('a connection learns the tutorial page, which the server serves, with the other pages', async () => {
  const srv = await startServer({ args: ['--bots', '0'] });
  try {
    const guest = await registerGuest(srv);
    const socket = connect(srv, guest.token);
    const events = recorder(socket);
    await connected(socket);
    const { data } = await events.next('TutorialURL');
    const origin = srv.info.rest_base_url.replace('/bingo/api/', '');
    assert.equal(data, `${origin}/pages/tutorial.html`);
    socket.disconnect();
    const page = await request(srv, 'GET', data);
    assert.equal(page.status, 200);
    assert.match(page.headers['content-type'], /text\/html/);
    assert.match(page.raw.toString(), /How to play Lottamo/);
    for (const name of ['terms', 'privacy', 'download', 'developer']) {
      assert.equal((await request(srv, 'GET', `${origin}/pages/${name}.html`)).status, 200, name);
    }
    for (const bad of ['/pages/', '/pages/../src/app.js', '/pages/%2e%2e/src/app.js', '/pages/nothing.html']) {
      assert.equal((await request(srv, 'GET', `${origin}${bad}`)).status, 404, bad);
    }
  } finally {
    await srv.stop();
  }

  const own = await startServer({ args: ['--bots', '0'], settings: { tutorial_url: 'https://tutorial.example/how to play.html' } });
  try {
    const socket = connect(own, (await registerGuest(own)).token);
    const events = recorder(socket);
    await connected(socket);
    assert.deepEqual(await events.next('TutorialURL'), { data: 'https://tutorial.example/how to play.html' });
    socket.disconnect();
  } finally {
    await own.stop();
  }
});

test('the client settings it writes name its own support pages, each of which it serves', async (t) => {
  const dir = tempDir('lottamo-pages-');
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'client.json');
  const srv = await startServer({ dir, args: ['--bots', '0', '--write-client-config', file],
    settings: { support_email: 'help@lottamo.test' } });
  try {
    const config = JSON.parse(fs.readFileSync(file, 'utf8'));
    const origin = srv.info.rest_base_url.replace('/bingo/api/', '');
    const pages = ['terms_url', 'privacy_url', 'developer_page_url', 'store_page_url', 'other_store_page_url', 'rating_url'];
    for (const key of pages) {
      assert.ok(config[key].startsWith(`${origin}/pages/`), `${key}: ${config[key]}`);
      const page = await request(srv, 'GET', config[key]);
      assert.equal(page.status, 200, key);
      assert.match(page.headers['content-type'], /text\/html/, key);
    }
    assert.equal(config.terms_url, `${origin}/pages/terms.html`);
    assert.equal(config.store_page_url, `${origin}/pages/download.html`);
    assert.equal(config.support_email, 'help@lottamo.test');
  } finally {
    await srv.stop();
  }
});

test('control requests send inbox notices to everyone and topic messages to the subscribers only', async () => {
  const srv = await startServer({ args: ['--bots', '0'] });
  const sockets = [];
  try {
    const players = [];
    for (let i = 0; i < 3; i++) {
      const socket = connect(srv, (await registerGuest(srv)).token);
      sockets.push(socket);
      players.push(recorder(socket));
      await connected(socket);
    }
    const sent = await control(srv, 'POST', 'notification',
      { message: 'Double coins tonight', subject: 'Offer', expiry: '2030-01-01 20:00:00', campaign: 7 });
    assert.deepEqual(sent.sent, { message: 'Double coins tonight', subject: 'Offer', expiry: '2030-01-01 20:00:00', campaign: 7 });
    for (const p of players) assert.deepEqual(await p.next('InGameNotification'), sent.sent);
    const dated = await control(srv, 'POST', 'notification', { message: 'Later' });
    assert.match(dated.sent.expiry, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
    assert.ok(new Date(dated.sent.expiry.replace(' ', 'T')).getTime() > Date.now() + 23 * 3600 * 1000);
    await control(srv, 'POST', 'notification', { raw: 'not json {' });
    assert.equal(await players[0].next('InGameNotification', (p) => typeof p === 'string'), 'not json {');

    sockets[0].emit('subscribe', { topic: 'lottamo' });
    sockets[1].emit('subscribe', JSON.stringify({ topic: 'lottamo' }));
    sockets[2].emit('subscribe', { topic: 'other' });
    sockets[1].emit('subscribe', { topic: 'x'.repeat(65) });
    for (let i = 0; i < 3; i++) await settled(sockets[i], players[i]);
    const message = { topic: 'lottamo', title: 'Lottamo', body: 'A real-prize game starts soon', data: { timeToStart: '5' } };
    const answer = await control(srv, 'POST', 'topic', message);
    assert.equal(answer.subscribers, 2);
    const expected = { topic: 'lottamo', notification: { title: 'Lottamo', body: 'A real-prize game starts soon' },
      data: { timeToStart: '5' } };
    assert.deepEqual(await players[0].next('TopicMessage'), expected);
    assert.deepEqual(await players[1].next('TopicMessage'), expected);

    sockets[0].emit('unsubscribe', { topic: 'lottamo' });
    await settled(sockets[0], players[0]);
    const second = await control(srv, 'POST', 'topic', { ...message, body: 'again' });
    assert.equal(second.subscribers, 1);
    await players[1].next('TopicMessage', (p) => p.notification.body === 'again');
    assert.equal(players[0].all('TopicMessage').length, 1);
    assert.equal(players[2].all('TopicMessage').length, 0);

    for (const bad of [{ topic: '' }, { title: 'no topic' }]) {
      const res = await request(srv, 'POST', `${srv.info.control_url}topic`, { body: bad });
      assert.equal(res.status, 400);
    }
  } finally {
    for (const s of sockets) s.disconnect();
    await srv.stop();
  }
});
