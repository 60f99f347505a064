'use strict';
// The app's side of a provider sign-in, as the client does it, for the server's tests: PKCE and
// state, a one-shot redirect listener on 127.0.0.1, the scripted browser in place of the
// system's, and the code exchange at the token endpoint.

const crypto = require('node:crypto');
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { browse } = require('./scripted-browser');
const { request } = require('./server');

const CLIENT_IDS = { facebook: 'lottamo-local-facebook-app', google: 'lottamo-local-google-client' };
const AUTHORIZE = { facebook: 'dialog/oauth', google: 'o/oauth2/v2/auth' };
const TOKEN = { facebook: 'oauth/access_token', google: 'token' };

const providerUrl = (srv, provider, rest) => `https://127.0.0.1:${srv.info.port}/providers/${provider}/${rest}`;

function listenOnce() {
  return new Promise((resolve) => {
    let deliver;
    const arrived = new Promise((r) => { deliver = r; });
    const server = http.createServer((req, res) => {
      const url = new URL(req.url, 'http://127.0.0.1');
      if (url.pathname !== '/callback') {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': 'text/html' }).end('<p>You may return to Lottamo.</p>');
      server.close();
      deliver(url.searchParams);
    });
    server.listen(0, '127.0.0.1', () => resolve({ port: server.address().port, arrived, close: () => server.close() }));
  });
}

function authorizeUrl(srv, provider, { redirectUri, state, challenge, nonce, extra = {} }) {
  const url = new URL(providerUrl(srv, provider, AUTHORIZE[provider]));
  const params = {
    response_type: 'code', client_id: CLIENT_IDS[provider], redirect_uri: redirectUri, scope: 'openid profile',
    state, code_challenge: challenge, code_challenge_method: 'S256', nonce, access_type: 'offline', ...extra,
  };
  for (const [k, v] of Object.entries(params)) if (v !== undefined) url.searchParams.set(k, v);
  return url.href;
}

function exchange(srv, provider, form) {
  return request(srv, 'POST', providerUrl(srv, provider, TOKEN[provider]), { form });
}

// Signs `person` in to `provider` through the scripted browser. Resolves with what the app
// learnt: { browser (the browser's report), redirect (query), tokens (token answer) }.
// `changes` alter the app's first code exchange (another verifier, redirect or app id).
async function signInWithBrowser(srv, provider, person, { action = 'consent', changes = {} } = {}) {
  const ownVerifier = crypto.randomBytes(32).toString('base64url');
  const state = crypto.randomBytes(16).toString('base64url');
  const nonce = crypto.randomBytes(16).toString('base64url');
  const listener = await listenOnce();
  const redirectUri = `http://127.0.0.1:${listener.port}/callback`;
  const challenge = crypto.createHash('sha256').update(ownVerifier).digest('base64url');
  const url = authorizeUrl(srv, provider, { redirectUri, state, challenge, nonce });
  const caFile = path.join(srv.dir, 'ca-for-browser.pem');
  fs.writeFileSync(caFile, srv.ca);
  const browser = await browse(url, { ca_file: caFile, person, action, token_url: providerUrl(srv, provider, TOKEN[provider]) });
  if (browser.outcome !== 'returned to the app') {
    listener.close();
    return { browser };
  }
  const redirect = await listener.arrived;
  const result = { browser, redirect, nonce, stateMatches: redirect.get('state') === state };
  if (!redirect.get('code')) return result;
  const form = {
    grant_type: 'authorization_code', code: redirect.get('code'), redirect_uri: redirectUri,
    client_id: CLIENT_IDS[provider], code_verifier: ownVerifier,
  };
  result.tokens = await exchange(srv, provider, { ...form, ...changes });
  // The same exchange once more, with some fields changed.
  result.exchangeAgain = (again = {}) => exchange(srv, provider, { ...form, ...again });
  return result;
}

const claimsOf = (idToken) => JSON.parse(Buffer.from(idToken.split('.')[1], 'base64url').toString('utf8'));

module.exports = { signInWithBrowser, authorizeUrl, exchange, providerUrl, listenOnce, claimsOf, CLIENT_IDS };
