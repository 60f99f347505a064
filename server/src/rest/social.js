'use strict';
// The REST side of Facebook and Google sign-in: "fbcheck" (has this social id an account?),
// "newFBLoginWithBonus" and "gmaillogin" (sign in or register, bringing the guest along). The
// client names the social id; the server believes it only with the provider's id token in the
// form field "id_token", checked here against the provider's published keys.

const { providerOfSocialId, splitSocialId } = require('../identity/providers');

const EXISTS = ' user already exist';
const MISSING = ' no user exist with this fbid';

function genderOf(text) {
  return String(text ?? '').trim() === '1' ? 1 : 0;
}

function mountSocialSignIn(router, { form, clientKeyOk, refuseKey, accounts, social, verifier, live }) {
  const unverified = (res, reason) => res.status(401).json({ result: 'fail', reason: 'unverified sign-in', detail: reason });

  // Resolves with the verified claims, or answers the request and resolves with undefined.
  async function proven(res, provider, socialId, idToken) {
    if (!verifier.configured(provider)) {
      res.status(503).json({ result: 'fail', reason: 'sign-in provider not configured' });
      return undefined;
    }
    const check = await verifier.verify(provider, idToken, socialId);
    if (!check.ok) {
      unverified(res, check.reason);
      return undefined;
    }
    return check.claims;
  }

  // A session may come along (a guest asking before linking), but none is needed: a player on
  // a fresh install has none yet.
  router.post('/fbcheck', form, async (req, res, next) => {
    try {
      const socialId = String(req.body.fbid ?? '');
      const provider = providerOfSocialId(socialId);
      if (!provider) return res.status(400).json({ result: 'fail', reason: 'parameter missing' });
      if (!(await proven(res, provider, socialId, req.body.id_token))) return undefined;
      res.json({ result: social.exists(socialId) ? EXISTS : MISSING });
    } catch (err) {
      next(err);
    }
  });

  const signIn = (provider, idField, nameField) => async (req, res, next) => {
    try {
      if (!clientKeyOk(req.body)) return refuseKey(res);
      const socialId = String(req.body[idField] ?? '');
      if (splitSocialId(socialId, provider) === undefined) {
        return res.status(400).json({ result: 'fail', reason: 'parameter missing' });
      }
      const claims = await proven(res, provider, socialId, req.body.id_token);
      if (!claims) return undefined;
      const outcome = social.signIn({
        socialId,
        provider,
        name: req.body[nameField] || claims.name,
        gender: genderOf(req.body.gender),
        guestEmail: req.body.GuestLoginid,
      });
      // The guest's sessions ended with the guest; so do the live connections they opened.
      if (outcome.linkedGuest) live.endSessionsOf(outcome.linkedGuest.id);
      res.json(accounts.payload(outcome.account, accounts.issueToken(outcome.account.id)));
    } catch (err) {
      next(err);
    }
  };
  router.post('/newFBLoginWithBonus', form, signIn('facebook', 'fbid', 'fbname'));
  router.post('/gmaillogin', form, signIn('google', 'gmailid', 'gmailname'));
}

module.exports = { mountSocialSignIn, EXISTS, MISSING };
