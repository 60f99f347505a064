'use strict';
// The control endpoint for tests and demos: plain HTTP bound to the loopback address only, and
// only started when the settings enable it. It can start a game soon, switch the cadence and
// report the server's state.

const http = require('node:http');
const { KIND_CLASSIC, KIND_REAL } = require('./game/schedule');
const P = require('./game/payloads');

// Hostile replies and packets are sent whole, so a test can make them as large as it likes.
const BODY_LIMIT = 8 * 1024 * 1024;
const OVERRIDABLE = ['pattern', 'ticketprice', 'winningcoins', 'bots', 'call_interval_ms', 'daub_assist'];

function readJson(req) {
  return new Promise((resolve, reject) => {
    let size = 0;
    const chunks = [];
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > BODY_LIMIT) reject(new Error('body too large'));
      else chunks.push(chunk);
    });
    req.on('end', () => {
      const text = Buffer.concat(chunks).toString('utf8');
      try {
        resolve(text ? JSON.parse(text) : {});
      } catch {
        reject(new Error('body is not JSON'));
      }
    });
    req.on('error', reject);
  });
}

class ControlServer {
  constructor({ host, schedule, shop, claims, accounts, social, identity, hostile, themes, adverts, reach, wallet, setCadence,
    cadenceName }) {
    this.reach = reach;
    this.wallet = wallet;
    this.hostile = hostile;
    this.themes = themes;
    this.adverts = adverts;
    this.identity = identity;
    this.host = host;
    this.social = social;
    this.schedule = schedule;
    this.claims = claims;
    this.shop = shop;
    this.accounts = accounts;
    this.setCadence = setCadence;
    this.cadenceName = cadenceName;
    this.server = http.createServer((req, res) => this.handle(req, res));
  }

  listen(port) {
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port, '127.0.0.1', () => resolve(this.server.address().port));
    });
  }

  close() {
    return new Promise((resolve) => {
      this.server.closeAllConnections();
      this.server.close(() => resolve());
    });
  }

  async handle(req, res) {
    const reply = (status, body) => {
      res.writeHead(status, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify(body));
    };
    try {
      const url = new URL(req.url, 'http://control');
      const route = `${req.method} ${url.pathname}`;
      if (route === 'GET /state') return reply(200, this.state());
      if (route === 'POST /games') return reply(200, this.addGame(await readJson(req)));
      if (route === 'POST /clock') return reply(200, this.social.setClock(await readJson(req)));
      if (route === 'POST /chatters') return reply(200, this.social.addChatters(await readJson(req)));
      if (route === 'POST /identity') return reply(200, this.identity.control(await readJson(req)));
      if (route === 'POST /theme') return reply(200, this.themes.control(await readJson(req)));
      if (route === 'GET /adviews') return reply(200, this.adverts.state());
      if (route === 'POST /notification') return reply(200, this.reach.sendNotice(await readJson(req)));
      if (route === 'POST /topic') return reply(200, this.reach.sendTopicMessage(await readJson(req)));
      if (route === 'GET /feedback') return reply(200, this.reach.latestFeedback());
      if (route === 'GET /holdings') {
        return reply(200, this.holdings(new URL(req.url, 'http://control').searchParams.get('email')));
      }
      const wallet = /^(POST|GET) \/wallet\/([a-z]+)$/.exec(route);
      if (wallet) {
        const body = wallet[1] === 'POST' ? await readJson(req) : Object.fromEntries(url.searchParams);
        return reply(200, this.wallet.control(wallet[2], body));
      }
      const hostile = /^(POST|GET) \/hostile\/([a-z]+)$/.exec(route);
      if (hostile) return reply(200, this.hostile.control(hostile[2], hostile[1] === 'POST' ? await readJson(req) : {}));
      if (route === 'POST /cadence') {
        const { cadence } = await readJson(req);
        this.setCadence(cadence);
        return reply(200, { cadence: this.cadenceName() });
      }
      return reply(404, { error: 'no such control' });
    } catch (err) {
      return reply(400, { error: err.message });
    }
  }

  addGame(body) {
    const kind = body.kind === KIND_REAL ? KIND_REAL : KIND_CLASSIC;
    const inSeconds = Number(body.in_seconds ?? 5);
    if (!Number.isFinite(inSeconds) || inSeconds < 0) throw new Error('in_seconds must be >= 0');
    const overrides = {};
    for (const key of OVERRIDABLE) {
      if (body[key] === undefined) continue;
      if (!Number.isSafeInteger(body[key]) || body[key] < 0) throw new Error(`${key} must be a whole number`);
      overrides[key] = body[key];
    }
    const game = this.host.addGame(kind, inSeconds, overrides);
    return { ...P.gameObject(game, this.host.playersOf(game)), campaignid: P.campaignOf(game), start_ms: game.start_ms };
  }

  // A player's coins, the coins their wins credited and every ticket they own, for tests that check
  // what a client kept.
  holdings(email) {
    const account = this.accounts.byEmail(String(email ?? ''));
    if (!account) throw new Error('no such player');
    // Coins come from wins and from the wallet's gifts.
    const won = this.claims.coinsWonBy(account.id) + this.wallet.coinsPaidTo(account.id);
    return { coins: account.coins, won, tickets: this.shop.holdings(account.id) };
  }

  winnerOf(game) {
    const win = this.claims.winOf(game.id);
    if (!win) return null;
    const account = this.accounts.byId(win.account_id);
    return {
      player_key: account.player_key,
      name: account.name,
      is_bot: account.is_bot === 1,
      socketid: win.socket_id,
      ticketid: win.ticket_id,
      coins_credited: win.coins,
      account_coins: account.coins,
      account_bingos: account.bingos,
    };
  }

  state() {
    const view = (g) => ({
      scheduleid: g.id, gamedate: g.gamedate, gametime: g.gametime, kind: g.kind, status: g.status,
      start_ms: g.start_ms, players: this.host.playersOf(g), calls: g.calls ? g.calls.split(',').length : 0,
    });
    return {
      cadence: this.cadenceName(),
      timing: this.host.timing,
      upcoming: this.host.upcomingAll().map(view),
      running: this.host.running().map(view),
      finished: this.schedule.latestFinished(20).map((g) => ({ ...view(g), winner: this.winnerOf(g) })),
    };
  }
}

module.exports = { ControlServer };
