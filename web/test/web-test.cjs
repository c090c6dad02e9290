// The browser page in headless Chromium (software WebGL through SwiftShader), as a player's phone would
// open it, served by the page's own server (web/serve.py): the download over a phone's network (sizes,
// encodings, cache headers, the loading bar, the first frame), the layout and drawing buffer, touch,
// flags, the item pictures beside the native program's, the store (kept, blocked, failing), the page's
// lifecycle (hidden, sideways, the back gesture, vibration, the screen kept awake), offline play and
// updates through the service worker, the installable app, and the bot playing level 1 with frame times
// mid-wave at a desktop window's size and at a phone's. Any console error or warning fails the run (the
// few expected ones are named). Run by scripts/web-test.sh, which builds the page and the native program.
//
//   node web-test.cjs --root build/web --native build/web-test/native --chromium /usr/bin/chromium --out DIR
//
// Prints "ok - ..." or "FAIL - ..." per check, "xfail - ..." for a check known to fail for now (it says
// why), "measure: ..." and "note: ..." lines, and "browser: N passed, N failed, N expected to fail" last.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const REPO = path.resolve(__dirname, '..', '..');
const ROOT = path.resolve(option('root', path.join(REPO, 'build', 'web')));
const NATIVE = path.resolve(option('native', path.join(REPO, 'build', 'web-test', 'native')));
const CHROMIUM = option('chromium', '/usr/bin/chromium');
const OUT = option('out', path.join(os.tmpdir(), 'bulwark-web-test'));
const LOAD_TIMEOUT = 120000;
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const DESKTOP_WINDOW = {...PHONE, width: 540, height: 960, deviceScaleFactor: 1};
const PHONE_AT_3 = {...PHONE, deviceScaleFactor: 3};  // 1170 x 2532 screen pixels
// A phone's networks: 9 and 1.6 Mbit/s down, 60 ms each way.
const NETWORKS = [
  {name: '9 Mbit/s', download: 9e6 / 8, upload: 2e6 / 8, latency: 60},
  {name: '1.6 Mbit/s', download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 60},
];
// Fixed frames from a fixed seed: alike every time.
const FIXED = 'seed=1&dt=0.0166667';
// The bot's run: level 1. A run that cannot go on ends by itself (the bot gives a screen a minute, the
// waves five); this is a last guard.
const BOT_QUERY = 'autoplay=1&' + FIXED + '&trace=/trace.jsonl';
const BOT_TIMEOUT = 15 * 60 * 1000;
// The screens with item pictures, as the native program draws them (`--show NAME`, at 540 x 960 after
// FRAMES fixed frames): scripts/web-test.sh makes NATIVE/NAME.png.
const ITEM_SCREENS = [{name: 'shop', frames: 120}, {name: 'unlock', frames: 560}, {name: 'luck_small', frames: 200}];
// Browser notices that are not the page's to mend: SDL's sound runs on a ScriptProcessorNode.
const NOTICES = [/ScriptProcessorNode is deprecated/];
const STORE_NOT_KEPT = /^store: this browser keeps no data for this page \(.+\): the game plays, but its progress will not be kept$/;
const NOT_KEPT_TOAST = "Progress won't be kept here";

const results = {passed: 0, failed: 0, expectedToFail: 0};
function check(name, ok, detail) {
  if (ok) results.passed++;
  else results.failed++;
  console.log((ok ? 'ok - ' : 'FAIL - ') + name + (detail ? ' (' + detail + ')' : ''));
}
function measure(text) {
  console.log('measure: ' + text);
}
function note(text) {
  console.log('note: ' + text);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// [SECTION] the server

// The page's own server on a free port (or `port`), serving `dir`; resolves once it listens.
function startServer(dir, {host = '127.0.0.1', port = 0} = {}) {
  return new Promise((resolve, reject) => {
    const child = childProcess.spawn('python3', [path.join(REPO, 'web', 'serve.py'), '--dir', dir, '--host', host,
      '--port', String(port), '--quiet'], {stdio: ['ignore', 'pipe', 'pipe']});
    let said = '';
    child.stdout.on('data', (d) => {
      said += d;
      const m = /^serve: http:\/\/[^:]+:(\d+)\//m.exec(said);
      if (m) resolve({port: Number(m[1]), url: 'http://127.0.0.1:' + m[1] + '/', stop: () => stopServer(child)});
    });
    child.stderr.on('data', (d) => (said += d));
    child.on('exit', (code) => reject(new Error('the server stopped (' + code + '): ' + said.trim())));
  });
}
function stopServer(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.once('exit', () => resolve());
    child.kill();
  });
}

// [SECTION] browsers and pages

const problems = [];  // console errors and warnings nobody expected, page errors, failed requests
const consoleLines = new Map();  // page -> [{type, text}]

const CHROMIUM_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
  '--autoplay-policy=no-user-gesture-required'];
async function launch(userDataDir, extraArgs = []) {
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, userDataDir, args: CHROMIUM_ARGS.concat(extraArgs)});
}

// Watches `page` for problems: page errors, failed requests, HTTP errors, and console errors and warnings
// other than the browser's NOTICES and the `expected` ones (a regular expression each).
function watch(page, expected = []) {
  const lines = [];
  consoleLines.set(page, lines);
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => {
    if (!page.__offline) problems.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push('HTTP ' + r.status() + ': ' + r.url());
  });
  page.on('console', (m) => {
    const text = m.text(), type = m.type();
    lines.push({type, text});
    if (type !== 'error' && type !== 'warn' && type !== 'warning') return;
    if (NOTICES.some((re) => re.test(text)) || expected.some((re) => re.test(text))) return;
    problems.push('console ' + type + ': ' + text);
  });
}

// In the page from its start: what the loading bar showed as it changed and when it first showed 100%,
// and the first frame the game drew, on the page's clock (ms from the start of the navigation).
function watchLoading() {
  window.__bars = [];
  document.addEventListener('DOMContentLoaded', () => {
    const fill = document.getElementById('fill');
    new MutationObserver(() => {
      window.__bars.push(fill.style.width);
      if (fill.style.width === '100%' && !window.__full) window.__full = performance.now();
    }).observe(fill, {attributes: true, attributeFilter: ['style']});
  });
  (function look() {
    if (window.Module && Module.bulwark && Module.bulwark.frames() > 0) window.__firstFrame = performance.now();
    else requestAnimationFrame(look);
  })();
}

// A new page of `owner` (a browser or a browser context) at `url` + `query`; `before` runs in it before
// its own scripts.
async function openPage(owner, url, {query = '', viewport = PHONE, expected = [], before = null} = {}) {
  const page = await owner.newPage();
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  watch(page, expected);
  await page.evaluateOnNewDocument(watchLoading);
  await page.goto(url + (query ? '?' + query : ''), {waitUntil: 'load'});
  return page;
}

const framesOf = (page) => page.evaluate(() => (window.Module && Module.bulwark ? Module.bulwark.frames() : 0));
async function waitFrames(page, n, timeout = LOAD_TIMEOUT) {
  await page.waitForFunction((k) => window.Module && Module.bulwark && Module.bulwark.frames() >= k,
    {timeout, polling: 50}, n);
}
async function framesPass(page, n) {
  await waitFrames(page, (await framesOf(page)) + n, 20000);
}
async function waitStoreSaved(page) {
  await page.waitForFunction(() => {
    const s = Module.bulwark.storeSaves();
    return s.done > 0 && !s.busy;
  }, {timeout: 20000, polling: 50});
}
const lines = (page, re) => (consoleLines.get(page) || []).filter((l) => re.test(l.text));

// The trace's events that `test` (a function of one event, passed to the page as text) picks.
function traceWhere(page, test) {
  return page.evaluate((t) => Module.bulwark.trace().filter(new Function('e', 'return (' + t + ')(e);')), test.toString());
}
// Waits (polling the trace) for an event that `test` picks; the event, or null after `timeout` ms.
async function waitForEvent(page, test, timeout) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    const found = await traceWhere(page, test);
    if (found.length > 0) return found[0];
    await sleep(100);
  }
  return null;
}
const isScene = (name) => new Function('e', 'return e.event === "scene_load" && e.scene === ' + JSON.stringify(name) + ';');
const isPhase = (name) => new Function('e', 'return e.event === "phase" && e.phase === ' + JSON.stringify(name) + ';');
const canvasBox = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return {x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height};
});

// The drawing buffer fills the canvas at the screen's pixel ratio, capped to the page's pixel budget, in
// the canvas's own shape (a picture scaled up, not squeezed).
async function drawnAtCappedRatio(page, viewport) {
  const box = await canvasBox(page), ratio = await page.evaluate(() => Module.bulwark.pixelRatio());
  const wanted = Math.min(viewport.deviceScaleFactor, Math.sqrt(ratio.maxPixels / (box.w * box.h)));
  const ok = box.pw * box.ph <= ratio.maxPixels && Math.abs(box.pw - Math.floor(box.w * wanted)) <= 1 &&
    Math.abs(box.ph - Math.floor(box.h * wanted)) <= 1 && Math.abs(box.pw / box.ph - box.w / box.h) < 0.01;
  return {ok, box, wanted};
}

// A tap leaves the loading screen for the level; a click starts the level (its screen takes a tap anywhere
// on its open view), again each second until it starts. True once the waves started.
async function tapIntoTheLevel(page, {checkPresses = false} = {}) {
  const presses = () => page.evaluate(() => Module.bulwark.presses());
  const view = page.viewport();
  const at = {x: view.width / 2, y: view.height * 0.6};
  const before = await presses();
  await page.touchscreen.tap(at.x, at.y);
  await framesPass(page, 10);
  if (checkPresses) check('a tap counts as one press', (await presses()) - before === 1, (await presses()) - before + ' presses');
  const level = await waitForEvent(page, isScene('PlayScene'), 30000);
  if (checkPresses) {
    check('a tap on the loading screen opens the level', level !== null,
      level ? 'PlayScene at frame ' + level.frame : 'no PlayScene in the trace');
  }
  if (!level) return false;
  await waitForEvent(page, isPhase('Prepare'), 10000);
  let play = null, clicks = 0;
  for (; clicks < 10 && !play; ++clicks) {
    const beforeClick = await presses();
    await page.mouse.click(at.x, at.y);
    await framesPass(page, 10);
    if (clicks === 0 && checkPresses) {
      const afterClick = await presses();
      check('a mouse click counts as one press', afterClick - beforeClick === 1, afterClick - beforeClick + ' presses');
    }
    play = await waitForEvent(page, isPhase('Play'), 1000);
  }
  if (checkPresses) {
    check('a click on the level\'s screen starts its waves', play !== null,
      play ? clicks + ' click(s), play at frame ' + play.frame : 'no play phase after ' + clicks + ' clicks');
  }
  return play !== null;
}

// Frame intervals over `ms` from the page's own animation frames (what the player sees: WebGL draws in
// the browser's GPU process, SwiftShader here, after the program's frame), with the work inside the
// program's frame beside them.
async function frameIntervals(page, ms) {
  await page.evaluate(() => {
    window.__stamps = [];
    window.__collect = true;
    Module.bulwark.resetFrameTimes();
    (function stamp(t) {
      window.__stamps.push(t);
      if (window.__collect) requestAnimationFrame(stamp);
    })(performance.now());
  });
  await sleep(ms);
  const got = await page.evaluate(() => {
    window.__collect = false;
    return {stamps: window.__stamps, work: Module.bulwark.frameTimes(), size: canvas.width + 'x' + canvas.height};
  });
  return {intervals: got.stamps.slice(2).map((t, i) => t - got.stamps[i + 1]), work: got.work.workMean, size: got.size};
}

// Frame times at each of `viewports` (name -> viewport), taken in turns so that a machine's load falls on
// all of them alike: median, p99 and the game's own work.
async function frameTimesInTurns(page, viewports, rounds, ms) {
  const pooled = {};
  for (let round = 0; round < rounds; ++round) {
    for (const [name, viewport] of Object.entries(viewports)) {
      await page.setViewport(viewport);
      await framesPass(page, 10);  // past the resize
      const got = await frameIntervals(page, ms);
      const p = (pooled[name] = pooled[name] || {intervals: [], work: [], size: got.size});
      p.intervals.push(...got.intervals);
      p.work.push(got.work);
    }
  }
  const out = {};
  for (const [name, p] of Object.entries(pooled)) {
    const sorted = p.intervals.sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    out[name] = {median: at(0.5), p99: at(0.99), frames: sorted.length, size: p.size,
      work: p.work.reduce((a, b) => a + b, 0) / p.work.length};
  }
  return out;
}
const describeTimes = (t) => t.size + ' pixels: median ' + t.median.toFixed(1) + ' ms, p99 ' + t.p99.toFixed(1) + ' ms over ' +
  t.frames + ' frames (the game\'s own work ' + t.work.toFixed(2) + ' ms a frame)';

// [SECTION] the download

async function download(browser, server) {
  // Headers first, as a browser is sent them.
  const files = JSON.parse(fs.readFileSync(path.join(ROOT, 'files.json'), 'utf8')).files;
  const hashed = Object.keys(files).filter((n) => /^bulwark\.[0-9a-f]{12}\.(js|wasm|data)$/.test(n));
  const headers = async (name, encoding) => {
    const r = await fetch(server.url + name, {headers: {'Accept-Encoding': encoding}});
    await r.arrayBuffer();
    return {encoding: r.headers.get('content-encoding'), cache: r.headers.get('cache-control'), vary: r.headers.get('vary'),
      type: r.headers.get('content-type'), status: r.status};
  };
  const br = await Promise.all(hashed.map((n) => headers(n, 'gzip, deflate, br')));
  const gz = await Promise.all(hashed.map((n) => headers(n, 'gzip')));
  const page = await headers('', 'gzip, deflate, br');
  check('the program\'s files are sent precompressed (brotli, else gzip), cached for good under their hashed names',
    br.every((h) => h.encoding === 'br' && /immutable/.test(h.cache) && h.vary === 'Accept-Encoding') &&
      gz.every((h) => h.encoding === 'gzip') && hashed.length === 3,
    hashed.join(', ') + ': ' + JSON.stringify(br[0]));
  check('the page is sent compressed and revalidated on every visit', page.encoding === 'br' && page.cache === 'no-cache',
    JSON.stringify(page));

  for (const network of NETWORKS) {
    const context = await browser.createBrowserContext();
    const page = await openMeasured(context, server.url, network);
    const first = page.__firstFrame;
    const transfer = page.__sent.reduce((sum, r) => sum + (r.bytes || 0), 0);
    const decoded = page.__sent.reduce((sum, r) => sum + (files[path.basename(new URL(r.url).pathname)] || {bytes: 0}).bytes, 0);
    measure('first frame at ' + network.name + ' and ' + network.latency + ' ms: ' + (first / 1000).toFixed(1) + ' s; ' +
      'transferred ' + mb(transfer) + ' for ' + mb(decoded) + ' of files (' + page.__sent.length + ' requests)');
    if (network === NETWORKS[0]) {
      const program = page.__sent.filter((r) => /bulwark\.[0-9a-f]{12}\.(js|wasm|data)$/.test(r.url));
      const encoding = (r) => Object.entries(r.headers).filter(([k]) => k.toLowerCase() === 'content-encoding').map(([, v]) => v)[0];
      check('a first visit downloads the program compressed (' + mb(transfer) + ' for ' + mb(decoded) + ')',
        program.length === 3 && program.every((r) => encoding(r) === 'br') && transfer < 0.4 * decoded,
        program.map((r) => path.basename(r.url) + ' ' + mb(r.bytes)).join(', '));
      const bar = await page.evaluate(() => ({bars: window.__bars, full: window.__full,
        last: Math.max(...performance.getEntriesByType('resource').filter((e) => /bulwark\./.test(e.name)).map((e) => e.responseEnd)),
        gone: document.getElementById('loading').classList.contains('done')}));
      const steps = [...new Set(bar.bars.filter((w) => w !== '' && w !== '0%' && w !== '100%'))];
      check('the loading bar fills as the files arrive (decoded bytes against decoded sizes) and is full only once they are all in',
        bar.gone && steps.length > 5 && bar.full >= bar.last - 50,
        steps.length + ' steps; full at ' + (bar.full / 1000).toFixed(2) + ' s, the last file in at ' + (bar.last / 1000).toFixed(2) + ' s');
    }
    await context.close();
  }
}

// A page opened in `context` over `network` from an empty cache, with what each response sent; resolved
// at its first frame (page.__firstFrame: ms from the start of the navigation).
async function openMeasured(context, url, network) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.setCacheDisabled', {cacheDisabled: true});
  await client.send('Network.emulateNetworkConditions', {offline: false, downloadThroughput: network.download,
    uploadThroughput: network.upload, latency: network.latency});
  const sent = new Map();
  client.on('Network.responseReceived', (e) => sent.set(e.requestId, {url: e.response.url, headers: e.response.headers}));
  client.on('Network.loadingFinished', (e) => {
    if (sent.has(e.requestId)) sent.get(e.requestId).bytes = e.encodedDataLength;
  });
  watch(page);
  await page.evaluateOnNewDocument(watchLoading);
  await page.goto(url, {waitUntil: 'load', timeout: LOAD_TIMEOUT});
  await page.waitForFunction(() => window.__firstFrame, {timeout: LOAD_TIMEOUT, polling: 50});
  page.__firstFrame = await page.evaluate(() => window.__firstFrame);
  page.__sent = [...sent.values()];
  return page;
}

// [SECTION] the page as a phone shows it

async function phoneLayoutAndInput(browser, url) {
  const page = await openPage(browser, url, {query: 'trace=/trace.jsonl', before: recordVibrations});
  await waitFrames(page, 30);
  const drawn = await drawnAtCappedRatio(page, PHONE);
  check('the game fills a phone\'s screen held upright, drawn at its pixel ratio capped to the pixel budget',
    drawn.ok && drawn.box.x === 0 && drawn.box.y === 0 && drawn.box.w === PHONE.width && drawn.box.h === PHONE.height,
    JSON.stringify(drawn.box) + ', ratio ' + drawn.wanted.toFixed(3));
  const scenes = (await traceWhere(page, (e) => e.event === 'scene_load')).map((e) => e.scene);
  check('the game\'s trace is readable from the page, and the game starts on its loading screen',
    scenes.join(',') === 'StartScene,LoadingScene', 'scenes ' + scenes.join(', '));
  const font = await page.evaluate(() => document.fonts.ready.then(() => ({
    loaded: [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'Comfortaa' && f.status === 'loaded').length,
    title: getComputedStyle(document.getElementById('title')).fontFamily})));
  check('the page\'s own face (Comfortaa) loads for its loading screen', font.loaded === 1, JSON.stringify(font));
  const quiet = (consoleLines.get(page) || []).filter((l) => !NOTICES.some((re) => re.test(l.text)));
  check('without ?verbose the game\'s log lines stay off the console', quiet.length === 0,
    quiet.slice(0, 3).map((l) => l.type + ': ' + l.text).join(' | '));
  const awake = await page.waitForFunction(() => Module.bulwark.awake(), {timeout: 5000}).then(() => true, () => false);
  if (awake) check('the screen is kept awake while the game runs (Wake Lock)', true);
  else note('this browser gave no Wake Lock (the page asks where there is one)');
  await page.screenshot({path: path.join(OUT, 'loading.png')});

  // Vibration, through the Vibration API: the loading screen's tap vibrates; with the setting off nothing does.
  await tapIntoTheLevel(page, {checkPresses: true});
  const vibrations = await page.evaluate(() => window.__vibrations || []);
  check('a vibration reaches the Vibration API once the player has touched the page', vibrations.length > 0 &&
    vibrations.every((ms) => [15, 30, 50].includes(ms)), 'vibrate(' + vibrations.join('), vibrate(') + ')');
  await page.close();

  // The same at a desktop: a portrait column in the middle.
  const wide = await openPage(browser, url, {viewport: {...PHONE, width: 1280, height: 800}});
  await waitFrames(wide, 10);
  const column = await drawnAtCappedRatio(wide, {...PHONE, width: 1280, height: 800});
  check('on a wide screen the game is a portrait column in the middle, drawn at its capped ratio',
    column.ok && column.box.h === 800 && column.box.w === 450 && column.box.x === (1280 - 450) / 2, JSON.stringify(column.box));
  await wide.close();
}

// The Vibration API's calls, recorded (the page's own, with the setting in force).
function recordVibrations() {
  window.__vibrations = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', {configurable: true, value: function (ms) {
    window.__vibrations.push(ms);
    return true;
  }});
}

async function vibrationFollowsTheSetting(browser, url) {
  const page = await openPage(browser, url, {query: 'trace=/trace.jsonl', before: recordVibrations});
  await waitFrames(page, 30);
  await page.evaluate(() => Module.bulwark.storeSetInt('Haptic', 0));
  await tapIntoTheLevel(page);
  const vibrations = await page.evaluate(() => window.__vibrations);
  const traced = (await traceWhere(page, (e) => e.event === 'haptic')).length;
  check('with vibration switched off in the settings nothing vibrates', vibrations.length === 0 && traced === 0,
    vibrations.length + ' calls, ' + traced + ' pulses in the trace');
  await page.close();
}

// Sideways on a phone: a "turn your phone" cover, the game paused; upright again, the picture fills the
// screen in its shape (loaded sideways, it used to stay squeezed).
async function sideways(browser, url) {
  const landscape = {...PHONE, width: PHONE.height, height: PHONE.width};
  const page = await openPage(browser, url, {query: 'trace=/trace.jsonl', viewport: landscape});
  await waitFrames(page, 1);  // and no more: the game waits from its first frame
  const cover = await page.evaluate(() => {
    const t = document.getElementById('turn');
    return {shown: getComputedStyle(t).display !== 'none', text: t.textContent.trim(), w: t.getBoundingClientRect().width};
  });
  const paused = await waitForEvent(page, (e) => e.event === 'app' && e.state === 'pause', 3000);
  check('a phone held sideways shows a "turn your phone" cover over the whole screen, and the game waits',
    cover.shown && /Turn your phone upright/.test(cover.text) && cover.w === landscape.width && paused !== null,
    JSON.stringify(cover) + (paused ? '' : '; no pause in the trace'));
  await page.screenshot({path: path.join(OUT, 'sideways.png')});
  await page.setViewport(PHONE);
  await waitFrames(page, (await framesOf(page)) + 10, 20000).catch(() => {});
  const upright = await drawnAtCappedRatio(page, PHONE);
  const resumed = await waitForEvent(page, (e) => e.event === 'app' && e.state === 'resume', 3000);
  const covered = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  check('turned upright, the game goes on and fills the screen in its shape (not squeezed)',
    upright.ok && upright.box.w === PHONE.width && !covered && resumed !== null, JSON.stringify(upright.box));
  await page.close();
}

// [SECTION] the item pictures, beside the native program's

// Both pictures' difference in 20-pixel cells, worked out in a blank page: the worst cell's and the mean
// (0..255 per channel).
async function compareWithNative(browser, browserPng, nativePng) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (a, b) => {
    const load = (src) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = () => reject(new Error('cannot read a picture'));
      img.src = src;
    });
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [pa, pb] = (await Promise.all([load(a), load(b)])).map(pixels);
    if (pa.width !== pb.width || pa.height !== pb.height) return {size: [pa.width, pa.height, pb.width, pb.height]};
    const cell = 20, cols = Math.ceil(pa.width / cell), rows = Math.ceil(pa.height / cell);
    const sums = new Float64Array(cols * rows), counts = new Float64Array(cols * rows);
    let total = 0;
    for (let y = 0; y < pa.height; ++y) {
      for (let x = 0; x < pa.width; ++x) {
        const i = (y * pa.width + x) * 4;
        const d = (Math.abs(pa.data[i] - pb.data[i]) + Math.abs(pa.data[i + 1] - pb.data[i + 1]) +
          Math.abs(pa.data[i + 2] - pb.data[i + 2])) / 3;
        const k = Math.floor(y / cell) * cols + Math.floor(x / cell);
        sums[k] += d;
        counts[k]++;
        total += d;
      }
    }
    let worst = 0, at = 0;
    for (let k = 0; k < sums.length; ++k) {
      if (sums[k] / counts[k] > worst) {
        worst = sums[k] / counts[k];
        at = k;
      }
    }
    return {worst, at: [(at % cols) * cell, Math.floor(at / cols) * cell], mean: total / (pa.width * pa.height)};
  }, 'data:image/png;base64,' + fs.readFileSync(browserPng).toString('base64'),
  'data:image/png;base64,' + fs.readFileSync(nativePng).toString('base64'));
  await page.close();
  return result;
}

async function itemPictures(browser, url) {
  for (const screen of ITEM_SCREENS) {
    const native = path.join(NATIVE, screen.name + '.png');
    const context = await browser.createBrowserContext();  // a fresh store, as the native program's
    const page = await openPage(context, url, {viewport: DESKTOP_WINDOW,
      query: 'show=' + screen.name + '&' + FIXED + '&frames=' + screen.frames});
    await page.waitForFunction(() => window.Module && Module.bulwark && Module.bulwark.stopped(), {timeout: LOAD_TIMEOUT, polling: 50});
    await sleep(100);
    const shot = path.join(OUT, 'items-' + screen.name + '.png');
    // (Without a clip: a clipped shot may resize the page, and a resized canvas is cleared.)
    await page.screenshot({path: shot});
    await context.close();
    if (!fs.existsSync(native)) {
      check('the item pictures of the ' + screen.name + ' screen are drawn as the native program draws them', false,
        'no native picture ' + native);
      continue;
    }
    const d = await compareWithNative(browser, shot, native);
    // Edges differ (4x multisampling natively, none under SwiftShader); a blank item picture is a whole
    // cell of flat colour where the native one shows the item.
    check('the item pictures of the ' + screen.name + ' screen are drawn as the native program draws them',
      d.worst !== undefined && d.worst < 24 && d.mean < 4,
      d.worst === undefined ? 'sizes ' + d.size : 'worst 20-pixel cell ' + d.worst.toFixed(1) + ' at ' + d.at +
        ', mean ' + d.mean.toFixed(2) + '; ' + shot);
  }
}

// [SECTION] flags, the store

async function flagsByQuery(browser, url) {
  const page = await openPage(browser, url, {query: 'frames=90&utm_source=test'});
  const stopped = await page.waitForFunction(() => window.Module && Module.bulwark && Module.bulwark.stopped(),
    {timeout: LOAD_TIMEOUT, polling: 50}).then(() => true, () => false);
  const frames = await framesOf(page);
  check('program flags come from the query string, tracking tags do not (?frames=90&utm_source=test stops after 90 frames)',
    stopped && frames === 90, 'stopped ' + stopped + ' after ' + frames + ' frames');
  await page.close();

  const verbose = await openPage(browser, url, {query: 'verbose'});
  await waitFrames(verbose, 10);
  const all = consoleLines.get(verbose).filter((l) => !NOTICES.some((re) => re.test(l.text)));
  check('with ?verbose every log line goes to console.log, none as a warning',
    all.length > 0 && all.every((l) => l.type === 'log') && all.some((l) => /^window: WebGL renderer/.test(l.text)),
    all.length + ' lines, the first: ' + (all[0] ? all[0].text : 'none'));
  await verbose.close();
}

async function storeSurvives(profile) {
  const key = 'web_test_probe';
  const value = 1000 + Math.floor(Math.random() * 100000);
  let browser = await launch(profile);
  let page = await openPage(browser, SERVER.url);
  await waitFrames(page, 10);
  await page.evaluate((k, v) => Module.bulwark.storeSetInt(k, v), key, value);
  await waitStoreSaved(page);
  await page.reload({waitUntil: 'load'});
  await waitFrames(page, 10);
  const afterReload = await page.evaluate((k) => Module.bulwark.storeInt(k, -1), key);
  check('a stored value survives a reload of the page', afterReload === value, 'stored ' + value + ', read ' + afterReload);
  await browser.close();

  browser = await launch(profile);
  page = await openPage(browser, SERVER.url);
  await waitFrames(page, 10);
  const afterRestart = await page.evaluate((k) => Module.bulwark.storeInt(k, -1), key);
  check('a stored value survives a restart of the browser', afterRestart === value, 'stored ' + value + ', read ' + afterRestart);
  await browser.close();
}

// Storage that fails: blocked by the browser's settings, missing, unreadable, or failing a save.
const NO_INDEXEDDB = () => {
  Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});
};
const UNREADABLE = () => {
  IDBObjectStore.prototype.openCursor = function () {
    throw new DOMException('the disk is unreadable', 'UnknownError');
  };
};
const SAVES_FAIL_TWICE = () => {
  const put = IDBObjectStore.prototype.put;
  let failures = 2;
  IDBObjectStore.prototype.put = function (...args) {
    if (failures-- > 0) throw new DOMException('the disk is full', 'QuotaExceededError');
    return put.apply(this, args);
  };
};

async function storageNotKept(root) {
  // Site data blocked in the browser's settings, and a browser without IndexedDB: the game starts, plays,
  // tells the player on screen (in their language) and the console in one line.
  const blockedProfile = path.join(root, 'blocked');
  fs.mkdirSync(path.join(blockedProfile, 'Default'), {recursive: true});
  fs.writeFileSync(path.join(blockedProfile, 'Default', 'Preferences'),
    JSON.stringify({profile: {default_content_setting_values: {cookies: 2}}}));
  const cases = [
    {name: 'with site data blocked', profile: blockedProfile, before: null},
    {name: 'without IndexedDB', profile: path.join(root, 'none'), before: NO_INDEXEDDB},
  ];
  for (const c of cases) {
    const browser = await launch(c.profile);
    const page = await openPage(browser, SERVER.url, {query: 'trace=/trace.jsonl', expected: [STORE_NOT_KEPT], before: c.before});
    const ran = await waitFrames(page, 30, 60000).then(() => true, () => false);
    const played = ran && (await tapIntoTheLevel(page));
    const toast = ran ? await waitForEvent(page, (e) => e.event === 'toast', 5000) : null;
    const said = lines(page, /store:|TypeError/);
    check('the game starts and plays ' + c.name + ', says once on screen that progress will not be kept, and the console once why',
      played && toast !== null && toast.text === NOT_KEPT_TOAST && said.length === 1 && STORE_NOT_KEPT.test(said[0].text) &&
        (await page.evaluate(() => Module.bulwark.storeSaves().lasting)) === false,
      (toast ? 'toast "' + toast.text + '"' : 'no toast') + '; console: ' + said.map((l) => l.text).join(' | '));
    if (c.before === null) await page.screenshot({path: path.join(OUT, 'storage-not-kept.png')});
    await browser.close();
  }

  // Never written over a store not read: progress kept, then a visit that cannot read it plays on without
  // writing, and the next visit finds the progress as it was.
  const kept = path.join(root, 'unreadable');
  let browser = await launch(kept);
  let page = await openPage(browser, SERVER.url);
  await waitFrames(page, 10);
  await page.evaluate(() => Module.bulwark.storeSetInt('coins', 777));
  await waitStoreSaved(page);
  await browser.close();
  browser = await launch(kept);
  page = await openPage(browser, SERVER.url, {before: UNREADABLE, expected: [STORE_NOT_KEPT]});
  await waitFrames(page, 10);
  await page.evaluate(() => Module.bulwark.storeSetInt('coins', 5));
  await framesPass(page, 10);
  const writes = await page.evaluate(() => Module.bulwark.storeSaves());
  await browser.close();
  browser = await launch(kept);
  page = await openPage(browser, SERVER.url);
  await waitFrames(page, 10);
  const coins = await page.evaluate(() => Module.bulwark.storeInt('coins', -1));
  check('a visit that cannot read the kept progress never writes over it', coins === 777 && writes.done === 0,
    'kept 777, the unreadable visit stored 5 and saved ' + writes.done + ' times, the next visit read ' + coins);
  await browser.close();

  // A save that fails is tried again until it lands.
  browser = await launch(path.join(root, 'failing'));
  page = await openPage(browser, SERVER.url, {before: SAVES_FAIL_TWICE,
    expected: [/^store: cannot save the game to the browser's storage \(QuotaExceededError: the disk is full\); trying again$/]});
  await waitFrames(page, 10);
  await page.evaluate(() => Module.bulwark.storeSetInt('coins', 4321));
  const landed = await page.waitForFunction(() => {
    const s = Module.bulwark.storeSaves();
    return s.failed >= 2 && s.done > 0 && !s.busy;
  }, {timeout: 20000, polling: 100}).then(() => true, () => false);
  const saves = await page.evaluate(() => Module.bulwark.storeSaves());
  const told = lines(page, /cannot save/).length;
  await browser.close();
  browser = await launch(path.join(root, 'failing'));
  page = await openPage(browser, SERVER.url);
  await waitFrames(page, 10);
  const after = await page.evaluate(() => Module.bulwark.storeInt('coins', -1));
  check('a save that fails is tried again until it lands, and the console is told once', landed && after === 4321 && told === 1,
    JSON.stringify(saves) + ', ' + told + ' console line(s); the next visit read coins ' + after);
  await browser.close();
}

// [SECTION] the page's lifecycle

// Hidden (another tab in front): the game pauses as on a lost focus, its sound stops, the store is saved;
// back in front, both go on.
async function hiddenPage(owner, url) {
  const page = await openPage(owner, url, {query: 'trace=/trace.jsonl'});
  await waitFrames(page, 30);
  const played = await tapIntoTheLevel(page);
  const state = () => page.evaluate(() => ({visible: document.visibilityState, frames: Module.bulwark.frames(),
    audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
    app: Module.bulwark.trace().filter((e) => e.event === 'app').map((e) => e.state + '@' + e.frame).join(' ')}));
  const before = await state();
  const other = await owner.newPage();
  await other.bringToFront();
  await sleep(1500);
  const hidden = await state();
  await sleep(1000);
  const later = await state();
  check('a hidden page pauses the game and its sound at once (the trace tells the pause, the audio context is suspended)',
    played && before.audio === 'running' && hidden.visible === 'hidden' && /pause@/.test(hidden.app) && hidden.audio === 'suspended' &&
      later.frames === hidden.frames, JSON.stringify({before, hidden}));
  await other.close();
  await page.bringToFront();
  await framesPass(page, 10);
  const back = await state();
  const waves = await waitForEvent(page, isPhase('Play'), 1000);
  check('back in front, play and sound go on', back.visible === 'visible' && /resume@/.test(back.app) &&
    back.audio === 'running' && back.frames > later.frames && waves !== null, JSON.stringify(back));
  await page.close();
}

// The phone's back gesture closes the topmost panel as the back key does; with nothing open the page holds
// no history entry of its own.
async function backGesture(owner, url) {
  const page = await openPage(owner, url, {query: 'show=shop&' + FIXED + '&trace=/trace.jsonl'});
  await waitFrames(page, 1);
  // The page holds its entry once the shop is open (the game opens it by itself once the level settled).
  const held = await page.waitForFunction(() => Module.bulwark.backHeld(), {timeout: 30000}).then(() => true, () => false);
  const entries = await page.evaluate(() => history.length);
  await page.goBack();
  const back = await waitForEvent(page, (e) => e.event === 'back', 5000);
  await framesPass(page, 10);
  const closed = await waitForEvent(page, (e) => e.event === 'ui_click' && e.node === 'CloseButton', 3000);
  const after = await page.evaluate(() => ({held: Module.bulwark.backHeld(), url: location.href}));
  check('the back gesture closes the topmost panel (the shop) as the back key does, and stays on the page',
    held && back !== null && back.panel === 'shop' && !('closed' in back) && closed !== null && !after.held &&
      /show=shop/.test(after.url),
    'history ' + entries + ' entries with the shop open; back: ' + JSON.stringify(back) + '; after: ' + JSON.stringify(after));
  await page.close();
}

// [SECTION] offline, updates, the installable app, another machine

async function installableAndOffline(profileRoot) {
  // A copy of the page, served apart: the server is stopped and a "new build" written over it.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bulwark-page-'));
  fs.cpSync(ROOT, dir, {recursive: true});
  let server = await startServer(dir);
  const profile = path.join(profileRoot, 'offline');
  let b = await launch(profile);
  try {
    let page = await openPage(b, server.url, {query: 'trace=/trace.jsonl'});
    await waitFrames(page, 10);
    const client = await page.createCDPSession();
    const installability = (await client.send('Page.getInstallabilityErrors')).installabilityErrors;
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    const icons = await page.evaluate((list) => Promise.all(list.map((i) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img.width + 'x' + img.height === i.sizes);
      img.onerror = () => resolve(false);
      img.src = i.src;
    }))), manifest.icons);
    check('the page is an installable app: its manifest (name, icons, portrait, fullscreen, theme colour) and its service worker',
      installability.length === 0 && manifest.name === 'Bulwark' && manifest.display === 'fullscreen' &&
        manifest.orientation === 'portrait' && /^#/.test(manifest.theme_color) && icons.length === 3 && icons.every(Boolean),
      installability.length ? JSON.stringify(installability) : manifest.icons.map((i) => i.sizes + ' ' + i.purpose).join(', '));
    const version = JSON.parse(fs.readFileSync(path.join(dir, 'files.json'), 'utf8')).version;
    const cached = await page.waitForFunction((v) => caches.keys().then((k) => k.includes('bulwark-' + v)) &&
      navigator.serviceWorker.controller !== null, {timeout: 30000, polling: 200}, version).then(() => true, () => false);

    // Offline: the server gone, the page reloaded, a level played.
    await server.stop();
    page.__offline = true;
    await page.reload({waitUntil: 'load'});
    const ran = await waitFrames(page, 30, 60000).then(() => true, () => false);
    const played = ran && (await tapIntoTheLevel(page));
    check('after the first visit the game starts and plays offline (the server stopped, the page reloaded, a level started)',
      cached && played, 'cached ' + cached + ', ran ' + ran + ', played ' + played);

    // A new build served: the next visit shows it, and the old build's files are let go.
    const next = 'e2e000000000';
    const index = fs.readFileSync(path.join(dir, 'index.html'), 'utf8').replace('<title>Bulwark</title>',
      '<title>Bulwark</title><meta name="bulwark-build" content="' + next + '">');
    fs.writeFileSync(path.join(dir, 'index.html'), index);
    fs.writeFileSync(path.join(dir, 'sw.js'), fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').replace(version, next));
    for (const f of ['index.html', 'sw.js']) for (const s of ['.br', '.gz']) fs.rmSync(path.join(dir, f + s), {force: true});
    server = await startServer(dir, {port: server.port});
    page.__offline = false;
    await page.reload({waitUntil: 'load'});
    await waitFrames(page, 10);
    const shown = await page.evaluate(() => (document.querySelector('meta[name=bulwark-build]') || {}).content);
    const swapped = await page.waitForFunction((v) => caches.keys().then((k) => k.length === 1 && k[0] === 'bulwark-' + v),
      {timeout: 30000, polling: 200}, next).then(() => true, () => false);
    check('a new build served is played at the next visit, and its worker takes over from the old one\'s cache',
      shown === next && swapped, 'page build ' + shown + ', caches ' + JSON.stringify(await page.evaluate(() => caches.keys())));
  } finally {
    await b.close();
    await server.stop();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// Another machine on the network: the server bound to every address (tried through 127.0.0.1), and the
// page opened under a name that is not this machine's (no secure context: no service worker, no alarm).
async function overTheNetwork(profileRoot) {
  const server = await startServer(ROOT, {host: '0.0.0.0'});
  const b = await launch(path.join(profileRoot, 'lan'), ['--host-resolver-rules=MAP phone-lan.test 127.0.0.1']);
  try {
    const url = 'http://phone-lan.test:' + server.port + '/';
    const page = await openPage(b, url, {query: 'trace=/trace.jsonl'});
    const ran = await waitFrames(page, 30, 60000).then(() => true, () => false);
    const played = ran && (await tapIntoTheLevel(page));
    const context = await page.evaluate(() => ({secure: window.isSecureContext, worker: 'serviceWorker' in navigator}));
    const said = consoleLines.get(page).filter((l) => !NOTICES.some((re) => re.test(l.text)));
    check('served with --host 0.0.0.0, the page opens from another address and plays without a secure context, saying nothing',
      played && !context.secure && said.length === 0, JSON.stringify(context) + '; console: ' +
        (said.map((l) => l.text).join(' | ') || 'nothing'));
  } finally {
    await b.close();
    await server.stop();
  }
}

// Without WebGL 2 the page says so, and what to try, before downloading the program.
async function withoutWebgl2(browser, url) {
  const noWebgl2 = () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  };
  const requests = [];
  const page = await browser.newPage();
  page.on('request', (r) => requests.push(r.url()));
  await page.evaluateOnNewDocument(noWebgl2);
  await page.goto(url, {waitUntil: 'load'});
  await sleep(500);
  const said = await page.evaluate(() => document.getElementById('status').textContent);
  check('without WebGL 2 the page says so and what to try, and downloads nothing more',
    /WebGL 2/.test(said) && /Try an up-to-date/.test(said) && !requests.some((u) => /bulwark\./.test(u)), said);
  await page.close();
}

// [SECTION] the bot's level, and frame times mid-wave

async function botPlaysLevel1(browser, url) {
  const page = await openPage(browser, url, {query: BOT_QUERY, viewport: PHONE_AT_3});
  await waitFrames(page, 1);
  check('the bot\'s run starts on the loading screen', (await waitForEvent(page, isScene('LoadingScene'), 30000)) !== null);
  const until = Date.now() + BOT_TIMEOUT;
  let times = null;
  while (Date.now() < until && !(await page.evaluate(() => Module.bulwark.stopped()))) {
    if (!times && (await traceWhere(page, (e) => e.event === 'wave' && e.action === 'create' && e.wave === 1)).length) {
      // Mid-wave (the second wave's arrows in the air): a phone at ratio 3 and a desktop window's size.
      await page.screenshot({path: path.join(OUT, 'mid-wave.png')});
      times = await frameTimesInTurns(page, {phone: PHONE_AT_3, desktop: DESKTOP_WINDOW}, 3, 2000);
      measure('mid-wave at 1170x2532 (a 390x844 phone at ratio 3), ' + describeTimes(times.phone));
      measure('mid-wave at 540x960 (ratio 1), ' + describeTimes(times.desktop));
    }
    await sleep(500);
  }
  if (times) {
    // A figure, not a check: frame times follow the machine's load.
    measure('mid-wave, the phone at ratio 3 takes ' + (times.phone.median / times.desktop.median).toFixed(2) +
      ' times the 540x960 median frame (the aim: at most 1.5)');
  } else {
    note('no mid-wave measure: the bot\'s run ended before the second wave');
  }
  const stopped = await page.evaluate(() => Module.bulwark.stopped());
  const said = consoleLines.get(page).map((l) => l.text).filter((l) => /^autoplay: /.test(l));
  const summary = said.filter((l) => /^autoplay: played /.test(l)).pop() || 'no summary line';
  const victory = (await traceWhere(page, (e) => e.event === 'screen' && e.name === 'result' && e.open && e.result === 'victory'))[0];
  const stored = await page.evaluate(() => ({level: Module.bulwark.storeInt('Level', -1), coins: Module.bulwark.storeInt('coins', -1)}));
  const won = stopped && victory !== undefined && victory.level === 1 && stored.coins >= victory.reward;
  check('level 1, played by the bot through the page\'s input (?autoplay), is won: the result screen shows victory ' +
    'and the store holds its reward', won, (stopped ? '' : 'the run did not end in ' + BOT_TIMEOUT / 60000 + ' minutes; ') +
    (victory ? 'victory at level ' + victory.level + ', reward ' + victory.reward : 'no victory in the trace') +
    '; stored Level ' + stored.level + ', coins ' + stored.coins + '; ' + summary);

  // The page the player comes back to: no flags, the same browser storage.
  await waitStoreSaved(page);
  await page.goto(url, {waitUntil: 'load'});
  await waitFrames(page, 10);
  const again = await page.evaluate(() => ({level: Module.bulwark.storeInt('Level', -1), coins: Module.bulwark.storeInt('coins', -1)}));
  check('a reload of the page keeps the stored level and coins', again.level === stored.level && again.coins === stored.coins,
    'before Level ' + stored.level + ', coins ' + stored.coins + '; after Level ' + again.level + ', coins ' + again.coins);
  await page.close();
}

// [SECTION] the run

let SERVER = null;

async function main() {
  fs.mkdirSync(OUT, {recursive: true});
  const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'bulwark-chromium-'));
  const browsers = [];
  const launchKept = async (dir, extra) => {
    const b = await launch(dir, extra);
    browsers.push(b);
    return b;
  };
  try {
    SERVER = await startServer(ROOT);
    const url = SERVER.url;
    const browser = await launchKept(path.join(profiles, 'a'));
    // Each part on a store of its own (a fresh browser context), but for those about the store.
    const fresh = (run) => async () => {
      const context = await browser.createBrowserContext();
      try {
        await run(context);
      } finally {
        await context.close();
      }
    };
    const parts = [
      ['download', () => download(browser, SERVER)],
      ['webgl', fresh((c) => withoutWebgl2(c, url))],
      ['phone', fresh((c) => phoneLayoutAndInput(c, url))],
      ['vibration', fresh((c) => vibrationFollowsTheSetting(c, url))],
      ['sideways', fresh((c) => sideways(c, url))],
      ['items', () => itemPictures(browser, url)],
      ['flags', fresh((c) => flagsByQuery(c, url))],
      ['hidden', fresh((c) => hiddenPage(c, url))],
      ['back', fresh((c) => backGesture(c, url))],
      ['store', () => storeSurvives(path.join(profiles, 'b'))],
      ['storage', () => storageNotKept(profiles)],
      ['offline', () => installableAndOffline(profiles)],
      ['network', () => overTheNetwork(profiles)],
      ['bot', async () => botPlaysLevel1(await launchKept(path.join(profiles, 'c')), url)],
    ];
    // --only NAME[,NAME]: those parts alone (while working on one).
    const only = option('only', '');
    for (const [name, run] of parts) if (!only || only.split(',').includes(name)) await run();
  } catch (e) {
    check('the browser run finished', false, e.stack || e.message);
  } finally {
    for (const b of browsers) await b.close().catch(() => {});
    if (SERVER) await SERVER.stop();
    fs.rmSync(profiles, {recursive: true, force: true});
  }
  check('no page error, failed request, or console error or warning (GL ones included) on any screen', problems.length === 0,
    problems.slice(0, 5).join(' | '));
  console.log('browser: ' + results.passed + ' passed, ' + results.failed + ' failed, ' + results.expectedToFail +
    ' expected to fail');
  process.exitCode = results.failed === 0 ? 0 : 1;
}

main();
