'use strict';
// Compact JSON Web Tokens signed with RS256, the only algorithm made or accepted here. Reading
// a token never trusts its header's choice of algorithm or key beyond picking a published key.

const crypto = require('node:crypto');

const ALG = 'RS256';

const b64url = (buffer) => Buffer.from(buffer).toString('base64url');

function sign(claims, { key, kid }) {
  const header = b64url(JSON.stringify({ alg: ALG, kid, typ: 'JWT' }));
  const body = b64url(JSON.stringify(claims));
  const signature = crypto.sign('RSA-SHA256', Buffer.from(`${header}.${body}`), key);
  return `${header}.${body}.${b64url(signature)}`;
}

function parseJson(part) {
  try {
    const value = JSON.parse(Buffer.from(part, 'base64url').toString('utf8'));
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? value : undefined;
  } catch {
    return undefined;
  }
}

// Splits a token into header, claims and what was signed; undefined when it is not one.
function decode(token) {
  if (typeof token !== 'string' || token.length > 16 * 1024) return undefined;
  const parts = token.split('.');
  if (parts.length !== 3 || parts.some((p) => !/^[A-Za-z0-9_-]+$/.test(p))) return undefined;
  const header = parseJson(parts[0]);
  const claims = parseJson(parts[1]);
  if (!header || !claims) return undefined;
  return { header, claims, signed: Buffer.from(`${parts[0]}.${parts[1]}`), signature: Buffer.from(parts[2], 'base64url') };
}

// True when `decoded` is RS256 and signed by `publicKey`.
function signatureMatches(decoded, publicKey) {
  if (decoded.header.alg !== ALG) return false;
  try {
    return crypto.verify('RSA-SHA256', decoded.signed, publicKey, decoded.signature);
  } catch {
    return false;
  }
}

module.exports = { sign, decode, signatureMatches, ALG };
