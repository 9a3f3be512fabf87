// Loads the app's browser build from the course server in headless Chromium (WebGL 2 on
// SwiftShader), at a phone size with touch and at a desktop size: the first frame comes,
// the intro plays and the cell scene follows; the page's WebLogin call is taken. Prints
// "N passed, M failed" and the time to the first frame.
import { chromium } from 'playwright-core';
import { join } from 'node:path';

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set`);
  return v;
};
const appUrl = env('APP_URL');
const shots = env('SCREENSHOT_DIR');

let passed = 0, failed = 0;
const check = (what, ok, detail = '') => {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : ': ' + detail}`);
};

// Polls `probe` in the page until `accept` takes its value or `seconds` pass.
async function waitFor(page, probe, accept, seconds) {
  const until = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < until) {
    value = await page.evaluate(probe);
    if (accept(value)) return value;
    await page.waitForTimeout(100);
  }
  return value;
}

const browser = await chromium.launch({
  executablePath: env('MORAVEL_CHROMIUM'),
  headless: true,
  chromiumSandbox: process.getuid() !== 0,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
const sizes = [
  { name: 'phone', options: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 } },
  { name: 'desktop', options: { viewport: { width: 1280, height: 720 } } },
];
try {
  for (const { name, options } of sizes) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const start = Date.now();
    const reply = await page.goto(appUrl);
    check(`${name}: the page is served`, reply.status() === 200, `status ${reply.status()}`);
    const frames = await waitFor(page, () => window.Moravel ? Moravel.frames() : 0, (n) => n > 0, 60);
    const firstFrame = Date.now() - start;
    check(`${name}: a first frame is drawn`, frames > 0);
    console.log(`${name}: first frame after ${firstFrame} ms`);
    const intro = await waitFor(page, () => Moravel.scene(), (s) => s.includes('Intro'), 30);
    check(`${name}: the intro plays`, intro.includes('Intro'), intro);
    await page.screenshot({ path: join(shots, `web-${name}-intro.png`) });
    const cell = await waitFor(page, () => Moravel.scene(), (s) => s.includes('Cell'), 60);
    check(`${name}: the cell scene follows`, cell.includes('Cell'), cell);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, `web-${name}-cell.png`) });
    const canvas = await page.$eval('#canvas', (c) => ({ w: c.width, h: c.height }));
    check(`${name}: the canvas fills the page`, canvas.w === options.viewport.width && canvas.h === options.viewport.height,
          JSON.stringify(canvas));
    check(`${name}: WebLogin is taken`, await page.evaluate(() => Moravel.webLogin('ana@school.test')));
    check(`${name}: no script errors`, errors.length === 0, errors.join('; '));
    await context.close();
  }
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
