'use strict';
// Stickers ("gameChat" in, "GameChat" out) and emoji reactions ("emojiChat" in, "EmojiChat" out).
// A message keeps the fields and their order as the client sends them, but who sent it is the
// connection's account: name, picture and gender are written over from it, whatever the message
// claims. Messages of the wrong shape or size are dropped, and so is a connection's flood.

const { pictureOf, MAX_PICTURE_URL_LENGTH } = require('./pictures');
const { TokenBucket } = require('./ratelimit');
const P = require('../game/payloads');

const LOBBY = 'gamelobby';
const MAX_SET_INDEX = 99;
const MAX_WINDOW = 4;
const MAX_SUB_WINDOW = 2;
const MAX_NAME_LENGTH = 64;
const MAX_KEY_LENGTH = 64;

const isText = (v, max) => typeof v === 'string' && v.length <= max;
const isWhole = (v, min, max) => Number.isSafeInteger(v) && v >= min && v <= max;
const isGender = (v) => Number.isSafeInteger(v);

// The sticker as the client sends it, or undefined when a field is missing or out of shape.
function stickerOf(body) {
  if (!body || !isWhole(body.index, 1, MAX_SET_INDEX)) return undefined;
  if (!isText(body.gamedate, MAX_KEY_LENGTH) || !isText(body.scheduleid, MAX_KEY_LENGTH)) return undefined;
  if (!isText(body.imageurl, MAX_PICTURE_URL_LENGTH) || !isText(body.name, MAX_NAME_LENGTH)) return undefined;
  if (!isGender(body.gender)) return undefined;
  return body;
}

function reactionOf(body) {
  if (!body || !isText(body.playerPicUrl, MAX_PICTURE_URL_LENGTH)) return undefined;
  if (!isWhole(body.emojiIndex, 1, MAX_SET_INDEX) || !isWhole(body.windowIndex, 0, MAX_WINDOW)) return undefined;
  if (!isText(body.name, MAX_NAME_LENGTH) || !isText(body.proPicUrl, MAX_PICTURE_URL_LENGTH)) return undefined;
  if (!isGender(body.gender) || !isText(body.gameID, MAX_KEY_LENGTH)) return undefined;
  if (!isWhole(body.subWindow, 0, MAX_SUB_WINDOW) || !isText(body.scheduleID, MAX_KEY_LENGTH)) return undefined;
  return body;
}

class Chat {
  constructor({ schedule, imageBase, limits, now = Date.now }) {
    this.schedule = schedule;
    this.imageBase = imageBase;
    this.limits = limits;
    this.now = now;
    this.buckets = new Map();
    this.dropped = 0;
  }

  bucket(socketId, kind) {
    const key = `${socketId}/${kind}`;
    let bucket = this.buckets.get(key);
    if (!bucket) {
      bucket = new TokenBucket({ ...this.limits, now: this.now });
      this.buckets.set(key, bucket);
    }
    return bucket;
  }

  forget(socketId) {
    for (const kind of ['sticker', 'reaction']) this.buckets.delete(`${socketId}/${kind}`);
  }

  allowed(socketId, kind) {
    if (this.bucket(socketId, kind).take()) return true;
    this.dropped++;
    return false;
  }

  // Where a sticker goes: every connection for the lobby, the game's room for a game; undefined
  // for a game that does not exist.
  stickerTarget(sticker) {
    if (sticker.gamedate === LOBBY && sticker.scheduleid === LOBBY) return { lobby: true };
    const game = this.schedule.byKey(sticker.scheduleid, sticker.gamedate);
    return game ? { room: P.roomOf(game) } : undefined;
  }

  // The relayed sticker, or undefined when it is dropped. `send(target, message)` delivers it.
  sticker(socketId, account, body, send) {
    const sticker = stickerOf(body);
    if (!sticker || !this.stickerTarget(sticker) || !this.allowed(socketId, 'sticker')) return undefined;
    return this.relaySticker(account, sticker, send);
  }

  // Reactions go to every connection: whoever looks at the same winner shows it.
  reaction(socketId, account, body, send) {
    const reaction = reactionOf(body);
    if (!reaction || !this.allowed(socketId, 'reaction')) return undefined;
    return this.relayReaction(account, reaction, send);
  }

  // Relays a well-formed sticker as from `account`, unlimited (the house's chatters use it too).
  relaySticker(account, sticker, send) {
    const target = this.stickerTarget(sticker);
    if (!target) return undefined;
    const message = {
      index: sticker.index,
      gamedate: sticker.gamedate,
      scheduleid: sticker.scheduleid,
      imageurl: pictureOf(account, this.imageBase()),
      name: account.name,
      gender: account.gender,
    };
    send(target, message);
    return message;
  }

  relayReaction(account, reaction, send) {
    const message = {
      playerPicUrl: reaction.playerPicUrl,
      emojiIndex: reaction.emojiIndex,
      windowIndex: reaction.windowIndex,
      name: account.name,
      proPicUrl: pictureOf(account, this.imageBase()),
      gender: account.gender,
      gameID: reaction.gameID,
      subWindow: reaction.subWindow,
      scheduleID: reaction.scheduleID,
    };
    send(message);
    return message;
  }
}

module.exports = { Chat, LOBBY, stickerOf, reactionOf };
