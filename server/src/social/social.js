'use strict';
// Players together: the leaderboards and recent winners, each player's bingo count, stickers and
// reactions, and who is in each game's room. A live-channel feature (see LiveChannel): it sends
// its lists on connection, again after each win and when the day turns, relays chat, and tells a
// room when a player leaves it.

const express = require('express');
const { utcDateTime } = require('../clock');
const { objectOf } = require('../live/channel');
const P = require('../game/payloads');
const { Rankings } = require('./rankings');
const { Chat } = require('./chat');
const { Presence } = require('./presence');
const { Chatters } = require('./chatters');
const { parseUtcDateTime } = require('./calendar');

const ROLLOVER_CHECK_MS = 1000;

class Social {
  constructor({ db, accounts, schedule, shop, participants, host, bots, calendar, chatLimits, imageBase }) {
    this.accounts = accounts;
    this.participants = participants;
    this.host = host;
    this.calendar = calendar;
    this.rankings = new Rankings(db, { imageBase });
    this.chat = new Chat({ schedule, imageBase, limits: chatLimits });
    this.presence = new Presence({ participants, shop });
    this.chatters = new Chatters({
      accounts, bots, host, schedule, chat: this.chat,
      deliver: { sticker: (target, m) => this.deliverSticker(target, m), reaction: (m) => this.deliverReaction(m) },
    });
    this.live = undefined;
    this.day = calendar.dayKey();
    // The boards and recent winners change only with a win or a new day; every connection reads them.
    this.lists = undefined;
    this.timer = undefined;
  }

  attach(live) {
    this.live = live;
  }

  start() {
    this.timer = setInterval(() => this.checkRollover(), ROLLOVER_CHECK_MS);
  }

  stop() {
    clearInterval(this.timer);
    this.chatters.stop();
  }

  // REST: the recent winners, as "WinnerData" lists them. Needs no session; any query (the
  // client adds a cache-buster) is ignored.
  routes() {
    const router = express.Router();
    router.get('/getWinnersImproved', (req, res) => res.json(this.rankings.recentWinners()));
    return router;
  }

  handlers() {
    const accountOf = (socket) => this.accounts.byId(socket.data.accountId);
    return {
      gameChat: (socket, payload) => this.chat.sticker(socket.id, accountOf(socket), objectOf(payload),
        (target, m) => this.deliverSticker(target, m, socket)),
      emojiChat: (socket, payload) => this.chat.reaction(socket.id, accountOf(socket), objectOf(payload),
        (m) => this.deliverReaction(m)),
      // Whatever account the request names, a connection learns only its own count.
      numberofbingos: (socket) => socket.emit('NumberOfBingos', this.bingosPayload(accountOf(socket))),
    };
  }

  deliverSticker(target, message, sender) {
    if (target.lobby) return this.live.io.emit('GameChat', message);
    // The sender sees their own sticker come back even before they joined the room.
    const to = this.live.io.to(target.room);
    return (sender ? to.to(sender.id) : to).emit('GameChat', message);
  }

  deliverReaction(message) {
    this.live.io.emit('EmojiChat', message);
  }

  connected(socket, account) {
    for (const [event, payload] of this.listsPayloads()) socket.emit(event, payload);
    socket.emit('NumberOfBingos', this.bingosPayload(account));
  }

  joined(socket, game, account) {
    this.presence.joined(socket, game, account);
  }

  disconnected(socket) {
    this.chat.forget(socket.id);
    const emitter = this.live.emitter();
    for (const game of this.presence.left(socket)) {
      emitter.room(P.roomOf(game), 'PlayerImagesWhole', P.participantsWhole(game, this.participants.list(game.id)));
      emitter.all('onlineplayers', P.onlinePlayers(game, this.participants.count(game.id)));
    }
  }

  // After a win: the lists it changes to everybody, the new count to the winner.
  won(game, account) {
    this.lists = undefined;
    const emitter = this.live.emitter();
    emitter.all('WinnerData', this.winnerData());
    const boards = this.boards();
    for (const event of ['MostBingos', 'WeeklyMostBingos', 'DailyMostBingos']) emitter.all(event, boards[event]);
    emitter.account(account.id, 'NumberOfBingos', this.bingosPayload(this.accounts.byId(account.id)));
  }

  bingosPayload(account) {
    return { numberOfBingos: String(account?.bingos ?? 0) };
  }

  winnerData() {
    return this.cached().winnerData;
  }

  boards() {
    return this.cached().boards;
  }

  cached() {
    if (!this.lists) this.lists = { winnerData: { data: this.rankings.recentWinners() }, boards: this.computeBoards() };
    return this.lists;
  }

  computeBoards() {
    const p = this.calendar.periods();
    const data = (entries) => ({ data: entries });
    const yesterday = this.rankings.board(p.yesterday);
    return {
      MostBingos: data(this.rankings.allTime()),
      WeeklyMostBingos: data(this.rankings.board(p.week)),
      DailyMostBingos: data(this.rankings.board(p.today)),
      YesterdayWinners: data(yesterday),
      YesterdayTopper: data(yesterday.slice(0, 1)),
      LastWeekTopper: data(this.rankings.board(p.lastWeek, 1)),
      WeekStart: { data: utcDateTime(p.week[1]) },
      DayStart: { data: utcDateTime(p.today[1]) },
    };
  }

  listsPayloads() {
    return [['WinnerData', this.winnerData()], ...Object.entries(this.boards())];
  }

  // When the day turns every board moves on: all lists and both ends again, to everybody.
  checkRollover() {
    const day = this.calendar.dayKey();
    if (day === this.day) return;
    this.day = day;
    this.lists = undefined;
    const emitter = this.live.emitter();
    for (const [event, payload] of Object.entries(this.boards())) emitter.all(event, payload);
  }

  // Control: { "utc": "2024-05-04 23:59:50" } sets the calendar's clock, {} puts it back.
  setClock(body) {
    if (body.utc === undefined) {
      this.calendar.reset();
    } else {
      const ms = parseUtcDateTime(body.utc);
      if (ms === undefined) throw new Error('utc must read "YYYY-MM-DD HH:MM:SS"');
      this.calendar.setNow(ms);
    }
    this.lists = undefined;
    this.checkRollover();
    return { utc: utcDateTime(this.calendar.now()) };
  }

  addChatters(body) {
    return this.chatters.add(body);
  }
}

module.exports = { Social };
