// Loads the app's page RUNS times at a phone size (390×844, touch, device scale 3) and a
// desktop size (1280×800) in headless Chromium, each in a fresh profile (nothing cached), and
// prints the median and slowest time from the navigation to the first intro frame.
import { createRequire } from 'node:module';

// playwright-core as the browser tests install it.
const { chromium } = createRequire(process.env.PLAYWRIGHT_DIR + '/')('playwright-core');

const appUrl = process.env.APP_URL;
const runs = Number(process.env.RUNS || 5);
const browser = await chromium.launch({
  executablePath: process.env.MORAVEL_CHROMIUM,
  headless: true,
  chromiumSandbox: process.getuid() !== 0,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
const sizes = [
  ['phone 390x844', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 }],
  ['desktop 1280x800', { viewport: { width: 1280, height: 800 } }],
];
try {
  for (const [name, options] of sizes) {
    const times = [];
    for (let i = 0; i < runs; i++) {
      const context = await browser.newContext(options);
      const page = await context.newPage();
      const start = Date.now();
      await page.goto(appUrl);
      await page.waitForFunction(() => window.Moravel && Moravel.frames() > 0 && Moravel.scene().includes('Intro'),
                                 null, { polling: 10, timeout: 60000 });
      times.push(Date.now() - start);
      await context.close();
    }
    times.sort((a, b) => a - b);
    console.log(`| ${name} | ${times[Math.floor(times.length / 2)]} ms | ${times[times.length - 1]} ms | ${runs} |`);
  }
} finally {
  await browser.close();
}
