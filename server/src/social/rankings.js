'use strict';
// The leaderboards and the recent winners, computed from the stored wins. A board ranks players by
// the bingos they won in a period (more bingos first, then more money, then who got there first)
// and tells the money those wins paid.

const { utcDateTime } = require('../clock');
const { KIND_CLASSIC, KIND_REAL } = require('../game/schedule');
const { CAMPAIGN_CLASSIC, CAMPAIGN_REAL } = require('../game/payloads');
const { pictureOf } = require('./pictures');

const BOARD_LIMIT = 20;
const RECENT_WINNERS_PER_KIND = 10;
// Later than any stored win stamp.
const END_OF_TIME = '9999-12-31 23:59:59';

class Rankings {
  constructor(db, { imageBase = () => '' } = {}) {
    this.imageBase = imageBase;
    // Periods and recent winners read wins by their time; the all-time board by player.
    db.exec(`CREATE INDEX IF NOT EXISTS wins_by_moment ON wins(at, game_id);
      CREATE INDEX IF NOT EXISTS wins_by_player ON wins(account_id, at, money_cents)`);
    this.q = {
      board: db.prepare(`SELECT a.*, t.won, t.won_cents, t.last_at FROM (SELECT account_id, count(*) AS won,
        sum(money_cents) AS won_cents, max(at) AS last_at FROM wins WHERE at >= ? AND at < ? GROUP BY account_id) t
        JOIN accounts a ON a.id = t.account_id ORDER BY t.won DESC, t.won_cents DESC, t.last_at ASC, a.id ASC LIMIT ?`),
      recent: db.prepare(`SELECT a.*, g.gamedate AS game_date, g.gametime AS game_time, w.at AS won_at,
        w.game_id AS game_id FROM wins w CROSS JOIN games g ON g.id = w.game_id JOIN accounts a ON a.id = w.account_id
        WHERE g.kind = ? ORDER BY w.at DESC, w.game_id DESC LIMIT ?`),
    };
  }

  // One board's entries for the period [fromMs, toMs).
  board([fromMs, toMs], limit = BOARD_LIMIT) {
    return this.q.board.all(utcDateTime(fromMs), utcDateTime(toMs), limit).map((row, i) => this.entry(row, i + 1));
  }

  allTime() {
    return this.q.board.all('', END_OF_TIME, BOARD_LIMIT).map((row, i) => this.entry(row, i + 1));
  }

  entry(row, rank) {
    const entry = { name: row.name, gender: row.gender };
    const pic = pictureOf(row, this.imageBase());
    if (pic) entry.proPicUrl = pic;
    entry.numberOfBingos = row.won;
    entry.rank = rank;
    entry.money = row.won_cents / 100;
    return entry;
  }

  // The latest winners of both kinds, newest first.
  recentWinners() {
    const rows = [
      ...this.q.recent.all(KIND_CLASSIC, RECENT_WINNERS_PER_KIND).map((r) => ({ ...r, campaign: CAMPAIGN_CLASSIC })),
      ...this.q.recent.all(KIND_REAL, RECENT_WINNERS_PER_KIND).map((r) => ({ ...r, campaign: CAMPAIGN_REAL })),
    ];
    rows.sort((a, b) => (a.won_at === b.won_at ? b.game_id - a.game_id : a.won_at < b.won_at ? 1 : -1));
    return rows.map((row) => {
      const winner = { name: row.name, gender: row.gender, campaignid: row.campaign };
      const pic = pictureOf(row, this.imageBase());
      if (pic) winner.profile_pic_url = pic;
      winner.gamedate = `${row.game_date} ${row.game_time}`;
      winner.numberOfBingos = row.bingos;
      return winner;
    });
  }
}

module.exports = { Rankings, BOARD_LIMIT, RECENT_WINNERS_PER_KIND };
