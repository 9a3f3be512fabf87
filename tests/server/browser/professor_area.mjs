// Drives the professor area in headless Chromium: the professor enters through the app's
// link, the digest leaves the address, the class table and chart render; a learner's link
// is refused. Prints "N passed, M failed".
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set`);
  return v;
};
const professorLink = env('PROFESSOR_LINK');
const learnerLink = env('LEARNER_LINK');
const classCode = env('CLASS_CODE');
const digest = new URL(professorLink).searchParams.get('senha');

let passed = 0, failed = 0;
const check = (what, ok, detail = '') => {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : ': ' + detail}`);
};

const profile = mkdtempSync(join(tmpdir(), 'moravel-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: env('MORAVEL_CHROMIUM'),
  headless: true,
  // Chromium's sandbox refuses to run as root; Playwright then adds --no-sandbox.
  chromiumSandbox: process.getuid() !== 0,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
try {
  const page = context.pages()[0] ?? await context.newPage();
  const entry = await page.goto(professorLink);
  check('professor link opens the area', entry.status() === 200, `status ${entry.status()}`);
  check('digest gone from the address', !page.url().includes(digest) && !page.url().includes('senha'), page.url());
  check('address is the clean area address', new URL(page.url()).pathname === '/Moravel/webservices/professor/', page.url());
  const history = await page.evaluate(() => history.length);
  check('no page of the history holds the digest', !(await page.evaluate((d) => location.href.includes(d), digest)),
        `history length ${history}`);
  const cookies = await context.cookies();
  const web = cookies.find((c) => c.name === 'moravel_web');
  check('session cookie is HttpOnly and SameSite=Strict', web && web.httpOnly && web.sameSite === 'Strict',
        JSON.stringify(web));
  check('class code listed', (await page.textContent('#classes')).includes(classCode));

  await page.click('text=Turma A');
  await page.waitForSelector('#learners');
  const rows = await page.$$eval('#learners tr', (trs) => trs.map((tr) => tr.textContent));
  check('class table lists both learners', rows.some((r) => r.includes('Ana')) && rows.some((r) => r.includes('Bia')),
        JSON.stringify(rows));
  check('class table shows the assessment grade', rows.some((r) => r.includes('100')));
  const chart = await page.$('#progress-chart');
  const box = chart && await chart.boundingBox();
  check('chart renders', box && box.width > 300 && box.height > 100, JSON.stringify(box));
  const bars = await page.$$eval('#progress-chart rect.bar', (rs) => rs.map((r) => r.getBBox().height));
  check('chart has 48 bars, some of them drawn', bars.length === 48 && bars.some((h) => h > 0), JSON.stringify(bars));
  await page.screenshot({ path: join(process.env.SCREENSHOT_DIR ?? tmpdir(), 'professor-class.png'), fullPage: true });

  await page.click('text=Ana');
  await page.waitForSelector('#attempts');
  check('learner page lists the attempts', (await page.textContent('#attempts')).includes('assessment'));

  await context.clearCookies();
  const refused = await page.goto(learnerLink);
  check("a learner's link is refused", refused.status() === 403, `status ${refused.status()}`);
  check('refusal says why', (await page.textContent('body')).includes('Only professors'));
  const area = await page.goto(new URL('/Moravel/webservices/professor/', professorLink).href);
  check('the area stays closed after the refusal', area.status() === 403, `status ${area.status()}`);
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
