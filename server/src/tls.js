'use strict';
// The server's TLS material: made once by scripts/make-tls.sh, reused on every later start.
// It is a local CA for a loopback server, not a certificate authority for anything else.

const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');
const { execFileSync } = require('node:child_process');

const SCRIPT = path.join(__dirname, '..', 'scripts', 'make-tls.sh');
const FILES = ['ca.pem', 'server.pem', 'server-key.pem'];

// A certificate that expires within this margin is remade rather than served.
const RENEW_MARGIN_MS = 24 * 3600 * 1000;

function isUsable(dir) {
  if (!FILES.every((f) => fs.existsSync(path.join(dir, f)))) return false;
  try {
    const cert = new crypto.X509Certificate(fs.readFileSync(path.join(dir, 'server.pem')));
    const ca = new crypto.X509Certificate(fs.readFileSync(path.join(dir, 'ca.pem')));
    return cert.verify(ca.publicKey) && Date.parse(cert.validTo) - Date.now() > RENEW_MARGIN_MS;
  } catch {
    return false;
  }
}

function ensureTls(dir) {
  if (!isUsable(dir)) execFileSync('bash', [SCRIPT, dir], { stdio: ['ignore', 'ignore', 'inherit'] });
  return {
    caFile: path.join(dir, 'ca.pem'),
    cert: fs.readFileSync(path.join(dir, 'server.pem')),
    key: fs.readFileSync(path.join(dir, 'server-key.pem')),
  };
}

module.exports = { ensureTls };
