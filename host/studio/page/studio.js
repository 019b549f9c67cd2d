// The studio's page: the live panel drawn from the boxes the host sends, the mouse sent back to
// it, and the designer's edit layer over it. Everything it loads comes from gaugehost.
'use strict';

const token = document.querySelector('meta[name=studio-token]').content;
const $ = (id) => document.getElementById(id);
const canvas = $('panel'), ctx = canvas.getContext('2d'), overlay = $('overlay');

// What tests and the benchmark read.
const studio = window.studio = { frames: 0, lastFrame: 0, state: null, editing: false,
                                 selected: 0, hover: 0, log: [],
                                 sound: { on: false, blocks: 0, peak: 0, played: 0 } };

let state = null, revision = -1, toastTimer = 0;

function toast(text) {
  $('toast').textContent = text;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => { $('toast').textContent = ''; }, 5000);
}

async function post(path, body) {
  const r = await fetch(path, { method: 'POST', headers: { 'Content-Type': 'application/json',
                                'X-Studio-Token': token }, body: JSON.stringify(body || {}) });
  const answer = await r.json().catch(() => ({}));
  if (!r.ok) { toast(answer.error || ('error ' + r.status)); throw new Error(answer.error); }
  if (answer.revision !== undefined) show(answer);
  return answer;
}

async function refresh() {
  const r = await fetch('/api/state');
  show(await r.json());
}

// ---- the state: windows, gauges, view ----
function show(s) {
  state = studio.state = s;
  revision = s.revision;
  $('file').textContent = s.file + (s.dirty ? ' (not saved)' : '');
  $('save').classList.toggle('dirty', s.dirty);
  $('undo').disabled = !s.canUndo;
  $('redo').disabled = !s.canRedo;
  $('night').checked = s.view.night;
  $('outlines').checked = s.view.outlines;
  const problem = s.problem || '';
  $('problem').hidden = problem === '';
  $('problem').textContent = problem ? problem + '   (the last good panel is shown)' : '';
  const zoom = $('zoom');
  zoom.innerHTML = '<option value="-1">Whole cockpit</option>' + s.windows.map((w) =>
    `<option value="${w.slot}">${esc(w.name)}</option>`).join('');
  zoom.value = String(s.view.zoom);
  $('scale').value = String(s.view.pictureScale);
  $('windows').innerHTML = s.windows.map((w) =>
    `<button data-window="${w.number}" class="${w.open ? 'on' : 'closed'}" title="open or close">` +
    `${esc(w.name)}</button>`).join('');
  const options = s.windows.map((w) => `<option value="${w.number}">${esc(w.name)}</option>`).join('');
  const add = $('add-window'), keep = add.value;
  add.innerHTML = options;
  if (keep) add.value = keep;
  $('i-window').innerHTML = options;
  $('scenario').hidden = !s.scenario;
  $('sound').disabled = !s.sound.rendered;
  if (!$('gauges').childElementCount) catalogue();
  layoutBoxes();
  inspect();
}

function esc(t) {
  return String(t).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
}
function windowOf(number) { return state.windows.find((w) => w.number === number); }
function gaugeOn(line) { return state && state.gauges.find((g) => g.line === line); }

// A gauge's box on the picture, from its box in its window's units.
function toPicture(g, box) {
  const v = state.view, w = windowOf(g.window);
  return { left: v.left + (w.x + box.x) * v.scale,
           top: v.top + (w.y + v.titleHeight + box.y) * v.scale,
           width: box.width * v.scale, height: box.height * v.scale };
}

// ---- the picture, from the host's changed boxes ----
let drawing = Promise.resolve();
function frame(packet) {
  const pictures = packet.boxes.map((b) => {
    const bytes = Uint8Array.from(atob(b.png), (c) => c.charCodeAt(0));
    return createImageBitmap(new Blob([bytes], { type: 'image/png' })).then((image) => [b, image]);
  });
  drawing = drawing.then(() => Promise.all(pictures)).then((done) => {
    if (canvas.width !== packet.width || canvas.height !== packet.height) {
      canvas.width = packet.width;
      canvas.height = packet.height;
    }
    for (const [b, image] of done) {
      ctx.drawImage(image, b.x, b.y);
      image.close();
    }
    studio.frames++;
    studio.lastFrame = packet.frame;
    // How long from the host making the packet to its boxes on the canvas, in milliseconds.
    studio.latency = performance.timeOrigin + performance.now() - packet.sent;
    if (studio.onDrawn) studio.onDrawn(packet);
    studio.lastBoxes = packet.boxes.length;
  }).catch(() => {});
  if (!studio.editing) canvas.style.cursor = packet.cursor;
  if (!studio.editing) $('place').textContent = packet.place;
  $('status').textContent = packet.status;
  $('does').textContent = packet.does;
  studio.hover = packet.hover;
  for (const line of packet.log) addLog(line);
  if (packet.scenario) {
    $('clock').textContent = packet.scenario.time.toFixed(1) + ' s' +
      (packet.scenario.done ? ' (done)' : packet.scenario.playing ? '' : ' (paused)');
    const step = packet.scenario.step;
    $('step').textContent = `step ${step.number}/${step.of}` +
      (step.number ? ': ' + step.text.trim().replace(/\s+/g, ' ') : '');
    $('step').title = step.line ? `${state ? state.scenario : ''}:${step.line}` : '';
  }
  if (packet.revision !== revision) { revision = packet.revision; refresh(); }
}

function addLog(line) {
  studio.log.push(line);
  const log = $('log');
  log.textContent += line + '\n';
  if (log.textContent.length > 40000) log.textContent = log.textContent.slice(-30000);
  log.scrollTop = log.scrollHeight;
}

function connect() {
  const events = new EventSource('/api/events');
  events.addEventListener('frame', (e) => frame(JSON.parse(e.data)));
  events.onerror = () => { toast('the studio is not answering: is gaugehost still running?'); };
}

// ---- live mode: the mouse goes to the gauges ----
let moving = null, moveBusy = false;
function picturePoint(e) {
  const r = canvas.getBoundingClientRect();
  return { x: e.clientX - r.left, y: e.clientY - r.top };
}
function sendMove() {
  if (moveBusy || !moving) return;
  const p = moving;
  moving = null;
  moveBusy = true;
  post('/api/pointer', { type: 'move', x: p.x, y: p.y }).catch(() => {})
    .finally(() => { moveBusy = false; sendMove(); });
}
canvas.addEventListener('pointerdown', (e) => {
  if (studio.editing) return;
  e.preventDefault();
  canvas.setPointerCapture(e.pointerId);
  const p = picturePoint(e);
  post('/api/pointer', { type: 'down', x: p.x, y: p.y, button: e.button === 2 ? 3 : 1 }).catch(() => {});
});
canvas.addEventListener('pointermove', (e) => {
  if (studio.editing) return;
  moving = picturePoint(e);
  sendMove();
});
canvas.addEventListener('pointerup', (e) => {
  if (studio.editing) return;
  const p = picturePoint(e);
  post('/api/pointer', { type: 'up', x: p.x, y: p.y, button: e.button === 2 ? 3 : 1 }).catch(() => {});
});
canvas.addEventListener('contextmenu', (e) => e.preventDefault());

// ---- edit mode: select, move, resize, nudge ----
let drag = null;

const snapReach = 4; // units

// An edge moved to v: onto the nearest edge of the others within reach, else onto the grid.
function snapValue(v, others) {
  if (!$('snap').checked) return Math.round(v);
  let best = null;
  for (const o of others) if (Math.abs(v - o) <= snapReach && (best === null || Math.abs(v - o) < Math.abs(v - best))) best = o;
  if (best !== null) return best;
  const grid = Math.max(1, Number($('grid').value) || 1);
  return Math.round(v / grid) * grid;
}

// A box moved to start along one axis: whichever of its two edges comes nearer another edge
// (within reach) lands on it; else its first edge goes onto the grid.
function snapSpan(start, size, others) {
  if (!$('snap').checked) return Math.round(start);
  let shift = null;
  for (const o of others)
    for (const d of [o - start, o - (start + size)])
      if (Math.abs(d) <= snapReach && (shift === null || Math.abs(d) < Math.abs(shift))) shift = d;
  return shift !== null ? Math.round(start + shift) : snapValue(start, []);
}

function edges(g, axis) {
  const list = [];
  for (const o of state.gauges) {
    if (o.window !== g.window || o.line === g.line) continue;
    if (axis === 'x') list.push(o.x, o.x + o.width); else list.push(o.y, o.y + o.height);
  }
  const w = windowOf(g.window);
  list.push(0, axis === 'x' ? w.width : w.height);
  return list;
}

// The overlaps and the gauges outside their window, with the box being dragged where it is now.
function problems(boxes) {
  const marks = new Map();
  for (const g of state.gauges) {
    const b = boxes.get(g.line), w = windowOf(g.window);
    if (b.x < 0 || b.y < 0 || b.x + b.width > w.width || b.y + b.height > w.height) marks.set(g.line, 'outside');
  }
  for (const a of state.gauges) for (const c of state.gauges) {
    if (a.line >= c.line || a.window !== c.window) continue;
    const p = boxes.get(a.line), q = boxes.get(c.line);
    if (p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height) {
      if (!marks.has(a.line)) marks.set(a.line, 'overlap');
      if (!marks.has(c.line)) marks.set(c.line, 'overlap');
    }
  }
  return marks;
}

function layoutBoxes() {
  if (!state) return;
  overlay.innerHTML = '';
  const boxes = new Map(state.gauges.map((g) => [g.line, { x: g.x, y: g.y, width: g.width, height: g.height }]));
  if (drag) boxes.set(drag.line, drag.box);
  const marks = studio.editing ? problems(boxes) : new Map();
  for (const g of state.gauges) {
    const w = windowOf(g.window);
    if (!w.open) continue;
    const p = toPicture(g, boxes.get(g.line));
    const div = document.createElement('div');
    div.className = 'box' + (g.line === studio.selected ? ' sel' : '') +
                    (marks.has(g.line) ? ' ' + marks.get(g.line) : '');
    div.dataset.line = g.line;
    div.title = g.name + (marks.get(g.line) === 'outside' ? ': outside its window' :
                          marks.get(g.line) === 'overlap' ? ': overlaps another gauge' : '');
    Object.assign(div.style, { left: p.left + 'px', top: p.top + 'px', width: p.width + 'px', height: p.height + 'px' });
    if (g.line === studio.selected && studio.editing)
      for (const corner of ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w']) {
        const h = document.createElement('div');
        h.className = 'handle ' + corner;
        h.dataset.corner = corner;
        div.appendChild(h);
      }
    overlay.appendChild(div);
  }
}

function select(line) {
  studio.selected = line;
  layoutBoxes();
  inspect(true);
}

overlay.addEventListener('pointerdown', (e) => {
  if (!studio.editing) return;
  const box = e.target.closest('.box');
  if (!box) { select(0); return; }
  e.preventDefault();
  const line = Number(box.dataset.line), g = gaugeOn(line);
  if (line !== studio.selected) select(line);
  overlay.setPointerCapture(e.pointerId);
  drag = { line, corner: e.target.dataset.corner || '', startX: e.clientX, startY: e.clientY,
           from: { x: g.x, y: g.y, width: g.width, height: g.height },
           box: { x: g.x, y: g.y, width: g.width, height: g.height } };
});

overlay.addEventListener('pointermove', (e) => {
  if (!state) return;
  readout(e);
  if (!drag) return;
  const g = gaugeOn(drag.line), s = state.view.scale;
  const dx = (e.clientX - drag.startX) / s, dy = (e.clientY - drag.startY) / s, f = drag.from;
  if (!drag.corner) {
    const x = snapSpan(f.x + dx, f.width, edges(g, 'x')), y = snapSpan(f.y + dy, f.height, edges(g, 'y'));
    drag.box = { x, y, width: f.width, height: f.height };
  } else {
    drag.box = resized(drag.corner, f, dx, dy, e.shiftKey, g);
  }
  layoutBoxes();
});

// The box with a corner or an edge dragged by (dx, dy): the opposite corner or edge stays, the
// edges that move snap, and the aspect is kept unless free (Shift held); an edge's handle then
// drives the other side from the stayed corner.
function resized(handle, f, dx, dy, free, g) {
  const west = handle.includes('w'), east = handle.includes('e');
  const north = handle.includes('n'), south = handle.includes('s');
  const xs = edges(g, 'x'), ys = edges(g, 'y');
  let width = f.width, height = f.height;
  if (east) width = snapValue(f.x + f.width + dx, xs) - f.x;
  if (west) width = f.x + f.width - snapValue(f.x + dx, xs);
  if (south) height = snapValue(f.y + f.height + dy, ys) - f.y;
  if (north) height = f.y + f.height - snapValue(f.y + dy, ys);
  width = Math.max(4, width);
  height = Math.max(4, height);
  if (!free) {
    const across = (east || west) && (north || south);
    const k = across ? Math.max(width / f.width, height / f.height) : east || west ? width / f.width : height / f.height;
    width = Math.max(1, Math.round(f.width * k));
    height = Math.max(1, Math.round(f.height * k));
  }
  width = Math.round(width);
  height = Math.round(height);
  return { x: west ? f.x + f.width - width : f.x, y: north ? f.y + f.height - height : f.y, width, height };
}

overlay.addEventListener('pointerup', () => {
  if (!drag) return;
  const d = drag;
  drag = null;
  const f = d.from, b = d.box;
  if (b.x === f.x && b.y === f.y && b.width === f.width && b.height === f.height) { layoutBoxes(); return; }
  moveTo(d.line, b).catch(() => layoutBoxes());
});

function moveTo(line, b) {
  return post('/api/edit', { op: 'move', line, x: Math.round(b.x), y: Math.round(b.y),
                             width: Math.round(b.width), height: Math.round(b.height) });
}

// Where the pointer is in a window's own units, in edit mode (the host says it in live mode).
function readout(e) {
  const r = canvas.getBoundingClientRect(), v = state.view;
  const lx = (e.clientX - r.left - v.left) / v.scale, ly = (e.clientY - r.top - v.top) / v.scale;
  for (const w of state.windows) {
    const x = lx - w.x, y = ly - w.y - v.titleHeight;
    if (x >= 0 && y >= 0 && x < w.width && y < w.height) {
      $('place').textContent = `${w.name} ${Math.floor(x)}, ${Math.floor(y)}`;
      return;
    }
  }
  $('place').textContent = '';
}

document.addEventListener('keydown', (e) => {
  // Keys typed into a field are the field's; a checkbox or button just clicked keeps none.
  if ((e.target.tagName === 'INPUT' && e.target.type !== 'checkbox') || e.target.tagName === 'SELECT') return;
  if (e.ctrlKey && (e.key === 'z' || e.key === 'Z')) { e.preventDefault(); post(e.shiftKey ? '/api/redo' : '/api/undo').catch(() => {}); return; }
  if (e.ctrlKey && e.key === 'y') { e.preventDefault(); post('/api/redo').catch(() => {}); return; }
  if (e.ctrlKey && e.key === 's') { e.preventDefault(); save(); return; }
  if (e.key === 'e') { setEditing(!studio.editing); return; }
  if (e.key === 'n') { post('/api/view', { night: !state.view.night }).catch(() => {}); return; }
  if (e.key === 'o') { post('/api/view', { outlines: !state.view.outlines }).catch(() => {}); return; }
  const g = gaugeOn(studio.selected);
  if (!studio.editing || !g) return;
  const step = e.shiftKey ? 10 : 1;
  const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
  if (moves[e.key]) {
    e.preventDefault();
    nudge(g, ...moves[e.key]);
  } else if (e.key === 'Delete' || e.key === 'Backspace') {
    e.preventDefault();
    remove(g.line);
  }
});

// Arrow-key moves. A held key repeats faster than the host answers, so each press moves on
// from where the last one asked the gauge to be, not from the last state the host sent; one
// move is on its way at a time, and the latest target goes when it is answered.
const nudging = { line: 0, box: null, busy: false };
function nudge(g, dx, dy) {
  if (nudging.line !== g.line || !nudging.box) {
    nudging.line = g.line;
    nudging.box = { x: g.x, y: g.y, width: g.width, height: g.height };
  }
  nudging.box = { ...nudging.box, x: nudging.box.x + dx, y: nudging.box.y + dy };
  sendNudge();
}
function sendNudge() {
  if (nudging.busy) return;
  const box = nudging.box;
  nudging.busy = true;
  moveTo(nudging.line, box).catch(() => {}).finally(() => {
    nudging.busy = false;
    if (nudging.box !== box) sendNudge();
    else nudging.box = null; // the next press starts from the host's answer
  });
}

function remove(line) {
  post('/api/edit', { op: 'delete', line }).then(() => select(0)).catch(() => {});
}

function setEditing(on) {
  studio.editing = on;
  document.body.classList.toggle('editing', on);
  $('mode').textContent = on ? 'Edit' : 'Live';
  $('mode').classList.toggle('on', on);
  canvas.style.cursor = on ? 'crosshair' : 'default';
  if (!on) studio.selected = 0;
  layoutBoxes();
  inspect(true);
}

function save() {
  post('/api/save').then(() => toast('saved ' + state.file)).catch(() => {});
}

// ---- the inspector ----
let inspected = 0, inspectTimer = 0;
async function inspect(now) {
  const line = studio.selected || studio.hover;
  if (!now && line === inspected && Date.now() < inspectTimer) return;
  inspectTimer = Date.now() + 400;
  inspected = line;
  if (!line || !gaugeOn(line)) { $('inspect').hidden = true; $('inspect-empty').hidden = false; return; }
  const r = await fetch('/api/inspect?line=' + line);
  if (!r.ok) return;
  const g = await r.json(), placed = gaugeOn(line);
  $('inspect').hidden = false;
  $('inspect-empty').hidden = true;
  $('i-name').textContent = g.name + ' — ' + g.window;
  $('i-line').textContent = `line ${g.line}: ${g.text}`;
  $('i-params').textContent = g.parameters || '(none)';
  for (const [id, key] of [['i-x', 'x'], ['i-y', 'y'], ['i-w', 'width'], ['i-h', 'height']])
    if (document.activeElement !== $(id)) $(id).value = Math.round(placed[key]);
  $('i-window').value = String(placed.window);
  $('i-areas').innerHTML = g.areas.map((a) =>
    `<li>(${a.x}, ${a.y}) ${a.width}×${a.height}: ${esc(a.does)}</li>`).join('');
  showVariables(line, g.variables);
}

// The variables: built again only for another gauge or other variables, else their values are
// brought up to date in place, so that a field being typed in or a slider being dragged stays.
let variablesShown = '';
function showVariables(line, variables) {
  const table = $('i-vars'), key = line + ':' + variables.map((v) => v.token).join(',');
  if (key !== variablesShown) {
    variablesShown = key;
    table.innerHTML = variables.map((v) => {
      const name = esc(v.name || v.token);
      let row = `<tr><td>${name}</td><td>${esc(v.unit || '')}</td><td class="value"></td>` +
        `<td><input type="number" step="any" data-token="${name}" title="${esc(v.meaning || '')}"></td></tr>`;
      // A slider where the gauge's own scale says what range it reads.
      if (v.range) {
        const r = v.range, step = r.whole ? 1 : (r.high - r.low) / 1000;
        const low = shown({ value: r.low }), high = shown({ value: r.high });
        row += `<tr class="range"><td colspan="4"><input type="range" data-token="${name}" min="${r.low}" ` +
          `max="${r.high}" step="${step}" title="${esc(`${v.name || v.token}: ${low} to ${high} ${v.unit || ''}, as the dial reads it`)}">` +
          `<span class="ends">${low} … ${high}</span></td></tr>`;
      }
      return row;
    }).join('');
  }
  const values = table.querySelectorAll('td.value'), sliders = new Map();
  for (const s of table.querySelectorAll('input[type=range]')) sliders.set(s.dataset.token, s);
  variables.forEach((v, i) => {
    values[i].textContent = shown(v);
    const slider = sliders.get(String(v.name || v.token));
    if (slider && slider !== document.activeElement) slider.value = v.value;
  });
}
setInterval(() => inspect(false), 500);

// Binary-coded decimal reads as its hexadecimal digits (0x11850 is 118.50 MHz).
function shown(v) {
  if (v.unit === 'BCD') return '0x' + Math.trunc(v.value).toString(16);
  return Number(v.value).toPrecision(6).replace(/(\.\d*?)0+$/, '$1').replace(/\.$/, '');
}

$('i-vars').addEventListener('change', (e) => {
  const t = e.target.dataset.token;
  if (t && e.target.type === 'number') setVariable(t, e.target.value);
});
// A slider sets its variable as it moves, one request at a time, the last position last.
let sliding = null, slideBusy = false;
function sendSlide() {
  if (slideBusy || !sliding) return;
  const [t, value] = sliding;
  sliding = null;
  slideBusy = true;
  post('/api/set', { token: t, value: Number(value) }).catch(() => {})
    .finally(() => { slideBusy = false; sendSlide(); });
}
$('i-vars').addEventListener('input', (e) => {
  if (e.target.type !== 'range') return;
  sliding = [e.target.dataset.token, e.target.value];
  sendSlide();
});
$('set').addEventListener('click', () => setVariable($('set-name').value.trim(), $('set-value').value));
function setVariable(name, value) {
  post('/api/set', { token: String(name), value: Number(value) })
    .then((a) => toast(`${name} = ${a.value}`)).then(() => inspect(true)).catch(() => {});
}
for (const id of ['i-x', 'i-y', 'i-w', 'i-h'])
  $(id).addEventListener('change', () => {
    const g = gaugeOn(studio.selected);
    if (!g) return;
    moveTo(g.line, { x: Number($('i-x').value), y: Number($('i-y').value),
                     width: Number($('i-w').value), height: Number($('i-h').value) }).catch(() => {});
  });
$('i-window').addEventListener('change', () => {
  const g = gaugeOn(studio.selected);
  if (g) post('/api/edit', { op: 'window', line: g.line, window: Number($('i-window').value) })
    .then(() => select(0)).catch(() => {});
});
$('i-delete').addEventListener('click', () => { if (studio.selected) remove(studio.selected); });

// ---- the catalogue ----
function catalogue() {
  const list = $('gauges');
  list.innerHTML = state.catalogue.map((name) =>
    `<li data-name="${esc(name)}"><img loading="lazy" alt="" src="/api/gauge.png?name=${encodeURIComponent(name)}"><span>${esc(name)}</span></li>`).join('');
}
$('search').addEventListener('input', () => {
  const q = $('search').value.toLowerCase();
  for (const li of $('gauges').children) li.hidden = !li.dataset.name.toLowerCase().includes(q);
});
$('gauges').addEventListener('click', (e) => {
  const li = e.target.closest('li');
  if (!li) return;
  const before = new Set(state.gauges.map((g) => g.line + ':' + g.name));
  post('/api/edit', { op: 'add', window: Number($('add-window').value), gauge: li.dataset.name, x: 10, y: 10 })
    .then((s) => {
      const added = s.gauges.filter((g) => g.name === li.dataset.name && !before.has(g.line + ':' + g.name));
      if (added.length) select(added[added.length - 1].line);
    }).catch(() => {});
});

// ---- sound: the gauges' mix as the host renders it, frame by frame ----
// Off until the user turns it on (a browser starts audio only from a click); while it is off
// no stream is open, so the host encodes nothing.
let audio = null, listened = null, soundEvents = null, playAt = 0;
const soundLead = 0.12; // seconds queued ahead: a late frame's samples still come in time

function playBlock(packet) {
  const bytes = atob(packet.pcm), n = bytes.length >> 1;
  const buffer = audio.createBuffer(1, Math.max(1, n), packet.rate), out = buffer.getChannelData(0);
  let peak = 0;
  for (let i = 0; i < n; i++) {
    let v = bytes.charCodeAt(2 * i) | (bytes.charCodeAt(2 * i + 1) << 8);
    if (v >= 0x8000) v -= 0x10000;
    out[i] = v / 32768;
    peak = Math.max(peak, Math.abs(v));
  }
  studio.sound.blocks++;
  studio.sound.peak = Math.max(studio.sound.peak, peak);
  const now = audio.currentTime;
  if (playAt < now + 0.02 || playAt > now + 4 * soundLead) playAt = now + soundLead;
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(listened);
  source.start(playAt);
  playAt += buffer.duration;
}

function setSound(on) {
  studio.sound.on = on;
  $('sound').textContent = on ? 'Sound on' : 'Sound off';
  $('sound').classList.toggle('on', on);
  if (on) {
    if (!audio) {
      audio = new AudioContext();
      // What reaches the output, for the peak the page shows (and tests read).
      listened = audio.createAnalyser();
      listened.fftSize = 2048;
      listened.connect(audio.destination);
    }
    audio.resume();
    playAt = 0;
    soundEvents = new EventSource('/api/sound');
    soundEvents.addEventListener('sound', (e) => playBlock(JSON.parse(e.data)));
  } else {
    if (soundEvents) soundEvents.close();
    soundEvents = null;
    if (audio) audio.suspend();
  }
}
$('sound').addEventListener('click', () => setSound(!studio.sound.on));
const heard = new Float32Array(2048);
setInterval(() => {
  if (!studio.sound.on || !listened) return;
  listened.getFloatTimeDomainData(heard);
  let peak = 0;
  for (const v of heard) peak = Math.max(peak, Math.abs(v));
  studio.sound.played = Math.max(studio.sound.played, Math.round(peak * 32768));
  $('sound').style.setProperty('--level', Math.min(1, peak * 4).toFixed(2));
}, 40);

// ---- the bar ----
$('mode').addEventListener('click', () => setEditing(!studio.editing));
$('night').addEventListener('change', () => post('/api/view', { night: $('night').checked }).catch(() => {}));
$('outlines').addEventListener('change', () => post('/api/view', { outlines: $('outlines').checked }).catch(() => {}));
$('zoom').addEventListener('change', () => post('/api/view', { zoom: Number($('zoom').value) }).catch(() => {}));
$('scale').addEventListener('change', () => post('/api/view', { scale: Number($('scale').value) }).catch(() => {}));
$('windows').addEventListener('click', (e) => {
  const b = e.target.closest('button');
  if (b) post('/api/window', { number: Number(b.dataset.window) }).catch(() => {});
});
$('undo').addEventListener('click', () => post('/api/undo').catch(() => {}));
$('redo').addEventListener('click', () => post('/api/redo').catch(() => {}));
$('save').addEventListener('click', save);
for (const op of ['play', 'pause', 'restart'])
  $(op).addEventListener('click', () => post('/api/scenario', { op }).catch(() => {}));
$('snapshot').addEventListener('click', () =>
  post('/api/snapshot', { name: $('snapname').value.trim() || 'snapshot' })
    .then((a) => toast('wrote ' + a.files.join(', '))).catch(() => {}));

refresh().then(connect);
