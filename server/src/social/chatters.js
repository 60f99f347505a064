'use strict';
// Chatting players for tests and demos, added through the control endpoint: house accounts that
// take part in a game (or stay in the lobby) and send a sticker now and then, and, when asked,
// an emoji reaction to one winner. They speak through the same relay as players.

const crypto = require('node:crypto');
const { LOBBY, reactionOf } = require('./chat');

const LIMITS = {
  count: [1, 10, 3],
  every_ms: [200, 60000, 1500],
  messages: [1, 1000, 20],
  stickers: [1, 99, 12],
  emojis: [1, 99, 8],
};

function whole(body, key) {
  const [min, max, fallback] = LIMITS[key];
  const v = body[key] ?? fallback;
  if (!Number.isSafeInteger(v) || v < min || v > max) throw new Error(`${key} must be a whole number ${min}..${max}`);
  return v;
}

const pick = (n) => 1 + crypto.randomInt(n);

class Chatters {
  constructor({ accounts, bots, host, schedule, chat, deliver }) {
    this.accounts = accounts;
    this.bots = bots;
    this.host = host;
    this.schedule = schedule;
    this.chat = chat;
    this.deliver = deliver;
    this.timers = new Set();
  }

  // Body: { scheduleid, gamedate } of a game, or { lobby: true }; count, every_ms, messages,
  // stickers (how many the set has), emojis, and react: { playerPicUrl, gameID, windowIndex,
  // subWindow, scheduleID } for reactions to one winner.
  add(body) {
    const options = Object.fromEntries(Object.keys(LIMITS).map((k) => [k, whole(body, k)]));
    let game;
    if (body.lobby !== true) {
      game = this.schedule.byKey(body.scheduleid, String(body.gamedate ?? ''));
      if (!game || (game.status !== 'scheduled' && game.status !== 'running')) throw new Error('no such game to chat in');
    }
    const reaction = body.react === undefined ? undefined : reactionOf({ name: '', proPicUrl: '', gender: 0,
      emojiIndex: 1, scheduleID: '', ...body.react });
    if (body.react !== undefined && !reaction) throw new Error('react needs playerPicUrl, gameID, windowIndex, subWindow');
    const crew = this.crew(game, options.count);
    if (game) for (const account of crew) this.host.join(game, account);
    this.talk(crew, game, reaction, options);
    return { players: crew.map((a) => ({ key: a.player_key, name: a.name })) };
  }

  crew(game, count) {
    // Beside the game's own playing bots, which take the places from the game's id on.
    const offset = game ? game.id + game.bots : 0;
    this.bots.ensure((game ? game.bots : 0) + count);
    const all = this.accounts.bots();
    return Array.from({ length: count }, (_, k) => all[(offset + k) % all.length]);
  }

  talk(crew, game, reaction, options) {
    let sent = 0;
    const step = () => {
      const account = crew[sent % crew.length];
      const key = game ? { gamedate: game.gamedate, scheduleid: String(game.id) } : { gamedate: LOBBY, scheduleid: LOBBY };
      this.chat.relaySticker(account, { index: pick(options.stickers), ...key }, this.deliver.sticker);
      if (reaction) this.chat.relayReaction(account, { ...reaction, emojiIndex: pick(options.emojis) }, this.deliver.reaction);
      sent++;
      const over = game && !['scheduled', 'running'].includes(this.schedule.byId(game.id)?.status);
      if (sent < options.messages && !over) this.later(options.every_ms, step);
    };
    this.later(options.every_ms, step);
  }

  later(ms, fn) {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      fn();
    }, ms);
    this.timers.add(timer);
  }

  stop() {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }
}

module.exports = { Chatters };
