// Loads the app's browser build from the course server in headless Chromium (WebGL 2 on
// SwiftShader), at a phone size with touch and at a desktop size, and plays a learner's first
// visit through the canvas as a learner would: the intro, the cell scene, a login with
// remember-me typed into the login panel, the mitochondrion tapped and its content opened;
// then the server's progress reply holds the reading, and a reload logs in again from the
// credentials kept in the browser's storage. Screenshots of every step go to SCREENSHOT_DIR.
// Prints "N passed, M failed" and the time to the first frame.
import { chromium } from 'playwright-core';
import { join } from 'node:path';

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set`);
  return v;
};
const appUrl = env('APP_URL');
const baseUrl = env('BASE_URL');
const shots = env('SCREENSHOT_DIR');

let passed = 0, failed = 0;
const check = (what, ok, detail = '') => {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : ': ' + detail}`);
  return ok;
};

// Polls `probe` (run in the page with `arg`) until `accept` takes its value or `seconds` pass.
async function waitFor(page, probe, accept, seconds, arg) {
  const until = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < until) {
    value = await page.evaluate(probe, arg);
    if (accept(value)) return value;
    await page.waitForTimeout(100);
  }
  return value;
}
const describe = (page, name) => page.evaluate((n) => Moravel.describe(n), name);
const waitDescribed = (page, name, accept, seconds = 20) =>
  waitFor(page, (n) => Moravel.describe(n), (v) => v !== null && accept(v), seconds, name);

// The server's own record of a learner's progress: log in as them and ask.
async function serverProgress(email, password) {
  const post = (script, fields, cookie) => fetch(baseUrl + script, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded', ...(cookie ? { Cookie: cookie } : {}) },
    body: new URLSearchParams(fields).toString(),
  });
  const login = await post('checarLogin_v3.php', { email, senha: password, codigoTurma: '' });
  const id = (await login.text()).split('#')[0];
  const cookie = (login.headers.get('set-cookie') || '').split(';')[0];
  const reply = await post('pegarProgresso.php', { idUsuario: id, idModulo: '0', submodulo: '0' }, cookie);
  return (await reply.text()).replace(/^\uFEFF/, '');
}

const browser = await chromium.launch({
  executablePath: env('MORAVEL_CHROMIUM'),
  headless: true,
  chromiumSandbox: process.getuid() !== 0,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
// Each size is its own browser profile (its own IndexedDB) and its own learner.
const sizes = [
  { name: 'phone', touch: true, learner: ['Ana', 'ana@school.test', 'ana-pass-1'],
    options: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 } },
  { name: 'desktop', touch: false, learner: ['Bia', 'bia@school.test', 'bia-pass-1'],
    options: { viewport: { width: 1280, height: 800 } } },
];
try {
  for (const { name, touch, learner: [who, email, password], options } of sizes) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    // The page's own warnings: storage that failed to sync, a sound the browser could not decode.
    page.on('console', (m) => { if (/not stored|not read|not decoded/.test(m.text())) errors.push(m.text()); });
    let step = 0;
    const shot = async (what) => {
      step++;
      await page.screenshot({ path: join(shots, `web-${name}-${step}-${what}.png`) });
    };
    // A tap (finger on the phone, mouse click on the desktop) where the app says the object
    // is, then a few frames for the app to take it, as a learner waits to see it react.
    const tap = async (target) => {
      const at = await waitFor(page, (n) => Moravel.locate(n), (p) => p !== null, 5, target);
      if (!check(`${name}: ${target} can be tapped`, at !== null)) return false;
      if (touch) await page.touchscreen.tap(at.x, at.y);
      else await page.mouse.click(at.x, at.y);
      const after = await page.evaluate(() => Moravel.frames());
      await waitFor(page, () => Moravel.frames(), (n) => n >= after + 3, 10);
      return true;
    };

    const start = Date.now();
    const reply = await page.goto(appUrl);
    check(`${name}: the page is served`, reply.status() === 200, `status ${reply.status()}`);
    const frames = await waitFor(page, () => window.Moravel ? Moravel.frames() : 0, (n) => n > 0, 60);
    const firstFrame = Date.now() - start;
    check(`${name}: a first frame is drawn`, frames > 0);
    console.log(`${name}: first frame after ${firstFrame} ms`);
    const intro = await waitFor(page, () => Moravel.scene(), (s) => s.includes('Intro'), 30);
    check(`${name}: the intro plays`, intro.includes('Intro'), intro);
    await page.waitForTimeout(800);
    check(`${name}: the intro's network probe succeeds`, (await describe(page, 'errorPanel')) === 'inactive',
          await describe(page, 'errorPanel'));
    await shot('intro');
    const audioState = () => {
      const a = Moravel.module.mvAudio;
      return a ? { started: !!a.context, state: a.context ? a.context.state : '', decoded: a.decoded } : null;
    };
    const silent = await page.evaluate(audioState);
    check(`${name}: no audio before the learner's first gesture`, silent && !silent.started, JSON.stringify(silent));
    const cell = await waitFor(page, () => Moravel.scene(), (s) => s.includes('Cell'), 60);
    check(`${name}: the cell scene follows`, cell.includes('Cell'), cell);
    await page.waitForTimeout(1500);
    await shot('cell');
    const canvas = await page.$eval('#canvas', (c) => ({ w: c.width, h: c.height }));
    const ratio = options.deviceScaleFactor || 1;
    check(`${name}: the canvas fills the page at the screen's density`,
          canvas.w === options.viewport.width * ratio && canvas.h === options.viewport.height * ratio,
          JSON.stringify(canvas));

    // The login panel, filled in by taps and typing.
    await tap('OpenLoginPanel');
    check(`${name}: the login panel opens`, (await waitDescribed(page, 'loginPanel', (v) => v === 'active', 5)) === 'active');
    await page.waitForTimeout(400);
    await shot('login-panel');
    for (const [field, text] of [['loginEmail', email], ['loginPassword', password]]) {
      await tap(field);
      if (touch) {
        const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
        check(`${name}: a tap on ${field} opens the phone keyboard`, focused === 'typing', String(focused));
      }
      // A slip mended with backspace, as on any keyboard.
      await page.keyboard.type(text + 'x', { delay: 20 });
      await waitDescribed(page, field, (v) => v === text + 'x', 5);
      await page.keyboard.press('Backspace');
      const typed = await waitDescribed(page, field, (v) => v === text, 5);
      check(`${name}: ${field} holds what was typed`, typed === text, typed);
    }
    if (touch) {
      const kind = await page.$eval('#typing', (t) => t.type);
      check(`${name}: the password is typed into a password field`, kind === 'password', kind);
    }
    const sound = await waitFor(page, audioState, (a) => a && a.state === 'running' && a.decoded.length > 0, 10);
    check(`${name}: audio starts at the first tap and the course's sounds are decoded`,
          sound && sound.state === 'running' && sound.decoded.includes('/content/sounds/correct.wav'), JSON.stringify(sound));
    await tap('loginRememberMe');
    await page.waitForTimeout(200);
    await shot('login-filled');
    await tap('Login');
    const logged = await waitDescribed(page, 'loggedTxt', (v) => v.includes(who), 20);
    check(`${name}: logged in as ${who}`, logged && logged.includes(who), logged);
    check(`${name}: remember-me is stored`, (await page.evaluate(() => Moravel.pref('rememberMe'))) === '1');
    if (touch) {
      await page.waitForTimeout(200);
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check(`${name}: the phone keyboard closes after the login`, focused !== 'typing', String(focused));
    }
    await page.waitForTimeout(800);
    await shot('logged-in');

    // The mitochondrion, then its content.
    if ((await describe(page, 'loginPanel')) === 'active') await tap('CloseLoginPanel');
    await tap('MITOCONDRIA');
    const title = await waitDescribed(page, 'infoTitle', (v) => /mito/i.test(v), 5);
    check(`${name}: the mitochondrion is focused`, /mito/i.test(title || ''), title);
    await waitDescribed(page, 'moduleButtons', (v) => v === 'active', 5);
    await page.waitForTimeout(300);
    await shot('mitochondrion');
    await tap('OpenContent');
    const mark = await waitDescribed(page, 'moduleCheckIcons[0]', (v) => v === 'active', 10);
    check(`${name}: the reading is marked done`, mark === 'active', mark);
    await page.waitForTimeout(600);
    await shot('content');

    const progress = await serverProgress(email, password);
    check(`${name}: the server stores the reading of the mitochondria module`,
          progress.split('@').includes('11#c#1'), progress);

    // A reload logs in again from the stored credentials, once they are on IndexedDB.
    await page.evaluate(() => Moravel.persisted());
    await page.reload();
    await waitFor(page, () => window.Moravel ? Moravel.scene() : '', (s) => s.includes('Cell'), 60);
    const again = await waitDescribed(page, 'loggedTxt', (v) => v.includes(who), 20);
    check(`${name}: the reload logs in again from the stored credentials`, again && again.includes(who), again);
    await page.waitForTimeout(1000);
    await shot('reloaded');

    check(`${name}: WebLogin is taken`, await page.evaluate((e) => Moravel.webLogin(e), email));
    check(`${name}: no script errors or storage warnings`, errors.length === 0, errors.join('; '));
    await context.close();
  }

  // A slow download: the progress bar shows after a second and goes when the app starts.
  {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.route('**/moravel.data', async (route) => {
      await new Promise((done) => setTimeout(done, 2500));
      await route.continue();
    });
    const page = await context.newPage();
    await page.goto(appUrl);
    const shown = () => page.$eval('#loading', (e) => !e.hidden);
    const early = await shown();
    await page.waitForTimeout(1500);
    const later = await shown();
    await page.screenshot({ path: join(shots, 'web-slow-download.png') });
    check('slow download: the progress bar waits a second, then shows', !early && later);
    await waitFor(page, () => window.Moravel ? Moravel.frames() : 0, (n) => n > 0, 60);
    check('slow download: the bar goes when the app starts', !(await shown()));
    await context.close();
  }
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
