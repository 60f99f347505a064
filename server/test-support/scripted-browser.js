#!/usr/bin/env node
'use strict';
// A small scripted "browser" for tests, run in place of xdg-open: it opens the sign-in page the
// app asked for, fills in the form as a person would (email, name, gender), presses Continue or
// Cancel, and follows the provider's redirect back to the app's loopback page. It knows only what
// a person at a browser knows: what the pages show and where they lead.
//
//   node scripted-browser.js PLAN.json URL
//
// PLAN: {"ca_file": PEM, "person": {"login", "name", "gender"}, "action": ACTION,
//        "report_file": FILE (one JSON line appended per run), "token_url": for "steal-code"}
// ACTION: "consent" (default), "cancel", "ignore" (opens the page and walks away),
//         "tamper-state" (changes the state on the way back), "steal-code" (another program
//         grabs the code and tries to redeem it first, without the app's verifier).

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');

const MAX_PAGE_BYTES = 1024 * 1024;

function fetchPage(url, { method = 'GET', form, ca } = {}) {
  const target = new URL(url);
  const lib = target.protocol === 'https:' ? https : http;
  const body = form ? new URLSearchParams(form).toString() : undefined;
  const headers = { 'User-Agent': 'lottamo-scripted-browser', Accept: 'text/html' };
  if (body !== undefined) {
    headers['Content-Type'] = 'application/x-www-form-urlencoded';
    headers['Content-Length'] = Buffer.byteLength(body);
  }
  return new Promise((resolve, reject) => {
    const req = lib.request(target, { method, headers, ca, timeout: 15000 }, (res) => {
      const chunks = [];
      let size = 0;
      res.on('data', (c) => {
        size += c.length;
        if (size <= MAX_PAGE_BYTES) chunks.push(c);
      });
      res.on('end', () => resolve({ status: res.statusCode, location: res.headers.location,
        type: res.headers['content-type'] || '', text: Buffer.concat(chunks).toString('utf8') }));
    });
    req.on('timeout', () => req.destroy(new Error(`${url}: timed out`)));
    req.on('error', reject);
    if (body !== undefined) req.write(body);
    req.end();
  });
}

const decodeEntities = (text) => text.replace(/&(amp|lt|gt|quot|#39);/g,
  (m, e) => ({ amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'" })[e]);

function attributes(tag) {
  const out = {};
  for (const m of tag.matchAll(/([a-zA-Z_:-]+)\s*=\s*"([^"]*)"/g)) out[m[1].toLowerCase()] = decodeEntities(m[2]);
  return out;
}

// The page's first form: where it goes, and its fields and buttons as the page shows them.
function readForm(html) {
  const form = /<form\b([^>]*)>([\s\S]*?)<\/form>/i.exec(html);
  if (!form) return undefined;
  const attrs = attributes(form[1]);
  const inputs = [...form[2].matchAll(/<input\b([^>]*)>/gi)].map((m) => attributes(m[1]));
  const selects = [...form[2].matchAll(/<select\b([^>]*)>([\s\S]*?)<\/select>/gi)].map((m) => ({
    ...attributes(m[1]),
    options: [...m[2].matchAll(/<option\b([^>]*)>/gi)].map((o) => attributes(o[1]).value ?? ''),
  }));
  const buttons = [...form[2].matchAll(/<button\b([^>]*)>([\s\S]*?)<\/button>/gi)]
    .map((m) => ({ ...attributes(m[1]), label: m[2].trim() }));
  return { action: attrs.action ?? '', method: (attrs.method ?? 'get').toLowerCase(), inputs, selects, buttons };
}

const visibleText = (html) => decodeEntities(html.replace(/<(script|style)\b[\s\S]*?<\/\1>/gi, ' ')
  .replace(/<[^>]+>/g, ' ')).replace(/\s+/g, ' ').trim();

// Fills the form as the person in the plan would, and picks the button for the action.
function fill(form, person, action) {
  const values = {};
  for (const input of form.inputs) {
    if (!input.name) continue;
    if (input.type === 'hidden') values[input.name] = input.value ?? '';
    else if (input.name === 'login' || input.type === 'email') values[input.name] = person.login;
    else if (input.name === 'name') values[input.name] = person.name;
  }
  for (const select of form.selects) {
    if (select.name === 'gender') values.gender = select.options.includes(person.gender) ? person.gender : '';
  }
  const wanted = action === 'cancel' ? /cancel/i : /continue/i;
  const button = form.buttons.find((b) => wanted.test(b.label));
  if (!button) throw new Error(`the page has no ${action === 'cancel' ? 'Cancel' : 'Continue'} button`);
  if (button.name) values[button.name] = button.value ?? '';
  return values;
}

async function browse(url, plan) {
  const ca = plan.ca_file ? fs.readFileSync(plan.ca_file) : undefined;
  const action = plan.action || 'consent';
  const report = { url, action, steps: [] };
  const signIn = await fetchPage(url, { ca });
  report.steps.push({ page: url, status: signIn.status });
  report.sign_in_page = visibleText(signIn.text);
  if (signIn.status !== 200) return { ...report, outcome: 'no sign-in page' };
  if (action === 'ignore') return { ...report, outcome: 'walked away' };

  const form = readForm(signIn.text);
  if (!form) return { ...report, outcome: 'no form' };
  const answer = await fetchPage(new URL(form.action, url).href,
    { method: form.method === 'post' ? 'POST' : 'GET', form: fill(form, plan.person || {}, action), ca });
  report.steps.push({ page: form.action, status: answer.status });
  if (answer.status !== 302 || !answer.location) {
    return { ...report, outcome: 'no way back to the app', page: visibleText(answer.text) };
  }
  const back = new URL(answer.location, url);
  if (action === 'tamper-state') back.searchParams.set('state', `${back.searchParams.get('state') ?? ''}x`);
  if (action === 'steal-code') report.thief = await redeemFirst(back, url, plan, ca);
  const app = await fetchPage(back.href);
  report.steps.push({ page: `${back.origin}${back.pathname}`, status: app.status });
  return { ...report, outcome: 'returned to the app', app_status: app.status, app_page: visibleText(app.text) };
}

// Another program on the machine that saw the redirect tries the code with a verifier of its own.
async function redeemFirst(back, signInUrl, plan, ca) {
  const asked = new URL(signInUrl).searchParams;
  const res = await fetchPage(plan.token_url, {
    method: 'POST',
    ca,
    form: {
      grant_type: 'authorization_code',
      code: back.searchParams.get('code') ?? '',
      redirect_uri: asked.get('redirect_uri') ?? '',
      client_id: asked.get('client_id') ?? '',
      code_verifier: 'x'.repeat(43),
    },
  });
  let body;
  try {
    body = JSON.parse(res.text);
  } catch {
    body = res.text;
  }
  return { status: res.status, body };
}

async function main() {
  const [planFile, url] = process.argv.slice(2);
  if (!planFile || !url) {
    process.stderr.write('usage: scripted-browser.js PLAN.json URL\n');
    process.exit(2);
  }
  const plan = JSON.parse(fs.readFileSync(planFile, 'utf8'));
  let report;
  try {
    report = await browse(url, plan);
  } catch (err) {
    report = { url, action: plan.action, outcome: 'failed', error: err.message };
  }
  if (plan.report_file) fs.appendFileSync(plan.report_file, `${JSON.stringify(report)}\n`);
  process.exit(report.outcome === 'failed' ? 1 : 0);
}

if (require.main === module) main();

module.exports = { browse, readForm, visibleText };
