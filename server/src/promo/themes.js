'use strict';
// The current theme: every connection hears it as "Theme" ({ theme_id, theme_url }) when it
// connects and again whenever the control endpoint switches it. The packages ("<id>.zip", made by
// assets/themes/make.sh) are served under THEME_PATH; "themeid.default" names no package and
// tells clients to remove theirs.

const fs = require('node:fs');
const path = require('node:path');
const express = require('express');

const THEME_PATH = '/themes/';
const DEFAULT_ID = 'themeid.default';
const ID_PATTERN = /^themeid\.[a-z0-9_-]{1,40}$/;

class Themes {
  constructor({ settings, origin }) {
    this.dir = settings.themes_dir;
    this.origin = origin;
    this.id = settings.theme_id || DEFAULT_ID;
    this.urlOverride = '';
    this.live = undefined;
  }

  attach(live) {
    this.live = live;
  }

  routes() {
    const router = express.Router();
    router.use(express.static(this.dir, { fallthrough: false, dotfiles: 'deny', index: false }));
    return router;
  }

  available() {
    try {
      return fs.readdirSync(this.dir).filter((f) => f.endsWith('.zip')).map((f) => f.slice(0, -4)).sort();
    } catch {
      return [];
    }
  }

  payload() {
    const url = this.id === DEFAULT_ID ? '' : this.urlOverride || `${this.origin()}${THEME_PATH}${this.id}.zip`;
    return { theme_id: this.id, theme_url: url };
  }

  connected(socket) {
    socket.emit('Theme', this.payload());
  }

  // Control: { theme_id, theme_url? }. A URL of the test's choosing may stand in for the package.
  control(body) {
    const id = String(body.theme_id ?? '');
    if (!ID_PATTERN.test(id)) throw new Error('theme_id must look like "themeid.name"');
    if (id !== DEFAULT_ID && !body.theme_url && !fs.existsSync(path.join(this.dir, `${id}.zip`))) {
      throw new Error(`no package for ${id}; made ones: ${this.available().join(', ')}`);
    }
    this.id = id;
    this.urlOverride = typeof body.theme_url === 'string' ? body.theme_url : '';
    this.live?.io.emit('Theme', this.payload());
    return this.payload();
  }
}

module.exports = { Themes, THEME_PATH, DEFAULT_ID };
