'use strict';
// Bearer-token check for the REST endpoints that need a session: a missing, unknown or expired
// token is answered 401 before the endpoint runs.

const PREFIX = 'Bearer ';

function tokenOf(header) {
  if (typeof header !== 'string' || !header.startsWith(PREFIX)) return '';
  return header.slice(PREFIX.length).trim();
}

function requireBearer(accounts) {
  return (req, res, next) => {
    const account = accounts.fromToken(tokenOf(req.get('authorization')));
    if (!account) {
      res.status(401).json({ result: 'fail', reason: 'unauthorized' });
      return;
    }
    req.account = account;
    next();
  };
}

module.exports = { requireBearer, tokenOf };
