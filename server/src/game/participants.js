'use strict';
// Who takes part in each game: ticket holders and players who joined it, keyed by their public
// player key. The account identifier is never used here, because it also signs the player in.

const { GUEST_PRO_PIC_URL } = require('../account/accounts');

const MAX_PRO_PIC_LENGTH = 2048;

// Bots keep their pictures as paths under the image base URL; players bring their own URL.
function proPicOf(account, given, imageBase) {
  if (account.is_bot) return `${imageBase}${account.pro_pic}`;
  const pic = typeof given === 'string' && given !== '' && given.length <= MAX_PRO_PIC_LENGTH ? given : '';
  return pic || account.pro_pic || GUEST_PRO_PIC_URL;
}

class Participants {
  constructor(imageBase = '') {
    this.byGame = new Map();
    this.imageBase = imageBase;
  }

  setImageBase(imageBase) {
    this.imageBase = imageBase;
  }

  // Adds a player to a game; returns the participant when it is new there, else undefined.
  add(gameId, account, proPic) {
    let players = this.byGame.get(gameId);
    if (!players) {
      players = new Map();
      this.byGame.set(gameId, players);
    }
    const known = players.get(account.player_key);
    const participant = { name: account.name, proPic: proPicOf(account, proPic, this.imageBase), gender: account.gender };
    players.set(account.player_key, participant);
    return known ? undefined : participant;
  }

  // Takes a player out of a game; returns whether they were in it.
  remove(gameId, playerKey) {
    return this.byGame.get(gameId)?.delete(playerKey) ?? false;
  }

  list(gameId) {
    return this.byGame.get(gameId) || new Map();
  }

  count(gameId) {
    return this.list(gameId).size;
  }

  forget(gameId) {
    this.byGame.delete(gameId);
  }
}

module.exports = { Participants, proPicOf };
