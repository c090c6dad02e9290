// The browser page in headless Chromium (software WebGL through SwiftShader), as a player's phone would
// open it: loads it, waits for the game's frames, reads the game's trace and store through the page
// (Module.bulwark, web/pre.js), and checks the page's layout, touch, flags, store and errors.
// Run by scripts/web-test.sh, which builds the page and serves it.
//
//   node web-test.cjs --url http://127.0.0.1:PORT/ --chromium /usr/bin/chromium --out DIR
//
// Prints "ok - ..." or "FAIL - ..." per check, "skip - ..." for a check still waiting for the game,
// "measure: ..." lines, and "browser: N passed, N failed, N skipped" last.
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

const results = {passed: 0, failed: 0, skipped: 0};
function check(name, ok, detail) {
  if (ok) results.passed++;
  else results.failed++;
  console.log((ok ? 'ok - ' : 'FAIL - ') + name + (detail ? ' (' + detail + ')' : ''));
}
function skip(name, why) {
  results.skipped++;
  console.log('skip - ' + name + ': ' + why);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Page errors: uncaught exceptions, console errors, and the game's own error log lines.
const problems = [];

async function launch(userDataDir) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
      '--autoplay-policy=no-user-gesture-required'],
  });
}

async function openPage(browser, query, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport || PHONE);
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') problems.push('console error: ' + text);
    else if (/^error: /.test(text)) problems.push('game error: ' + text);
  });
  // What the loading bar showed, as it changed (the page is fast here: every step is kept).
  await page.evaluateOnNewDocument(() => {
    window.__bars = [];
    document.addEventListener('DOMContentLoaded', () => {
      const fill = document.getElementById('fill');
      new MutationObserver(() => window.__bars.push(fill.style.width)).observe(fill, {attributes: true});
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

async function loadAndRun(browser) {
  const started = Date.now();
  const page = await openPage(browser, 'trace=/trace.jsonl');
  let ran = true;
  try {
    await waitFrames(page, 60);
  } catch (e) {
    ran = false;
  }
  check('the page loads and the game runs frames', ran, ran ? ((Date.now() - started) / 1000).toFixed(1) + ' s' : 'no frames');
  if (!ran) return page;

  const loading = await page.evaluate(() => ({bars: window.__bars, gone: document.getElementById('loading').classList.contains('done')}));
  const partial = loading.bars.filter((w) => w !== '0%' && w !== '100%');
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

  const trace = await page.evaluate(() => Module.bulwark.trace());
  const load = trace.find((e) => e.event === 'scene_load');
  check('the game\'s trace is readable from the page', load && load.scene === 'PlayScene',
    trace.length + ' events, first scene ' + (load ? load.scene : 'none'));
  return page;
}

// One tap reaches the game as one press, though the browser reports it as touch events and then as
// mouse events; a click counts once too.
async function touchCountsOnce(page) {
  const presses = () => page.evaluate(() => Module.bulwark.presses());
  const frames = () => page.evaluate(() => Module.bulwark.frames());
  const settle = async () => {
    const f = await frames();
    await page.waitForFunction((k) => Module.bulwark.frames() >= k, {timeout: 20000}, f + 10);
  };
  const before = await presses();
  await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.6);
  await settle();
  const afterTap = await presses();
  await page.mouse.click(PHONE.width / 2, PHONE.height * 0.6);
  await settle();
  const afterClick = await presses();
  check('a tap counts as one press', afterTap - before === 1, afterTap - before + ' presses');
  check('a mouse click counts as one press', afterClick - afterTap === 1, afterClick - afterTap + ' presses');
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

async function measureFrames(page, label) {
  await page.evaluate(() => Module.bulwark.resetFrameTimes());
  await sleep(5000);
  const t = await page.evaluate(() => Module.bulwark.frameTimes());
  console.log('measure: ' + label + ': ' + t.frames + ' frames, work in the frame ' + t.workMean.toFixed(2) +
    ' ms mean (max ' + t.workMax.toFixed(1) + '), frame to frame ' + t.intervalMean.toFixed(1) + ' ms mean (max ' +
    t.intervalMax.toFixed(1) + ')');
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
    const page = await loadAndRun(browser);
    if (results.failed === 0) {
      await touchCountsOnce(page);
      await desktopColumn(page);
      await measureFrames(page, 'play scene, phone 390x844 at 2x (780x1688 pixels), SwiftShader');
      await page.setViewport({...PHONE, width: 540, height: 960, deviceScaleFactor: 1});
      await measureFrames(page, 'play scene, 540x960 at 1x (the desktop window\'s size), SwiftShader');
      await page.setViewport(PHONE);
      await page.screenshot({path: path.join(OUT, 'page.png')});
      console.log('measure: screenshot ' + path.join(OUT, 'page.png'));
    }
    await page.close();
    await flagsByQuery(browser);
    await browser.close();
    await storeSurvives(path.join(profile, 'b'), launchKept);

    // ---- Later (second pass, once the whole game has landed) -----------------------------------------
    // Play level 1 through the bot's own input: open '?autoplay&trace=/trace.jsonl', wait for the
    // loading screen and then for the level's end in the trace, check that it was won, then reload and
    // check that the stored level (Module.bulwark.storeInt('Level')) and coins survived; screenshot
    // mid-wave and measure the mid-wave frame times there.
    skip('level 1 played through the bot (--autoplay) is won', 'waits for the bot and the whole game');
    // ------------------------------------------------------------------------------------------------------
  } catch (e) {
    check('the browser run finished', false, e.message);
  } finally {
    for (const b of browsers) await b.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check('no page error was logged', problems.length === 0, problems.slice(0, 5).join(' | '));
  console.log('browser: ' + results.passed + ' passed, ' + results.failed + ' failed, ' + results.skipped + ' skipped');
  process.exitCode = results.failed === 0 ? 0 : 1;
}

main();
