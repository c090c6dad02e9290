// The browser page in headless Chromium (software WebGL through SwiftShader), as a player's phone would
// open it: loads it, waits for the game's frames, reads the game's trace and store through the page
// (Module.bulwark, web/pre.js), and checks the page's layout, touch, flags, store and errors; then the bot
// plays level 1 through the page's own input (?autoplay) and the test reads the result from the trace
// and the store, before and after a reload. Run by scripts/web-test.sh, which builds the page and serves
// it.
//
//   node web-test.cjs --url http://127.0.0.1:PORT/ --chromium /usr/bin/chromium --out DIR
//
// Prints "ok - ..." or "FAIL - ..." per check, "xfail - ..." for a check known to fail for now (it says
// why), "measure: ..." and "note: ..." lines, and "browser: N passed, N failed, N expected to fail" last.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const URL_BASE = option('url', 'http://127.0.0.1:8080/');
const CHROMIUM = option('chromium', '/usr/bin/chromium');
const OUT = option('out', path.join(os.tmpdir(), 'bulwark-web-test'));
const LOAD_TIMEOUT = 120000;
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
// The bot's run: level 1 in fixed 1/60 s frames from a fixed seed, so that it plays alike every time. A
// run that cannot go on ends by itself (the bot gives a screen a minute, the waves five); this is a
// last guard.
const BOT_QUERY = 'autoplay=1&seed=1&dt=0.0166667&trace=/trace.jsonl';
const BOT_TIMEOUT = 15 * 60 * 1000;

// Why the bot cannot win level 1 yet; null once it can. While set, a level the bot does not win is an
// expected failure, reported with this reason and what the bot said; a won level passes either way.
const LEVEL_WON_EXPECTED_TO_FAIL = null;

const results = {passed: 0, failed: 0, expectedToFail: 0};
function check(name, ok, detail) {
  if (ok) results.passed++;
  else results.failed++;
  console.log((ok ? 'ok - ' : 'FAIL - ') + name + (detail ? ' (' + detail + ')' : ''));
}
function expectedFailure(name, why, detail) {
  results.expectedToFail++;
  console.log('xfail - ' + name + ': expected to fail: ' + why + (detail ? ' (' + detail + ')' : ''));
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Page errors: uncaught exceptions, console errors, requests that failed. The game's own error log lines
// are noted apart: the game logs some in ordinary play (a sub-wave without background volleys says so).
const problems = [];
const gameErrors = [];
// Everything the program printed, per page, for the checks that read the bot's lines.
const consoleLines = new Map();

async function launch(userDataDir) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
      '--autoplay-policy=no-user-gesture-required'],
  });
}

async function openPage(browser, query, network) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  if (network) await page.emulateNetworkConditions(network);
  const lines = [];
  consoleLines.set(page, lines);
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push('HTTP ' + r.status() + ': ' + r.url());
  });
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (m.type() === 'error') problems.push('console error: ' + text);
    else if (/^error: /.test(text)) gameErrors.push(text);
  });
  // What the loading bar showed, as it changed.
  await page.evaluateOnNewDocument(() => {
    window.__bars = [];
    document.addEventListener('DOMContentLoaded', () => {
      const fill = document.getElementById('fill');
      // The observer may get several changes at once: each one's value before it, then the value now,
      // make every width the bar took.
      new MutationObserver((changes) => {
        for (const c of changes) {
          const before = /width:\s*([^;]*)/.exec(c.oldValue || '');
          window.__bars.push(before ? before[1].trim() : '');
        }
        window.__bars.push(fill.style.width);
      }).observe(fill, {attributes: true, attributeFilter: ['style'], attributeOldValue: true});
    });
  });
  await page.goto(URL_BASE + (query ? '?' + query : ''), {waitUntil: 'load'});
  return page;
}

async function waitFrames(page, n) {
  await page.waitForFunction((k) => window.Module && Module.bulwark && Module.bulwark.frames() >= k,
    {timeout: LOAD_TIMEOUT, polling: 100}, n);
}

async function waitStoreSaved(page) {
  await page.waitForFunction(() => {
    const s = Module.bulwark.storeSaves();
    return s.done > 0 && !s.busy;
  }, {timeout: 20000, polling: 50});
}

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
    await sleep(250);
  }
  return null;
}

const isScene = (name) => new Function('e', 'return e.event === "scene_load" && e.scene === ' + JSON.stringify(name) + ';');
const isPhase = (name) => new Function('e', 'return e.event === "phase" && e.phase === ' + JSON.stringify(name) + ';');

async function loadAndRun(browser) {
  const started = Date.now();
  // A phone's download speed (8 MB/s, 20 ms), so that the loading bar has time to show its steps.
  const page = await openPage(browser, 'trace=/trace.jsonl', {download: 8e6, upload: 1e6, latency: 20});
  let ran = true;
  try {
    await waitFrames(page, 60);
  } catch (e) {
    ran = false;
  }
  check('the page loads and the game runs frames', ran, ran ? ((Date.now() - started) / 1000).toFixed(1) + ' s' : 'no frames');
  await page.emulateNetworkConditions(null);
  if (!ran) return page;

  const loading = await page.evaluate(() => ({bars: window.__bars, gone: document.getElementById('loading').classList.contains('done')}));
  const partial = [...new Set(loading.bars.filter((w) => w !== '' && w !== '0%' && w !== '100%'))];
  check('the loading bar fills while the files load, and goes once the game draws',
    loading.gone && partial.length > 0 && loading.bars[loading.bars.length - 1] === '100%',
    partial.length + ' steps between empty and full');

  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height};
  });
  check('the game fills a phone\'s screen held upright, at the screen\'s pixel density',
    box.x === 0 && box.y === 0 && box.w === PHONE.width && box.h === PHONE.height &&
      box.pw === PHONE.width * PHONE.deviceScaleFactor && box.ph === PHONE.height * PHONE.deviceScaleFactor,
    JSON.stringify(box));

  const scenes = (await traceWhere(page, (e) => e.event === 'scene_load')).map((e) => e.scene);
  check('the game\'s trace is readable from the page, and the game starts on its loading screen',
    scenes.join(',') === 'StartScene,LoadingScene', 'scenes ' + scenes.join(', '));
  await page.screenshot({path: path.join(OUT, 'loading.png')});
  console.log('measure: screenshot of the loading screen ' + path.join(OUT, 'loading.png'));
  return page;
}

// One tap reaches the game as one press, though the browser reports it as touch events and then as
// mouse events; a click counts once too. The tap leaves the loading screen for the level, the click
// starts the level (the level's screen takes a tap anywhere on its open view).
async function tapIntoTheLevel(page) {
  const presses = () => page.evaluate(() => Module.bulwark.presses());
  const frames = () => page.evaluate(() => Module.bulwark.frames());
  const settle = async () => {
    const f = await frames();
    await page.waitForFunction((k) => Module.bulwark.frames() >= k, {timeout: 20000}, f + 10);
  };
  const view = page.viewport();
  const at = {x: view.width / 2, y: view.height * 0.6};
  const before = await presses();
  await page.touchscreen.tap(at.x, at.y);
  await settle();
  const afterTap = await presses();
  check('a tap counts as one press', afterTap - before === 1, afterTap - before + ' presses');
  const level = await waitForEvent(page, isScene('PlayScene'), 30000);
  check('a tap on the loading screen opens the level', level !== null,
    level ? 'PlayScene at frame ' + level.frame : 'no PlayScene in the trace');
  if (!level) return false;
  await waitForEvent(page, isPhase('Prepare'), 10000);
  // The level takes its starting tap once its hint shows: a click, and again each second until it starts.
  let play = null, clicks = 0;
  for (; clicks < 10 && !play; ++clicks) {
    const beforeClick = await presses();
    await page.mouse.click(at.x, at.y);
    await settle();
    if (clicks === 0) {
      const afterClick = await presses();
      check('a mouse click counts as one press', afterClick - beforeClick === 1, afterClick - beforeClick + ' presses');
    }
    play = await waitForEvent(page, isPhase('Play'), 1000);
  }
  check('a click on the level\'s screen starts its waves', play !== null,
    play ? clicks + ' click(s), play at frame ' + play.frame : 'no play phase after ' + clicks + ' clicks');
  return play !== null;
}

// A wide screen: the game keeps a portrait column in the middle, drawn at the column's size. (The same
// touch and mobile settings as the phone: changing those makes the browser load the page anew.)
async function desktopColumn(page) {
  await page.setViewport({...PHONE, width: 1280, height: 800});
  const f = await page.evaluate(() => Module.bulwark.frames());
  await page.waitForFunction((k) => Module.bulwark.frames() >= k, {timeout: 20000}, f + 10);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {x: r.x, w: r.width, h: r.height, pw: c.width, ph: c.height};
  });
  check('on a wide screen the game is a portrait column in the middle, drawn at its size',
    box.h === 800 && box.w === 450 && box.x === (1280 - 450) / 2 && box.pw === 900 && box.ph === 1600,
    JSON.stringify(box));
  await page.setViewport(PHONE);
}

// Frame times over `ms` of the running page: the work inside the program's frame (the game and its
// drawing calls) and the time from one frame to the next (what the player sees: WebGL's drawing runs
// in the browser's GPU process, SwiftShader here, after the program's frame).
async function measureFrames(page, label, ms) {
  await page.evaluate(() => Module.bulwark.resetFrameTimes());
  await sleep(ms);
  const t = await page.evaluate(() => Module.bulwark.frameTimes());
  const size = await page.evaluate(() => document.getElementById('canvas').width + 'x' + document.getElementById('canvas').height);
  console.log('measure: ' + label + ', ' + size + ' pixels, SwiftShader: ' + t.frames + ' frames, work in the frame ' +
    t.workMean.toFixed(2) + ' ms mean (max ' + t.workMax.toFixed(1) + '), frame to frame ' + t.intervalMean.toFixed(1) +
    ' ms mean (max ' + t.intervalMax.toFixed(1) + ')');
}

// The level's first wave played by hand at the desktop window's size (540 x 960 at 1x), for the
// comparison with the desktop program. (The warrior is not steered: the wave's first arrows end it.)
async function firstWaveByHand(browser) {
  const page = await loadAndRun(browser);
  if (!(await page.evaluate(() => !!(window.Module && Module.bulwark && Module.bulwark.frames() > 0)))) return page;
  await desktopColumn(page);
  await page.setViewport({...PHONE, width: 540, height: 960, deviceScaleFactor: 1});
  if (await tapIntoTheLevel(page)) {
    await measureFrames(page, 'first wave, played by hand', 3000);
    await page.screenshot({path: path.join(OUT, 'first-wave.png')});
  }
  await page.setViewport(PHONE);
  return page;
}

// The bot plays level 1 through the page's input (the program's --autoplay, given by the query string):
// the loading screen, the level's waves, the throw and the result. Measures the frames mid-wave and takes
// a picture there; then checks the result, and that a reload of the page keeps the stored level and coins.
async function botPlaysLevel1(browser) {
  const page = await openPage(browser, BOT_QUERY);
  await waitFrames(page, 1);
  const loadingScreen = await waitForEvent(page, isScene('LoadingScene'), 30000);
  check('the bot\'s run starts on the loading screen', loadingScreen !== null);

  // Mid-wave: the second wave's first arrows are in the air.
  const until = Date.now() + BOT_TIMEOUT;
  let midWave = false;
  while (Date.now() < until && !(await page.evaluate(() => Module.bulwark.stopped()))) {
    if (!midWave && (await traceWhere(page, (e) => e.event === 'wave' && e.action === 'create' && e.wave === 1)).length) {
      midWave = true;
      await measureFrames(page, 'mid-wave (second wave), played by the bot', 4000);
      await page.screenshot({path: path.join(OUT, 'mid-wave.png')});
      console.log('measure: screenshot mid-wave ' + path.join(OUT, 'mid-wave.png'));
    }
    await sleep(500);
  }
  const stopped = await page.evaluate(() => Module.bulwark.stopped());
  const lines = consoleLines.get(page);
  const said = lines.filter((l) => /^(error: )?autoplay: /.test(l));
  const summary = said.filter((l) => /^autoplay: played /.test(l)).pop() || 'no summary line';
  console.log('note: the bot: ' + (said.length ? said.join(' | ') : 'said nothing'));
  if (!midWave) console.log('note: no mid-wave measure: the bot\'s run ended before the second wave');

  const victory = (await traceWhere(page, (e) => e.event === 'screen' && e.name === 'result' && e.open && e.result === 'victory'))[0];
  const stored = await page.evaluate(() => ({level: Module.bulwark.storeInt('Level', -1), coins: Module.bulwark.storeInt('coins', -1)}));
  const name = 'level 1, played by the bot through the page\'s input (?autoplay), is won: the result screen shows victory ' +
    'and the store holds its reward';
  const won = stopped && victory !== undefined && victory.level === 1 && stored.coins >= victory.reward;
  const detail = (stopped ? '' : 'the run did not end in ' + BOT_TIMEOUT / 60000 + ' minutes; ') +
    (victory ? 'victory at level ' + victory.level + ', reward ' + victory.reward : 'no victory in the trace') +
    '; stored Level ' + stored.level + ', coins ' + stored.coins + '; ' + summary;
  if (won || !LEVEL_WON_EXPECTED_TO_FAIL) check(name, won, detail);
  else expectedFailure(name, LEVEL_WON_EXPECTED_TO_FAIL, detail);
  if (won && LEVEL_WON_EXPECTED_TO_FAIL) console.log('note: level 1 was won: LEVEL_WON_EXPECTED_TO_FAIL can be set to null');

  // The page the player comes back to: no flags, the same browser storage.
  await waitStoreSaved(page);
  await page.goto(URL_BASE, {waitUntil: 'load'});
  await waitFrames(page, 10);
  const again = await page.evaluate(() => ({level: Module.bulwark.storeInt('Level', -1), coins: Module.bulwark.storeInt('coins', -1)}));
  check('a reload of the page keeps the stored level and coins', again.level === stored.level && again.coins === stored.coins,
    'before Level ' + stored.level + ', coins ' + stored.coins + '; after Level ' + again.level + ', coins ' + again.coins +
      (stored.level < 0 && stored.coins < 0 ? '; nothing was stored: the level was not won' : ''));
  await page.close();
}

// ?frames=N reaches the program as --frames N: it stops after N frames.
async function flagsByQuery(browser) {
  const page = await openPage(browser, 'frames=90&utm_source=test');
  let stopped = true;
  try {
    await page.waitForFunction(() => window.Module && Module.bulwark && Module.bulwark.stopped(),
      {timeout: LOAD_TIMEOUT, polling: 100});
  } catch (e) {
    stopped = false;
  }
  const frames = await page.evaluate(() => (window.Module && Module.bulwark ? Module.bulwark.frames() : -1));
  check('program flags come from the query string, tracking tags do not (?frames=90&utm_source=test stops after 90 frames)',
    stopped && frames === 90,
    'stopped ' + stopped + ' after ' + frames + ' frames');
  await page.close();
}

async function storeSurvives(userDataDir, launch) {
  const key = 'web_test_probe';
  const value = 1000 + Math.floor(Math.random() * 100000);
  let browser = await launch(userDataDir);
  let page = await openPage(browser, '');
  await waitFrames(page, 10);
  await page.evaluate((k, v) => Module.bulwark.storeSetInt(k, v), key, value);
  await waitStoreSaved(page);
  await page.reload({waitUntil: 'load'});
  await waitFrames(page, 10);
  const afterReload = await page.evaluate((k) => Module.bulwark.storeInt(k, -1), key);
  check('a stored value survives a reload of the page', afterReload === value, 'stored ' + value + ', read ' + afterReload);
  await browser.close();

  browser = await launch(userDataDir);
  page = await openPage(browser, '');
  await waitFrames(page, 10);
  const afterRestart = await page.evaluate((k) => Module.bulwark.storeInt(k, -1), key);
  check('a stored value survives a restart of the browser', afterRestart === value,
    'stored ' + value + ', read ' + afterRestart);
  await browser.close();
}

async function main() {
  fs.mkdirSync(OUT, {recursive: true});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bulwark-chromium-'));
  const browsers = [];
  const launchKept = async (dir) => {
    const b = await launch(dir);
    browsers.push(b);
    return b;
  };
  try {
    const browser = await launchKept(path.join(profile, 'a'));
    const page = await firstWaveByHand(browser);
    const ran = await page.evaluate(() => !!(window.Module && Module.bulwark && Module.bulwark.frames() > 0));
    await page.close();
    if (ran) {
      await flagsByQuery(browser);
      await browser.close();
      await storeSurvives(path.join(profile, 'b'), launchKept);
      const botBrowser = await launchKept(path.join(profile, 'c'));
      await botPlaysLevel1(botBrowser);
      await botBrowser.close();
    }
  } catch (e) {
    check('the browser run finished', false, e.message);
  } finally {
    for (const b of browsers) await b.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check('no page error was logged', problems.length === 0, problems.slice(0, 5).join(' | '));
  if (gameErrors.length > 0) {
    const distinct = [...new Set(gameErrors)];
    console.log('note: the game logged ' + gameErrors.length + ' error line(s): ' + distinct.slice(0, 5).join(' | '));
  }
  console.log('browser: ' + results.passed + ' passed, ' + results.failed + ' failed, ' + results.expectedToFail +
    ' expected to fail');
  process.exitCode = results.failed === 0 ? 0 : 1;
}

main();
