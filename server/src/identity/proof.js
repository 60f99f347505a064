'use strict';
// The game server's own check of a social sign-in: the provider's id token, signed with a key
// the provider publishes, issued by that provider to our app, still current, and about the very
// account id the client names. Keys are fetched from the provider's key set and kept a while;
// an unknown key id fetches them again, at most once a minute.

const crypto = require('node:crypto');
const https = require('node:https');
const tls = require('node:tls');
const jwt = require('./jwt');
const { splitSocialId } = require('./providers');

const KEYS_TTL_MS = 10 * 60 * 1000;
const REFETCH_GAP_MS = 60 * 1000;
const LEEWAY_SECONDS = 30;
const FETCH_TIMEOUT_MS = 10000;
const MAX_KEYS_BYTES = 64 * 1024;

function fetchJson(url, { ca } = {}) {
  return new Promise((resolve, reject) => {
    const req = https.get(url, { ca: ca ? [...tls.rootCertificates, ca] : undefined, timeout: FETCH_TIMEOUT_MS }, (res) => {
      const chunks = [];
      let size = 0;
      res.on('data', (c) => {
        size += c.length;
        if (size > MAX_KEYS_BYTES) req.destroy(new Error('key set too large'));
        else chunks.push(c);
      });
      res.on('end', () => {
        if (res.statusCode !== 200) return reject(new Error(`key set: HTTP ${res.statusCode}`));
        try {
          resolve(JSON.parse(Buffer.concat(chunks).toString('utf8')));
        } catch (err) {
          reject(err);
        }
      });
    });
    req.on('timeout', () => req.destroy(new Error('key set: timed out')));
    req.on('error', reject);
  });
}

class IdTokenVerifier {
  // `providerOf(name)`: { issuer, clientId, keysUrl } of a provider, any of them empty when it
  // is not configured.
  constructor({ providerOf, ca, now = Date.now, fetch = fetchJson }) {
    this.providerOf = providerOf;
    this.ca = ca;
    this.now = now;
    this.fetch = fetch;
    this.cache = new Map();
  }

  configured(name) {
    const p = this.providerOf(name);
    return Boolean(p && p.issuer && p.clientId && p.keysUrl);
  }

  async keyFor(name, kid) {
    const p = this.providerOf(name);
    let entry = this.cache.get(name);
    const t = this.now();
    const stale = !entry || t - entry.at > KEYS_TTL_MS;
    const unknown = entry && !entry.keys.has(kid) && t - entry.at > REFETCH_GAP_MS;
    if (stale || unknown) {
      const set = await this.fetch(p.keysUrl, { ca: this.ca });
      const keys = new Map();
      for (const jwk of Array.isArray(set?.keys) ? set.keys : []) {
        if (jwk.kty !== 'RSA' || typeof jwk.kid !== 'string') continue;
        try {
          keys.set(jwk.kid, crypto.createPublicKey({ key: { kty: jwk.kty, n: jwk.n, e: jwk.e }, format: 'jwk' }));
        } catch {
          // A key the set cannot describe is skipped; the others still serve.
        }
      }
      entry = { at: t, keys };
      this.cache.set(name, entry);
    }
    return entry.keys.get(kid);
  }

  // { ok: true, claims } when `idToken` proves the person behind `socialId` signed in to
  // provider `name` for our app; otherwise { ok: false, reason }.
  async verify(name, idToken, socialId) {
    if (!this.configured(name)) return { ok: false, reason: 'provider not configured' };
    const subject = splitSocialId(socialId, name);
    if (subject === undefined) return { ok: false, reason: 'malformed account id' };
    const decoded = jwt.decode(idToken);
    if (!decoded) return { ok: false, reason: 'no id token' };
    let key;
    try {
      key = await this.keyFor(name, decoded.header.kid);
    } catch {
      return { ok: false, reason: 'provider keys unavailable' };
    }
    if (!key || !jwt.signatureMatches(decoded, key)) return { ok: false, reason: 'bad signature' };
    const c = decoded.claims;
    const p = this.providerOf(name);
    const nowSeconds = this.now() / 1000;
    const audiences = Array.isArray(c.aud) ? c.aud : [c.aud];
    if (c.iss !== p.issuer) return { ok: false, reason: 'wrong issuer' };
    if (!audiences.includes(p.clientId)) return { ok: false, reason: 'wrong audience' };
    if (typeof c.exp !== 'number' || c.exp + LEEWAY_SECONDS <= nowSeconds) return { ok: false, reason: 'expired' };
    if (typeof c.iat !== 'number' || c.iat - LEEWAY_SECONDS > nowSeconds) return { ok: false, reason: 'issued in the future' };
    if (c.sub !== subject) return { ok: false, reason: 'another person' };
    return { ok: true, claims: c };
  }
}

module.exports = { IdTokenVerifier, fetchJson };
