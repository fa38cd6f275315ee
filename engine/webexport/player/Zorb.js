// The JavaScript player of the exported pages. A page declares its slide,
// pauses and items through the calls below; the timeline runs on a scale of
// 0 to 32000 across the slide's duration and shows, moves and hides the
// items' divisions. A page opened with "zorbrecord" in its address lists
// the calls it made in a PRE element "zorbCalls"; with "zorbclick" it is
// clicked once shortly after its timeline starts, with "zorbitem=NAME" the
// picture of item NAME is.
var ZORB = {
  duration: 1, transition: 0, next: '', nextTmp: '', pauses: [], items: [], scale: 1,
  elapsed: 0, last: 0, running: false, paused: false, waitClick: false, resumeAt: 0,
  calls: [], recording: /zorbrecord/.test(location.search + location.hash), ended: false
};
if (ZORB.recording)
  window.addEventListener('error', function (e) { ZORB.calls.push('error: ' + e.message); });
var trIn = null, trOut = null, pathArray = null, nImgPct = 50;
var isNS4 = false, isIE4 = true;

function zorbRecord(name, args) {
  if (!ZORB.recording) return;
  var parts = [];
  for (var i = 0; i < args.length; i++) parts.push(typeof args[i] == 'object' && args[i] !== null ? 'obj' : JSON.stringify(args[i]));
  ZORB.calls.push(name + '(' + parts.join(',') + ')');
}

function InitSlide(duration, transition, percent) {
  zorbRecord('InitSlide', arguments);
  ZORB.duration = duration > 0 ? duration : 1;
  ZORB.transition = transition;
}

function setNext(link) { zorbRecord('setNext', arguments); ZORB.next = link; }
function setNextTmp(link) { zorbRecord('setNextTmp', arguments); ZORB.nextTmp = link; }

function addPause(time, wait, click) {
  zorbRecord('addPause', arguments);
  ZORB.pauses.push({time: time, wait: wait, click: click, done: false});
  ZORB.pauses.sort(function (a, b) { return a.time - b.time; });
}

function mkTrans(direction, kind, sox, soy, scl, sct, scr, scb, eox, eoy, ecl, ect, ecr, ecb, w, h) {
  zorbRecord('mkTrans', arguments);
  var t = {from: [sox, soy, scl, sct, scr, scb], to: [eox, eoy, ecl, ect, ecr, ecb], w: w, h: h};
  if (direction == 0) trIn = t; else trOut = t;
  return t;
}

function mkPath(first) {
  zorbRecord('mkPath', arguments);
  var points = first == 1 || !pathArray ? [] : pathArray;
  for (var i = 1; i + 2 < arguments.length; i += 3) points.push([arguments[i], arguments[i + 1], arguments[i + 2]]);
  pathArray = points;
}

function addItem(name, layer, percent, tin, tout, es, ee, xs, xe, trigger, x, y, path, media) {
  zorbRecord('addItem', arguments);
  ZORB.items.push({name: name, tin: tin, tout: tout, es: es, ee: ee, xs: xs, xe: xe, trigger: trigger,
                   x: x, y: y, path: path ? path.slice(0) : null, media: media, started: false});
}

function zorbPx(value) { return Math.round(value * ZORB.scale) + 'px'; }

// A division of the slide. A text's division carries its shadow's offsets
// `a` and `b` with its colour, or 256 in `a` for embossed text.
function DivSt(name, x, y, w, h, visible, a, b, colour) {
  var style = 'position:absolute;left:' + zorbPx(x) + ';top:' + zorbPx(y) + ';width:' + zorbPx(w) +
              ';height:' + zorbPx(h) + ';visibility:' + (visible == 1 ? 'visible' : 'hidden') + ';';
  if (a == 256) style += 'text-shadow:-1px -1px 0 #ffffff,1px 1px 0 #808080;';
  else if (colour) style += 'text-shadow:' + zorbPx(a) + ' ' + zorbPx(b) + ' 0 ' + (colour.charAt(0) == '#' ? colour : '#' + colour) + ';';
  return '<DIV ID="' + name + '" STYLE="' + style + '">';
}

function DivEnd() { return '</DIV>'; }

function ImObj(name, source, w, h, description, map) {
  return '<IMG NAME="' + name + '" ID="' + name + '"' + (source ? ' SRC="' + source + '"' : '') + ' WIDTH=' + Math.round(w * ZORB.scale) +
         ' HEIGHT=' + Math.round(h * ZORB.scale) + ' BORDER=0' + (description ? ' ALT="' + description + '"' : '') +
         (map ? ' USEMAP="#' + map + '"' : '') + '>';
}

// One run of a text: its face, whether the face has a fixed pitch, its size
// in points, its colour "RRGGBB", its style bits (1 bold, 2 italic,
// 4 underlined, 8 struck out, 16 raised, 32 lowered) and its HTML.
function TObj(face, fixed, size, colour, style, html) {
  var css = 'font-family:\'' + face + '\',' + (fixed ? 'monospace' : 'sans-serif') + ';font-size:' +
            Math.round(size * ZORB.scale * 10) / 10 + 'pt;color:#' + colour + ';';
  if (style & 1) css += 'font-weight:bold;';
  if (style & 2) css += 'font-style:italic;';
  if (style & 12) css += 'text-decoration:' + (style & 4 ? 'underline ' : '') + (style & 8 ? 'line-through' : '') + ';';
  if (style & 16) css += 'vertical-align:super;';
  else if (style & 32) css += 'vertical-align:sub;';
  return '<SPAN STYLE="' + css + '">' + html + '</SPAN>';
}

function AMObj(name, source, loop) { return RPObj(name, source, loop, /\.(avi|mp4|webm|ogv|mov|mpe?g)$/i.test(source)); }

// Sounds and movies play through media elements of their own.
function RPObj(name, source, loop, movie) {
  var tag = movie ? 'VIDEO' : 'AUDIO';
  return '<' + tag + ' ID="' + name + 'Media" SRC="' + source + '" PRELOAD="auto"' + (loop ? ' LOOP' : '') +
         (movie ? ' STYLE="width:100%;height:100%"' : '') + '></' + tag + '>';
}

function setIm(doc, name, source) { var image = (doc || document).getElementById(name); if (image) image.src = source; }

function playMM(name, layer, streamed) {
  zorbRecord('playMM', arguments);
  var media = document.getElementById(name + 'Media');
  if (!media) return false;
  try { media.currentTime = 0; } catch (e) {}
  var played = media.play();
  if (played && played.catch) played.catch(function () {});
  return false;
}

function getScale(dpi) {
  var probe = document.getElementById('qndDPIQuery');
  ZORB.scale = probe && dpi > 0 && probe.offsetHeight > 0 ? probe.offsetHeight / dpi : 1;
}

function zorbTime() { return Math.min(32000, Math.floor(ZORB.elapsed * 32000 / ZORB.duration)); }

function zorbToTime(time) {
  ZORB.elapsed = time * ZORB.duration / 32000;
  for (var i = 0; i < ZORB.pauses.length; i++) ZORB.pauses[i].done = ZORB.pauses[i].time < time;
  ZORB.paused = false;
  ZORB.waitClick = false;
  ZORB.ended = false;
  zorbShow(zorbTime());
}

function pauseSlide() { ZORB.paused = true; ZORB.waitClick = true; }

function zorbGo(link) {
  if (!link) return;
  if (link.indexOf('javascript:') == 0) eval(link.substring(11));
  else location.href = link;
}

function zorbNext() {
  var link = ZORB.nextTmp || ZORB.next;
  ZORB.nextTmp = '';
  zorbGo(link);
}

// A click on the page resumes a pause or goes on to the next slide; clicks
// on an item's link or image-map area are the item's own.
function clickHandler(e) {
  var target = e && e.target;
  if (target && target.closest && target.closest('A,AREA')) return true;
  if (ZORB.paused && ZORB.waitClick) {
    ZORB.paused = false;
    ZORB.waitClick = false;
    return true;
  }
  if (ZORB.nextTmp) { zorbNext(); return false; }
  if (!ZORB.paused) zorbNext();
  return true;
}

function zorbMix(from, to, part) {
  var out = [];
  for (var i = 0; i < from.length; i++) out.push(from[i] + (to[i] - from[i]) * part);
  return out;
}

// Offset and clip of an item at `time`, or null when it is hidden.
function zorbState(item, time) {
  if (time < item.es) return null;
  if (item.xe < 32000 && time >= item.xe) return null;
  var state = null;
  if (time < item.ee && item.tin) state = zorbMix(item.tin.from, item.tin.to, (time - item.es) / Math.max(1, item.ee - item.es));
  else if (time >= item.xs && item.tout) state = zorbMix(item.tout.from, item.tout.to, Math.min(1, (time - item.xs) / Math.max(1, item.xe - item.xs)));
  return state || [0, 0, 0, 0, -1, -1];
}

function zorbPathOffset(path, time) {
  if (!path || path.length == 0) return [0, 0];
  if (time <= path[0][0]) return [path[0][1], path[0][2]];
  for (var i = 1; i < path.length; i++) {
    if (time <= path[i][0]) {
      var a = path[i - 1], b = path[i], part = (time - a[0]) / Math.max(1, b[0] - a[0]);
      return [a[1] + (b[1] - a[1]) * part, a[2] + (b[2] - a[2]) * part];
    }
  }
  var last = path[path.length - 1];
  return [last[1], last[2]];
}

function zorbShow(time) {
  for (var i = 0; i < ZORB.items.length; i++) {
    var item = ZORB.items[i], div = document.getElementById(item.name);
    if (!div) continue;
    var state = zorbState(item, time);
    if (!state) { div.style.visibility = 'hidden'; continue; }
    var offset = zorbPathOffset(item.path, time);
    div.style.left = zorbPx(item.x + offset[0] + state[0]);
    div.style.top = zorbPx(item.y + offset[1] + state[1]);
    div.style.clip = state[4] < 0 ? 'auto' : 'rect(' + zorbPx(state[3]) + ',' + zorbPx(state[4]) + ',' + zorbPx(state[5]) + ',' + zorbPx(state[2]) + ')';
    div.style.visibility = 'visible';
    if (item.media && !item.started) { item.started = true; playMM(item.name, 'SCL', false); }
  }
}

function zorbTick() {
  var now = Date.now();
  if (!ZORB.paused) ZORB.elapsed += now - ZORB.last;
  else if (!ZORB.waitClick && now >= ZORB.resumeAt) ZORB.paused = false;
  ZORB.last = now;
  var time = zorbTime();
  for (var i = 0; i < ZORB.pauses.length && !ZORB.paused; i++) {
    var pause = ZORB.pauses[i];
    if (pause.done || time < pause.time) continue;
    pause.done = true;
    ZORB.paused = true;
    ZORB.waitClick = pause.wait < 0 || pause.click;
    ZORB.resumeAt = now + Math.max(0, pause.wait);
    time = pause.time;
    ZORB.elapsed = time * ZORB.duration / 32000;
  }
  zorbShow(time);
  if (time >= 32000 && !ZORB.paused && !ZORB.ended) { ZORB.ended = true; zorbNext(); return; }
  setTimeout(zorbTick, 20);
}

function startTimeline() {
  if (ZORB.running) return;
  ZORB.running = true;
  if (ZORB.recording && document.body) {
    var pre = document.createElement('PRE');
    pre.id = 'zorbCalls';
    pre.textContent = ZORB.calls.join('\n');
    document.body.appendChild(pre);
  }
  ZORB.last = Date.now();
  zorbShow(0);
  setTimeout(zorbTick, 20);
  if (/zorbclick/.test(location.search + location.hash))
    setTimeout(function () { document.body.click(); }, 100);
  var item = /zorbitem=(\w+)/.exec(location.search + location.hash);
  if (item)
    setTimeout(function () { var image = document.getElementById(item[1] + 'Im'); if (image) image.click(); }, 100);
}
