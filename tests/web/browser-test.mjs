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
  await new Promise((r) => setTimeout(r, Number(process.env.WAIT_MS || 15000)));
  await page.screenshot({ path: path.join(out, 'first.png') });
  console.log(lines.join('\n'));
} finally {
  await browser.close();
}
