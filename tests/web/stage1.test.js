// Plays the browser build in Debian's chromium as a player would: the home screen, the level
// select by a tap, stage 1 by a click, its 3-star solution fed through the page, the clear panel,
// then a reload that must still show the stars on the level-select panel.
//
//   node stage1.test.js [page folder]      (default: build/web of this repository)
// Screenshots go to <page folder>/../web-test/. Exits non-zero on the first failed check.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const repo = path.resolve(__dirname, '..', '..');
const pageDir = path.resolve(process.argv[2] || path.join(repo, 'build', 'web'));
const outDir = path.join(path.dirname(pageDir), 'web-test');
const chromium = process.env.INKFUSE_CHROMIUM || '/usr/bin/chromium';
const solution = path.join(repo, 'assets', 'solutions', 'stage001.json');
// A phone held upright, at a phone's pixel density.
const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const timeLimitMs = Number(process.env.INKFUSE_WEB_TEST_SECONDS || 420) * 1000;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

function check(ok, what, detail) {
  if (!ok) throw new Error(what + (detail === undefined ? '' : ': ' + JSON.stringify(detail)));
  console.log('ok - ' + what);
}

// Serves the page folder and nothing outside it.
function serve(dir) {
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    const file = path.resolve(dir, '.' + path.posix.normalize('/' + name));
    if (!file.startsWith(dir + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function waitFor(page, what, fn, arg, timeout = 120000) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 250 }, arg);
  } catch (e) {
    throw new Error('timed out waiting for ' + what);
  }
}

const report = (page) => page.evaluate(() => window.inkfuse.report());

// Waits until the game has run `n` more frames, so that a press and its release land in
// different frames however slowly the page draws.
async function frames(page, n) {
  const start = (await report(page)).frames;
  await waitFor(page, n + ' frames', (s) => window.inkfuse.report().frames >= s, start + n, 60000);
}

async function buttonAt(page, name) {
  const at = await page.evaluate((n) => window.inkfuse.button(n), name);
  check(at !== null, 'the page shows the button ' + name);
  return at;
}

async function tap(page, name) {
  const at = await buttonAt(page, name);
  await page.touchscreen.touchStart(at.x, at.y);
  await frames(page, 2);
  await page.touchscreen.touchEnd();
}

async function click(page, name) {
  const at = await buttonAt(page, name);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await frames(page, 2);
  await page.mouse.up();
}

async function openPage(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  await waitFor(page, 'the game to start', () => window.inkfuse && window.inkfuse.started);
  await frames(page, 3);
}

async function openLevelSelect(page) {
  const home = (await report(page)).home;
  check(home && home.panels.top, 'the home screen shows its top panel', home && home.panels);
  await tap(page, 'LevelSelectButton');
  await waitFor(page, 'the level-select panel',
                () => { const h = window.inkfuse.report().home; return h && h.panels.levelSelect; });
  return (await report(page)).home;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  for (const f of ['inkfuse.html', 'inkfuse.js', 'inkfuse.wasm', 'inkfuse.data'])
    check(fs.existsSync(path.join(pageDir, f)), 'the page has ' + f);
  const server = await serve(pageDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/inkfuse.html';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'inkfuse-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio', '--user-data-dir=' + profile,
                '--window-size=' + phone.width + ',' + phone.height];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, ignoreDefaultArgs: true, args,
                                           pipe: true, protocolTimeout: 180000 });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    await page.setViewport(phone);

    await openPage(page, url);
    const first = await report(page);
    check(first.scene === 'home', 'the page opens on the home screen', first.scene);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: box.width, cssH: box.height };
    });
    check(canvas.cssW === phone.width && canvas.cssH === phone.height, 'the canvas fills the phone screen', canvas);
    check(canvas.w === phone.width * phone.deviceScaleFactor && canvas.h === phone.height * phone.deviceScaleFactor,
          'the canvas draws at the screen\'s pixel density', canvas);
    await page.screenshot({ path: path.join(outDir, 'home.png') });

    const home = await openLevelSelect(page);
    check(home.buttons.length > 0 && home.buttons[0].stage === 1 && home.buttons[0].stars === 0,
          'the level select starts with stage 1 and no stars', home.buttons[0]);

    const armed = await page.evaluate((text) => window.inkfuse.replay(text), fs.readFileSync(solution, 'utf8'));
    check(armed === '', 'the page takes the 3-star solution', armed);
    await click(page, 'StageButton1');
    await waitFor(page, 'the replay to end', () => window.inkfuse.replayState().state === 'done', undefined,
                  timeLimitMs / 2);
    const run = await page.evaluate(() => window.inkfuse.replayState());
    check(run.errors.length === 0, 'the replay meets its expectations', run.errors);
    const stage = run.report.stage;
    check(stage && stage.number === 1 && stage.cleared && stage.stars === 3, 'stage 1 is cleared with 3 stars',
          stage && { number: stage.number, cleared: stage.cleared, stars: stage.stars });
    check(stage.panels.clear && stage.litStars === 3, 'the clear panel shows three stars',
          { panels: stage.panels, litStars: stage.litStars });
    await frames(page, 2);
    await page.screenshot({ path: path.join(outDir, 'clear-panel.png') });
    check((await report(page)).progress.ClearStage.startsWith('{"clearStageNos":[1],"stars":[0,3'),
          'the progress is stored', (await report(page)).progress);

    await openPage(page, url);
    const kept = await openLevelSelect(page);
    check(kept.buttons[0].stage === 1 && kept.buttons[0].stars === 3 && kept.buttons[0].look === 'cleared',
          'after a reload the level select still shows 3 stars on stage 1', kept.buttons[0]);
    await page.screenshot({ path: path.join(outDir, 'level-select-after-reload.png') });
    check(problems.length === 0, 'the page reported no errors', problems);
    console.log('screenshots in ' + outDir);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const watchdog = setTimeout(() => {
  console.error('not ok - the browser test took longer than ' + timeLimitMs / 1000 + ' s');
  process.exit(1);
}, timeLimitMs);
main().then(() => {
  clearTimeout(watchdog);
  console.log('browser test: passed');
}, (e) => {
  console.error('not ok - ' + e.message);
  process.exit(1);
});
