'use strict';
// The house adverts: what each placement shows (a banner, an interstitial picture, a rewarded
// clip), the posters of the client's slider, and the coins a finished rewarded video pays.
// Connections hear "InGameAds", "VideoAdsCoins" and "TypeOfBanner" when they connect.
//
// A rewarded view is opened by a signed-in player and paid by the server at most once, only when
// the player reports it finished no sooner than the clip could have played; a skipped view is
// closed unpaid. The client never names the amount or the account: the session does.

const crypto = require('node:crypto');
const express = require('express');

const ADS_PATH = '/ads/';
const CREATIVES = 'creatives/';
const SCHEMA = `
CREATE TABLE IF NOT EXISTS ad_views (
  id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  placement TEXT NOT NULL,
  player_ref TEXT NOT NULL,
  opened_ms INTEGER NOT NULL,
  status TEXT NOT NULL DEFAULT 'open',
  coins INTEGER NOT NULL DEFAULT 0
);`;
const BODY_LIMIT = '4kb';
const PLAYER_REF = /^[A-Za-z0-9_-]{1,64}$/;

class Adverts {
  constructor({ db, settings, accounts, bearer, origin, now = Date.now }) {
    this.db = db;
    this.settings = settings;
    this.accounts = accounts;
    this.bearer = bearer;
    this.origin = origin;
    this.now = now;
    db.exec(SCHEMA);
    this.q = {
      open: db.prepare(`INSERT INTO ad_views (id, account_id, placement, player_ref, opened_ms)
        VALUES (?, ?, ?, ?, ?)`),
      byId: db.prepare('SELECT * FROM ad_views WHERE id = ? AND account_id = ?'),
      close: db.prepare("UPDATE ad_views SET status = ?, coins = ? WHERE id = ? AND status = 'open'"),
      credit: db.prepare('UPDATE accounts SET coins = coins + ? WHERE id = ?'),
    };
    this.pay = db.transaction((view, coins) => {
      if (this.q.close.run('paid', coins, view.id).changes !== 1) return false;
      this.q.credit.run(coins, view.account_id);
      return true;
    });
  }

  creative(file) {
    return `${this.origin()}${ADS_PATH}${CREATIVES}${file}`;
  }

  // Placement id -> what it shows.
  placements() {
    const p = this.settings.ad_placements;
    const all = {};
    for (const id of p.banner) all[id] = { kind: 'banner', creative: 'banner.png' };
    for (const id of p.interstitial) all[id] = { kind: 'interstitial', creative: 'interstitial.png' };
    for (const id of p.rewarded) all[id] = { kind: 'rewarded', creative: 'reward.webm' };
    return all;
  }

  posters() {
    return this.settings.ad_posters.map((file) => this.creative(file));
  }

  connected(socket) {
    socket.emit('InGameAds', { data: this.posters() });
    socket.emit('VideoAdsCoins', { data: this.settings.reward_coins });
    socket.emit('TypeOfBanner', { data: this.settings.banner_type });
  }

  routes() {
    const router = express.Router();
    const body = express.json({ limit: BODY_LIMIT, type: () => true });
    router.use(`/${CREATIVES}`, express.static(this.settings.ads_dir, { fallthrough: false, dotfiles: 'deny', index: false }));

    router.get('/fill', (req, res) => {
      const id = String(req.query.placement ?? '');
      const placement = this.placements()[id];
      if (!placement || placement.kind === 'rewarded') return res.status(404).json({ result: 'fail', reason: 'no fill' });
      res.json({ result: 'success', placement: id, kind: placement.kind, creative: this.creative(placement.creative) });
    });

    router.post('/views', this.bearer, body, (req, res) => {
      const id = String(req.body?.placement ?? '');
      const player = String(req.body?.player ?? '');
      if (this.placements()[id]?.kind !== 'rewarded') return res.status(404).json({ result: 'fail', reason: 'no fill' });
      if (!PLAYER_REF.test(player)) return res.status(400).json({ result: 'fail', reason: 'bad player id' });
      const view = crypto.randomBytes(16).toString('hex');
      this.q.open.run(view, req.account.id, id, player, this.now());
      res.json({ result: 'success', view, creative: this.creative('reward.webm'),
        seconds: this.settings.reward_clip_seconds, coins: this.settings.reward_coins });
    });

    router.post('/views/:id/complete', this.bearer, (req, res) => {
      const view = this.q.byId.get(String(req.params.id), req.account.id);
      if (!view) return res.status(404).json({ result: 'fail', reason: 'no such view' });
      if (view.status !== 'open') return res.status(409).json({ result: 'fail', reason: `view ${view.status}`, paid: 0 });
      if (this.now() - view.opened_ms < this.settings.reward_min_view_ms) {
        return res.status(409).json({ result: 'fail', reason: 'not watched to the end', paid: 0 });
      }
      const coins = this.settings.reward_coins;
      if (!this.pay(view, coins)) return res.status(409).json({ result: 'fail', reason: 'view closed', paid: 0 });
      res.json({ result: 'success', paid: coins, coins: this.accounts.byId(view.account_id).coins });
    });

    router.post('/views/:id/skip', this.bearer, (req, res) => {
      const view = this.q.byId.get(String(req.params.id), req.account.id);
      if (!view) return res.status(404).json({ result: 'fail', reason: 'no such view' });
      this.q.close.run('skipped', 0, view.id);
      res.json({ result: 'success', paid: 0 });
    });
    return router;
  }

  // Control: the views so far, for tests.
  state() {
    return this.db.prepare('SELECT id, account_id, placement, player_ref, status, coins FROM ad_views ORDER BY opened_ms').all();
  }
}

module.exports = { Adverts, ADS_PATH, CREATIVES };
