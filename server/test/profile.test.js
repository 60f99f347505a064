'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const {
  startServer, api, registerGuest, control, connect, recorder, connected, tempDir,
} = require('../test-support/server');

const PARAMETER_MISSING = { result: 'fail', reason: 'parameter missing' };

const updateProfile = (srv, token, form, headers) =>
  api(srv, 'POST', 'updateGenderandDisp', { token, form, headers });
const accountOf = async (srv, token) => (await api(srv, 'GET', 'userDetailsImproved', { token })).json;
const nameOf = async (srv, token) => (await accountOf(srv, token)).name;

// What the other players of a game learn of this one when it joins.
async function participantOnJoin(srv, guest) {
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 120 });
  const socket = connect(srv, guest.token);
  try {
    const events = recorder(socket);
    await connected(socket);
    socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: guest.email, name: 'GUEST',
      gender: 0, ticketcount: 0, proPic: 'GUEST_PRO_PIC_URL' });
    const whole = await events.next('PlayerImagesWhole', (p) => p.scheduleId === game.scheduleid);
    const entries = Object.values(whole.participants).map((text) => JSON.parse(text));
    assert.equal(entries.length, 1);
    return entries[0];
  } finally {
    socket.disconnect();
  }
}

test('a guest sets a display name and an avatar that the account, the players and a restart keep', async (t) => {
  const dir = tempDir('lottamo-profile-');
  const args = ['--bots', '0', '--cadence', 'fast'];
  const first = await startServer({ dir, args });
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  let guest;
  try {
    guest = await registerGuest(first);
    const res = await updateProfile(first, guest.token, { name: 'Ann Lee', gender: '1' });
    assert.equal(res.status, 200);
    assert.deepEqual(res.json, { result: 'success' });
    const account = await accountOf(first, guest.token);
    assert.equal(account.name, 'Ann Lee');
    assert.equal(account.gender, 1);
    const login = await api(first, 'POST', 'login', { form: { id: '2', secret: first.info.app_key, email: guest.email } });
    assert.equal(login.json.name, 'Ann Lee');
    assert.deepEqual(await participantOnJoin(first, guest), { name: 'Ann Lee', proPic: 'GUEST_PRO_PIC_URL', gender: 1 });

    // A name of forty characters, counted as characters rather than bytes; any gender but 1 is
    // the female avatar, kept as 0.
    const long = `${'é'.repeat(39)}😀`;
    assert.deepEqual((await updateProfile(first, guest.token, { name: long, gender: '7' })).json, { result: 'success' });
    assert.deepEqual(await accountOf(first, guest.token).then(({ name, gender }) => ({ name, gender })),
      { name: long, gender: 0 });
  } finally {
    await first.stop();
  }

  const second = await startServer({ dir, args });
  try {
    assert.equal(await nameOf(second, guest.token), `${'é'.repeat(39)}😀`);
    assert.equal((await participantOnJoin(second, guest)).gender, 0);
  } finally {
    await second.stop();
  }
});

test('the profile form is refused without a session or with unusable values, and nothing changes', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'fast'] });
  t.after(() => srv.stop());
  const guest = await registerGuest(srv);
  const before = await nameOf(srv, guest.token);

  for (const headers of [{}, { Authorization: 'Bearer ' }, { Authorization: 'Bearer wrong' }]) {
    const res = await updateProfile(srv, undefined, { name: 'Eve', gender: '0' }, headers);
    assert.equal(res.status, 401, JSON.stringify(headers));
  }

  const refused = [
    {},
    { gender: '1' },
    { name: 'Eve' },
    { name: '', gender: '0' },
    { name: '   ', gender: '0' },
    { name: 'x'.repeat(41), gender: '0' },
    { name: 'Eve\u0007', gender: '0' },
    { name: 'Eve\nStone', gender: '0' },
    { name: 'Eve', gender: '' },
    { name: 'Eve', gender: 'male' },
    { name: 'Eve', gender: '1.5' },
  ];
  for (const form of refused) {
    const res = await updateProfile(srv, guest.token, form);
    assert.equal(res.status, 200, JSON.stringify(form));
    assert.deepEqual(res.json, PARAMETER_MISSING, JSON.stringify(form));
  }
  // A field given twice is no single value either.
  const twice = await api(srv, 'POST', 'updateGenderandDisp', { token: guest.token, body: 'name=Eve&name=Ann&gender=0' });
  assert.deepEqual(twice.json, PARAMETER_MISSING);
  assert.equal(await nameOf(srv, guest.token), before);
});
