'use strict';
// The calendar the leaderboards count by: UTC days from midnight to midnight and UTC weeks that
// end at midnight between Saturday and Sunday. Its clock is the real one, shifted by an offset a
// test can set through the control endpoint, so a day or week boundary can be crossed at will.
// Wins are stamped by this clock too, so they always fall on the side of a boundary the
// rankings see.

const { utcDateTime } = require('../clock');

const DAY_MS = 24 * 3600 * 1000;
const WEEK_MS = 7 * DAY_MS;

function dayStartOf(ms) {
  return Math.floor(ms / DAY_MS) * DAY_MS;
}

function weekStartOf(ms) {
  const day = dayStartOf(ms);
  // getUTCDay() counts from Sunday, 0.
  return day - new Date(day).getUTCDay() * DAY_MS;
}

// The periods the boards rank, each [from, to) in milliseconds, for the instant `ms`.
function periodsAt(ms) {
  const today = dayStartOf(ms);
  const week = weekStartOf(ms);
  return {
    today: [today, today + DAY_MS],
    yesterday: [today - DAY_MS, today],
    week: [week, week + WEEK_MS],
    lastWeek: [week - WEEK_MS, week],
  };
}

// "2024-05-01 10:00:00", the form the server writes and stores; undefined for anything else.
function parseUtcDateTime(text) {
  const m = /^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(String(text ?? ''));
  if (!m) return undefined;
  const ms = Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]);
  return utcDateTime(ms) === text ? ms : undefined;
}

class Calendar {
  constructor(realNow = Date.now) {
    this.realNow = realNow;
    this.offsetMs = 0;
    this.now = () => this.realNow() + this.offsetMs;
  }

  setNow(ms) {
    this.offsetMs = ms - this.realNow();
  }

  reset() {
    this.offsetMs = 0;
  }

  periods() {
    return periodsAt(this.now());
  }

  // Identifies the current day, to notice when it turns.
  dayKey() {
    return dayStartOf(this.now());
  }
}

module.exports = { Calendar, periodsAt, parseUtcDateTime, DAY_MS, WEEK_MS };
