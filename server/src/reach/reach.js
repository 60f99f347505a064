'use strict';
// Reaching players outside a game: the feedback form's endpoint, the tutorial page and its
// address (sent on connection as "TutorialURL"), in-game notices for the client's inbox
// ("InGameNotification") and the broadcast topic that running clients show as desktop
// notifications ("TopicMessage" to the connections that subscribed to it). A live-channel
// feature (see LiveChannel); the notices and topic messages are sent by control requests.

const path = require('node:path');
const express = require('express');
const { utcDateTime, pad } = require('../clock');
const { objectOf } = require('../live/channel');
const { Feedback } = require('./feedback');

const PAGES_DIR = path.join(__dirname, '..', '..', 'pages');
const PAGES_PATH = '/pages/';
const TOPIC_MAX_CHARS = 64;
const NOTICE_MAX_BYTES = 16 * 1024;
const DAY_MS = 24 * 3600 * 1000;

// A date-time in the server's local time, as the client reads an "expiry".
function localDateTime(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ` +
    `${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

function topicOf(payload) {
  const body = objectOf(payload);
  const topic = body?.topic;
  if (typeof topic !== 'string' || topic === '' || [...topic].length > TOPIC_MAX_CHARS) return undefined;
  return topic;
}

const roomOf = (topic) => `topic:${topic}`;

class Reach {
  constructor({ db, settings, origin }) {
    this.settings = settings;
    this.origin = origin;
    this.feedback = new Feedback(db, { now: () => utcDateTime(Date.now()) });
    this.live = undefined;
  }

  attach(live) {
    this.live = live;
  }

  // The tutorial's address: the settings' own, or the page this server serves.
  tutorialUrl() {
    return this.settings.tutorial_url || `${this.origin()}${PAGES_PATH}tutorial.html`;
  }

  // The client's build settings for the support pages: this server's own pages, and its support
  // address for mail links.
  clientConfig() {
    const page = (name) => `${this.origin()}${PAGES_PATH}${name}.html`;
    return {
      terms_url: page('terms'),
      privacy_url: page('privacy'),
      developer_page_url: page('developer'),
      store_page_url: page('download'),
      other_store_page_url: page('download'),
      rating_url: page('download'),
      support_email: this.settings.support_email,
    };
  }

  // The pages the client's build settings point at (terms, privacy, the tutorial, the download
  // page), read-only, under /pages/ on the HTTPS port.
  mountPages(app) {
    app.use(PAGES_PATH, express.static(PAGES_DIR, { fallthrough: false, dotfiles: 'deny', index: false }));
  }

  // REST, bearer: the feedback form.
  mountRoutes(router, { form, bearer }) {
    router.post('/addFeedback', bearer, form, (req, res) => res.json(this.feedback.add(req.account, req.body)));
  }

  handlers() {
    return {
      subscribe: (socket, payload) => {
        const topic = topicOf(payload);
        if (topic) socket.join(roomOf(topic));
      },
      unsubscribe: (socket, payload) => {
        const topic = topicOf(payload);
        if (topic) socket.leave(roomOf(topic));
      },
    };
  }

  connected(socket) {
    socket.emit('TutorialURL', { data: this.tutorialUrl() });
  }

  // Control: { "message", "subject", "expiry" } (expiry defaults to a day from now, local time;
  // other keys ride along) to every connection; "raw" sends a payload of any shape instead, for
  // the client's fault tests.
  sendNotice(body) {
    const emitter = this.live.emitter();
    let notice;
    if (body.raw !== undefined) {
      notice = body.raw;
    } else {
      notice = {
        message: String(body.message ?? ''),
        subject: String(body.subject ?? ''),
        expiry: String(body.expiry ?? localDateTime(Date.now() + DAY_MS)),
      };
      for (const [key, value] of Object.entries(body)) {
        if (!['message', 'subject', 'expiry', 'raw'].includes(key)) notice[key] = value;
      }
    }
    if (Buffer.byteLength(JSON.stringify(notice) ?? '') > NOTICE_MAX_BYTES) throw new Error('notice too large');
    emitter.all('InGameNotification', notice);
    return { sent: notice };
  }

  // Control: { "topic", "title", "body", "data" } to the connections subscribed to the topic.
  sendTopicMessage(body) {
    const topic = topicOf(body);
    if (!topic) throw new Error('topic must be a text of 1..64 characters');
    const message = {
      topic,
      notification: { title: String(body.title ?? ''), body: String(body.body ?? '') },
      data: typeof body.data === 'object' && body.data !== null ? body.data : {},
    };
    const room = roomOf(topic);
    const subscribers = this.live.io.sockets.adapter.rooms.get(room)?.size ?? 0;
    this.live.emitter().room(room, 'TopicMessage', message);
    return { sent: message, subscribers };
  }

  latestFeedback() {
    return this.feedback.latest();
  }
}

module.exports = { Reach, PAGES_PATH, localDateTime };
