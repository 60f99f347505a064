'use strict';
// The hostile mode, for the client's fault tests: through the control endpoint a test makes the
// server answer a REST endpoint or a picture with what it chooses (any status and bytes, a reply
// trickling a byte at a time, none at all, or its own answer held back a while after the work is
// done, as a reply lost on the way would be), send the live connections raw Socket.IO packets or
// events of any shape, and drop the events it names. It exists only when the control endpoint
// does, which listens on the loopback address alone; an ordinary server has no such paths.

const zlib = require('node:zlib');

const MAX_TRICKLE_BYTES = 1 << 20;
const MAX_BOMB_SIDE = 8192;
// The picture path whose fault answers every picture that has none of its own.
const EVERY_PICTURE = '*';

function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(data, zlib.crc32(head.subarray(4))), 0);
  return Buffer.concat([head, data, crc]);
}

// A small PNG that inflates to width x height RGBA pixels, all of them clear: a decompression bomb.
function pngBomb({ width, height }) {
  const w = Number(width);
  const h = Number(height);
  if (![w, h].every((n) => Number.isInteger(n) && n > 0 && n <= MAX_BOMB_SIDE)) {
    throw new Error(`png_bomb needs a width and height of 1..${MAX_BOMB_SIDE}`);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(w, 0);
  header.writeUInt32BE(h, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA, deflate, no filter, not interlaced
  // Each row is a filter byte and its pixels; all zeros deflate to about a thousandth.
  const row = w * 4 + 1;
  const pixels = zlib.deflateSync(Buffer.alloc(row * h), { level: 9 });
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), pngChunk('IHDR', header),
    pngChunk('IDAT', pixels), pngChunk('IEND', Buffer.alloc(0))]);
}

// One fault: what to answer, and for how many more requests (Infinity when unbounded).
function faultOf(spec) {
  const body = spec.png_bomb !== undefined ? pngBomb(spec.png_bomb)
    : spec.body_base64 !== undefined ? Buffer.from(String(spec.body_base64), 'base64')
      : Buffer.from(String(spec.body ?? ''), 'utf8');
  const repeat = Number(spec.repeat ?? 1);
  if (!Number.isSafeInteger(repeat) || repeat < 1 || repeat * body.length > 256 * 1024 * 1024) {
    throw new Error('repeat must be a whole number of at most 256 MB of body');
  }
  const status = Number(spec.status ?? 200);
  if (!Number.isInteger(status) || status < 100 || status > 599) throw new Error('status must be 100..599');
  if (spec.hold_ms !== undefined && !(Number.isSafeInteger(Number(spec.hold_ms)) && Number(spec.hold_ms) > 0)) {
    throw new Error('hold_ms must be a whole number > 0');
  }
  const times = spec.times === undefined ? Infinity : Number(spec.times);
  if (!(times === Infinity || (Number.isSafeInteger(times) && times > 0))) throw new Error('times must be > 0');
  return {
    status,
    type: String(spec.content_type ?? 'application/json'),
    body: repeat === 1 ? body : Buffer.concat(Array(repeat).fill(body)),
    trickleMs: spec.trickle_ms === undefined ? 0 : Number(spec.trickle_ms),
    stall: spec.stall === true,
    cut: spec.cut === true,
    holdMs: spec.hold_ms === undefined ? 0 : Number(spec.hold_ms),
    times,
  };
}

// The game an event is about, where its payload names one.
function scheduleIdOf(payload) {
  const id = payload?.scheduleId ?? payload?.randomcall?.scheduleId ?? payload?.winnerdetails?.scheduleId;
  return id === undefined ? undefined : Number(id);
}

class Hostile {
  constructor() {
    this.rest = new Map();    // endpoint name -> fault
    this.images = new Map();  // path under the image folder -> fault
    this.dropped = new Map(); // event name -> { times: how many more to drop, game: schedule id or undefined }
    // Requests seen per endpoint or picture, faulted or not, and live connections made.
    this.counts = { rest: {}, images: {}, connections: 0 };
    this.io = undefined;
  }

  attach(live) {
    this.io = live.io;
    this.io.on('connection', () => { this.counts.connections += 1; });
  }

  // Express middleware for one family of paths ("rest" or "images"); `prefix` names where the
  // paths sit when they are not under the family's own folder ("ads/creatives/").
  middleware(family, prefix = '') {
    return (req, res, next) => {
      const table = family === 'rest' ? this.rest : this.images;
      const key = prefix + decodeURIComponent(req.path.replace(/^\//, ''));
      this.counts[family][key] = (this.counts[family][key] ?? 0) + 1;
      const named = table.has(key) ? key : family === 'images' && table.has(EVERY_PICTURE) ? EVERY_PICTURE : undefined;
      const fault = table.get(named);
      if (!fault) return next();
      if (--fault.times <= 0) table.delete(named);
      if (fault.holdMs) return this.hold(res, fault.holdMs, next);
      return this.answer(req, res, fault);
    };
  }

  // The endpoint does its work at once (a purchase is committed) and its answer waits.
  hold(res, holdMs, next) {
    const end = res.end.bind(res);
    res.end = (...args) => {
      const timer = setTimeout(() => end(...args), holdMs);
      res.on('close', () => clearTimeout(timer));
      return res;
    };
    return next();
  }

  answer(req, res, fault) {
    if (fault.stall) return undefined;
    if (fault.cut) return req.socket.destroy();
    res.writeHead(fault.status, { 'Content-Type': fault.type, 'Content-Length': fault.body.length });
    if (!fault.trickleMs) return res.end(fault.body);
    let at = 0;
    const timer = setInterval(() => {
      if (at >= fault.body.length || at >= MAX_TRICKLE_BYTES) {
        clearInterval(timer);
        res.end();
        return;
      }
      res.write(fault.body.subarray(at, at + 1));
      at += 1;
    }, fault.trickleMs);
    res.on('close', () => clearInterval(timer));
    return undefined;
  }

  // False when the event is to be dropped this once.
  passes(event, payload) {
    const drop = this.dropped.get(event);
    if (!drop || (drop.game !== undefined && scheduleIdOf(payload) !== drop.game)) return true;
    if (--drop.times <= 0) this.dropped.delete(event);
    return false;
  }

  // The host's emitter with the dropped events left out.
  filtered(emitter) {
    const wrapped = {};
    for (const [name, fn] of Object.entries(emitter)) {
      wrapped[name] = (...args) => {
        const [event, payload] = name === 'all' ? args : args.slice(1);
        if (this.passes(event, payload)) fn(...args);
      };
    }
    return wrapped;
  }

  // Sends every live connection a raw Socket.IO packet text ("2[...]" is an event), or an event
  // with a payload of any shape; returns how many connections it went to.
  send({ frame, name, payload }) {
    const sockets = [...this.io.sockets.sockets.values()];
    for (const socket of sockets) {
      if (frame !== undefined) socket.conn.write(String(frame));
      else socket.emit(String(name), payload);
    }
    return sockets.length;
  }

  control(route, body) {
    switch (route) {
      case 'rest':
        this.rest.set(String(body.endpoint), faultOf(body));
        return { rest: [...this.rest.keys()] };
      case 'image':
        this.images.set(String(body.path), faultOf(body));
        return { images: [...this.images.keys()] };
      case 'live':
        return { sent: this.send(body) };
      case 'drop': {
        const times = body.times === undefined ? 1 : Number(body.times);
        const game = body.schedule_id === undefined ? undefined : Number(body.schedule_id);
        this.dropped.set(String(body.event), { times, game });
        return { dropped: [...this.dropped.keys()] };
      }
      case 'counts':
        return this.counts;
      case 'clear':
        this.rest.clear();
        this.images.clear();
        this.dropped.clear();
        this.counts = { rest: {}, images: {}, connections: 0 };
        return {};
      default:
        throw new Error(`no hostile control "${route}"`);
    }
  }
}

module.exports = { Hostile };
