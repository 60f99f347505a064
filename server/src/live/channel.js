'use strict';
// The live channel: a Socket.IO 4 server at "/lottamo/socket.io/" over the HTTPS port, WebSocket
// transport only. A connection must carry a live session token in its "accesstoken" query; it
// then gets its socket id and the schedule, and joins game rooms to receive calls and winners.

const { Server } = require('socket.io');
const P = require('../game/payloads');

const PATH = '/lottamo/socket.io/';
const MAX_EVENT_BYTES = 64 * 1024;

function objectOf(payload) {
  if (typeof payload === 'string') {
    try {
      return JSON.parse(payload);
    } catch {
      return undefined;
    }
  }
  return typeof payload === 'object' && payload !== null ? payload : undefined;
}

class LiveChannel {
  // `features` add their own events and hear of connections, joins and disconnections:
  // { attach(live), handlers() -> { event: (socket, payload) }, connected(socket, account),
  //   joined(socket, game, account), disconnected(socket) }, each optional.
  constructor({ server, accounts, schedule, host, features = [], ping = {} }) {
    this.accounts = accounts;
    this.schedule = schedule;
    this.host = host;
    this.features = features;
    this.owners = new Map();
    this.byAccount = new Map();
    this.io = new Server(server, {
      path: PATH,
      transports: ['websocket'],
      serveClient: false,
      maxHttpBufferSize: MAX_EVENT_BYTES,
      pingInterval: ping.intervalMs ?? 25000,
      pingTimeout: ping.timeoutMs ?? 20000,
    });
    this.io.use((socket, next) => this.authenticate(socket, next));
    this.io.on('connection', (socket) => this.connected(socket));
    this.handlers = {
      join: (socket, payload) => this.join(socket, payload),
      cachegames: (socket) => socket.emit('CompleteGames', this.host.completeGamesPayload()),
    };
    for (const feature of features) {
      feature.attach?.(this);
      Object.assign(this.handlers, feature.handlers?.());
    }
  }

  emitter() {
    return {
      all: (event, payload) => this.io.emit(event, payload),
      room: (room, event, payload) => this.io.to(room).emit(event, payload),
      // Every live connection of one account.
      account: (accountId, event, payload) => {
        const mine = [...(this.byAccount.get(accountId) || [])];
        if (mine.length) this.io.to(mine).emit(event, payload);
      },
    };
  }

  authenticate(socket, next) {
    const account = this.accounts.fromToken(socket.handshake.query.accesstoken);
    if (!account) {
      next(new Error('unauthorized'));
      return;
    }
    socket.data.accountId = account.id;
    next();
  }

  connected(socket) {
    const accountId = socket.data.accountId;
    this.owners.set(socket.id, accountId);
    if (!this.byAccount.has(accountId)) this.byAccount.set(accountId, new Set());
    this.byAccount.get(accountId).add(socket.id);
    socket.on('disconnect', () => this.disconnected(socket, accountId));
    for (const [event, handler] of Object.entries(this.handlers)) {
      socket.on(event, (payload) => handler(socket, payload));
    }
    socket.emit('joinreply', { socketid: socket.id, online: this.io.engine.clientsCount });
    socket.emit('CompleteGames', this.host.completeGamesPayload());
    socket.emit('WorkingGames', this.host.workingGamesPayload());
    socket.emit('PlayersCount', this.host.playersCountPayload());
    const account = this.accounts.byId(accountId);
    for (const feature of this.features) feature.connected?.(socket, account);
  }

  disconnected(socket, accountId) {
    this.owners.delete(socket.id);
    const mine = this.byAccount.get(accountId);
    mine?.delete(socket.id);
    if (mine && mine.size === 0) this.byAccount.delete(accountId);
    for (const feature of this.features) feature.disconnected?.(socket);
  }

  join(socket, payload) {
    const body = objectOf(payload);
    if (!body) return;
    const game = this.schedule.byKey(body.schid, body.gamedate);
    if (!game) return;
    if (game.status === 'won' || game.status === 'over') {
      // A player back after a broken connection learns how the game ended, without joining it.
      const owed = this.host.endOf(game);
      if (owed.calls) socket.emit(P.callEventName(game), owed.calls);
      if (owed.winner) socket.emit(P.winnerEventName(game), owed.winner);
      return;
    }
    if (game.status !== 'scheduled' && game.status !== 'running') return;
    const account = this.accounts.byId(socket.data.accountId);
    if (typeof body.proPic === 'string' && /^https?:\/\//.test(body.proPic)) {
      this.accounts.rememberProPic(account.id, body.proPic);
    }
    // Joined after the host has told the room of the newcomer, who learns of everyone at once.
    const owed = this.host.join(game, account, body.proPic);
    socket.join(P.roomOf(game));
    socket.emit('joinreply', { socketid: socket.id, online: this.host.playersOf(game) });
    socket.emit('PlayerImagesWhole', owed.whole);
    if (owed.calls?.length) socket.emit(P.callEventName(game), P.callEvent(game, owed.calls));
    for (const feature of this.features) feature.joined?.(socket, game, account);
  }

  // The socket id a claim is credited to. A claim may not name another account's live socket,
  // or that player would be told they won; it then gets the claimant's own socket instead.
  socketIdFor(account, given) {
    const text = String(given ?? '');
    const owner = this.owners.get(text);
    if (owner === undefined || owner === account.id) return text;
    const mine = this.byAccount.get(account.id);
    return mine ? mine.values().next().value : '';
  }

  // Ends the live connections of an account whose sessions were ended.
  endSessionsOf(accountId) {
    for (const id of [...(this.byAccount.get(accountId) ?? [])]) this.io.sockets.sockets.get(id)?.disconnect(true);
  }

  close() {
    return new Promise((resolve) => this.io.close(() => resolve()));
  }
}

module.exports = { LiveChannel, PATH, objectOf };
