'use strict';
// UTC date and time texts in the forms the client parses: "2019-12-25", "13:05:00" and both joined.

function pad(n) {
  return String(n).padStart(2, '0');
}

function utcDate(ms) {
  const d = new Date(ms);
  return `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
}

function utcTime(ms) {
  const d = new Date(ms);
  return `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`;
}

function utcDateTime(ms) {
  return `${utcDate(ms)} ${utcTime(ms)}`;
}

module.exports = { utcDate, utcTime, utcDateTime, pad };
