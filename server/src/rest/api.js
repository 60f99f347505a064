'use strict';
// The REST service under ".../bingo/api/": sign-in, the account and its profile, the version
// check, tickets, bingo claims and feedback. Endpoints of features not built yet answer 404, which the client reads as "error".

const express = require('express');
const { requireBearer } = require('./bearer');
const { sameSecret } = require('../secrets');

const BODY_LIMIT = '64kb';

const NAME_MAX_CHARS = 40;

// The profile form's "name" and "gender", or undefined when either is unusable: a name must hold
// something besides blanks, at most NAME_MAX_CHARS characters and no control characters; the
// gender is a whole number, stored as the avatar choice it shows: 1 male, any other 0 (female).
function readProfile(body) {
  const { name, gender } = body;
  if (typeof name !== 'string' || name.trim() === '') return undefined;
  if ([...name].length > NAME_MAX_CHARS || /\p{Cc}/u.test(name)) return undefined;
  if (typeof gender !== 'string' || !/^-?\d{1,9}$/.test(gender)) return undefined;
  return { name, gender: Number(gender) === 1 ? 1 : 0 };
}

function versionOption(clientVersion, settings) {
  if (clientVersion < settings.min_client_version) return 2;
  if (clientVersion < settings.latest_client_version) return 1;
  return 0;
}

function createApi({ settings, appSecret, accounts, schedule, shop, claims, host, live, identity, reach }) {
  const router = express.Router();
  const bearer = requireBearer(accounts);
  // The client posts forms without always naming their type; every form endpoint reads one.
  const form = express.urlencoded({ extended: false, limit: BODY_LIMIT, type: () => true });
  const text = express.text({ limit: BODY_LIMIT, type: () => true });

  const clientKeyOk = (body) =>
    String(body.id ?? '') === String(settings.app_key_id) && sameSecret(body.secret ?? '', appSecret);

  const refuseKey = (res) => res.status(401).json({ result: 'fail', reason: 'invalid client key' });

  router.post('/register', form, (req, res) => {
    if (!clientKeyOk(req.body)) return refuseKey(res);
    const account = accounts.registerGuest();
    res.json(accounts.payload(account, accounts.issueToken(account.id)));
  });

  router.post('/login', form, (req, res) => {
    if (!clientKeyOk(req.body)) return refuseKey(res);
    const account = accounts.byEmail(req.body.email);
    if (!account) return res.status(401).json({ result: 'fail', reason: 'unknown account' });
    res.json(accounts.payload(account, accounts.issueToken(account.id)));
  });

  router.get('/userDetailsImproved', bearer, (req, res) => {
    res.json(accounts.payload(req.account));
  });

  router.post('/updateGenderandDisp', bearer, form, (req, res) => {
    const profile = readProfile(req.body);
    if (!profile) return res.json({ result: 'fail', reason: 'parameter missing' });
    accounts.setProfile(req.account.id, profile);
    res.json({ result: 'success' });
  });

  router.get('/VersionCheck', (req, res) => {
    const given = String(req.query.clientVersion ?? '');
    if (!/^\d+$/.test(given)) return res.json({ result: 'fail', reason: 'parameter missing' });
    const option = versionOption(Number(given), settings);
    res.json({ result: 'success', option, image: option === 0 ? '' : settings.version_notice_image });
  });

  router.get('/getTickets', bearer, (req, res) => {
    const game = schedule.byKey(req.query.schid, req.query.gamedate);
    if (!game) return res.json({ result: 'fail', reason: 'parameter missing' });
    res.json(shop.deal(req.account, game));
  });

  const purchase = (req, res) => {
    const body = typeof req.body === 'string' ? req.body : '';
    res.json(shop.buy(req.account, body, host.onSold));
  };
  router.put('/purchaseTicketWithGiftBox', bearer, text, purchase);
  router.post('/purchaseTicketWithGiftBox', bearer, text, purchase);

  router.post('/bingoV5', bearer, form, (req, res) => {
    const claim = { ...req.body, socketid: live.socketIdFor(req.account, req.body.socketid) };
    if (typeof req.body.proPicUrl === 'string' && /^https?:\/\//.test(req.body.proPicUrl)) {
      accounts.rememberProPic(req.account.id, req.body.proPicUrl);
    }
    res.json(claims.judge(req.account, claim, host.onWin));
  });

  identity.mountRoutes(router, { form, clientKeyOk, refuseKey, accounts, live });
  reach.mountRoutes(router, { form, bearer });

  router.use((req, res) => res.status(404).json({ result: 'fail', reason: 'no such endpoint' }));
  return router;
}

module.exports = { createApi, versionOption, readProfile, NAME_MAX_CHARS };
