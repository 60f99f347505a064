'use strict';
// The stand-in providers' id-token signing keys: one RSA key per provider, made on first start
// and kept in the data folder (mode 0600), so tokens signed before a restart still verify.
// Only the public halves leave the server, as the provider's published key set.

const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');

const FILE = 'identity-keys.json';

function makeKey() {
  const { privateKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
  return {
    kid: crypto.randomBytes(8).toString('hex'),
    pem: privateKey.export({ type: 'pkcs8', format: 'pem' }),
  };
}

class SigningKeys {
  constructor(dataDir, providerNames) {
    fs.mkdirSync(dataDir, { recursive: true, mode: 0o700 });
    this.file = path.join(dataDir, FILE);
    let stored = {};
    if (fs.existsSync(this.file)) stored = JSON.parse(fs.readFileSync(this.file, 'utf8'));
    let changed = false;
    for (const name of providerNames) {
      if (!stored[name]) {
        stored[name] = makeKey();
        changed = true;
      }
    }
    if (changed) {
      const tmp = `${this.file}.tmp`;
      fs.writeFileSync(tmp, JSON.stringify(stored, null, 2), { mode: 0o600 });
      fs.renameSync(tmp, this.file);
    }
    this.keys = {};
    for (const name of providerNames) {
      const privateKey = crypto.createPrivateKey(stored[name].pem);
      this.keys[name] = { kid: stored[name].kid, privateKey, publicKey: crypto.createPublicKey(privateKey) };
    }
  }

  signerOf(name) {
    const { kid, privateKey } = this.keys[name];
    return { kid, key: privateKey };
  }

  // The provider's published key set (a JWKS document).
  keySetOf(name) {
    const { kid, publicKey } = this.keys[name];
    return { keys: [{ ...publicKey.export({ format: 'jwk' }), kid, alg: 'RS256', use: 'sig' }] };
  }
}

module.exports = { SigningKeys, FILE };
