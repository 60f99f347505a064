'use strict';
// The two sign-in providers the client knows, as the stand-ins serve them under
// "/providers/NAME": their endpoint paths, what their consent page asks, and token lifetimes.
// The game server's own proof check reads the same table for where each provider publishes its
// keys, unless the settings point elsewhere.

const ROOT = '/providers';

const PROVIDERS = {
  facebook: {
    name: 'facebook',
    title: 'Facebook (local stand-in)',
    prefix: 'fb',
    askGender: true,
    accessTtlSeconds: 60 * 24 * 3600,
    refreshTokens: false,
    paths: {
      authorize: '/dialog/oauth',
      token: '/oauth/access_token',
      keys: '/.well-known/oauth/openid/jwks',
      graph: '/graph/',
    },
  },
  google: {
    name: 'google',
    title: 'Google (local stand-in)',
    prefix: 'google',
    askGender: false,
    accessTtlSeconds: 3600,
    refreshTokens: true,
    paths: {
      authorize: '/o/oauth2/v2/auth',
      token: '/token',
      keys: '/oauth2/v3/certs',
      userinfo: '/oauth2/v3/userinfo',
      revoke: '/revoke',
    },
  },
};

const NAMES = Object.keys(PROVIDERS);

const baseOf = (origin, name) => `${origin}${ROOT}/${name}`;

// The endpoints of a stand-in served at `origin`, as the client's settings name them.
function endpointsOf(origin, name) {
  const p = PROVIDERS[name];
  const base = baseOf(origin, name);
  const out = { issuer: base };
  for (const [key, path] of Object.entries(p.paths)) out[key] = `${base}${path}`;
  return out;
}

// The provider an account id ("fb123", "google456") names, and the provider's own user id.
function splitSocialId(socialId, name) {
  const text = String(socialId ?? '');
  const { prefix } = PROVIDERS[name];
  if (!text.startsWith(prefix)) return undefined;
  const subject = text.slice(prefix.length);
  return /^[0-9]{1,64}$/.test(subject) ? subject : undefined;
}

function providerOfSocialId(socialId) {
  return NAMES.find((name) => splitSocialId(socialId, name) !== undefined);
}

module.exports = { PROVIDERS, NAMES, ROOT, baseOf, endpointsOf, splitSocialId, providerOfSocialId };
