'use strict';
// The wallet: every account's money beside its coins, the gifts of finished games, the daily
// gift and the claims of money. REST under the service's path, the claim threshold on the live
// channel ("MoneyThreshold" on connection and whenever it changes), and control requests that
// let tests reach the threshold, the daily gift and the prizes at will.

const crypto = require('node:crypto');
const express = require('express');
const { requireBearer } = require('../rest/bearer');
const { PrizeDraw } = require('./prizes');
const { Gifts } = require('./gifts');
const { DailyGifts } = require('./daily');
const { MoneyClaims } = require('./moneyClaims');

const BODY_LIMIT = '16kb';

function centsOf(dollars, what) {
  const cents = Math.round(Number(dollars) * 100);
  if (!Number.isSafeInteger(cents) || cents < 0) throw new Error(`${what} must be dollars >= 0`);
  return cents;
}

class Wallet {
  // `social`: the social accounts (isSocial, signIn); `now`: the server's adjustable clock.
  constructor({ db, settings, accounts, schedule, social, now }) {
    this.accounts = accounts;
    this.social = social;
    this.thresholdCents = centsOf(settings.money_threshold, 'money_threshold');
    this.prizes = new PrizeDraw();
    this.gifts = new Gifts(db, { schedule, prizes: this.prizes, now });
    this.daily = new DailyGifts(db, { accounts, prizes: this.prizes, now });
    this.claims = new MoneyClaims(db, {
      accounts, now, isSocial: (id) => social.isSocial(id), thresholdCents: () => this.thresholdCents,
    });
    this.byKey = db.prepare('SELECT * FROM accounts WHERE player_key = ? AND is_bot = 0');
    this.paid = db.prepare(`SELECT
        (SELECT COALESCE(SUM(coins), 0) FROM gifts WHERE account_id = @id AND opened IS NOT NULL) +
        (SELECT COALESCE(SUM(coins), 0) FROM daily_gifts WHERE account_id = @id) AS coins`);
    this.live = undefined;
  }

  attach(live) {
    this.live = live;
  }

  connected(socket) {
    socket.emit('MoneyThreshold', this.thresholdPayload());
  }

  thresholdPayload() {
    return { data: this.thresholdCents / 100 };
  }

  // The coins the account's gift boxes, scratch cards and daily gifts paid it.
  coinsPaidTo(accountId) {
    return this.paid.get({ id: accountId }).coins;
  }

  // A game ended, with a winner or without: gifts for its ticket holders.
  gameEnded(game) {
    this.gifts.gameEnded(game);
  }

  routes() {
    const router = express.Router();
    const bearer = requireBearer(this.accounts);
    const form = express.urlencoded({ extended: false, limit: BODY_LIMIT, type: () => true });
    router.get('/getWinGamesWithMoney', bearer, (req, res) => res.json(this.claims.prizeList(req.account)));
    router.post('/claimPrizeWithMoney', bearer, form, (req, res) => res.json(this.claims.claim(req.account, req.body)));
    router.post('/retrieveGift', bearer, form, (req, res) => res.json(this.gifts.open(req.account, req.body)));
    router.get('/retrieveGiftsOfUser', bearer, (req, res) => res.json(this.gifts.waiting(req.account)));
    router.get('/dailyGifts', bearer, (req, res) => res.json(this.daily.take(req.account)));
    return router;
  }

  // The control endpoint's "/wallet/<action>". Accounts are named by "email" or "player_key".
  control(action, body) {
    switch (action) {
      case 'account':
        return this.accountState(this.accountOf(body));
      case 'money': {
        const account = this.accountOf(body);
        this.claims.give(account.id, centsOf(body.money, 'money'));
        return this.accountState(account);
      }
      case 'daily': {
        const account = this.accountOf(body);
        this.daily.backdate(account.id, Number(body.hours_ago ?? 24));
        return this.accountState(account);
      }
      case 'prizes':
        return { queued: this.prizes.queue(body.prizes) };
      case 'threshold':
        this.thresholdCents = centsOf(body.threshold, 'threshold');
        this.live?.emitter().all('MoneyThreshold', this.thresholdPayload());
        return this.thresholdPayload();
      case 'claims': {
        const account = this.accountOf(body);
        return { settled: this.claims.settle(account.id, body.status) };
      }
      case 'social':
        return this.makeSocial(body);
      default:
        throw new Error(`no wallet control "${action}"`);
    }
  }

  accountOf(body) {
    const account = body.email ? this.accounts.byEmail(String(body.email)) : this.byKey.get(String(body.player_key ?? ''));
    if (!account) throw new Error('no such account (give "email" or "player_key")');
    return account;
  }

  accountState(account) {
    const now = this.accounts.byId(account.id);
    const pending = this.claims.pendingOf(account.id);
    return {
      email: now.email,
      player_key: now.player_key,
      coins: now.coins,
      money: now.money_cents / 100,
      daily_gift_updated: now.daily_gift_updated,
      gifts_waiting: this.gifts.waiting(now).length,
      pending_claim: pending ? { amount: pending.amount_cents / 100, contactmail: pending.contactmail } : null,
      social: this.social.isSocial(now.id),
    };
  }

  // A Facebook account for tests: the guest named becomes one in place (its sessions end and it
  // gets a new identifier, which it signs in with), or a new one is made.
  makeSocial(body) {
    const guest = body.email || body.player_key ? this.accountOf(body) : undefined;
    const { account } = this.social.signIn({
      socialId: `fb${crypto.randomBytes(8).toString('hex')}`,
      provider: 'facebook',
      name: String(body.name ?? guest?.name ?? 'Facebook Player'),
      gender: body.gender === 1 ? 1 : 0,
      guestEmail: guest?.email,
    });
    return this.accountState(account);
  }
}

module.exports = { Wallet };
