'use strict';
// The stand-in providers' HTML: the sign-in and consent page, and the page that explains a
// request that cannot be sent back to the app. Every value put into a page is escaped.

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ESCAPES[c]);
}

function page(title, body) {
  return `<!doctype html>
<html lang="en">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
<style>body{font-family:sans-serif;max-width:28rem;margin:3rem auto;padding:0 1rem}
label{display:block;margin:.8rem 0}input,select{display:block;width:100%;padding:.4rem;margin-top:.2rem}
button{padding:.5rem 1.2rem;margin:1rem .5rem 0 0}</style></head>
<body><main>
${body}
</main></body>
</html>
`;
}

// `provider`: { title, askGender }; `request`: the pending request's id; `appName`: who asks.
function consentPage({ provider, appName, requestId, action }) {
  const gender = provider.askGender
    ? `<label>Gender <select name="gender">
<option value="female">Female</option><option value="male">Male</option><option value="">Not given</option>
</select></label>`
    : '';
  return page(`Sign in - ${provider.title}`, `<h1>${escapeHtml(provider.title)}</h1>
<p>${escapeHtml(appName)} would like to use your name${provider.askGender ? ', gender' : ''} and profile picture.</p>
<form method="post" action="${escapeHtml(action)}">
<input type="hidden" name="request" value="${escapeHtml(requestId)}">
<label>Email <input name="login" type="email" autocomplete="username" required maxlength="100"></label>
<label>Name <input name="name" type="text" autocomplete="name" required maxlength="100"></label>
${gender}
<button type="submit" name="decision" value="allow">Continue as this person</button>
<button type="submit" name="decision" value="deny">Cancel</button>
</form>`);
}

function problemPage(provider, message) {
  return page(`Sign-in problem - ${provider.title}`, `<h1>${escapeHtml(provider.title)}</h1>
<p>${escapeHtml(message)}</p>`);
}

module.exports = { consentPage, problemPage, escapeHtml };
