'use strict';
// Server settings: built-in defaults, then a JSON settings file, then the command line.
// Cadences are named presets so a test can ask for "fast" without knowing the timings.

const fs = require('node:fs');
const path = require('node:path');

const CADENCES = {
  // A whole game fits well under a minute; games start every few seconds.
  fast: {
    classic_every_seconds: 10,
    real_every_seconds: 30,
    call_interval_ms: 250,
    notice_lead_seconds: 12,
    claim_grace_seconds: 5,
    bot_claim_delay_ms: [400, 1200],
    list_limit: 20,
  },
  // Games a couple of minutes apart with a call every three seconds.
  demo: {
    classic_every_seconds: 120,
    real_every_seconds: 360,
    call_interval_ms: 3000,
    notice_lead_seconds: 30,
    claim_grace_seconds: 20,
    bot_claim_delay_ms: [2000, 6000],
    list_limit: 30,
  },
};

const DEFAULTS = {
  host: '127.0.0.1',
  port: 8443,
  data_dir: path.join(__dirname, '..', 'data'),
  tls_dir: path.join(__dirname, '..', 'tls'),
  cadence: 'demo',
  control: false,
  control_port: 0,
  // The client key: id 2 and its 40-character secret. Left empty, one is generated on first start.
  app_key_id: 2,
  app_secret: '',
  token_ttl_seconds: 7 * 24 * 3600,
  guest_coins: 500,
  bots_per_game: 2,
  bot_coins: 1000000,
  classic: { ticketprice: 10, winningcoins: 150, winningmoney: 0.5 },
  real: { ticketprice: 20, winningcoins: 0, winningmoney: 5 },
  // The least money (dollars) an account may claim; sent to clients as "MoneyThreshold".
  money_threshold: 10,
  client_version: 1,
  latest_client_version: 1,
  min_client_version: 1,
  version_notice_image: '',
  // Stickers and reactions one connection may send at once, and how many more per second.
  chat_burst: 8,
  chat_per_second: 2,
  // The live channel's heartbeat: a connection silent for interval + timeout counts as dead, on
  // both ends (the client takes the timings from the server's handshake).
  live_ping_interval_ms: 25000,
  live_ping_timeout_ms: 20000,
  // A game the server stopped in the middle goes on after a restart within this many seconds.
  resume_within_seconds: 600,
  // Overrides of single cadence values, for example { "call_interval_ms": 100 }.
  timing: {},
  // Facebook and Google sign-in: the app ids the providers know the client by, where their
  // issuers publish keys (empty: the stand-ins, when they run), and the sign-up bonus.
  identity_standins: false,
  facebook_app_id: 'lottamo-local-facebook-app',
  google_client_id: 'lottamo-local-google-client',
  facebook_issuer: '',
  facebook_keys_url: '',
  google_issuer: '',
  google_keys_url: '',
  identity_id_token_ttl_seconds: 3600,
  social_bonus_coins: 500,
  // Themes and house adverts, served from what assets/themes and assets/ads make at setup.
  themes_dir: path.join(__dirname, '..', '..', 'assets', 'generated', 'themes'),
  ads_dir: path.join(__dirname, '..', '..', 'assets', 'generated', 'ads'),
  theme_id: 'themeid.default',
  ad_placements: {
    banner: ['lottamo-local-banner-android', 'lottamo-local-banner-ios'],
    interstitial: ['lottamo-local-interstitial-android', 'lottamo-local-interstitial-ios'],
    rewarded: ['lottamo-local-rewarded-android', 'lottamo-local-rewarded-ios'],
  },
  ad_posters: ['poster-1.png', 'poster-2.png', 'poster-3.png'],
  reward_coins: 100,
  reward_clip_seconds: 6,
  // A finished view reported sooner than this after it opened is not paid.
  reward_min_view_ms: 5000,
  banner_type: 1,
  // The tutorial page sent as "TutorialURL"; empty: the page under /pages/ on this server.
  tutorial_url: '',
  // The support address the client's mail links write to.
  support_email: 'support@lottamo.example',
};

function cadencePreset(name) {
  const preset = CADENCES[name];
  if (!preset) throw new Error(`unknown cadence "${name}" (fast or demo)`);
  return { name, ...preset };
}

const USAGE = `usage: node server/src/main.js [options]
  --settings FILE              JSON settings file (keys as in server/README.md)
  --port N                     HTTPS port, 0 picks a free one (default 8443)
  --host ADDR                  address to listen on (default 127.0.0.1)
  --data DIR                   data folder: database and generated secrets
  --tls DIR                    folder of the local CA and server certificate
  --cadence fast|demo          game timing preset
  --bots N                     simulated players per game
  --control                    enable the loopback control endpoint
  --identity-standins          serve the stand-in Facebook and Google sign-in providers
  --write-client-config FILE   write the client's settings file once listening`;

function parseArgs(argv) {
  const cli = {};
  const takeValue = (i, name) => {
    if (i + 1 >= argv.length) throw new Error(`${name} needs a value`);
    return argv[i + 1];
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    switch (arg) {
      case '--settings': cli.settings_file = takeValue(i, arg); i++; break;
      case '--port': cli.port = toInt(takeValue(i, arg), arg); i++; break;
      case '--host': cli.host = takeValue(i, arg); i++; break;
      case '--data': cli.data_dir = takeValue(i, arg); i++; break;
      case '--tls': cli.tls_dir = takeValue(i, arg); i++; break;
      case '--cadence': cli.cadence = takeValue(i, arg); i++; break;
      case '--bots': cli.bots_per_game = toInt(takeValue(i, arg), arg); i++; break;
      case '--control': cli.control = true; break;
      case '--identity-standins': cli.identity_standins = true; break;
      case '--write-client-config': cli.client_config_file = takeValue(i, arg); i++; break;
      case '--help': case '-h': cli.help = true; break;
      default: throw new Error(`unknown option ${arg}\n${USAGE}`);
    }
  }
  return cli;
}

function toInt(text, name) {
  if (!/^\d+$/.test(text)) throw new Error(`${name} needs a whole number, got "${text}"`);
  return Number(text);
}

function readSettingsFile(file) {
  let parsed;
  try {
    parsed = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (err) {
    throw new Error(`cannot read settings file ${file}: ${err.message}`);
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) {
    throw new Error(`settings file ${file} must hold a JSON object`);
  }
  // Relative folders in a settings file are relative to the file, not to the working folder.
  const base = path.dirname(path.resolve(file));
  for (const key of ['data_dir', 'tls_dir', 'themes_dir', 'ads_dir']) {
    if (typeof parsed[key] === 'string') parsed[key] = path.resolve(base, parsed[key]);
  }
  return parsed;
}

function loadSettings(argv, env = process.env) {
  const cli = parseArgs(argv);
  const fromFile = cli.settings_file ? readSettingsFile(cli.settings_file) : {};
  const fromEnv = {};
  if (env.LOTTAMO_SERVER_DATA) fromEnv.data_dir = env.LOTTAMO_SERVER_DATA;
  if (env.LOTTAMO_SERVER_TLS) fromEnv.tls_dir = env.LOTTAMO_SERVER_TLS;
  const settings = {
    ...DEFAULTS,
    ...fromFile,
    ...fromEnv,
    ...cli,
    classic: { ...DEFAULTS.classic, ...(fromFile.classic || {}) },
    real: { ...DEFAULTS.real, ...(fromFile.real || {}) },
  };
  settings.data_dir = path.resolve(settings.data_dir);
  settings.tls_dir = path.resolve(settings.tls_dir);
  validate(settings);
  return settings;
}

function validate(s) {
  cadencePreset(s.cadence);
  if (!Number.isInteger(s.port) || s.port < 0 || s.port > 65535) throw new Error('port must be 0..65535');
  if (s.app_secret && !/^[A-Za-z0-9]{40}$/.test(s.app_secret)) {
    throw new Error('app_secret must be 40 letters and digits');
  }
  if (!Number.isInteger(s.bots_per_game) || s.bots_per_game < 0) throw new Error('bots_per_game must be >= 0');
  if (!Number.isInteger(s.chat_burst) || s.chat_burst < 1) throw new Error('chat_burst must be >= 1');
  if (!(s.chat_per_second > 0)) throw new Error('chat_per_second must be above 0');
  if (!(Number(s.money_threshold) >= 0)) throw new Error('money_threshold must be dollars >= 0');
}

module.exports = { loadSettings, parseArgs, cadencePreset, CADENCES, DEFAULTS, USAGE };
