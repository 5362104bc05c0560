// Runs the spectators' page's script against a small stand-in for the
// browser's document: fetch answers from a list of steps, the interval is
// called by hand, and after every step the document is printed as one JSON
// line. Markup parsing (innerHTML and the like) throws.
// node page_harness.js SCRIPT STEPS   (STEPS: a JSON array of response bodies,
// null for a failed request)
'use strict';
const fs = require('fs');
const script = fs.readFileSync(process.argv[2], 'utf8');
const steps = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));

class Element {
  constructor(tag) { this.tagName = tag; this.children = []; this.text = ''; this.hidden = false; this.className = ''; this.attributes = {}; }
  get textContent() { return this.children.length ? this.children.map((c) => c.textContent).join('') : this.text; }
  set textContent(value) { this.children = []; this.text = String(value); }
  get firstChild() { return this.children[0] || null; }
  appendChild(child) {
    if (child.tagName === '#fragment') { this.children.push(...child.children); child.children = []; } else this.children.push(child);
    return child;
  }
  removeChild(child) { this.children.splice(this.children.indexOf(child), 1); return child; }
  setAttribute(name, value) { this.attributes[name] = String(value); }
  insertAdjacentHTML() { throw new Error('insertAdjacentHTML used'); }
}
for (const property of ['innerHTML', 'outerHTML']) {
  Object.defineProperty(Element.prototype, property, {
    get() { throw new Error(property + ' used'); },
    set() { throw new Error(property + ' used'); },
  });
}

const byId = {};
for (const id of ['title', 'date', 'notice', 'lap', 'clock', 'banner', 'champion', 'table', 'head', 'rows', 'status']) {
  byId[id] = new Element(id);
  byId[id].hidden = id !== 'title';
}
byId.title.textContent = 'Grand Prix ZEVA';
globalThis.document = {
  body: new Element('body'),
  getElementById: (id) => byId[id] || null,
  createElement: (tag) => new Element(tag),
  createDocumentFragment: () => new Element('#fragment'),
  write() { throw new Error('document.write used'); },
};

let answer = null;
const requests = [];
globalThis.fetch = (url, options) => {
  requests.push({ url, cache: options && options.cache });
  if (answer === null) return Promise.reject(new Error('no network'));
  const body = answer;
  return Promise.resolve({ ok: true, status: 200, text: () => Promise.resolve(body) });
};
const intervals = [];
globalThis.setInterval = (fn, ms) => { intervals.push({ fn, ms }); return intervals.length; };

function shown(id) { return byId[id].hidden ? null : byId[id].textContent; }
function snapshot() {
  const row = (tr) => ({ class: tr.className, cells: tr.children.map((c) => c.textContent), names: tr.children.map((c) => c.className === 'name') });
  return {
    title: shown('title'), date: shown('date'), notice: shown('notice'), lap: shown('lap'), clock: shown('clock'), banner: shown('banner'),
    champion: shown('champion'), status: shown('status'), table: !byId.table.hidden,
    head: byId.head.children.map((tr) => tr.children.map((c) => c.textContent)),
    rows: byId.rows.children.map(row),
    wrapped: [].concat(...byId.rows.children.map((tr) => tr.children.filter((c) => c.className === 'wrap').map((c) => c.textContent))), phase: document.body.attributes['data-phase'] || null,
    intervals: intervals.map((i) => i.ms), requests: requests.slice(-1),
  };
}
const settle = () => new Promise((resolve) => setImmediate(resolve));

(async () => {
  answer = steps.length ? steps[0] : null;
  new Function(script)();   // the page calls once at load, then on its interval
  await settle();
  console.log(JSON.stringify(snapshot()));
  for (const step of steps.slice(1)) {
    answer = step;
    for (const i of intervals) i.fn();
    await settle();
    console.log(JSON.stringify(snapshot()));
  }
})().catch((e) => { console.error(String(e)); process.exit(1); });
