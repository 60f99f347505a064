'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const {
  startServer, api, request, registerGuest, control, connect, recorder, connected, purchaseBody, tempDir, eventually,
} = require('../test-support/server');
const { signInWithBrowser, authorizeUrl, providerUrl, claimsOf, CLIENT_IDS } = require('../test-support/oauth-app');
const jwt = require('../src/identity/jwt');

const AVA = { login: 'ava@example.test', name: 'Ava Stone', gender: 'male' };
const BEA = { login: 'bea@example.test', name: 'Bea Moss', gender: 'female' };

const signUp = (srv, endpoint, fields) => api(srv, 'POST', endpoint, { form: { id: '2', secret: srv.info.app_key, ...fields } });

// A person's proof from the stand-in, with the account id the client sends beside it.
async function proofOf(srv, provider, person) {
  const r = await signInWithBrowser(srv, provider, person);
  assert.equal(r.tokens.status, 200, JSON.stringify(r.tokens.json));
  const idToken = r.tokens.json.id_token;
  const prefix = provider === 'facebook' ? 'fb' : 'google';
  return { ...r.tokens.json, idToken, socialId: `${prefix}${claimsOf(idToken).sub}` };
}

const fbForm = (proof, extra = {}) => ({ fbid: proof.socialId, fbname: 'Ava Stone', gender: '1', GuestLoginid: '',
  id_token: proof.idToken, ...extra });

const details = async (srv, token) => (await api(srv, 'GET', 'userDetailsImproved', { token })).json;

const LINES = [
  [0, 1, 2, 3, 4], [5, 6, 7, 8, 9], [10, 11, 12, 13, 14], [15, 16, 17, 18, 19], [20, 21, 22, 23, 24],
  [0, 5, 10, 15, 20], [1, 6, 11, 16, 21], [2, 7, 12, 17, 22], [3, 8, 13, 18, 23], [4, 9, 14, 19, 24],
  [0, 4, 12, 20, 24], [0, 6, 12, 18, 24], [4, 8, 12, 16, 20],
];
const completes = (ticket, called) => LINES.some((l) => l.every((p) => p === 12 || called.has(Number(ticket.split(',')[p]))));

// Plays one classic game alone with the session `token` over its own live connection: buys four
// tickets, joins, claims the first line. Resolves with the claim's answer and the winner event.
async function playAndWin(srv, token, sockets) {
  const game = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 3, bots: 0, call_interval_ms: 40 });
  const ticketPath = `getTickets?schid=${game.scheduleid}&gamedate=${game.gamedateutc}`;
  const dealt = (await api(srv, 'GET', ticketPath, { token })).json;
  const bought = await api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token, body: purchaseBody(game, dealt) });
  assert.equal(bought.json.result, 'success');
  const owned = (await api(srv, 'GET', ticketPath, { token })).json;
  const socket = connect(srv, token);
  sockets.push(socket);
  const events = recorder(socket);
  await connected(socket);
  const socketId = (await events.next('joinreply')).socketid;
  socket.emit('join', { schid: game.scheduleid, gamedate: game.gamedateutc, username: '', name: '', gender: 0,
    ticketcount: 4, proPic: 'GUEST_PRO_PIC_URL' });
  let claim;
  socket.on('new_bingocalls', async (payload) => {
    if (claim || payload.randomcall.scheduleId !== game.scheduleid) return;
    const called = new Set(payload.randomcall.randomCalls.split(',').map(Number));
    const ticket = owned.find((t) => completes(t.ticket, called));
    if (!ticket) return;
    claim = api(srv, 'POST', 'bingoV5', { token, form: { userpattern: '4096', gameDate: game.gamedateutc,
      scheduleId: String(game.scheduleid), ticketid: String(ticket.ticketid), socketid: socketId, campaignId: '0',
      numberOfCalls: String(called.size), currentVersion: 'Linux1', gameTime: game.gametime,
      previousCoins: String(bought.json.coins), proPicUrl: '' } });
  });
  const winner = await events.next('new_winner', (w) => w.winnerdetails.scheduleId === game.scheduleid, 30000);
  socket.disconnect();
  return { game, winner, socketId, claim: (await claim).json };
}

test('the identity stand-ins are off unless enabled, and social sign-in is then refused', async (t) => {
  const srv = await startServer({ args: ['--bots', '0', '--cadence', 'fast'] });
  t.after(() => srv.stop());
  for (const rest of ['oauth2/v3/certs', 'o/oauth2/v2/auth']) {
    const res = await request(srv, 'GET', providerUrl(srv, 'google', rest));
    assert.equal(res.status, 404, rest);
  }
  const check = await api(srv, 'POST', 'fbcheck', { form: { fbid: 'fb1234', id_token: 'x.y.z' } });
  assert.equal(check.status, 503);
  const reg = await signUp(srv, 'gmaillogin', { gmailid: 'google1234', gmailname: 'Ava', gender: '0', id_token: 'x.y.z' });
  assert.equal(reg.status, 503);
  assert.equal(reg.json.token, undefined);
});

test('Facebook and Google sign-in against the stand-ins', async (t) => {
  const dir = tempDir('lottamo-identity-');
  const configFile = path.join(dir, 'client.json');
  const srv = await startServer({ dir,
    args: ['--bots', '0', '--cadence', 'fast', '--identity-standins', '--write-client-config', configFile] });
  const sockets = [];
  t.after(async () => {
    sockets.forEach((s) => s.disconnect());
    await srv.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  await t.test('the stand-ins publish their endpoints and keys, and the client settings name them', async () => {
    const config = JSON.parse(fs.readFileSync(configFile, 'utf8'));
    const base = `https://127.0.0.1:${srv.info.port}/providers`;
    assert.equal(config.facebook_authorize_url, `${base}/facebook/dialog/oauth`);
    assert.equal(config.facebook_token_url, `${base}/facebook/oauth/access_token`);
    assert.equal(config.facebook_graph_url, `${base}/facebook/graph/`);
    assert.equal(config.google_authorize_url, `${base}/google/o/oauth2/v2/auth`);
    assert.equal(config.google_token_url, `${base}/google/token`);
    assert.equal(config.google_revoke_url, `${base}/google/revoke`);
    assert.equal(config.facebook_app_id, CLIENT_IDS.facebook);
    assert.equal(config.google_client_id, CLIENT_IDS.google);
    for (const provider of ['facebook', 'google']) {
      const discovery = (await request(srv, 'GET', providerUrl(srv, provider, '.well-known/openid-configuration'))).json;
      assert.equal(discovery.issuer, `${base}/${provider}`);
      assert.deepEqual(discovery.code_challenge_methods_supported, ['S256']);
      const keys = (await request(srv, 'GET', discovery.jwks_uri)).json.keys;
      assert.equal(keys.length, 1);
      assert.equal(keys[0].kty, 'RSA');
      assert.equal(keys[0].d, undefined, 'only the public half is published');
    }
    const stored = JSON.parse(fs.readFileSync(path.join(dir, 'data', 'identity-keys.json'), 'utf8'));
    assert.ok(stored.facebook.pem.includes('PRIVATE KEY'));
    assert.equal(fs.statSync(path.join(dir, 'data', 'identity-keys.json')).mode & 0o777, 0o600);
  });

  await t.test('a Facebook sign-in: consent page, PKCE code, id token, Graph profile and picture', async () => {
    const r = await signInWithBrowser(srv, 'facebook', AVA);
    assert.match(r.browser.sign_in_page, /Lottamo would like to use your name, gender and profile picture/);
    assert.match(r.browser.app_page, /return to Lottamo/);
    assert.ok(r.stateMatches);
    assert.equal(r.tokens.status, 200);
    const claims = claimsOf(r.tokens.json.id_token);
    assert.equal(claims.aud, CLIENT_IDS.facebook);
    assert.equal(claims.name, 'Ava Stone');
    assert.equal(claims.nonce, r.nonce);
    assert.match(claims.sub, /^\d{17}$/);
    assert.equal(r.tokens.json.refresh_token, undefined);

    const token = r.tokens.json.access_token;
    const graph = (rest, options) => request(srv, 'GET', providerUrl(srv, 'facebook', `graph/${rest}`), options);
    const profile = await graph(`${claims.sub}?fields=name,gender`, { token });
    assert.deepEqual(profile.json, { id: claims.sub, name: 'Ava Stone', gender: 'male' });
    const picture = await graph(`${claims.sub}/picture?type=square&height=284&width=284&redirect=false`, { token });
    assert.match(picture.json.data.url, /^https:\/\/127\.0\.0\.1:\d+\/images\/profiles\/bot-\d\.png$/);
    assert.equal((await request(srv, 'GET', picture.json.data.url)).status, 200);
    const image = await graph('me/picture?type=square&height=284&width=284', { token });
    assert.equal(image.status, 302);
    assert.equal(image.headers.location, picture.json.data.url);

    const refused = [
      [`${claims.sub}?fields=name`, {}, 401],
      [`${claims.sub}?fields=name`, { token: 'not-a-token' }, 401],
      [`${claims.sub}?fields=name&access_token=${token}`, {}, 400],
      ['12345?fields=name', { token }, 403],
    ];
    for (const [rest, options, status] of refused) assert.equal((await graph(rest, options)).status, status, rest);

    const again = await signInWithBrowser(srv, 'facebook', { ...AVA, name: 'Ava Stone-Hill' });
    assert.equal(claimsOf(again.tokens.json.id_token).sub, claims.sub, 'the same person keeps their id');
  });

  await t.test('the code flow refuses what a native app must not get away with', async () => {
    const wrongVerifier = await signInWithBrowser(srv, 'facebook', AVA, { changes: { code_verifier: 'v'.repeat(43) } });
    assert.equal(wrongVerifier.tokens.status, 400);
    assert.equal(wrongVerifier.tokens.json.error, 'invalid_grant');
    assert.equal((await wrongVerifier.exchangeAgain()).status, 400, 'a failed attempt uses the code up');

    const used = await signInWithBrowser(srv, 'google', BEA);
    assert.equal(used.tokens.status, 200);
    assert.equal((await used.exchangeAgain()).status, 400, 'a code is good once');

    for (const changes of [{ redirect_uri: 'http://127.0.0.1:1/callback' }, { client_id: CLIENT_IDS.google },
      { code_verifier: '' }, { code_verifier: 'short' }]) {
      const r = await signInWithBrowser(srv, 'facebook', AVA, { changes });
      assert.equal(r.tokens.status, 400, JSON.stringify(changes));
      assert.equal(r.tokens.json.access_token, undefined);
    }

    const stolen = await signInWithBrowser(srv, 'google', BEA, { action: 'steal-code' });
    assert.equal(stolen.browser.thief.status, 400, 'a code is useless without the verifier');
    assert.equal(stolen.tokens.status, 400, 'and the app must start again');

    const cancelled = await signInWithBrowser(srv, 'facebook', AVA, { action: 'cancel' });
    assert.equal(cancelled.redirect.get('error'), 'access_denied');
    assert.equal(cancelled.redirect.get('code'), null);
    assert.ok(cancelled.stateMatches);
    const tampered = await signInWithBrowser(srv, 'facebook', AVA, { action: 'tamper-state' });
    assert.equal(tampered.stateMatches, false);

    const redirectUri = 'http://127.0.0.1:4567/callback';
    const challenge = crypto.createHash('sha256').update('w'.repeat(43)).digest('base64url');
    const ask = (changes) => request(srv, 'GET', authorizeUrl(srv, 'google',
      { redirectUri, state: 's', challenge, extra: changes }));
    const onPage = [{ client_id: 'someone-else' }, { redirect_uri: 'https://evil.example/cb' },
      { redirect_uri: 'http://localhost.evil.example:80/cb' }, { redirect_uri: 'http://127.0.0.1/cb' }];
    for (const changes of onPage) {
      const res = await ask(changes);
      assert.equal(res.status, 400, JSON.stringify(changes));
      assert.equal(res.headers.location, undefined, 'never sent to an address the app may not use');
    }
    for (const changes of [{ code_challenge_method: 'plain' }, { code_challenge: '' }, { response_type: 'token' }]) {
      const res = await ask(changes);
      assert.equal(res.status, 302, JSON.stringify(changes));
      const back = new URL(res.headers.location);
      assert.equal(back.origin, 'http://127.0.0.1:4567');
      assert.ok(back.searchParams.get('error'));
      assert.equal(back.searchParams.get('state'), 's');
    }
  });

  await t.test('Google refresh tokens give new id tokens until the app is disconnected', async () => {
    const r = await signInWithBrowser(srv, 'google', BEA);
    assert.match(r.browser.sign_in_page, /Lottamo would like to use your name and profile picture/);
    const first = claimsOf(r.tokens.json.id_token);
    const refreshToken = r.tokens.json.refresh_token;
    assert.ok(refreshToken);
    const tokenUrl = providerUrl(srv, 'google', 'token');
    const refresh = () => request(srv, 'POST', tokenUrl,
      { form: { grant_type: 'refresh_token', refresh_token: refreshToken, client_id: CLIENT_IDS.google } });
    const renewed = await refresh();
    assert.equal(renewed.status, 200);
    const claims = claimsOf(renewed.json.id_token);
    assert.equal(claims.sub, first.sub);
    assert.equal(claims.name, 'Bea Moss');
    const info = await request(srv, 'GET', providerUrl(srv, 'google', 'oauth2/v3/userinfo'), { token: renewed.json.access_token });
    assert.equal(info.json.sub, first.sub);
    const other = await request(srv, 'POST', tokenUrl,
      { form: { grant_type: 'refresh_token', refresh_token: refreshToken, client_id: CLIENT_IDS.facebook } });
    assert.equal(other.status, 400);
    const revoked = await request(srv, 'POST', providerUrl(srv, 'google', 'revoke'), { form: { token: refreshToken } });
    assert.equal(revoked.status, 200);
    assert.equal((await refresh()).status, 400);
    assert.equal((await request(srv, 'GET', providerUrl(srv, 'google', 'oauth2/v3/userinfo'),
      { token: renewed.json.access_token })).status, 401);
  });

  await t.test('a new Facebook player registers with the bonus, and signs in again to the same account', async () => {
    const proof = await proofOf(srv, 'facebook', { login: 'cleo@example.test', name: 'Cleo Park', gender: 'male' });
    const check = await api(srv, 'POST', 'fbcheck', { form: { fbid: proof.socialId, id_token: proof.idToken } });
    assert.deepEqual(check.json, { result: ' no user exist with this fbid' });
    const reg = await signUp(srv, 'newFBLoginWithBonus', fbForm(proof, { fbname: 'Cleo Park' }));
    assert.equal(reg.status, 200);
    assert.equal(reg.json.name, 'Cleo Park');
    assert.equal(reg.json.gender, 1);
    assert.equal(reg.json.coins, 1000, 'a new player\'s coins and the bonus');
    assert.match(reg.json.email, /^fb_[0-9a-f]{32}$/);
    assert.equal(reg.json.expiry, 604800);
    const after = await api(srv, 'POST', 'fbcheck', { form: { fbid: proof.socialId, id_token: proof.idToken } });
    assert.deepEqual(after.json, { result: ' user already exist' });

    const again = await signUp(srv, 'newFBLoginWithBonus', fbForm(proof, { fbname: 'Cleo Park' }));
    assert.equal(again.json.email, reg.json.email);
    assert.equal(again.json.coins, 1000, 'the bonus comes once');
    assert.notEqual(again.json.token, reg.json.token);
    assert.equal((await details(srv, reg.json.token)).gender, 1);
  });

  await t.test('a Google player chooses a gender; each sign-in brings the chosen one', async () => {
    const proof = await proofOf(srv, 'google', { login: 'dan@example.test', name: 'Dan Roe' });
    const form = (gender) => ({ gmailid: proof.socialId, gmailname: 'Dan Roe', gender, GuestLoginid: '', id_token: proof.idToken });
    const reg = await signUp(srv, 'gmaillogin', form('1'));
    assert.equal(reg.json.gender, 1);
    assert.match(reg.json.email, /^google_[0-9a-f]{32}$/);
    const later = await signUp(srv, 'gmaillogin', form('0'));
    assert.equal(later.json.email, reg.json.email);
    assert.equal(later.json.gender, 0);
  });

  await t.test('a social account\'s profile: its gender in every account payload, the provider\'s name at sign-in', async () => {
    const proof = await proofOf(srv, 'google', { login: 'jo@example.test', name: 'Jo Wren' });
    const form = (gender) => ({ gmailid: proof.socialId, gmailname: 'Jo Wren', gender, GuestLoginid: '', id_token: proof.idToken });
    const reg = await signUp(srv, 'gmaillogin', form('0'));
    const edit = await api(srv, 'POST', 'updateGenderandDisp', { token: reg.json.token, form: { name: 'Jojo', gender: '1' } });
    assert.deepEqual(edit.json, { result: 'success' });
    const edited = await details(srv, reg.json.token);
    assert.equal(edited.gender, 1);
    assert.equal(edited.name, 'Jojo');
    const login = await api(srv, 'POST', 'login', { form: { id: '2', secret: srv.info.app_key, email: reg.json.email } });
    assert.equal(login.json.gender, 1);
    const back = await signUp(srv, 'gmaillogin', form('0'));
    assert.equal(back.json.name, 'Jo Wren', 'the provider names the player');
    assert.equal(back.json.gender, 0, 'and the gender asked at sign-in holds');
  });

  await t.test('a guest who played links: coins, money, tickets and bingos move to the social account once', async () => {
    const guest = await registerGuest(srv);
    const played = await playAndWin(srv, guest.token, sockets);
    assert.equal(played.claim.result, 'success');
    const before = await details(srv, guest.token);
    assert.equal(before.coins, 500 - 40 + 150);
    assert.equal(before.money, 0.5);
    const upcoming = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 120, bots: 0 });
    const ticketPath = `getTickets?schid=${upcoming.scheduleid}&gamedate=${upcoming.gamedateutc}`;
    const dealt = (await api(srv, 'GET', ticketPath, { token: guest.token })).json;
    const bought = await api(srv, 'PUT', 'purchaseTicketWithGiftBox',
      { token: guest.token, body: purchaseBody(upcoming, dealt.slice(0, 2)) });
    assert.equal(bought.json.result, 'success');

    const live = connect(srv, guest.token);
    sockets.push(live);
    await connected(live);
    const dropped = new Promise((resolve) => live.once('disconnect', resolve));

    const proof = await proofOf(srv, 'facebook', { login: 'eve@example.test', name: 'Eve Lane', gender: 'female' });
    const linked = await signUp(srv, 'newFBLoginWithBonus', fbForm(proof, { fbname: 'Eve Lane', gender: '0',
      GuestLoginid: guest.email }));
    assert.equal(linked.status, 200);
    assert.equal(linked.json.coins, bought.json.coins + 500);
    assert.equal(linked.json.money, 0.5);
    assert.equal(linked.json.name, 'Eve Lane');
    assert.notEqual(linked.json.email, guest.email);
    const mine = (await api(srv, 'GET', ticketPath, { token: linked.json.token })).json;
    assert.equal(mine.filter((tk) => tk.myticket === 1).length, 2, 'the bought tickets came along');
    const finished = (await control(srv, 'GET', 'state')).finished.find((g) => g.scheduleid === played.game.scheduleid);
    assert.equal(finished.winner.name, 'Eve Lane');
    assert.equal(finished.winner.account_bingos, 1);

    await dropped;
    assert.equal((await api(srv, 'GET', 'userDetailsImproved', { token: guest.token })).status, 401,
      'the guest\'s session ended with the guest');
    const oldLogin = await api(srv, 'POST', 'login', { form: { id: '2', secret: srv.info.app_key, email: guest.email } });
    assert.equal(oldLogin.status, 401);
    const newLogin = await api(srv, 'POST', 'login', { form: { id: '2', secret: srv.info.app_key, email: linked.json.email } });
    assert.equal(newLogin.json.coins, linked.json.coins);

    // The same guest brought once more, by someone else: nothing is left to move.
    const other = await proofOf(srv, 'google', { login: 'fay@example.test', name: 'Fay Hu' });
    const second = await signUp(srv, 'gmaillogin', { gmailid: other.socialId, gmailname: 'Fay Hu', gender: '0',
      GuestLoginid: guest.email, id_token: other.idToken });
    assert.equal(second.json.coins, 1000);
    assert.equal(second.json.money, 0);
    assert.equal((await details(srv, linked.json.token)).coins, linked.json.coins);
  });

  await t.test('a guest who signs in to an existing social account keeps nothing, and stays a guest', async () => {
    const proof = await proofOf(srv, 'facebook', { login: 'gus@example.test', name: 'Gus Ode', gender: 'male' });
    const first = await signUp(srv, 'newFBLoginWithBonus', fbForm(proof, { fbname: 'Gus Ode' }));
    const guest = await registerGuest(srv);
    const upcoming = await control(srv, 'POST', 'games', { kind: 0, in_seconds: 120, bots: 0 });
    const dealt = (await api(srv, 'GET', `getTickets?schid=${upcoming.scheduleid}&gamedate=${upcoming.gamedateutc}`,
      { token: guest.token })).json;
    await api(srv, 'PUT', 'purchaseTicketWithGiftBox', { token: guest.token, body: purchaseBody(upcoming, dealt.slice(0, 1)) });
    const back = await signUp(srv, 'newFBLoginWithBonus', fbForm(proof, { fbname: 'Gus Ode', GuestLoginid: guest.email }));
    assert.equal(back.json.email, first.json.email);
    assert.equal(back.json.coins, first.json.coins);
    assert.equal((await details(srv, guest.token)).coins, 490);
  });

  await t.test('a sign-in without the provider\'s proof is refused and changes nothing', async () => {
    const guest = await registerGuest(srv);
    const ava = await proofOf(srv, 'facebook', AVA);
    const bea = await proofOf(srv, 'google', BEA);
    const stored = JSON.parse(fs.readFileSync(path.join(dir, 'data', 'identity-keys.json'), 'utf8'));
    const realKey = { kid: stored.facebook.kid, key: crypto.createPrivateKey(stored.facebook.pem) };
    const { privateKey: strangerKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
    const claims = claimsOf(ava.idToken);
    const now = Math.floor(Date.now() / 1000);
    const signed = (changes, key = realKey) => jwt.sign({ ...claims, ...changes }, key);
    const [head, , sig] = ava.idToken.split('.');
    const forgedBody = Buffer.from(JSON.stringify({ ...claims, sub: '12345' })).toString('base64url');
    const unsigned = `${Buffer.from('{"alg":"none","typ":"JWT"}').toString('base64url')}.${forgedBody}.`;
    const cases = [
      ['no proof', ava.socialId, undefined],
      ['garbage', ava.socialId, 'not-a-token'],
      ['another person\'s token', 'fb12345', ava.idToken],
      ['a Google token for a Facebook id', ava.socialId, bea.idToken],
      ['a stranger\'s key', ava.socialId, signed({}, { kid: realKey.kid, key: strangerKey })],
      ['another app', ava.socialId, signed({ aud: 'someone-else' })],
      ['another issuer', ava.socialId, signed({ iss: 'https://evil.example' })],
      ['expired', ava.socialId, signed({ iat: now - 7200, exp: now - 3600 })],
      ['issued in the future', ava.socialId, signed({ iat: now + 3600, exp: now + 7200 })],
      ['claims changed after signing', 'fb12345', `${head}.${forgedBody}.${sig}`],
      ['no signature', 'fb12345', unsigned],
    ];
    for (const [what, fbid, idToken] of cases) {
      const check = await api(srv, 'POST', 'fbcheck', { form: { fbid, ...(idToken ? { id_token: idToken } : {}) } });
      assert.equal(check.status, 401, `fbcheck: ${what}`);
      const reg = await signUp(srv, 'newFBLoginWithBonus', fbForm({ socialId: fbid, idToken }, { GuestLoginid: guest.email }));
      assert.equal(reg.status, 401, `newFBLoginWithBonus: ${what}`);
      assert.equal(reg.json.token, undefined);
    }
    const google = await signUp(srv, 'gmaillogin', { gmailid: bea.socialId, gmailname: 'Bea', gender: '0',
      GuestLoginid: guest.email, id_token: ava.idToken });
    assert.equal(google.status, 401);
    const still = await api(srv, 'POST', 'fbcheck', { form: { fbid: ava.socialId, id_token: ava.idToken } });
    assert.deepEqual(still.json, { result: ' no user exist with this fbid' }, 'no account was made');
    assert.equal((await details(srv, guest.token)).coins, 500, 'the guest is untouched');
  });

  await t.test('an id token that expired at the stand-in is refused', async (tt) => {
    await control(srv, 'POST', 'identity', { id_token_ttl_seconds: -3600 });
    tt.after(() => control(srv, 'POST', 'identity', { id_token_ttl_seconds: 3600 }));
    const guest = await registerGuest(srv);
    const proof = await proofOf(srv, 'google', { login: 'hal@example.test', name: 'Hal Orr' });
    const reg = await signUp(srv, 'gmaillogin', { gmailid: proof.socialId, gmailname: 'Hal Orr', gender: '1',
      GuestLoginid: guest.email, id_token: proof.idToken });
    assert.equal(reg.status, 401);
    assert.equal(reg.json.detail, 'expired');
    assert.equal((await details(srv, guest.token)).coins, 500);
  });

  await t.test('a linked player\'s win is credited to the social account', async () => {
    const guest = await registerGuest(srv);
    const proof = await proofOf(srv, 'google', { login: 'ivy@example.test', name: 'Ivy Bell' });
    const linked = await signUp(srv, 'gmaillogin', { gmailid: proof.socialId, gmailname: 'Ivy Bell', gender: '0',
      GuestLoginid: guest.email, id_token: proof.idToken });
    const before = await details(srv, linked.json.token);
    const played = await playAndWin(srv, linked.json.token, sockets);
    assert.equal(played.claim.result, 'success');
    assert.equal(played.winner.socketid, played.socketId);
    assert.equal(played.winner.winnerdetails.details.name, 'Ivy Bell');
    const after = await details(srv, linked.json.token);
    assert.equal(after.coins, before.coins - 40 + 150);
    await eventually(async () => (await control(srv, 'GET', 'state')).finished
      .find((g) => g.scheduleid === played.game.scheduleid)?.winner?.account_bingos === 1, { what: 'the bingo count' });
  });
});
