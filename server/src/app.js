'use strict';
// Puts the server together: one HTTPS port for the REST service, the pictures and the live
// channel, plus the optional loopback control endpoint.

const https = require('node:https');
const path = require('node:path');
const express = require('express');

const { cadencePreset } = require('./settings');
const { ensureTls } = require('./tls');
const { loadOrCreateSecrets } = require('./secrets');
const { openDatabase } = require('./db');
const { Accounts } = require('./account/accounts');
const { Schedule } = require('./game/schedule');
const { Shop } = require('./game/shop');
const { Claims } = require('./game/claims');
const { Bots } = require('./game/bots');
const { Participants } = require('./game/participants');
const { GameHost } = require('./game/host');
const { createApi } = require('./rest/api');
const { LiveChannel } = require('./live/channel');
const { ControlServer } = require('./control');
const { Hostile } = require('./hostile');
const { Calendar } = require('./social/calendar');
const { Social } = require('./social/social');
const { Identity } = require('./identity');
const { Themes, THEME_PATH } = require('./promo/themes');
const { Adverts, ADS_PATH, CREATIVES } = require('./promo/adverts');
const { requireBearer } = require('./rest/bearer');
const { Reach } = require('./reach/reach');
const { Wallet } = require('./wallet/wallet');

const REST_PATH = '/bingo/api/';
const IMAGE_PATH = '/images/';
const IMAGE_DIR = path.join(__dirname, '..', 'images');
// The prize and sponsor pictures drawn by assets/prizes/make.sh (scripts/make-assets).
const DRAWN_IMAGE_DIR = path.join(__dirname, '..', '..', 'assets', 'generated', 'prizes');

function timingOf(cadence, overrides) {
  return { ...cadencePreset(cadence), ...overrides };
}

class GameServer {
  constructor(settings) {
    this.settings = settings;
    this.cadence = settings.cadence;
    this.timing = timingOf(this.cadence, settings.timing);
  }

  async start() {
    const s = this.settings;
    const tls = ensureTls(s.tls_dir);
    const secrets = loadOrCreateSecrets(s.data_dir, s.app_secret);
    this.db = openDatabase(s.data_dir);
    const accounts = new Accounts(this.db, { guestCoins: s.guest_coins, tokenTtlSeconds: s.token_ttl_seconds });
    const schedule = new Schedule(this.db, { settings: s, timing: this.timing });
    const participants = new Participants();
    const calendar = new Calendar();
    const shop = new Shop(this.db, { schedule, ticketKey: secrets.ticketKey });
    let host;
    const claims = new Claims(this.db, { schedule, callsOf: (id) => host.callsOf(id), now: calendar.now });
    const bots = new Bots({ accounts, shop, claims, settings: s, timing: this.timing });
    host = new GameHost({ db: this.db, settings: s, timing: this.timing, accounts, schedule, shop, claims, bots,
      participants });
    this.host = host;
    let imageBase = '';
    this.social = new Social({ db: this.db, accounts, schedule, shop, participants, host, bots, calendar,
      chatLimits: { burst: s.chat_burst, perSecond: s.chat_per_second }, imageBase: () => imageBase });
    host.afterWin((game, account) => this.social.won(game, account));
    let origin = '';
    const identity = new Identity({ settings: s, db: this.db, accounts, origin: () => origin, caFile: tls.caFile });
    this.identity = identity;
    this.themes = new Themes({ settings: s, origin: () => origin });
    this.adverts = new Adverts({ db: this.db, settings: s, accounts, bearer: requireBearer(accounts), origin: () => origin });
    this.reach = new Reach({ db: this.db, settings: s, origin: () => origin });
    this.wallet = new Wallet({ db: this.db, settings: s, accounts, schedule, social: identity.social, now: calendar.now });
    host.afterEnd((game) => this.wallet.gameEnded(game));

    const app = express();
    app.disable('x-powered-by');
    app.get('/probe', (req, res) => res.type('text/plain').send('ok'));
    // Faults a test asks for through the control endpoint come before the real answers.
    const hostile = s.control ? new Hostile() : undefined;
    if (hostile) {
      app.use(REST_PATH, hostile.middleware('rest'));
      app.use(IMAGE_PATH, hostile.middleware('images'));
      app.use(`${ADS_PATH}${CREATIVES}`, hostile.middleware('images', `ads/${CREATIVES}`));
      // The theme packages and the adverts' fill and views, named by their path ("themes/x.zip").
      app.use(THEME_PATH, hostile.middleware('rest', 'themes/'));
      app.use(ADS_PATH, hostile.middleware('rest', 'ads/'));
    }
    app.use(IMAGE_PATH, express.static(DRAWN_IMAGE_DIR, { fallthrough: true, dotfiles: 'deny', index: false }));
    app.use(IMAGE_PATH, express.static(IMAGE_DIR, { fallthrough: false, dotfiles: 'deny', index: false }));
    this.server = https.createServer({ cert: tls.cert, key: tls.key, minVersion: 'TLSv1.2' }, app);
    this.live = new LiveChannel({ server: this.server, accounts, schedule, host, features: [this.social, this.themes, this.adverts, this.reach, this.wallet],
      ping: { intervalMs: s.live_ping_interval_ms, timeoutMs: s.live_ping_timeout_ms } });
    hostile?.attach(this.live);
    app.use(REST_PATH, this.social.routes());
    app.use(THEME_PATH, this.themes.routes());
    app.use(ADS_PATH, this.adverts.routes());
    app.use(REST_PATH, this.wallet.routes());
    identity.mountStandins(app);
    this.reach.mountPages(app);
    app.use(REST_PATH, createApi({ settings: s, appSecret: secrets.appSecret, accounts, schedule, shop, claims,
      host, live: this.live, identity, reach: this.reach }));
    app.use((err, req, res, next) => {
      void next;
      res.status(err.status || 500).json({ result: 'fail', reason: err.expose ? err.message : 'server error' });
    });

    const port = await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(s.port, s.host, () => resolve(this.server.address().port));
    });
    origin = `https://${s.host}:${port}`;
    participants.setImageBase(`${origin}${IMAGE_PATH}`);
    imageBase = `${origin}${IMAGE_PATH}`;
    host.setEmitter(hostile ? hostile.filtered(this.live.emitter()) : this.live.emitter());
    host.start();
    this.social.start();

    this.info = {
      event: 'listening',
      port,
      ca_file: tls.caFile,
      rest_base_url: `${origin}${REST_PATH}`,
      image_base_url: `${origin}${IMAGE_PATH}`,
      live_host: `${s.host}:${port}`,
      app_key: secrets.appSecret,
      probe_url: `${origin}/probe`,
    };
    if (s.control) {
      this.control = new ControlServer({
        host, schedule, shop, claims, accounts, social: this.social, identity, hostile, themes: this.themes,
        adverts: this.adverts, reach: this.reach, wallet: this.wallet,
        setCadence: (name) => this.setCadence(name),
        cadenceName: () => this.cadence,
      });
      this.info.control_url = `http://127.0.0.1:${await this.control.listen(s.control_port)}/`;
    }
    return this.info;
  }

  setCadence(name) {
    const timing = timingOf(name, this.settings.timing);
    this.cadence = name;
    this.timing = timing;
    this.host.setTiming(timing);
  }

  // The client's settings file, with exactly the keys the client reads.
  clientConfig() {
    return {
      rest_base_url: this.info.rest_base_url,
      image_base_url: this.info.image_base_url,
      live_host: this.info.live_host,
      ca_file: this.info.ca_file,
      app_key: this.info.app_key,
      client_version: this.settings.client_version,
      probe_url: this.info.probe_url,
      allow_plain_http: false,
      ads_base_url: `${this.info.image_base_url.replace(IMAGE_PATH, ADS_PATH)}`,
      ...this.identity.clientConfig(),
      ...this.reach.clientConfig(),
    };
  }

  async stop() {
    this.host?.stop();
    this.social?.stop();
    await this.control?.close();
    if (this.live) await this.live.close();
    this.server?.closeAllConnections?.();
    this.db?.close();
  }
}

module.exports = { GameServer, REST_PATH, IMAGE_PATH };
