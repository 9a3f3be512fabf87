// Drives the professor area in headless Chromium: the professor enters through the app's
// link, the digest leaves the address; the class overview sorts, the chart and tables fit
// a 1280 px desktop and a 390 px phone in English and Portuguese; an essay needing attention
// gets the professor's grade and a request for another review, which the next reviewer's
// queue hands out; the hardest module is flagged, and the overview, its view and a learner's
// readable attempts fit both sizes in both languages; a learner's link is refused. Prints
// "N passed, M failed" and leaves screenshots in SCREENSHOT_DIR.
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
const base = env('BASE_URL');
const shots = process.env.SCREENSHOT_DIR ?? tmpdir();
const digest = new URL(professorLink).searchParams.get('senha');

let passed = 0, failed = 0;
const check = (what, ok, detail = '') => {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : ': ' + detail}`);
};

// The essay queue as the app asks for it, for a learner logged in afresh.
async function queueHead(email, password) {
  const form = (o) => new URLSearchParams(o).toString();
  const headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
  const login = await fetch(base + 'checarLogin_v3.php', { method: 'POST', headers, body: form({ email, senha: password, codigoTurma: classCode }) });
  const cookie = (login.headers.get('set-cookie') ?? '').split(';')[0];
  const id = (await login.text()).replace(/^\uFEFF/, '').split('#')[0];
  const q = await fetch(base + 'pegarAvaliacaoFila.php', { method: 'POST', headers: { ...headers, Cookie: cookie }, body: form({ idUsuario: id }) });
  return (await q.text()).replace(/^\uFEFF/, '').split('@')[0];
}

const fitsWidth = (page) => page.evaluate(() => document.scrollingElement.scrollWidth <= window.innerWidth + 1);

const profile = mkdtempSync(join(tmpdir(), 'moravel-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: env('MORAVEL_CHROMIUM'),
  headless: true,
  viewport: { width: 1280, height: 900 },
  locale: 'en-GB',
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
  const cookies = await context.cookies();
  const web = cookies.find((c) => c.name === 'moravel_web');
  check('session cookie is HttpOnly and SameSite=Strict', web && web.httpOnly && web.sameSite === 'Strict',
        JSON.stringify(web));
  check('class code listed', (await page.textContent('#classes')).includes(classCode));

  // English, desktop: the overview sorted by course %.
  await page.click('text=Turma A');
  await page.waitForSelector('#learners');
  await page.click('#learners th >> text=Course %');
  await page.waitForSelector('#learners th[aria-sort="descending"]');
  const names = await page.$$eval('#learners tr td:first-child', (tds) => tds.map((td) => td.textContent));
  check('overview sorted by course %, highest first', names[0] === 'Zoë' && names.length === 5, JSON.stringify(names));
  const pcts = await page.$$eval('#learners tr td:nth-child(2)', (tds) => tds.map((td) => parseFloat(td.textContent)));
  check('course % falls down the table', pcts.every((v, i) => i === 0 || v <= pcts[i - 1]), JSON.stringify(pcts));
  await page.click('#learners th >> text=Learner');
  const byName = await page.$$eval('#learners tr td:first-child', (tds) => tds.map((td) => td.textContent));
  check('names in the order people expect (Érica before Zoë)', byName.join() === 'Ana,Bia,Caio,Érica,Zoë', byName.join());
  const fail = await page.$$eval('#learners td.fail', (tds) => tds.map((td) => td.textContent));
  check('failing grades are marked', fail.length > 0, JSON.stringify(fail));
  check('desktop page does not pan sideways', await fitsWidth(page));
  const chart = await page.$('#progress-chart');
  const box = chart && await chart.boundingBox();
  check('chart renders inside the page', box && box.width > 300 && box.width <= 1100 && box.height > 100, JSON.stringify(box));
  const bars = await page.$$eval('#progress-chart rect.bar', (rs) => rs.map((r) => r.getBBox().height));
  check('chart has 48 bars, some of them drawn', bars.length === 48 && bars.some((h) => h > 0), JSON.stringify(bars.length));
  check('essays needing attention list Ana', (await page.textContent('#attention')).includes('Ana'));
  await page.screenshot({ path: join(shots, 'class-en-desktop.png'), fullPage: true });

  // The per-module detail is one click away, "-" where nothing was done.
  await page.click('#module-detail');
  await page.waitForSelector('#detail');
  const detail = await page.textContent('#detail');
  check('module detail shows names and "-"', detail.includes('Plasma membrane') && detail.includes('-'));
  await page.goBack();

  // The hardest module is flagged; its view lists its questions with their success rates.
  check('the hardest module is flagged', (await page.textContent('#hardest-module')).includes('2 Plasma membrane'),
        await page.textContent('#hardest-module'));
  await page.click('#hardest-module a');
  await page.waitForSelector('#module-stats');
  check('the flag leads to that module', (await page.textContent('h1')) === '2 Plasma membrane');
  check('module view lists questions with success rates', (await page.textContent('main')).includes('%'));
  check('module view shows the question text from the bank', await page.$$eval('table.questions td:first-child',
        (tds) => tds.some((td) => td.textContent.length > 15)));
  await page.screenshot({ path: join(shots, 'module-en-desktop.png'), fullPage: true });
  await page.goBack();

  // An essay needing attention: the professor's grade and another review.
  await page.click('#attention >> text=Ana');
  await page.waitForSelector('input[name=grade]');
  check('essay in the page font', await page.$eval('.essay', (e) => getComputedStyle(e).fontFamily.includes('sans')));
  await page.fill('input[name=grade]', '72,5');
  await page.click('text=Set grade');
  await page.waitForSelector('.override');
  check('grade override shown beside the computed grade', (await page.textContent('main')).includes('your grade 72.5'));
  check('learner page lists the attempts', (await page.textContent('#attempts')).includes('Assessment'));
  const answers = await page.$$eval('ol.attempt li', (lis) => lis.map((li) => li.textContent));
  check('an attempt reads as question, answer, right or wrong, time',
        answers.some((a) => a.includes('Answer: fluid mosaic') && a.includes('right') && a.endsWith('8 s')) &&
        answers.some((a) => a.includes('Answer: nope') && a.includes('wrong') && a.endsWith('13 s')), JSON.stringify(answers.slice(0, 4)));
  await page.screenshot({ path: join(shots, 'learner-en-desktop.png'), fullPage: true });

  await page.goto(new URL(`professor/learner?class=1&id=${env('BIA_ID')}`, base).href);
  await page.click('text=Ask for another review');
  await page.waitForSelector('text=another review requested');
  const head = await queueHead('caio@school.test', 'caio-pass-1');
  const bia = await page.evaluate(() => document.querySelector('input[name=attempt]').value);
  check("the next reviewer's queue hands out the requested essays", head === bia, `queue ${head}, requested ${bia}`);

  // Portuguese, phone.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.goto(new URL('professor/class?id=1&sort=course&dir=desc&lang=pt', base).href);
  check('Portuguese labels', (await page.textContent('#learners')).includes('Curso %'));
  check('phone page does not pan sideways', await fitsWidth(page),
        String(await page.evaluate(() => document.scrollingElement.scrollWidth)));
  const pinned = await page.$eval('#learners td', (td) => getComputedStyle(td).position);
  check('name column pinned', pinned === 'sticky', pinned);
  const phoneChart = await (await page.$('#progress-chart')).boundingBox();
  check('chart fits the phone', phoneChart.width <= 390, JSON.stringify(phoneChart));
  await page.screenshot({ path: join(shots, 'class-pt-phone.png'), fullPage: true });
  await page.click('#learners >> text=Ana');
  await page.waitForSelector('#attempts');
  check('learner page fits the phone', await fitsWidth(page),
        String(await page.evaluate(() => document.scrollingElement.scrollWidth)));
  check('the language is remembered', (await page.textContent('h2')).includes('Tentativas'));
  await page.screenshot({ path: join(shots, 'learner-pt-phone.png'), fullPage: true });

  // Every view in both languages on both sizes: the overview by course %, the hardest
  // module, Ana's readable attempts beside her essay with the professor's grade.
  const ana = page.url();  // Ana's page, just opened
  for (const [lang, size, viewport] of [['en', 'desktop', { width: 1280, height: 900 }], ['pt', 'desktop', { width: 1280, height: 900 }],
                                        ['en', 'phone', { width: 390, height: 844 }], ['pt', 'phone', { width: 390, height: 844 }]]) {
    const at = `${lang} ${size}`;
    await page.setViewportSize(viewport);
    await page.goto(new URL(`professor/class?id=1&sort=course&dir=desc&lang=${lang}`, base).href);
    const first = await page.$$eval('#learners tr td:first-child', (tds) => tds.map((td) => td.textContent));
    check(`${at}: overview by course %`, first[0] === 'Zoë', JSON.stringify(first));
    check(`${at}: overview fits`, await fitsWidth(page));
    await page.screenshot({ path: join(shots, `overview-${lang}-${size}.png`), fullPage: true });
    await page.click('#hardest-module a');
    await page.waitForSelector('table.questions tr.hard');
    check(`${at}: hardest module's questions flagged`, (await page.$$('table.questions tr.hard')).length > 0);
    check(`${at}: module view fits`, await fitsWidth(page));
    await page.screenshot({ path: join(shots, `hardest-module-${lang}-${size}.png`), fullPage: true });
    await page.goto(ana);
    await page.waitForSelector('ol.attempt');
    check(`${at}: readable attempt with times`, (await page.$$('ol.attempt .time')).length > 0);
    check(`${at}: professor's grade shown`, (await page.textContent('.override')).includes('72.5'));
    check(`${at}: learner page fits`, await fitsWidth(page));
    await page.screenshot({ path: join(shots, `learner-${lang}-${size}.png`), fullPage: true });
  }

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
