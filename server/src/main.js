'use strict';
// Command line of the local game server. Prints one JSON line on stdout once it listens, so a
// harness can read the port, the CA file and the client key; stops cleanly on SIGTERM or SIGINT.

const fs = require('node:fs');
const path = require('node:path');
const { loadSettings, USAGE } = require('./settings');
const { GameServer } = require('./app');

function writeClientConfig(file, config) {
  fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
  const tmp = `${file}.tmp`;
  // The file holds the client key, so only its owner may read it.
  fs.writeFileSync(tmp, `${JSON.stringify(config, null, 2)}\n`, { mode: 0o600 });
  fs.renameSync(tmp, file);
}

async function main() {
  let settings;
  try {
    settings = loadSettings(process.argv.slice(2));
  } catch (err) {
    process.stderr.write(`lottamo-server: ${err.message}\n`);
    process.exit(2);
  }
  if (settings.help) {
    process.stdout.write(`${USAGE}\n`);
    return;
  }
  const server = new GameServer(settings);
  let stopping = false;
  const stop = async (signal) => {
    if (stopping) return;
    stopping = true;
    process.stderr.write(`lottamo-server: ${signal}, stopping\n`);
    await server.stop();
    process.exit(0);
  };
  process.on('SIGTERM', () => stop('SIGTERM'));
  process.on('SIGINT', () => stop('SIGINT'));

  const info = await server.start();
  if (settings.client_config_file) writeClientConfig(settings.client_config_file, server.clientConfig());
  process.stdout.write(`${JSON.stringify(info)}\n`);
}

main().catch((err) => {
  process.stderr.write(`lottamo-server: ${err.stack || err.message}\n`);
  process.exit(1);
});
