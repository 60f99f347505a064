'use strict';
// Who is still there. A player who joined a game's room only to watch leaves its participants when
// their last connection in that room goes; a ticket holder stays, since the tickets still play.
// The room is then sent the whole new list, keyed by player key as always.

class Presence {
  constructor({ participants, shop }) {
    this.participants = participants;
    this.shop = shop;
    // socket id -> { accountId, playerKey, games: Map(game id -> game) }
    this.sockets = new Map();
  }

  joined(socket, game, account) {
    let seen = this.sockets.get(socket.id);
    if (!seen) {
      seen = { accountId: account.id, playerKey: account.player_key, games: new Map() };
      this.sockets.set(socket.id, seen);
    }
    seen.games.set(game.id, game);
  }

  stillIn(accountId, gameId) {
    for (const seen of this.sockets.values()) {
      if (seen.accountId === accountId && seen.games.has(gameId)) return true;
    }
    return false;
  }

  // Forgets a connection; returns the games whose participants it changed.
  left(socket) {
    const seen = this.sockets.get(socket.id);
    this.sockets.delete(socket.id);
    if (!seen) return [];
    const changed = [];
    for (const game of seen.games.values()) {
      if (this.stillIn(seen.accountId, game.id)) continue;
      if (this.shop.ownedTickets(seen.accountId, game.id).length) continue;
      if (this.participants.remove(game.id, seen.playerKey)) changed.push(game);
    }
    return changed;
  }
}

module.exports = { Presence };
