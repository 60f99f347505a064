'use strict';
// A stand-in for one sign-in provider, so the whole sign-in runs on one machine: the
// authorization page with its consent form, the token endpoint (OAuth 2.0 authorization code
// with PKCE S256 only, for native apps on a loopback redirect), OpenID Connect id tokens signed
// with the provider's own key and its published key set, and the provider's profile endpoints
// (a Graph-style profile and picture, or a user-info endpoint). It is served only when the
// settings enable it.

const crypto = require('node:crypto');
const express = require('express');
const jwt = require('./jwt');
const { consentPage, problemPage } = require('./pages');
const { ShortLived } = require('./standinStore');
const { PROVIDERS, ROOT, baseOf, endpointsOf } = require('./providers');

const REQUEST_TTL_MS = 10 * 60 * 1000;
const CODE_TTL_MS = 60 * 1000;
const PENDING_CAP = 1000;
const REFRESH_TTL_SECONDS = 180 * 24 * 3600;
const PICTURE_SIZE = 284;
const VERIFIER = /^[A-Za-z0-9._~-]{43,128}$/;
const CHALLENGE = /^[A-Za-z0-9_-]{43}$/;

const randomId = () => crypto.randomBytes(24).toString('base64url');

const s256 = (verifier) => crypto.createHash('sha256').update(verifier).digest('base64url');

function sameText(a, b) {
  const x = Buffer.from(String(a));
  const y = Buffer.from(String(b));
  return x.length === y.length && crypto.timingSafeEqual(x, y);
}

// A native app's redirect: plain http to a loopback address literal on any port (RFC 8252 7.3).
function loopbackRedirect(text) {
  let url;
  try {
    url = new URL(String(text ?? ''));
  } catch {
    return undefined;
  }
  const loopback = url.hostname === '127.0.0.1' || url.hostname === '[::1]';
  if (url.protocol !== 'http:' || !loopback || !url.port || url.username || url.password || url.hash) return undefined;
  return url;
}

function bearerOf(req) {
  const header = req.get('authorization');
  if (typeof header !== 'string') return '';
  const match = /^Bearer\s+(\S+)$/i.exec(header.trim());
  return match ? match[1] : '';
}

function noStore(res) {
  res.set('Cache-Control', 'no-store');
  res.set('Pragma', 'no-cache');
}

class ProviderStandin {
  // `origin()`: the server's https origin, known once it listens; `pictureUrl(subject)`: a
  // profile picture for a person; `clientIds`: the apps this provider knows, by id.
  constructor(name, { store, keys, origin, pictureUrl, clientIds, appName, idTokenTtlSeconds, now = Date.now }) {
    this.p = PROVIDERS[name];
    this.store = store;
    this.keys = keys;
    this.origin = origin;
    this.pictureUrl = pictureUrl;
    this.clientIds = new Set(clientIds);
    this.appName = appName;
    this.idTokenTtlSeconds = idTokenTtlSeconds;
    this.now = now;
    this.requests = new ShortLived({ ttlMs: REQUEST_TTL_MS, cap: PENDING_CAP, now });
    this.codes = new ShortLived({ ttlMs: CODE_TTL_MS, cap: PENDING_CAP, now });
  }

  get name() {
    return this.p.name;
  }

  endpoints() {
    return endpointsOf(this.origin(), this.name);
  }

  router() {
    const r = express.Router();
    const form = express.urlencoded({ extended: false, limit: '16kb', type: () => true });
    const paths = this.p.paths;
    r.use((req, res, next) => {
      noStore(res);
      res.set('X-Frame-Options', 'DENY');
      next();
    });
    r.get(paths.authorize, (req, res) => this.authorize(req, res));
    r.post(paths.authorize, form, (req, res) => this.consent(req, res));
    r.post(paths.token, form, (req, res) => this.token(req, res));
    r.get(paths.keys, (req, res) => res.json(this.keys.keySetOf(this.name)));
    r.get('/.well-known/openid-configuration', (req, res) => res.json(this.discovery()));
    if (paths.graph) {
      r.get(`${paths.graph}:id/picture`, (req, res) => this.graphPicture(req, res));
      r.get(`${paths.graph}:id`, (req, res) => this.graphProfile(req, res));
    }
    if (paths.userinfo) r.get(paths.userinfo, (req, res) => this.userinfo(req, res));
    if (paths.revoke) r.post(paths.revoke, form, (req, res) => this.revoke(req, res));
    r.use((req, res) => res.status(404).json({ error: 'not_found' }));
    return r;
  }

  discovery() {
    const e = this.endpoints();
    return {
      issuer: e.issuer,
      authorization_endpoint: e.authorize,
      token_endpoint: e.token,
      jwks_uri: e.keys,
      ...(e.userinfo ? { userinfo_endpoint: e.userinfo } : {}),
      ...(e.revoke ? { revocation_endpoint: e.revoke } : {}),
      response_types_supported: ['code'],
      grant_types_supported: this.p.refreshTokens ? ['authorization_code', 'refresh_token'] : ['authorization_code'],
      code_challenge_methods_supported: ['S256'],
      subject_types_supported: ['public'],
      id_token_signing_alg_values_supported: [jwt.ALG],
    };
  }

  // GET of the authorization endpoint: the sign-in and consent page. A request whose app or
  // redirect cannot be trusted is explained on the page and never sent back anywhere.
  authorize(req, res) {
    const q = req.query;
    if (!this.clientIds.has(String(q.client_id ?? ''))) {
      return res.status(400).type('html').send(problemPage(this.p, 'This app is not known to the provider.'));
    }
    const redirect = loopbackRedirect(q.redirect_uri);
    if (!redirect) {
      return res.status(400).type('html').send(problemPage(this.p, 'The app asked to return to an address it may not use.'));
    }
    const state = typeof q.state === 'string' ? q.state : undefined;
    const refuse = (error, description) => res.redirect(302, this.redirectTo(redirect, { error, error_description: description, state }));
    if (q.response_type !== 'code') return refuse('unsupported_response_type', 'only the code flow is offered');
    if (q.code_challenge_method !== 'S256' || !CHALLENGE.test(String(q.code_challenge ?? ''))) {
      return refuse('invalid_request', 'PKCE with S256 is required');
    }
    const scopes = String(q.scope ?? '').split(/[\s,]+/).filter(Boolean);
    const requestId = randomId();
    this.requests.put(requestId, {
      clientId: q.client_id,
      redirect: redirect.href,
      state,
      challenge: q.code_challenge,
      openid: scopes.includes('openid'),
      nonce: typeof q.nonce === 'string' ? q.nonce.slice(0, 256) : undefined,
      offline: q.access_type === 'offline',
    });
    const action = `${ROOT}/${this.name}${this.p.paths.authorize}`;
    res.type('html').send(consentPage({ provider: this.p, appName: this.appName, requestId, action }));
  }

  // POST of the consent form: the person's answer. Each pending request answers once.
  consent(req, res) {
    const pending = this.requests.take(String(req.body.request ?? ''));
    if (!pending) {
      return res.status(400).type('html').send(problemPage(this.p, 'This sign-in page has expired. Start again from the app.'));
    }
    const redirect = new URL(pending.redirect);
    if (req.body.decision !== 'allow') {
      return res.redirect(302, this.redirectTo(redirect, { error: 'access_denied', state: pending.state }));
    }
    const login = String(req.body.login ?? '').trim().toLowerCase();
    const name = String(req.body.name ?? '').trim();
    const gender = ['male', 'female'].includes(req.body.gender) ? req.body.gender : '';
    if (!login || login.length > 100 || !name || name.length > 100) {
      this.requests.put(String(req.body.request), pending);
      return res.status(400).type('html').send(problemPage(this.p, 'Please give your email and your name.'));
    }
    const person = this.store.person(this.name, { login, name, gender: this.p.askGender ? gender : '' });
    const code = randomId();
    this.codes.put(code, { ...pending, subject: person.subject });
    res.redirect(302, this.redirectTo(redirect, { code, state: pending.state }));
  }

  redirectTo(redirect, params) {
    const url = new URL(redirect.href);
    for (const [key, value] of Object.entries(params)) if (value !== undefined) url.searchParams.set(key, value);
    return url.href;
  }

  token(req, res) {
    const grant = req.body.grant_type;
    if (grant === 'authorization_code') return this.redeemCode(req, res);
    if (grant === 'refresh_token' && this.p.refreshTokens) return this.refresh(req, res);
    return res.status(400).json({ error: 'unsupported_grant_type' });
  }

  // A code is good once, for the app and redirect it was made for, with the verifier whose
  // digest came with the request. A failed attempt uses the code up too.
  redeemCode(req, res) {
    const b = req.body;
    const code = this.codes.take(String(b.code ?? ''));
    const invalid = (description) => res.status(400).json({ error: 'invalid_grant', error_description: description });
    if (!code) return invalid('unknown, used or expired code');
    if (!sameText(b.client_id ?? '', code.clientId) || !sameText(b.redirect_uri ?? '', code.redirect)) {
      return invalid('the code was made for another app or redirect');
    }
    const verifier = String(b.code_verifier ?? '');
    if (!VERIFIER.test(verifier) || !sameText(s256(verifier), code.challenge)) return invalid('wrong code verifier');
    const person = this.store.personBySubject(this.name, code.subject);
    const body = this.tokens(person, code.clientId, { openid: code.openid, nonce: code.nonce });
    if (code.offline && this.p.refreshTokens) {
      body.refresh_token = this.store.issueToken(this.name, 'refresh',
        { subject: person.subject, clientId: code.clientId, ttlSeconds: REFRESH_TTL_SECONDS });
    }
    res.json(body);
  }

  refresh(req, res) {
    const record = this.store.token(this.name, 'refresh', req.body.refresh_token);
    if (!record || !sameText(req.body.client_id ?? '', record.client_id)) {
      return res.status(400).json({ error: 'invalid_grant', error_description: 'unknown, revoked or expired refresh token' });
    }
    const person = this.store.personBySubject(this.name, record.subject);
    res.json(this.tokens(person, record.client_id, { openid: true }));
  }

  tokens(person, clientId, { openid, nonce }) {
    const access = this.store.issueToken(this.name, 'access',
      { subject: person.subject, clientId, ttlSeconds: this.p.accessTtlSeconds });
    const body = { access_token: access, token_type: 'bearer', expires_in: this.p.accessTtlSeconds };
    if (openid) body.id_token = this.idToken(person, clientId, nonce);
    return body;
  }

  idToken(person, clientId, nonce) {
    const iat = Math.floor(this.now() / 1000);
    const claims = {
      iss: baseOf(this.origin(), this.name),
      aud: clientId,
      sub: person.subject,
      iat,
      exp: iat + this.idTokenTtlSeconds(),
      name: person.name,
      picture: this.pictureUrl(person.subject),
    };
    if (nonce) claims.nonce = nonce;
    return jwt.sign(claims, this.keys.signerOf(this.name));
  }

  // The person behind the request's access token, which must come in the Authorization header;
  // a token in the address is refused, so it never reaches a log.
  personOf(req, res) {
    if (req.query.access_token !== undefined) {
      res.status(400).json(graphError('Send the access token in the Authorization header, not in the URL.', 100));
      return undefined;
    }
    const record = this.store.token(this.name, 'access', bearerOf(req));
    if (!record) {
      res.status(401).json(graphError('Invalid OAuth access token.', 190));
      return undefined;
    }
    return this.store.personBySubject(this.name, record.subject);
  }

  // "/{id}?fields=name,gender" (or "me"): the fields asked for, and the id.
  graphProfile(req, res) {
    const person = this.personOf(req, res);
    if (!person) return;
    if (req.params.id !== 'me' && req.params.id !== person.subject) {
      return res.status(403).json(graphError('Only the signed-in person can be read.', 10));
    }
    const fields = String(req.query.fields ?? 'name').split(',').map((f) => f.trim());
    const body = { id: person.subject };
    if (fields.includes('name')) body.name = person.name;
    if (fields.includes('gender') && person.gender) body.gender = person.gender;
    res.json(body);
  }

  // "/{id}/picture?...": the picture's address with redirect=false, else a redirect to it.
  graphPicture(req, res) {
    const person = this.personOf(req, res);
    if (!person) return;
    if (req.params.id !== 'me' && req.params.id !== person.subject) {
      return res.status(403).json(graphError('Only the signed-in person can be read.', 10));
    }
    const url = this.pictureUrl(person.subject);
    if (req.query.redirect === 'false' || req.query.redirect === '0') {
      return res.json({ data: { height: PICTURE_SIZE, is_silhouette: false, url, width: PICTURE_SIZE } });
    }
    res.redirect(302, url);
  }

  userinfo(req, res) {
    const person = this.personOf(req, res);
    if (!person) return;
    res.json({ sub: person.subject, name: person.name, picture: this.pictureUrl(person.subject) });
  }

  // Revoking a refresh token ends the app's whole grant, as the provider's disconnect does.
  revoke(req, res) {
    const text = String(req.body.token ?? '');
    const record = this.store.token(this.name, 'refresh', text) || this.store.token(this.name, 'access', text);
    if (!record) return res.status(400).json({ error: 'invalid_token' });
    this.store.revokeAllOf(this.name, record.subject, record.client_id);
    res.json({});
  }
}

function graphError(message, code) {
  return { error: { message, type: 'OAuthException', code } };
}

module.exports = { ProviderStandin, loopbackRedirect, s256 };
