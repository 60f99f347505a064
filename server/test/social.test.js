'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {
  startServer, api, registerGuest, control, connect, recorder, connected, purchaseBody,
} = require('../test-support/server');
const { periodsAt, parseUtcDateTime } = require('../src/social/calendar');
const { utcDateTime } = require('../src/clock');

const LINES = [
  [0, 1, 2, 3, 4], [5, 6, 7, 8, 9], [10, 11, 12, 13, 14], [15, 16, 17, 18, 19], [20, 21, 22, 23, 24],
  [0, 5, 10, 15, 20], [1, 6, 11, 16, 21], [2, 7, 12, 17, 22], [3, 8, 13, 18, 23], [4, 9, 14, 19, 24],
  [0, 4, 12, 20, 24], [0, 6, 12, 18, 24], [4, 8, 12, 16, 20],
];
const STICKER_KEYS = ['index', 'gamedate', 'scheduleid', 'imageurl', 'name', 'gender'];
const EMOJI_KEYS = ['playerPicUrl', 'emojiIndex', 'windowIndex', 'name', 'proPicUrl', 'gender', 'gameID', 'subWindow',
  'scheduleID'];

const hasLine = (ticketText, calls) => {
  const cells = ticketText.split(',');
  const called = new Set(calls);
  return LINES.some((line) => line.every((p) => p === 12 || called.has(Number(cells[p]))));
};

const utc = (text) => parseUtcDateTime(text);

test('the calendar counts UTC days and weeks that end at midnight before Sunday', () => {
  const cases = [
    // instant, today's end, the week's end
    ['2024-05-01 10:00:00', '2024-05-02 00:00:00', '2024-05-05 00:00:00'],
    ['2024-05-04 23:59:59', '2024-05-05 00:00:00', '2024-05-05 00:00:00'],
    ['2024-05-05 00:00:00', '2024-05-06 00:00:00', '2024-05-12 00:00:00'],
    ['2024-12-31 23:00:00', '2025-01-01 00:00:00', '2025-01-05 00:00:00'],
    ['2024-02-28 12:00:00', '2024-02-29 00:00:00', '2024-03-03 00:00:00'],
  ];
  for (const [now, dayEnd, weekEnd] of cases) {
    const p = periodsAt(utc(now));
    assert.equal(utcDateTime(p.today[1]), dayEnd, `day of ${now}`);
    assert.equal(utcDateTime(p.week[1]), weekEnd, `week of ${now}`);
    assert.equal(p.yesterday[1], p.today[0]);
    assert.equal(p.today[1] - p.yesterday[0], 2 * 24 * 3600 * 1000);
    assert.equal(p.lastWeek[1], p.week[0]);
    assert.ok(p.today[0] <= utc(now) && utc(now) < p.today[1]);
  }
  for (const bad of ['2024-5-1 10:00:00', '2024-02-30 10:00:00', '2024-05-01T10:00:00', '', undefined]) {
    assert.equal(parseUtcDateTime(bad), undefined, String(bad));
  }
});

// A player with their own live connection, as the client connects.
async function player(srv, sockets) {
  const account = await registerGuest(srv);
  const socket = connect(srv, account.token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  return { account, socket, events };
}

function joinPayload(p, game, proPic = 'GUEST_PRO_PIC_URL') {
  return { schid: game.scheduleid, gamedate: game.gamedateutc, username: p.account.email, name: 'GUEST', gender: 0,
    ticketcount: 0, proPic };
}

async function buyInto(srv, p, game, count = 4) {
  const path = `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`;
  const dealt = (await api(srv, 'GET', path, { token: p.account.token })).json;
  const bought = await api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token: p.account.token,
    body: purchaseBody(game, dealt.slice(0, count)) });
  assert.equal(bought.json.result, 'success');
  return (await api(srv, 'GET', path, { token: p.account.token })).json.filter((t) => t.myticket === 1);
}

// Joins the game when it runs and claims the first ticket that completes a line.
function playToWin(srv, p, game, owned) {
  const same = (c) => c.scheduleId === game.scheduleid && c.gameDate === game.gamedateutc;
  p.events.next('WorkingGames', (w) => w.data.some((g) => g.scheduleid === game.scheduleid), 30000)
    .then(() => p.socket.emit('join', joinPayload(p, game)));
  let claimed = false;
  p.socket.on('new_bingocalls', async (payload) => {
    if (!same(payload.randomcall) || claimed) return;
    const calls = payload.randomcall.randomCalls.split(',').map(Number);
    const winning = owned.find((t) => hasLine(t.ticket, calls));
    if (!winning) return;
    claimed = true;
    const form = { userpattern: '4096', gameDate: game.gamedateutc, scheduleId: String(game.scheduleid),
      ticketid: String(winning.ticketid), socketid: p.socket.id, campaignId: '0', numberOfCalls: String(calls.length),
      currentVersion: 'Linux1', gameTime: game.gametime, previousCoins: '0', proPicUrl: '' };
    await api(srv, 'POST', 'bingoV5', { token: p.account.token, form });
  });
  return p.events.next('new_winner', (w) => same(w.winnerdetails), 60000);
}

const ranked = (entries) => entries.map((e) => [e.name, e.numberOfBingos, e.rank, e.money]);

test('boards and recent winners follow the stored wins across the day and the week', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'demo'] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  // Saturday, a minute before the week ends.
  assert.deepEqual(await control(srv, 'POST', 'clock', { utc: '2024-05-04 23:59:00' }), { utc: '2024-05-04 23:59:00' });

  const ann = await player(srv, sockets);
  const bob = await player(srv, sockets);
  const watcher = await player(srv, sockets);

  await t.test('a connection gets every list, both ends and its own bingo count', async () => {
    for (const event of ['MostBingos', 'WeeklyMostBingos', 'DailyMostBingos', 'YesterdayWinners', 'YesterdayTopper',
      'LastWeekTopper', 'WinnerData']) {
      assert.deepEqual(await watcher.events.next(event), { data: [] }, event);
    }
    assert.deepEqual(await watcher.events.next('DayStart'), { data: '2024-05-05 00:00:00' });
    assert.deepEqual(await watcher.events.next('WeekStart'), { data: '2024-05-05 00:00:00' });
    assert.deepEqual(await watcher.events.next('NumberOfBingos'), { numberOfBingos: '0' });
    assert.deepEqual((await api(srv, 'GET', 'getWinnersImproved?refresh=12.5')).json, []);
  });

  await t.test('each win is ranked at once, with the money it paid', async () => {
    const games = [];
    for (let i = 0; i < 3; i++) {
      games.push(await control(srv, 'POST', 'games', { kind: 0, in_seconds: 3, bots: 0, call_interval_ms: 100 }));
    }
    const winners = await Promise.all([
      playToWin(srv, ann, games[0], await buyInto(srv, ann, games[0])),
      playToWin(srv, ann, games[1], await buyInto(srv, ann, games[1])),
      playToWin(srv, bob, games[2], await buyInto(srv, bob, games[2])),
    ]);
    assert.deepEqual(winners.map((w) => w.socketid), [ann.socket.id, ann.socket.id, bob.socket.id]);

    const three = (p) => p.data.length === 3;
    const recent = await watcher.events.next('WinnerData', three);
    for (const w of recent.data) {
      assert.deepEqual(Object.keys(w), ['name', 'gender', 'campaignid', 'gamedate', 'numberOfBingos']);
      assert.equal(w.campaignid, 0);
    }
    // The three games start at one moment; each entry carries its winner's total.
    assert.ok(recent.data.every((w) => w.gamedate === `${games[0].gamedateutc} ${games[0].gametime}`));
    assert.deepEqual(recent.data.map((w) => [w.name, w.numberOfBingos]).sort(),
      [[ann.account.name, 2], [ann.account.name, 2], [bob.account.name, 1]].sort());
    assert.deepEqual((await api(srv, 'GET', 'getWinnersImproved?refresh=1?refresh=2')).json, recent.data);

    const expected = [[ann.account.name, 2, 1, 1], [bob.account.name, 1, 2, 0.5]];
    for (const event of ['DailyMostBingos', 'WeeklyMostBingos', 'MostBingos']) {
      // Sent on connection and after each of the three wins.
      await watcher.events.next(event, () => watcher.events.all(event).length === 4);
      const board = watcher.events.all(event).at(-1);
      assert.deepEqual(ranked(board.data), expected, event);
      assert.deepEqual(Object.keys(board.data[0]), ['name', 'gender', 'numberOfBingos', 'rank', 'money']);
    }
    await ann.events.next('NumberOfBingos', (p) => p.numberOfBingos === '2');
    await bob.events.next('NumberOfBingos', (p) => p.numberOfBingos === '1');
    assert.ok(!watcher.events.all('NumberOfBingos').some((p) => p.numberOfBingos !== '0'), 'a count goes to its owner');

    // Asked with another player's identifier, a connection still learns only its own count.
    const answers = bob.events.all('NumberOfBingos').length;
    bob.socket.emit('numberofbingos', { idUser: ann.account.email });
    const answer = await bob.events.next('NumberOfBingos', () => bob.events.all('NumberOfBingos').length > answers);
    assert.deepEqual(answer, { numberOfBingos: '1' });
  });

  await t.test('when the week turns, today and this week start empty and the last ones keep their toppers', async () => {
    await control(srv, 'POST', 'clock', { utc: '2024-05-05 00:00:05' });
    const turned = (p) => p.data === '2024-05-06 00:00:00';
    await watcher.events.next('DayStart', turned);
    assert.equal(watcher.events.all('WeekStart').at(-1).data, '2024-05-12 00:00:00');
    const last = (event) => watcher.events.all(event).at(-1).data;
    assert.deepEqual(last('DailyMostBingos'), []);
    assert.deepEqual(last('WeeklyMostBingos'), []);
    assert.deepEqual(ranked(last('YesterdayWinners')), [[ann.account.name, 2, 1, 1], [bob.account.name, 1, 2, 0.5]]);
    assert.deepEqual(ranked(last('YesterdayTopper')), [[ann.account.name, 2, 1, 1]]);
    assert.deepEqual(ranked(last('LastWeekTopper')), [[ann.account.name, 2, 1, 1]]);
    assert.equal(last('MostBingos').length, 2);

    // A connection made now sees the same.
    const late = await player(srv, sockets);
    assert.deepEqual(ranked((await late.events.next('YesterdayTopper')).data), [[ann.account.name, 2, 1, 1]]);
    assert.deepEqual(await late.events.next('DailyMostBingos'), { data: [] });
  });
});

test('stickers, reactions and who is in a room', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'demo'],
    settings: { chat_burst: 4, chat_per_second: 2 } });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
  });
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 600, bots: 0 });
  const sameGame = (p) => p.scheduleId === game.scheduleid && p.gameDate === game.gamedateutc;
  const ann = await player(srv, sockets);
  const bob = await player(srv, sockets);
  const carl = await player(srv, sockets);
  ann.socket.emit('join', joinPayload(ann, game, 'https://example.invalid/ann.png'));
  await ann.events.next('PlayerImagesWhole', sameGame);
  bob.socket.emit('join', joinPayload(bob, game));
  await bob.events.next('PlayerImagesWhole', sameGame);
  const sticker = (index, extra = {}) => ({ index, gamedate: game.gamedateutc, scheduleid: String(game.scheduleid),
    imageurl: '', name: 'Guest', gender: 0, ...extra });
  const lobby = (index) => ({ ...sticker(index), gamedate: 'gamelobby', scheduleid: 'gamelobby' });
  const chats = (p) => p.events.all('GameChat');

  await t.test('a sticker reaches the game\'s room in order, from the sender\'s account whatever it claims', async () => {
    ann.socket.emit('gameChat', sticker(3, { name: 'Mallory Admin', imageurl: 'https://evil.example/x.png', gender: 1 }));
    ann.socket.emit('gameChat', JSON.stringify(sticker(4)));
    // Carl is in no room: the lobby sticker that follows shows he was not sent the game's.
    ann.socket.emit('gameChat', lobby(5));
    for (const p of [ann, bob, carl]) await p.events.next('GameChat', (m) => m.index === 5);
    for (const p of [ann, bob]) {
      assert.deepEqual(chats(p).map((m) => m.index), [3, 4, 5]);
      const first = chats(p)[0];
      assert.deepEqual(Object.keys(first), STICKER_KEYS);
      assert.deepEqual(first, { index: 3, gamedate: game.gamedateutc, scheduleid: String(game.scheduleid),
        imageurl: 'https://example.invalid/ann.png', name: ann.account.name, gender: 0 });
    }
    assert.deepEqual(chats(carl).map((m) => m.index), [5]);
  });

  await t.test('a sticker of the wrong shape or for no game is dropped', async () => {
    const before = chats(bob).length;
    const bad = [
      sticker('3'), sticker(0), sticker(100), sticker(1.5), sticker(2, { gamedate: undefined }),
      sticker(2, { gamedate: 20240501 }), sticker(2, { scheduleid: '999999' }), sticker(2, { name: 'x'.repeat(65) }),
      sticker(2, { imageurl: 7 }), sticker(2, { gender: '1' }), 'not json', null, [1, 2],
    ];
    for (const body of bad) bob.socket.emit('gameChat', body);
    bob.socket.emit('gameChat', lobby(9));
    await bob.events.next('GameChat', (m) => m.index === 9);
    assert.deepEqual(chats(bob).slice(before).map((m) => m.index), [9]);
  });

  await t.test('a reaction reaches everybody, from the sender\'s account', async () => {
    const reaction = { playerPicUrl: 'https://example.invalid/winner.png', emojiIndex: 2, windowIndex: 1,
      name: 'Mallory', proPicUrl: 'https://evil.example/x.png', gender: 1, gameID: '2024-05-0110:00:00', subWindow: 0,
      scheduleID: '' };
    carl.socket.emit('emojiChat', { ...reaction, windowIndex: 5 });
    carl.socket.emit('emojiChat', { ...reaction, subWindow: 3 });
    carl.socket.emit('emojiChat', { ...reaction, emojiIndex: '2' });
    carl.socket.emit('emojiChat', reaction);
    for (const p of [ann, bob, carl]) {
      const got = await p.events.next('EmojiChat');
      assert.deepEqual(Object.keys(got), EMOJI_KEYS);
      assert.deepEqual(got, { ...reaction, name: carl.account.name, proPicUrl: '', gender: 0 });
    }
    carl.socket.emit('emojiChat', { ...reaction, emojiIndex: 7 });
    await ann.events.next('EmojiChat', (m) => m.emojiIndex === 7);
    assert.equal(ann.events.all('EmojiChat').length, 2);
  });

  await t.test('one connection\'s flood is cut to its allowance, and nobody else\'s', async () => {
    const before = chats(ann).length;
    for (let i = 0; i < 40; i++) carl.socket.emit('gameChat', lobby(20));
    // Events of one connection are handled in order, so the answer comes after all forty.
    carl.socket.emit('numberofbingos', { idUser: '' });
    await carl.events.next('NumberOfBingos', () => carl.events.all('NumberOfBingos').length === 2);
    const relayed = chats(carl).filter((m) => m.index === 20).length;
    assert.ok(relayed >= 4 && relayed <= 6, `${relayed} of 40 relayed`);
    bob.socket.emit('gameChat', lobby(21));
    await ann.events.next('GameChat', (m) => m.index === 21);
    assert.equal(chats(ann).slice(before).filter((m) => m.index === 20).length, relayed);
  });

  await t.test('a watcher who leaves is taken out of the room\'s list; a ticket holder stays', async () => {
    const dave = await player(srv, sockets);
    dave.socket.emit('join', joinPayload(dave, game));
    const daveKey = (await ann.events.next('PlayerImagesSingleImproved',
      (p) => sameGame(p) && p.participant.name === dave.account.name)).participant.key;
    const erin = await player(srv, sockets);
    await buyInto(srv, erin, game, 1);
    erin.socket.emit('join', joinPayload(erin, game));
    await erin.events.next('PlayerImagesWhole', sameGame);

    const wholes = ann.events.all('PlayerImagesWhole').length;
    dave.socket.disconnect();
    erin.socket.disconnect();
    const after = await ann.events.next('PlayerImagesWhole', () => ann.events.all('PlayerImagesWhole').length > wholes);
    assert.ok(sameGame(after));
    const names = Object.values(after.participants).map((text) => JSON.parse(text).name);
    assert.ok(!Object.keys(after.participants).includes(daveKey));
    assert.deepEqual(names.sort(), [ann.account.name, bob.account.name, erin.account.name].sort());
    await ann.events.next('onlineplayers', (p) => sameGame(p) && p.onlinePlayers === 3);
  });

  await t.test('chatting players added by control take part and talk', async () => {
    const added = await control(srv, 'POST', 'chatters', { scheduleid: game.scheduleid, gamedate: game.gamedateutc,
      count: 2, every_ms: 200, messages: 4 });
    assert.equal(added.players.length, 2);
    const names = added.players.map((p) => p.name);
    for (const name of names) {
      await bob.events.next('PlayerImagesSingleImproved', (p) => sameGame(p) && p.participant.name === name);
    }
    const fromChatters = (m) => names.includes(m.name) && m.scheduleid === String(game.scheduleid);
    await bob.events.next('GameChat', () => chats(bob).filter(fromChatters).length === 4);
    for (const m of chats(bob).filter(fromChatters)) {
      assert.ok(m.index >= 1 && m.index <= 12);
      assert.match(m.imageurl, /^https:\/\/127\.0\.0\.1:\d+\/images\/profiles\/bot-\d\.png$/);
    }
    assert.equal(chats(carl).filter(fromChatters).length, 0);

    const target = { playerPicUrl: 'https://example.invalid/winner.png', gameID: 'nodate', windowIndex: 2, subWindow: 1 };
    await control(srv, 'POST', 'chatters', { lobby: true, count: 1, every_ms: 200, messages: 2, react: target });
    await carl.events.next('EmojiChat', (m) => m.gameID === 'nodate' && m.subWindow === 1);
    await carl.events.next('GameChat', (m) => m.gamedate === 'gamelobby' && m.imageurl.includes('/images/profiles/'));
    await assert.rejects(control(srv, 'POST', 'chatters', { scheduleid: 999999, gamedate: game.gamedateutc }), /400/);
    await assert.rejects(control(srv, 'POST', 'chatters', { lobby: true, every_ms: 1 }), /400/);
  });
});
