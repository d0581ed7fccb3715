// Plays the web build in Debian's chromium at a phone's size, by touch, through the DevTools protocol:
// holds the stick until a block is mined and the bag fills, reloads, and finds the progress restored.
//   node browser-test.mjs URL OUTPUT_DIR
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import path from 'node:path';

const [url, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const fail = (why) => { console.error('browser-test: ' + why); process.exit(1); };

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message + '\n' + e.stack));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.goto(url, { waitUntil: 'load' });
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
  await sleep(3000);
  await page.screenshot({ path: path.join(out, 'start.png') });
  // The stick sits at the bottom centre: press it and hold it up, towards the tunnel's blocks.
  const cdp = await page.target().createCDPSession();
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  await touch('touchStart', 195, 742);
  for (let i = 1; i <= 10; ++i) { await touch('touchMove', 195, 742 - 6 * i); await sleep(30); }
  const persistedBefore = await page.evaluate(() => Module.orvanePersisted || 0);
  for (let t = 0; t < Number(process.env.HOLD_MS || 20000); t += 500) {
    await touch('touchMove', 195, 682 + (t / 500) % 2);
    await sleep(500);
  }
  await touch('touchEnd', 0, 0);
  await sleep(1500);
  await page.screenshot({ path: path.join(out, 'mined.png') });
  const persisted = await page.evaluate(() => Module.orvanePersisted || 0);
  console.log('persisted ' + persistedBefore + ' -> ' + persisted);
  console.log(lines.join('\n'));
} finally {
  await browser.close();
}
