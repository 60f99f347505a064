'use strict';
// The shapes of the live events and of the schedule's game objects, as the client reads them.

const crypto = require('node:crypto');
const { utcDateTime } = require('../clock');
const { KIND_REAL } = require('./schedule');

const CAMPAIGN_CLASSIC = 0;
const CAMPAIGN_REAL = 10;

function campaignOf(game) {
  return game.kind === KIND_REAL ? CAMPAIGN_REAL : CAMPAIGN_CLASSIC;
}

function countKey(game) {
  return `${game.id}:${game.gamedate}`;
}

function roomOf(game) {
  return `game:${game.id}:${game.gamedate}`;
}

function gameObject(game, players) {
  return {
    name: game.name,
    ticketprice: game.ticketprice,
    players,
    winningcoins: game.winningcoins,
    winningmoney: game.winningmoney_cents / 100,
    gamedateutc: game.gamedate,
    gametime: game.gametime,
    scheduleid: game.id,
    // The client parses the pattern strictly from text.
    pattern: String(game.pattern),
    realprize_url: game.realprize_url,
    daubAssist: game.daub_assist,
    prize_url_s3: '',
    sponsor_url: game.sponsor_url,
    sponsor_url_s3: '',
  };
}

function runningGameObject(game, players) {
  return { ...gameObject(game, players), campaignid: campaignOf(game) };
}

// A short id of the lists' content: it changes exactly when the lists do.
function cacheIdOf(classic, real) {
  const ids = [...classic, ...real].map((g) => `${g.id}@${g.start_ms}`).join(',');
  return crypto.createHash('sha256').update(ids).digest('hex').slice(0, 16);
}

function completeGames(classic, real, playersOf) {
  return {
    gameList: [classic.map((g) => gameObject(g, playersOf(g))), real.map((g) => gameObject(g, playersOf(g)))],
    gameCacheId: cacheIdOf(classic, real),
  };
}

function workingGames(running, playersOf, nowMs) {
  return { data: running.map((g) => runningGameObject(g, playersOf(g))), date: utcDateTime(nowMs) };
}

function playersCount(games, playersOf) {
  const counts = {};
  for (const g of games) counts[countKey(g)] = playersOf(g);
  return counts;
}

function onlinePlayers(game, count) {
  return { scheduleId: game.id, gameDate: game.gamedate, onlinePlayers: count };
}

function callEvent(game, calls) {
  return {
    randomcall: {
      randomCalls: calls.join(','),
      scheduleId: game.id,
      gameDate: game.gamedate,
      campaignId: campaignOf(game),
    },
  };
}

function callEventName(game) {
  return game.kind === KIND_REAL ? 'new_bingocalls_real' : 'new_bingocalls';
}

function winnerEvent(game, socketId, winner) {
  return {
    socketid: socketId,
    winnerdetails: {
      scheduleId: game.id,
      gameDate: game.gamedate,
      proPicUrl: winner.proPic,
      details: { name: winner.name, gender: winner.gender },
    },
  };
}

function winnerEventName(game) {
  return game.kind === KIND_REAL ? 'new_winner_real' : 'new_winner';
}

function participantsWhole(game, participants) {
  const texts = {};
  for (const [key, p] of participants) texts[key] = JSON.stringify(p);
  return { scheduleId: game.id, gameDate: game.gamedate, participants: texts };
}

function participantSingle(game, key, participant) {
  return { scheduleId: game.id, gameDate: game.gamedate, participant: { ...participant, key } };
}

function startNotice(game) {
  return { scheduleId: game.id, gameDate: game.gamedate, gameTime: game.gametime };
}

module.exports = {
  CAMPAIGN_CLASSIC,
  CAMPAIGN_REAL,
  campaignOf,
  countKey,
  roomOf,
  gameObject,
  completeGames,
  workingGames,
  playersCount,
  onlinePlayers,
  callEvent,
  callEventName,
  winnerEvent,
  winnerEventName,
  participantsWhole,
  participantSingle,
  startNotice,
};
