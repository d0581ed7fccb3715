// Plays the web build in Debian's chromium at a phone's size, by touch, through the DevTools protocol.
//   node browser-test.mjs test URL OUTPUT_DIR   walks to a gold block, waits for the bag counter to rise; serves
//                                              a new build's worker (the site's folder in ORVANE_WEB_SITE) and
//                                              finds it replaces the old cache once the old page is closed;
//                                              reloads at once with the network off (the page's service worker
//                                              has it all) and finds the bag restored; buys a bag in the bag
//                                              shop, reloads at once and finds it bought; turns the phone, and
//                                              checks the pictures are not blank
//   node browser-test.mjs bench URL            the cost of a frame while the miner walks, as a benchmark prints it
//                                              (ORVANE_WEB_BENCH_SECONDS long, at ORVANE_WEB_BENCH_DPR and
//                                              ORVANE_WEB_BENCH_QUALITY)
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';

const [mode, url, out = '.'] = process.argv.slice(2);
if (!['test', 'bench'].includes(mode) || !url) {
  console.error('usage: node browser-test.mjs test|bench URL [OUTPUT_DIR]');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
const log = (line) => console.log('browser-test: ' + line);
class Failure extends Error {}
const check = (ok, why) => { if (!ok) throw new Failure(why); };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Software rendering on a loaded machine is slow: every wait is generous and ends as soon as it may.
const Patience = Number(process.env.ORVANE_WEB_PATIENCE_MS || 180000);
// A phone's viewport; the benchmark may take another pixel ratio (ORVANE_WEB_BENCH_DPR) to show what the
// pixels cost.
const ratio = mode === 'bench' ? Number(process.env.ORVANE_WEB_BENCH_DPR || 3) : 3;
const phone = { width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true };
// The benchmark's quality tier (ORVANE_WEB_BENCH_QUALITY, as --quality takes it); by default the tier follows the
// frame rate.
const quality = mode === 'bench' ? (process.env.ORVANE_WEB_BENCH_QUALITY || '') : '';

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=user-gesture-required'],
});
const lines = [];
let page, cdp;
// A tab at the phone's size, its console kept for a failure's report, and its DevTools session for the fingers.
const newTab = async () => {
  const tab = await browser.newPage();
  tab.on('console', (m) => lines.push(m.type() + ': ' + m.text()));
  tab.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await tab.setViewport(phone);
  return { tab, session: await tab.target().createCDPSession() };
};
try {
  ({ tab: page, session: cdp } = await newTab());

  // The game is up once its HUD shows the bag counter.
  // The game is up once its HUD shows the bag counter; the page says so when it stopped instead.
  const open = async () => {
    await page.waitForFunction(() => (window.Module && Module.orvaneText && Module.orvaneText('BagCounter') !== '') ||
                                     document.getElementById('status').textContent.startsWith('The game stopped'),
                               { timeout: Patience, polling: 200 })
      .catch((e) => { throw new Failure('the game did not start: ' + e.message); });
    const status = await gameStopped();
    check(!status, status);
  };
  const gameStopped = () => page.evaluate(() => document.getElementById('status').textContent);
  // Waits until the game has drawn this many more frames.
  const frames = async (count) => {
    const seen = await page.evaluate(() => (Module.orvaneFrameTimes = Module.orvaneFrameTimes || []).length);
    await page.waitForFunction((n) => Module.orvaneFrameTimes.length >= n, { timeout: Patience, polling: 50 },
                               seen + count);
  };
  const bag = () => page.evaluate(() => parseInt(Module.orvaneText('BagCounter'), 10));

  // The stick sits at the bottom centre; a finger on it, pushed this far, holds it fully over.
  const stick = { x: phone.width / 2, y: 742, reach: 60 };
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  let held = false;
  // Pushed for that many seconds of the game's own clock.
  const push = async ([dx, dy], seconds) => {
    if (!held) { await touch('touchStart', stick.x, stick.y); held = true; }
    const length = Math.hypot(dx, dy) || 1;
    const end = await page.evaluate(() => Module.orvaneTime()) + seconds;
    // Moves keep coming while the finger is held, as a real finger's would.
    for (let i = 0; await page.evaluate(() => Module.orvaneTime()) < end; ++i) {
      await touch('touchMove', stick.x + (dx / length) * stick.reach + (i % 2),
                  stick.y - (dy / length) * stick.reach);
      await sleep(20);
    }
  };
  const lift = async () => {
    if (held) { await touch('touchEnd', 0, 0); held = false; }
  };
  // A key held for that many seconds of the game's clock.
  const hold = async (key, seconds) => {
    const end = await page.evaluate(() => Module.orvaneTime()) + seconds;
    await page.keyboard.down(key);
    while (await page.evaluate(() => Module.orvaneTime()) < end) await sleep(20);
    await page.keyboard.up(key);
  };
  // The middle of a named HUD element, tapped by a finger or clicked with the mouse.
  const rectOf = (name) => page.waitForFunction((n) => Module.orvaneRect(n), { timeout: Patience, polling: 100 }, name)
    .then((handle) => handle.jsonValue())
    .catch(async () => { await picture(`no-${name}.png`); throw new Failure(`no ${name} on the screen; see no-${name}.png`); });
  // A finger rests until the game has drawn a frame with it down, however slow the frames come.
  const tap = async (r) => {
    const pressed = await page.evaluate(() => Module.orvaneTime());
    await touch('touchStart', r.x + r.width / 2, r.y + r.height / 2);
    await sleep(100);
    for (let i = 0; i < 100 && await page.evaluate(() => Module.orvaneTime()) === pressed; ++i) await sleep(20);
    await touch('touchEnd', 0, 0);
  };
  const click = (r) => page.mouse.click(r.x + r.width / 2, r.y + r.height / 2, { delay: 50 });

  // The network off: the browser's emulation for the page, and the server itself stopped (web.sh names it),
  // so that nothing, the service worker's own requests included, reaches it; a request for a file the page
  // never had then fails.
  const offline = async () => {
    await page.setOfflineMode(true);
    const server = Number(process.env.ORVANE_WEB_SERVER_PID || 0);
    if (server) process.kill(server);
    for (let i = 0; i < 100 && await fetch(url).then(() => true, () => false); ++i) await sleep(50);
    check(!(await fetch(url).then(() => true, () => false)), 'the server still answers');
  };

  // A picture of the page is blank when it is one colour (a dead canvas, a page that never drew).
  const picture = async (name) => {
    const png = await page.screenshot({ encoding: 'base64' });
    fs.writeFileSync(path.join(out, name), Buffer.from(png, 'base64'));
    return page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let sum = 0, squares = 0, n = 0;
      for (let i = 0; i < pixels.length; i += 4 * 7) {
        const grey = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
        sum += grey; squares += grey * grey; ++n;
      }
      const mean = sum / n;
      return squares / n - mean * mean;
    }, png);
  };

  await page.goto(url + (quality === '' ? '' : '?quality=' + quality), { waitUntil: 'load' });
  await open();
  const started = Date.now();

  if (mode === 'bench') {
    // Walking the first hall: up and down the start column, the camera following. An automatic tier is given
    // ORVANE_WEB_BENCH_SETTLE seconds of the game's time (20) to settle first.
    const seconds = Number(process.env.ORVANE_WEB_BENCH_SECONDS || 10);
    const settle = Number(process.env.ORVANE_WEB_BENCH_SETTLE || (quality === '' ? 20 : 2));
    for (let t = 0; t < settle; t += 2) await push(t % 4 ? [0, 1] : [0, -1], 2);
    await page.evaluate(() => {
      Module.orvaneFrameTimes = [];
      Module.orvaneIntervals = [];
      let last = performance.now();
      const next = (now) => { Module.orvaneIntervals.push(now - last); last = now; requestAnimationFrame(next); };
      requestAnimationFrame(next);
    });
    for (let t = 0; t < seconds; t += 2) await push(t % 4 ? [0, -1] : [0, 1], 2);
    await lift();
    const { frames, intervals, tier } = await page.evaluate(() => ({
      frames: Module.orvaneFrameTimes, intervals: Module.orvaneIntervals, tier: Module.orvaneQuality() }));
    const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
    const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * p))];
    // The counters: where the tier ended (its place on the ladder, and the 3D picture's share of the side) and
    // the frames a second the page showed.
    const counters = `tier=${tier.tier} scale=${tier.scale.toFixed(3)} fps=${(1000 / mean(intervals)).toFixed(1)}`;
    const row = (name, value, count, extra = '') =>
      console.log(name.padEnd(48) + (value.toFixed(2) + ' ms').padStart(12) + (value.toFixed(2) + ' ms').padStart(14) +
                  String(count).padStart(13) + (extra ? ' ' + extra : ''));
    const where = `${phone.width}x${phone.height}@${phone.deviceScaleFactor}/${quality === '' ? 'auto' : 'tier:' + quality}`;
    if (process.env.ORVANE_WEB_BENCH_HEADER !== '0') {
      console.log('-'.repeat(87));
      console.log('Benchmark'.padEnd(48) + 'Time'.padStart(12) + 'CPU'.padStart(14) + 'Iterations'.padStart(13) +
                  ' UserCounters...');
      console.log('-'.repeat(87));
    }
    row(`BM_BrowserFrame/${where}_mean`, mean(frames), frames.length);
    row(`BM_BrowserFrame/${where}_p50`, percentile(frames, 0.5), frames.length);
    row(`BM_BrowserFrame/${where}_p95`, percentile(frames, 0.95), frames.length);
    row(`BM_BrowserFrameInterval/${where}_mean`, mean(intervals), intervals.length, counters);
    process.exit(0);
  }

  check(await bag() === 0, 'a fresh page should start with an empty bag, not ' + await bag());
  const fresh = await page.evaluate(() => ({ bag: Module.orvaneText('BagCounter'), inventory: Module.orvaneText('InventoryPanel') }));
  // Browsers hold sound back until the first gesture; headless chromium may not, so the page's sound is put in
  // the state a phone's browser starts it in, and the first touch must bring it back.
  await page.waitForFunction(() => Module.orvaneSoundState() !== 'none', { timeout: Patience, polling: 100 });
  await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  const soundBefore = await page.evaluate(() => Module.orvaneSoundState());
  check(soundBefore === 'suspended', 'the sound could not be held back before the first touch: ' + soundBefore);
  await picture('start.png');
  // The bag may fill and go into the dump between two looks from here: the page itself watches it.
  await page.evaluate(() => {
    Module.orvaneFrameTimes = [];
    Module.orvaneBagMost = 0;
    setInterval(() => {
      Module.orvaneBagMost = Math.max(Module.orvaneBagMost, parseInt(Module.orvaneText('BagCounter'), 10) || 0);
    }, 20);
  });

  // Up the start hall a little, then left along the row of blocks until they stop the miner, and stand
  // still: he mines the gold block there and its coins fly into the bag. Up anywhere from 0.6 s to 1.25 s
  // of the game's time ends at the same block.
  await frames(2);
  await push([0, 1], 0.9);
  await push([-1, 0], 3);
  await lift();
  try {
    await page.waitForFunction(() => Module.orvaneBagMost > 0, { timeout: Patience, polling: 100 });
  } catch (e) {
    await picture('stuck.png');
    throw new Failure('the bag counter did not rise; ' + (await gameStopped() || 'see stuck.png'));
  }
  const played = await page.evaluate(() => ({ frames: Module.orvaneFrameTimes.length, bag: Module.orvaneBagMost }));
  const seconds = (Date.now() - started) / 1000;
  log(`the bag rose to ${played.bag} after ${seconds.toFixed(1)} s (${(played.frames / seconds).toFixed(1)} frames/s)`);
  const soundAfter = await page.evaluate(() => Module.orvaneSoundState());
  log(`sound ${soundBefore} before the first touch, ${soundAfter} after it`);
  check(soundAfter === 'running', 'the sound did not start with the first touch: ' + soundAfter);
  const variance = await picture('mined.png');
  check(variance > 100, 'the picture after mining is blank (variance ' + variance.toFixed(1) + ')');
  // The same at the page's own size, for the README.
  await page.screenshot({ path: path.join(out, `phone-${phone.width}x${phone.height}.png`),
                          clip: { x: 0, y: 0, width: phone.width, height: phone.height,
                                  scale: 1 / phone.deviceScaleFactor } });

  // What the HUD showed as the page went: the page's own last look, taken after the game's (the game saves as
  // the page goes), kept in the tab's session storage across the reload. The reload comes at once, with nothing
  // waited for: whatever the game had saved must already be where the next page finds it.
  const progress = () => ({ bag: Module.orvaneText('BagCounter'), inventory: Module.orvaneText('InventoryPanel') });
  const reloadAtOnce = async (what) => {
    await page.evaluate(`sessionStorage.removeItem('orvane-test-left');
      window.addEventListener('pagehide', () =>
      sessionStorage.setItem('orvane-test-left', JSON.stringify((${progress})())))`);
    await page.reload({ waitUntil: 'load' });
    const left = await page.evaluate(() => sessionStorage.getItem('orvane-test-left'));
    check(left, 'the page did not go through its pagehide before the reload');
    await open();
    // The HUD may show a frame of the level's defaults before the save is in.
    const same = `JSON.stringify((${progress})()) === ${JSON.stringify(left)}`;
    await page.waitForFunction(same, { timeout: 20000, polling: 100 }).catch(() => {});
    const restored = JSON.stringify(await page.evaluate(progress));
    log(`${what}: left ${left}, restored ${restored}`);
    check(restored === left, `the reload right after ${what} did not restore the progress`);
    return JSON.parse(left);
  };
  // From here on the network is off: after this one visit the service worker has every file of the page, and
  // every reload below starts and plays from it alone.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                             { timeout: Patience, polling: 100 })
    .catch(() => { throw new Failure('no service worker took the page over'); });
  // The browser would offer to install it: a manifest it reads without errors, the icons, the worker.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, 'the page cannot be installed: ' + JSON.stringify(installabilityErrors));
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.url.endsWith('manifest.webmanifest') && manifest.errors.length === 0,
        'the manifest did not read cleanly: ' + JSON.stringify(manifest.errors));
  // A new build on the server: its worker names another cache. The page finds it, and the new worker fills its
  // own cache beside the old one and waits while a page of the old build is open; once the player has closed it
  // and opens the game again, the new worker has taken over with the old cache dropped whole, and the game starts
  // from the new one. (The next build puts the served worker back as it makes it.)
  const site = process.env.ORVANE_WEB_SITE || '';
  if (site) {
    const workerFile = path.join(site, 'sw.js');
    const script = fs.readFileSync(workerFile, 'utf8');
    const version = (/const version = '([^']+)'/.exec(script) || [])[1];
    check(version, 'the served worker names no version: ' + workerFile);
    const next = version + '-next';
    fs.writeFileSync(workerFile, script.replace(`const version = '${version}'`, `const version = '${next}'`));
    const registration = `navigator.serviceWorker.getRegistration()`;
    await page.evaluate(`${registration}.then((r) => r.update())`)
      .catch((e) => { throw new Failure('the page could not look for an update: ' + e.message); });
    await page.waitForFunction(`${registration}.then((r) => r.waiting !== null && r.waiting.state === 'installed')`,
                               { timeout: Patience, polling: 200 })
      .catch(() => { throw new Failure("the new build's worker was not installed"); });
    const cacheNames = () => page.evaluate(() => caches.keys().then((names) => names.filter((n) => n.startsWith('orvane-'))));
    log(`the new build's worker waits while the old page is open; caches ${JSON.stringify(await cacheNames())}`);
    // The game tells the player, who does not tap it yet: the old build goes on, its worker in control and the new
    // one waiting.
    const updateLine = () => page.evaluate(() => Module.orvaneText('UpdateLine'));
    await page.waitForFunction(() => Module.orvaneRect('UpdateButton'), { timeout: Patience, polling: 100 })
      .catch(async () => { await picture('no-update.png'); throw new Failure('the new version was not shown; see no-update.png'); });
    check(await updateLine() === 'A new version is ready Update', 'the update line reads ' + await updateLine());
    await picture('update.png');
    await frames(10);
    check(await page.evaluate(`${registration}.then((r) => r.waiting !== null && r.active !== null)`) &&
          (await cacheNames()).length === 2, 'the old build did not go on while the player did not tap Update');
    // The browser's own view of the two workers (DevTools' ServiceWorker domain, from a blank tab that holds
    // neither): the new one takes over once the old page is gone, before the game is opened again.
    const old = page;
    ({ tab: page, session: cdp } = await newTab());
    const status = {};
    cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
      for (const v of versions) status[v.versionId] = v.status;
    });
    await cdp.send('ServiceWorker.enable');
    const until = async (ok, why) => {
      for (const end = Date.now() + Patience; !ok(); await sleep(100)) check(Date.now() < end, why + JSON.stringify(status));
    };
    const waiting = () => Object.keys(status).find((id) => status[id] === 'installed');
    await until(() => waiting() && Object.values(status).includes('activated'),
                'the browser does not show the old worker and the new one: ');
    const newWorker = waiting();
    await old.close();
    await until(() => status[newWorker] === 'activated',
                "the new build's worker did not take over once the old page was closed: ");
    await cdp.send('ServiceWorker.disable');
    await page.goto(url, { waitUntil: 'load' });
    await open();
    await page.waitForFunction(`${registration}.then((r) => navigator.serviceWorker.controller !== null &&
                                 r.active !== null && r.active.state === 'activated' && !r.waiting && !r.installing)`,
                               { timeout: Patience, polling: 200 })
      .catch(() => { throw new Failure("the game opened again is not under the new build's worker"); });
    const names = await cacheNames();
    check(JSON.stringify(names) === JSON.stringify(['orvane-' + next]),
          `after the update the caches should be only orvane-${next}, not ${JSON.stringify(names)}`);
    const cached = await page.evaluate((name) => caches.open(name).then((c) => c.keys()).then((k) => k.map((r) => r.url)),
                                       names[0]);
    const missing = fs.readdirSync(site)
      .filter((name) => name !== 'sw.js' && !name.startsWith('.') && fs.statSync(path.join(site, name)).isFile())
      .map((name) => new URL(name === 'index.html' ? '' : name, url).href)
      .filter((file) => !cached.includes(file));
    check(missing.length === 0, 'the new cache lacks ' + missing.join(', '));
    log(`the new build's worker took over once the old page was closed: only ${names[0]}, with all ${cached.length} files`);
    check(await updateLine() === '', 'the new build still says a new version is ready');

    // Another build, and this time the player taps Update: the page reloads into it at once, its cache the only
    // one left, and the progress made before the tap (the block mined) is there.
    const third = version + '-third';
    fs.writeFileSync(workerFile, script.replace(`const version = '${version}'`, `const version = '${third}'`));
    await page.evaluate(`${registration}.then((r) => r.update())`);
    const button = await rectOf('UpdateButton');
    const before = await page.evaluate(progress);
    await page.evaluate(() => { window.orvaneOldBuild = true; });
    const reloaded = page.waitForNavigation({ timeout: Patience, waitUntil: 'load' });
    // The tap's own looks at the page may meet it reloading.
    await tap(button).catch((e) => { if (!/context|navigat|Target closed/i.test(e.message)) throw e; });
    await reloaded.catch(async () => { await picture('no-reload.png'); throw new Failure('Update did not reload the page; see no-reload.png'); });
    check(!(await page.evaluate(() => window.orvaneOldBuild)), 'the page was not reloaded');
    await open();
    check(JSON.stringify(await cacheNames()) === JSON.stringify(['orvane-' + third]),
          `after Update the caches should be only orvane-${third}, not ${JSON.stringify(await cacheNames())}`);
    check(await page.evaluate(`${registration}.then((r) => navigator.serviceWorker.controller !== null && !r.waiting)`),
          "the page after Update is not under the new build's worker");
    const same = `JSON.stringify((${progress})()) === ${JSON.stringify(JSON.stringify(before))}`;
    await page.waitForFunction(same, { timeout: 20000, polling: 100 }).catch(() => {});
    const after = await page.evaluate(progress);
    log(`Update reloaded into orvane-${third}: the progress was ${JSON.stringify(before)}, is ${JSON.stringify(after)}`);
    check(JSON.stringify(after) === JSON.stringify(before) && parseInt(after.bag, 10) > 0,
          'the progress made before Update did not come back after it');
  } else {
    log("no site folder: the new build's worker was left out");
  }
  await offline();
  const mined = await reloadAtOnce('mining');
  check(!(await page.evaluate(() => fetch('never-there.txt').then(() => true, () => false))),
        'a file the page never had still came from the network');
  check(parseInt(mined.bag, 10) > 0, 'the bag was empty again when the page went: ' + mined.bag);

  // A purchase, then a reload at once. The player comes back with coins put by: the page's save, with coins in
  // the inventory (the first array of four Int32 values in the file, an ArraySinglePrimitive record that follows
  // the miner's record), stands in the browser's storage as an earlier visit would have left it.
  const file = `${await page.evaluate(() => Module.orvaneStorage.folder)}/save/progress.dat`;
  const savedBytes = async () => Buffer.from(await page.evaluate((f) => Array.from(FS.readFile(f)), file));
  const seedCoins = async (coins) => {
    const bytes = await savedBytes();
    let at = 0;
    while (at + 26 <= bytes.length && !(bytes[at] === 15 && bytes.readInt32LE(at + 5) === 4 && bytes[at + 9] === 8)) ++at;
    check(at + 26 <= bytes.length, 'the saved inventory was not found in ' + file);
    bytes.writeInt32LE(coins, at + 10);
    const entry = JSON.stringify({ size: bytes.length, data: bytes.toString('base64') });
    const seed = await page.evaluateOnNewDocument((key, value) => {
      localStorage.setItem(key, JSON.stringify({ ...JSON.parse(value), stamp: Date.now() }));
    }, 'orvane-save:' + file, entry);
    await page.reload({ waitUntil: 'load' });
    await page.removeScriptToEvaluateOnNewDocument(seed.identifier);
    await open();
    await page.waitForFunction((n) => new RegExp(n).test(Module.orvaneText('InventoryPanel')),
                               { timeout: Patience, polling: 100 }, String(coins))
      .catch(() => { throw new Failure('the seeded coins did not come in'); });
  };
  await seedCoins(25);
  // Straight east from the start the miner walks into the hall's wall, where the bag shop stands, and its window
  // opens; a tap on its buy button pays.
  const before = await page.evaluate(progress);
  await push([1, 0], 4);
  await lift();
  const buy = await page.waitForFunction(() => Module.orvaneRect('BuyButton'), { timeout: Patience, polling: 100 })
    .then((handle) => handle.jsonValue())
    .catch(async () => { await picture('no-shop.png'); throw new Failure('the bag shop did not open; see no-shop.png'); });
  await touch('touchStart', buy.x + buy.width / 2, buy.y + buy.height / 2);
  await sleep(100);
  await touch('touchEnd', 0, 0);
  await page.waitForFunction((b) => Module.orvaneText('InventoryPanel') !== b, { timeout: Patience, polling: 50 },
                             before.inventory)
    .catch(async () => { await picture('not-bought.png'); throw new Failure('the tap did not buy; see not-bought.png'); });
  const bought = await reloadAtOnce('a purchase');
  check(bought.inventory !== before.inventory, 'the purchase was not on the HUD when the page went');

  // The keyboard and the mouse: coins put by again, the arrow key held walks the miner east into the bag shop,
  // and a click on its buy button pays.
  await seedCoins(500);
  const beforeKeys = await page.evaluate(progress);
  await hold('ArrowRight', 4);
  const buyByMouse = await page.waitForFunction(() => Module.orvaneRect('BuyButton'), { timeout: Patience, polling: 100 })
    .then((handle) => handle.jsonValue())
    .catch(async () => { await picture('no-shop-keys.png'); throw new Failure('the keys did not walk into the bag shop; see no-shop-keys.png'); });
  await click(buyByMouse);
  await page.waitForFunction((b) => Module.orvaneText('InventoryPanel') !== b, { timeout: Patience, polling: 50 },
                             beforeKeys.inventory)
    .catch(async () => { await picture('not-bought-mouse.png'); throw new Failure('the click did not buy; see not-bought-mouse.png'); });
  const boughtByMouse = await reloadAtOnce('a purchase by the keys and the mouse');
  check(boughtByMouse.inventory !== beforeKeys.inventory, 'the purchase by the mouse was not on the HUD');

  // Turned sideways, the canvas takes the new window and the HUD lays out again.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await page.waitForFunction((w) => document.getElementById('canvas').width === w,
                             { timeout: Patience, polling: 100 }, phone.height * phone.deviceScaleFactor);
  await frames(3);
  const sideways = await picture('landscape.png');
  check(sideways > 100, 'the sideways picture is blank (variance ' + sideways.toFixed(1) + ')');

  // Upright again, a tap on the gear (top right) opens the settings window.
  await page.setViewport(phone);
  await page.waitForFunction((w) => document.getElementById('canvas').width === w,
                             { timeout: Patience, polling: 100 }, phone.width * phone.deviceScaleFactor);
  await touch('touchStart', 355, 98);
  await sleep(100);
  await touch('touchEnd', 0, 0);
  await page.waitForFunction(() => Module.orvaneText('SettingsWindow') !== '', { timeout: Patience, polling: 100 })
    .catch(() => { throw new Failure('a tap on the gear did not open the settings window'); });
  await picture('settings.png');
  await page.screenshot({ path: path.join(out, `settings-${phone.width}x${phone.height}.png`),
                          clip: { x: 0, y: 0, width: phone.width, height: phone.height,
                                  scale: 1 / phone.deviceScaleFactor } });

  // A battle, entered with the developer's key (the page with "?developer"), driven by a finger held on either side
  // of the screen and by the keys while the cannon shoots its enemies down; the developer's Tab wins it, and the
  // miner is back in the mine (after the result, where it is shown).
  await page.goto(url + '?developer', { waitUntil: 'load' });
  await open();
  await page.keyboard.press('Digit2');
  await page.waitForFunction(() => Module.orvaneRect('BattleBand'), { timeout: Patience, polling: 100 })
    .catch(async () => { await picture('no-battle.png'); throw new Failure('the battle did not start; see no-battle.png'); });
  const enemies = () => page.evaluate(() => (/Enemies left \d+/.exec(Module.orvaneText('BattleBand')) || [''])[0]);
  const battleStart = await enemies();
  const holdFinger = async (x, seconds) => {
    const end = await page.evaluate(() => Module.orvaneTime()) + seconds;
    await touch('touchStart', x, phone.height / 2);
    while (await page.evaluate(() => Module.orvaneTime()) < end) await sleep(20);
    await touch('touchEnd', 0, 0);
  };
  await holdFinger(30, 1.5);
  await holdFinger(phone.width - 30, 1.5);
  await hold('KeyA', 1);
  await hold('ArrowRight', 1);
  await picture('battle.png');
  log(`the battle: "${battleStart}" at its start, "${await enemies()}" after the cannon was rolled by finger and keys`);
  check(battleStart && battleStart !== await enemies(), 'no enemy fell while the cannon was rolled: ' + battleStart);
  await page.keyboard.press('Tab');
  // The result may be shown first, with its way back to the mine.
  await page.waitForFunction(() => Module.orvaneRect('BackToMine') || !Module.orvaneRect('BattleBand'),
                             { timeout: Patience, polling: 100 });
  if (await page.evaluate(() => Module.orvaneRect('BackToMine'))) {
    log('the battle: ' + await page.evaluate(() => Module.orvaneText('BattleResult')));
    await tap(await rectOf('BackToMine'));
  }
  await page.waitForFunction(() => !Module.orvaneRect('BattleBand') && !Module.orvaneRect('BackToMine') &&
                                   Module.orvaneRect('BagCounter'),
                             { timeout: Patience, polling: 100 })
    .catch(async () => { await picture('no-mine.png'); throw new Failure('the miner did not come back from the battle; see no-mine.png'); });
  await tap(await rectOf('SettingsButton'));
  await rectOf('ExportButton');

  // Saves that travel. EXPORT (a click) downloads the progress file, the very bytes the page keeps.
  const downloads = path.join(out, 'downloads');
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  await (await browser.target().createCDPSession()).send('Browser.setDownloadBehavior',
                                                         { behavior: 'allow', downloadPath: downloads });
  const message = () => page.evaluate(() => Module.orvaneText('MessageWindow'));
  // A player whose tap was not taken taps again; the test does so too, but says so and keeps the picture.
  const dismiss = async () => {
    const closed = () => page.waitForFunction(() => Module.orvaneText('MessageWindow') === '',
                                              { timeout: 10000, polling: 100 }).then(() => true, () => false);
    for (let taps = 1; taps <= 3; ++taps) {
      await tap(await rectOf('YesButton'));
      if (await closed()) return;
      await picture(`message-${taps}.png`);
      log(`tap ${taps} on OK left the message "${await message()}" (see message-${taps}.png)`);
    }
    throw new Failure('OK did not close the message after three taps; see message-3.png');
  };
  const exported = async () => {
    const file = path.join(downloads, 'orvane-progress.dat');
    await click(await rectOf('ExportButton'));
    for (let i = 0; i < 1200 && !fs.existsSync(file); ++i) await sleep(50);
    check(fs.existsSync(file), 'EXPORT downloaded nothing; the page said: ' + await message());
    check(/exported/.test(await message()), 'EXPORT did not say so: ' + await message());
    const bytes = fs.readFileSync(file);
    fs.rmSync(file);
    await dismiss();
    return bytes;
  };
  const fromPage = await exported();
  check(fromPage.equals(await savedBytes()), 'the exported file is not the progress file the page keeps');
  log(`EXPORT downloaded the progress file (${fromPage.length} bytes)`);

  // IMPORT (a tap) takes a file from the browser's picker: the desktop build's export, which web.sh makes when
  // the desktop build is there. The level starts again from it and shows what a fresh desktop game shows; the
  // page's export of it then goes back to the desktop build, which takes it in unchanged.
  const desktop = process.env.ORVANE_WEB_DESKTOP || '';
  const fromDesktop = process.env.ORVANE_WEB_DESKTOP_SAVE || '';
  if (fromDesktop) {
    await tap(await rectOf('SettingsButton'));
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: Patience }),
                                         rectOf('ImportButton').then(tap)]);
    await chooser.accept([fromDesktop]);
    await page.waitForFunction(() => /imported/.test(Module.orvaneText('MessageWindow')), { timeout: Patience, polling: 100 })
      .catch(async () => { throw new Failure('IMPORT did not take the desktop file: ' + await message()); });
    const imported = await page.evaluate(progress);
    log(`IMPORT: ${await message()} The HUD shows ${JSON.stringify(imported)}`);
    check(JSON.stringify(imported) === JSON.stringify(fresh),
          `the desktop's fresh progress did not show: ${JSON.stringify(imported)}, not ${JSON.stringify(fresh)}`);
    check((await savedBytes()).equals(fs.readFileSync(fromDesktop)), 'the page keeps another file than the one imported');
    await dismiss();
    await tap(await rectOf('SettingsButton'));
    const back = await exported();
    check(back.equals(fs.readFileSync(fromDesktop)), 'the file came back from the page changed');
    const returned = path.join(out, 'returned.dat');
    fs.writeFileSync(returned, back);
    const home = fs.mkdtempSync(path.join(out, 'desktop-'));
    const run = spawnSync(desktop, ['--headless', '--frames', '2', '--data-dir', home, '--import-save', returned],
                          { encoding: 'utf8' });
    check(run.status === 0, `the desktop build refused the page's file: ${run.stdout}${run.stderr}`);
    check(fs.readFileSync(path.join(home, 'save', 'progress.dat')).equals(back),
          'the desktop build keeps another file than the one it imported');
    log('the progress went from the desktop build to the page and back unchanged');
  } else {
    log('no desktop build: the desktop half of the saves that travel was left out');
  }
  log(`passed in ${((Date.now() - started) / 1000).toFixed(1)} s (pictures in ${out})`);
} catch (e) {
  console.error('browser-test: ' + (e instanceof Failure ? e.message : e.stack));
  console.error(lines.slice(-40).join('\n'));
  process.exitCode = 1;
} finally {
  await browser.close();
}
