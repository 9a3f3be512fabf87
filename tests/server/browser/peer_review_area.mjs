// Drives the professor area in headless Chromium after a class has done the peer review
// through the app: the class table shows each learner's essays (grade or reviews so far),
// the diverging reviews are flagged, and a learner's page shows the essays as typed, the
// reviews received and given with their rubric levels, and the final grade.
// Prints "N passed, M failed".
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
const shots = process.env.SCREENSHOT_DIR ?? tmpdir();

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
  chromiumSandbox: process.getuid() !== 0,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
try {
  const page = context.pages()[0] ?? await context.newPage();
  await page.goto(professorLink);
  await page.click(`text=${env('CLASS_NAME')}`);
  await page.waitForSelector('#learners');
  // Each learner's row ends with the essays' status: the grade once two reviews count, else
  // the reviews received so far.
  const rows = await page.$$eval('#learners tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent.trim())));
  const row = (name) => rows.find((r) => r[0] === name) ?? [];
  const essays = (name) => row(name).at(-1);
  check('class table lists the three learners', ['Ana', 'Bruno', 'Carla'].every((n) => row(n).length), JSON.stringify(rows));
  check("Ana's essay grade", essays('Ana') === 'grade 50', essays('Ana'));
  check("Bruno has one review and no grade yet", essays('Bruno') === '1/2 reviews', row('Bruno').join('|'));
  check("Carla has no review yet", essays('Carla') === '0/2 reviews', row('Carla').join('|'));
  const flagged = await page.textContent('#flagged');
  check("Ana's diverging reviews are flagged", flagged.includes('Ana') && flagged.includes('diverging'), flagged);
  await page.screenshot({ path: join(shots, 'professor-peer-class.png'), fullPage: true });

  await page.click('#flagged >> text=Ana');
  await page.waitForSelector('#given');
  const body = await page.textContent('body');
  check("Ana's essays as she typed them", body.includes('Ana answers part 1 of question'), body.slice(0, 400));
  const received = await page.$$eval('table.reviews tr', (trs) => trs.map((tr) => tr.textContent));
  const by = (name) => received.find((r) => r.includes(name)) ?? '';
  const levels = (text, level) => ['Scientific accuracy', 'Completeness', 'Clarity'].every((c) => text.includes(`${c}: `)) &&
      (text.match(new RegExp(`\\(${level}\\)`, 'g')) ?? []).length === 6;
  check('review by Bruno with its levels and score', levels(by('Bruno'), 2) && by('Bruno').includes('100'), by('Bruno'));
  check('review by Carla with its levels and score', levels(by('Carla'), 0), by('Carla'));
  check('both received reviews marked diverging', received.filter((r) => r.includes('diverging')).length === 2,
        JSON.stringify(received));
  check('final grade shown', body.includes('final grade 50'), body);
  const given = await page.textContent('#given');
  check('review Ana gave Bruno with its levels', given.includes('Bruno') && levels(given, 1), given);
  await page.screenshot({ path: join(shots, 'professor-peer-learner.png'), fullPage: true });
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
