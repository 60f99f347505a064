'use strict';
// Facebook and Google sign-in on the server: the social accounts, the proof check, the REST
// routes, and (only when the settings enable them) the stand-in providers on the same port.

const crypto = require('node:crypto');
const fs = require('node:fs');
const { SocialAccounts } = require('../account/socialAccounts');
const { mountSocialSignIn } = require('../rest/social');
const { IdTokenVerifier } = require('./proof');
const { ProviderStandin } = require('./standin');
const { StandinStore } = require('./standinStore');
const { SigningKeys } = require('./signingKeys');
const { NAMES, ROOT, endpointsOf } = require('./providers');

const PROFILE_PICTURES = 6;

const CLIENT_ID_SETTING = { facebook: 'facebook_app_id', google: 'google_client_id' };

class Identity {
  // `origin()`: the server's https origin once it listens; `caFile`: its local CA.
  constructor({ settings, db, accounts, origin, caFile }) {
    this.settings = settings;
    this.origin = origin;
    this.social = new SocialAccounts(db, {
      accounts, guestCoins: settings.guest_coins, bonusCoins: settings.social_bonus_coins,
    });
    this.standins = {};
    if (settings.identity_standins) {
      const store = new StandinStore(db);
      const keys = new SigningKeys(settings.data_dir, NAMES);
      for (const name of NAMES) {
        this.standins[name] = new ProviderStandin(name, {
          store,
          keys,
          origin,
          pictureUrl: (subject) => this.pictureUrl(subject),
          clientIds: [settings[CLIENT_ID_SETTING[name]]],
          appName: 'Lottamo',
          idTokenTtlSeconds: () => this.idTokenTtlSeconds,
        });
      }
    }
    this.idTokenTtlSeconds = settings.identity_id_token_ttl_seconds;
    this.verifier = new IdTokenVerifier({
      providerOf: (name) => (NAMES.includes(name) ? this.providerSettings(name) : undefined),
      ca: caFile ? fs.readFileSync(caFile) : undefined,
    });
  }

  // Where the proof check finds a provider: the settings, or else the stand-in when it runs.
  providerSettings(name) {
    const s = this.settings;
    const standin = this.standins[name] ? endpointsOf(this.origin(), name) : {};
    return {
      clientId: s[CLIENT_ID_SETTING[name]],
      issuer: s[`${name}_issuer`] || standin.issuer,
      keysUrl: s[`${name}_keys_url`] || standin.keys,
    };
  }

  pictureUrl(subject) {
    const n = crypto.createHash('sha256').update(subject).digest()[0] % PROFILE_PICTURES;
    return `${this.origin()}/images/profiles/bot-${n + 1}.png`;
  }

  mountStandins(app) {
    for (const [name, standin] of Object.entries(this.standins)) app.use(`${ROOT}/${name}`, standin.router());
  }

  mountRoutes(router, deps) {
    mountSocialSignIn(router, { ...deps, social: this.social, verifier: this.verifier });
  }

  // The control endpoint's "/identity": how long the stand-ins' id tokens live from now on.
  control(body) {
    if (!Object.keys(this.standins).length) throw new Error('the identity stand-ins are off');
    if (body.id_token_ttl_seconds !== undefined) {
      if (!Number.isSafeInteger(body.id_token_ttl_seconds)) throw new Error('id_token_ttl_seconds must be a whole number');
      this.idTokenTtlSeconds = body.id_token_ttl_seconds;
    }
    return { id_token_ttl_seconds: this.idTokenTtlSeconds };
  }

  // The stand-ins' endpoints, as keys of the client's settings file.
  clientConfig() {
    if (!this.standins.facebook) return {};
    const fb = endpointsOf(this.origin(), 'facebook');
    const google = endpointsOf(this.origin(), 'google');
    return {
      facebook_app_id: this.settings.facebook_app_id,
      facebook_authorize_url: fb.authorize,
      facebook_token_url: fb.token,
      facebook_graph_url: fb.graph,
      google_client_id: this.settings.google_client_id,
      google_authorize_url: google.authorize,
      google_token_url: google.token,
      google_revoke_url: google.revoke,
    };
  }
}

module.exports = { Identity };
