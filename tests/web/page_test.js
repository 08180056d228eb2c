// The web page end to end, in headless Chromium: the built site (build-web/)
// served from 127.0.0.1, keys typed as key events on the canvas, the canvas
// read back as palette indices and compared with korvelin-script's raw dump
// of the same keys. Run through tools/web-test.
//
//   node page_test.js SITE_DIR KORVELIN_SCRIPT SOURCE_DIR [SCREENSHOT.png]
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [siteDir, scriptRunner, sourceDir, screenshotPath] = process.argv.slice(2).map((a) => path.resolve(a));
if (!siteDir || !scriptRunner || !sourceDir) {
  console.error('usage: node page_test.js SITE_DIR KORVELIN_SCRIPT SOURCE_DIR [SCREENSHOT.png]');
  process.exit(2);
}
const browserPath = process.env.KORVELIN_CHROMIUM || '/usr/bin/chromium';

// --- a static server on 127.0.0.1 ---------------------------------------------

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(dir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- keys ------------------------------------------------------------------------

// The runner's key notation, pressed as the browser's keys.
const NAMED = { ENTER: 'Enter', ESC: 'Escape', BKSP: 'Backspace', TAB: 'Tab', UP: 'ArrowUp',
                DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', PGUP: 'PageUp',
                PGDN: 'PageDown', HOME: 'Home', END: 'End', INS: 'Insert', DEL: 'Delete' };
for (let i = 1; i <= 10; ++i) NAMED['F' + i] = 'F' + i;

async function press(page, keys) {
  await page.focus('#screen');
  for (const token of keys.match(/\{[A-Z0-9]+\}|[^{]/g)) {
    if (token.startsWith('{')) await page.keyboard.press(NAMED[token.slice(1, -1)]);
    else await page.keyboard.type(token);
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(what, test, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await test()) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(25);
  }
}

const screenText = (page) => page.evaluate(() => korvelin.textGrid().join('\n'));

// Waits until `text` is on the screen and the program waits for a key.
async function waitForScreen(page, text, timeoutMs) {
  try {
    await waitFor(JSON.stringify(text), async () =>
      page.evaluate((t) => korvelin.idle() && korvelin.textGrid().join('\n').includes(t), text), timeoutMs);
  } catch (e) {
    throw new Error(e.message + '; the screen shows:\n' + await screenText(page));
  }
}

// --- the runner's picture of the same keys ---------------------------------------------

function runnerFrame(keys, until) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvelin-web-'));
  try {
    const script = `keys ${keys}\nuntil ${until} 60\nraw frame.raw\nquit\n`;
    childProcess.execFileSync(scriptRunner, [], { cwd: dir, input: script, stdio: ['pipe', 'pipe', 'inherit'] });
    return fs.readFileSync(path.join(dir, 'frame.raw'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function differences(canvas, raw) {
  let count = 0, first = -1;
  for (let i = 0; i < raw.length; ++i) {
    if (canvas[i] !== raw[i]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  return { count, first };
}

// --- the browser ----------------------------------------------------------------------

let browser, base;

async function openPage(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(base, { waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  return page;
}

const MAIN_MENU = '{ESC}{ESC}';
const SCREENS = [
  { name: 'main menu', keys: MAIN_MENU, until: 'Q U I T [F9]' },
  { name: 'help page', keys: MAIN_MENU + '{F1}', until: 'PRESS ANY KEY' },
  // The form shows the clock's date and time: a minute may turn between the
  // two pictures, so the runner's is taken again on a difference.
  { name: 'observer form', keys: MAIN_MENU + '{F5}N' + '{ENTER}'.repeat(12), until: 'lat. sec.', clock: true },
  { name: 'PLOTTER menu', keys: MAIN_MENU + '{F4}', until: 'R E T U R N <ESC>' },
  { name: 'error message', keys: MAIN_MENU + '{F3}{F2}NOFILE{ENTER}', until: 'F I L E    N O T    F O U N D' },
];

const tests = [];
function test(name, body) { tests.push({ name, body }); }

test('the title screen, then the plot window', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await waitFor('the title screen', async () => (await screenText(page)).includes('K O R V E L I N') ||
                                               (await screenText(page)).includes('KORVELIN'));
  await waitForScreen(page, '[PRESS E TO EXPLAIN]', 30000);
  if (screenshotPath) await page.screenshot({ path: screenshotPath });
  await context.close();
});

for (const screen of SCREENS) {
  test(`${screen.name}: the canvas is the runner's raw dump`, async () => {
    let raw = runnerFrame(screen.keys, screen.until);
    const context = await browser.createBrowserContext();
    const page = await openPage(context);
    await press(page, screen.keys);
    await waitFor(JSON.stringify(screen.until), async () => (await screenText(page)).includes(screen.until));
    // The canvas may be caught between two frames (or in the off phase of a
    // blink): it must match within a few frames.
    let diff;
    for (let attempt = 0; attempt < 40; ++attempt) {
      diff = differences(await page.evaluate(() => Array.from(korvelin.paletteIndices())), raw);
      if (diff.count === 0) break;
      if (screen.clock && attempt % 10 === 9) raw = runnerFrame(screen.keys, screen.until);
      await sleep(50);
    }
    assert.strictEqual(diff.count, 0,
      `${diff.count} pixels differ, the first at x ${diff.first % 640}, y ${Math.floor(diff.first / 640)}; ` +
      `the screen shows:\n${await screenText(page)}`);
    await context.close();
  });
}

test('F5 reaches the program and does not reload the page', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await press(page, MAIN_MENU);
  await waitForScreen(page, 'Q U I T [F9]');
  await page.evaluate(() => { window.stillThisPage = true; });
  await press(page, '{F5}');
  await waitFor('the HORIZON item', async () => !(await screenText(page)).includes('Q U I T [F9]'));
  assert.strictEqual(await page.evaluate(() => window.stillThisPage), true);
  await context.close();
});

async function fileBytes(page, name) {
  return Buffer.from(await page.evaluate((n) => Array.from(Module.FS.readFile('/files/' + n)), name));
}

test('a loaded catalogue saved in the page survives a reload; RECALL gives it back', async () => {
  const context = await browser.createBrowserContext();
  let page = await openPage(context);
  const input = await page.$('#upload');
  await input.uploadFile(path.join(sourceDir, 'tests/plotter_data/SKY.DAT'));
  await waitFor('SKY.DAT in the directory', () => page.evaluate(() => korvelin.files().includes('SKY.DAT')));
  await press(page, MAIN_MENU + '{F2}{F6}{ESC}');  // CLEAR
  await waitForScreen(page, 'Q U I T [F9]');
  await press(page, '{F3}{F2}SKY.DAT{ENTER}');
  await waitForScreen(page, 'S A V E [F3]');
  await press(page, '{F3}MINE.DAT{ENTER}');
  await waitForScreen(page, 'S A V E [F3]');
  await waitFor('MINE.DAT in the list', () => page.evaluate(() =>
    [...document.querySelectorAll('#files li')].some((li) => li.textContent.startsWith('MINE.DAT'))));
  const saved = await fileBytes(page, 'MINE.DAT');
  assert.ok(saved.length > 0);
  // The file list downloads it as it is.
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'korvelin-web-downloads-'));
  try {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior',
                       { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
    await page.evaluate(() => [...document.querySelectorAll('#files li')]
      .find((li) => li.firstChild.textContent === 'MINE.DAT').querySelector('button').click());
    const downloaded = path.join(downloads, 'MINE.DAT');
    await waitFor('the download', () => fs.existsSync(downloaded) && fs.statSync(downloaded).size === saved.length);
    assert.ok(fs.readFileSync(downloaded).equals(saved));
  } finally {
    fs.rmSync(downloads, { recursive: true, force: true });
  }

  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  assert.ok((await page.evaluate(() => korvelin.files())).includes('MINE.DAT'));
  assert.ok((await fileBytes(page, 'MINE.DAT')).equals(saved));
  await press(page, MAIN_MENU + '{F2}{F6}{ESC}');
  await waitForScreen(page, 'Q U I T [F9]');
  await press(page, '{F3}{F2}MINE.DAT{ENTER}');
  await waitForScreen(page, 'S A V E [F3]');
  await press(page, '{F3}AGAIN.DAT{ENTER}');
  await waitForScreen(page, 'S A V E [F3]');
  assert.ok((await fileBytes(page, 'AGAIN.DAT')).equals(saved), 'the recalled catalogue saves differently');
  await context.close();
});

test('a SAVE the browser does not store is an error on the screen and on the page', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await press(page, MAIN_MENU);
  await waitForScreen(page, 'Q U I T [F9]');
  await page.evaluate(() => {
    Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error('quota exceeded')), 0);
  });
  await press(page, '{F3}{F3}LOST.DAT{ENTER}');
  await waitFor('the error message', async () => (await screenText(page)).includes('D E V I C E     I/O    E R R O R'));
  assert.match(await page.$eval('#status', (e) => e.textContent), /did not store/);
  await context.close();
});

// The names in the page's file list, as shown.
const listedFiles = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#files li')].map((li) => li.firstChild.textContent));
const storedNames = (page, dir) => page.evaluate((d) => Module.FS.readdir(d), dir);
const statusLine = (page) => page.$eval('#status', (e) => ({ text: e.textContent, error: e.className === 'error' }));

// Screenshots beside the main one, for a person to look at.
const sideShot = (page, what) => screenshotPath &&
  page.screenshot({ path: screenshotPath.replace(/\.png$/, '') + '-' + what + '.png' });

test('a stored ASTRO.DAT that start-up refuses is named, set aside from the page, and the next start ' +
     'uses the bundled catalogue', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  // A time zone so far off that the sky cannot be computed, saved over the
  // catalogue every start reads.
  await press(page, MAIN_MENU + '{F4}');
  await waitForScreen(page, 'R E T U R N <ESC>');
  await press(page, '{F2}' + '{ENTER}'.repeat(13));
  await waitForScreen(page, 'more?');
  await press(page, 'Y{ENTER}' + '{ENTER}'.repeat(3) + '1E+13{ENTER}' + '{ENTER}'.repeat(14));
  await waitForScreen(page, 'R E T U R N <ESC>');
  await press(page, '{ESC}');
  await waitForScreen(page, 'Q U I T [F9]');
  await press(page, '{F3}{F3}ASTRO.DAT{ENTER}');
  await waitForScreen(page, 'S A V E [F3]');
  const refused = await fileBytes(page, 'ASTRO.DAT');

  await page.reload({ waitUntil: 'load' });
  await waitFor('the end of the start', () => page.evaluate(() => korvelin.ended() !== null));
  const ended = await page.evaluate(() => korvelin.ended());
  assert.strictEqual(ended.status, 3);
  assert.match(ended.message, /ASTRO\.DAT sets the time zone 1E\+13/);
  const failure = await statusLine(page);
  assert.ok(failure.error);
  assert.match(failure.text, /stored in this browser/);
  assert.match(failure.text, /keeps the stored file as ASTRO-REFUSED\.DAT/);
  assert.deepStrictEqual(await listedFiles(page), ['ASTRO.DAT']);
  await sideShot(page, 'refused');

  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#start-bundled')]);
  await waitForScreen(page, '[PRESS E TO EXPLAIN]', 30000);
  assert.strictEqual(await page.evaluate(() => korvelin.ended()), null);
  assert.deepStrictEqual(await page.evaluate(() => korvelin.files()), ['ASTRO-REFUSED.DAT']);
  assert.ok((await fileBytes(page, 'ASTRO-REFUSED.DAT')).equals(refused));
  assert.match((await statusLine(page)).text, /bundled catalogue.*kept as ASTRO-REFUSED\.DAT/);
  await context.close();
});

// Hands `names` to the upload control as a drop or a script could, each
// file holding its own name, and waits for the page's word on it.
async function uploadNamed(page, names) {
  await page.evaluate((list) => {
    document.getElementById('status').textContent = '';
    const transfer = new DataTransfer();
    for (const name of list) transfer.items.add(new File([name], name));
    const input = document.getElementById('upload');
    input.files = transfer.files;
    input.dispatchEvent(new Event('change'));
  }, names);
  await waitFor('the upload', async () => (await statusLine(page)).text !== '');
  return statusLine(page);
}

test('an upload whose name is no plain file name is refused with a message, and nothing is stored', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const files = await storedNames(page, '/files'), root = await storedNames(page, '/');
  for (const name of ['../x', 'sub/dir.dat', '..', '.', '', 'back\\slash.dat', 'nul\0.dat', '/files/x']) {
    const said = await uploadNamed(page, [name]);
    assert.ok(said.error, `${JSON.stringify(name)}: ${said.text}`);
    assert.match(said.text, /^Not loaded: .* is not a plain file name/, JSON.stringify(name));
    assert.ok(said.text.includes(JSON.stringify(name)), `${JSON.stringify(name)} is not named: ${said.text}`);
    assert.deepStrictEqual(await storedNames(page, '/files'), files, JSON.stringify(name));
    assert.deepStrictEqual(await storedNames(page, '/'), root, JSON.stringify(name));
  }
  // SAVE's temporary name is kept for SAVE.
  assert.match((await uploadNamed(page, ['.korvelin-save.abc123'])).text, /Not loaded: .*SAVE's temporary/);
  // A plain name beside a refused one is loaded, and the line says both.
  const mixed = await uploadNamed(page, ['../x', 'GOOD.DAT']);
  assert.ok(mixed.error);
  assert.match(mixed.text, /^Loaded GOOD\.DAT into the directory\. Not loaded: "\.\.\/x" is not/);
  assert.deepStrictEqual(await listedFiles(page), ['GOOD.DAT']);
  assert.deepStrictEqual(errors, []);
  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  assert.deepStrictEqual(await page.evaluate(() => korvelin.files()), ['GOOD.DAT']);
  assert.deepStrictEqual(await storedNames(page, '/'), root);
  await context.close();
});

test('a SAVE temporary left in the store never shows in the file list and is removed at the start', async () => {
  const context = await browser.createBrowserContext();
  let page = await openPage(context);
  const TEMPORARY = '.korvelin-save.abc123';
  // What a reload in the middle of a SAVE leaves.
  assert.strictEqual(await page.evaluate(async (t) => {
    Module.FS.writeFile('/files/' + t, 'half a catalogue');
    Module.FS.writeFile('/files/KEEP.DAT', 'kept');
    return korvelinPage.persist();
  }, TEMPORARY), 0);
  assert.deepStrictEqual(await listedFiles(page), ['KEEP.DAT']);
  assert.deepStrictEqual(await page.evaluate(() => korvelin.files()), ['KEEP.DAT']);
  for (let start = 0; start < 2; ++start) {
    await page.reload({ waitUntil: 'load' });
    await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
    assert.deepStrictEqual(await listedFiles(page), ['KEEP.DAT']);
    assert.ok(!(await storedNames(page, '/files')).includes(TEMPORARY), `start ${start + 1} keeps the temporary`);
  }
  await context.close();
});

test('delete in the file list removes a stored file, after a confirmation', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await (await page.$('#upload')).uploadFile(path.join(sourceDir, 'tests/plotter_data/SKY.DAT'));
  await waitFor('SKY.DAT in the list', async () => (await listedFiles(page)).includes('SKY.DAT'));
  await uploadNamed(page, ['OTHER.DAT']);
  assert.deepStrictEqual(await listedFiles(page), ['OTHER.DAT', 'SKY.DAT']);
  await sideShot(page, 'files');
  let answer = false;
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return answer ? dialog.accept() : dialog.dismiss();
  });
  const clickDelete = (name) => page.evaluate((n) => [...document.querySelectorAll('#files li')]
    .find((li) => li.firstChild.textContent === n).querySelector('button.delete').click(), name);
  await clickDelete('SKY.DAT');
  assert.match(asked[0], /SKY\.DAT/);
  assert.deepStrictEqual(await listedFiles(page), ['OTHER.DAT', 'SKY.DAT'], 'a dismissed delete deletes');
  answer = true;
  await clickDelete('SKY.DAT');
  await waitFor('SKY.DAT gone from the list', async () => !(await listedFiles(page)).includes('SKY.DAT'));
  assert.match((await statusLine(page)).text, /Deleted SKY\.DAT/);
  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  assert.deepStrictEqual(await page.evaluate(() => korvelin.files()), ['OTHER.DAT']);
  await context.close();
});

test('a printout appears in the page, and LPT1.PRN holds its bytes', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await press(page, MAIN_MENU + '{F3}{F5}Y{ENTER}N{ENTER}Y{ENTER}');
  await waitFor('the printout', () => page.evaluate(() =>
    korvelin.printouts() === 1 && document.querySelectorAll('.printout canvas').length > 0));
  const printed = await fileBytes(page, 'LPT1.PRN');
  assert.ok(printed.includes('KORVELIN   LISTING'));
  // Some ink on the first page.
  const inked = await page.evaluate(() => {
    const c = document.querySelector('.printout canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 128) return true;
    return false;
  });
  assert.ok(inked, 'the printout page is blank');
  await context.close();
});

// Each printout box on the page, oldest first: its title line, whether it
// says nothing was printed, and how many page pictures it shows.
const printoutBoxes = (page) => page.evaluate(() => [...document.querySelectorAll('.printout')].reverse()
  .map((box) => ({ title: box.firstChild.textContent, nothing: box.querySelector('.nothing') !== null,
                   pages: box.querySelectorAll('canvas').length })));

test('a printout with no ink shows no page and says so; a listing after it shows its pages', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  // The default view is too wide for the paper: the plot is refused and
  // the job holds only the printer's set-up and a form feed.
  await press(page, MAIN_MENU + '{F3}{F5}{ENTER}Y{ENTER}');
  await waitFor('the refused plot', () => page.evaluate(() => korvelin.printouts() === 1));
  await waitForScreen(page, 'P R I N T [F5]');
  let boxes = await printoutBoxes(page);
  assert.strictEqual(boxes.length, 1);
  assert.match(boxes[0].title, /nothing was printed/);
  assert.strictEqual(boxes[0].pages, 0, 'a blank sheet is shown for the refused plot');
  assert.ok(boxes[0].nothing);
  await press(page, '{F5}Y{ENTER}N{ENTER}Y{ENTER}');
  await waitFor('the listing', () => page.evaluate(() => korvelin.printouts() === 2));
  await waitForScreen(page, 'P R I N T [F5]');
  boxes = await printoutBoxes(page);
  assert.strictEqual(boxes.length, 2);
  assert.ok(boxes[1].pages > 0, 'the listing shows no page');
  assert.doesNotMatch(boxes[1].title, /nothing was printed/);
  assert.strictEqual(boxes[0].pages, 0);
  assert.match(boxes[0].title, /nothing was printed/);
  await context.close();
});

test('the key table names the characters that act as F1 to F10, and ; is F1', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const rows = await page.$$eval('table.keys tr', (trs) => trs.map((tr) => [tr.cells[0].textContent,
                                                                            tr.cells[1].textContent]));
  // F1 to F10 have the scan codes 59 to 68, the characters ; to D.
  const stand = Array.from({ length: 10 }, (_, i) => String.fromCharCode(59 + i)).join(' ');
  const row = rows.find(([keys]) => keys === stand);
  assert.ok(row, `no key table row "${stand}"; the rows are ${JSON.stringify(rows)}`);
  assert.match(row[1], /F1\u2013F10/);
  // What the row says: ; at the main menu is H E L P [F1], the very screen
  // the runner shows for F1.
  const help = runnerFrame(MAIN_MENU + '{F1}', 'PRESS ANY KEY');
  await press(page, MAIN_MENU + ';');
  await waitForScreen(page, 'PRESS ANY KEY');
  let diff;
  for (let attempt = 0; attempt < 40; ++attempt) {
    diff = differences(await page.evaluate(() => Array.from(korvelin.paletteIndices())), help);
    if (diff.count === 0) break;
    await sleep(50);
  }
  assert.strictEqual(diff.count, 0, `; does not show F1's help page; the screen shows:\n${await screenText(page)}`);
  await context.close();
});

test('SHELL says there is no command shell; QUIT ends and says how to start again', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await press(page, MAIN_MENU + '{F8}');
  await waitForScreen(page, 'There is no command shell in a web page.');
  await press(page, ' ');
  await waitForScreen(page, 'Q U I T [F9]');
  await press(page, '{F9}');
  let ended = null;
  for (let i = 0; i < 200 && !ended; ++i) {
    ended = await page.evaluate(() => korvelin.ended());
    if (!ended) {
      // QUIT may ask for a confirmation.
      if ((await screenText(page)).includes('Y/N')) await press(page, 'Y{ENTER}');
      await sleep(50);
    }
  }
  assert.ok(ended, 'the program did not end; the screen shows:\n' + await screenText(page));
  assert.match(await page.$eval('#status', (e) => e.textContent), /Reload the page/);
  await context.close();
});

// --- figures -----------------------------------------------------------------------------

// CPU seconds used so far by the browser and all its processes, or only by
// those whose command line has `only` (the renderers: "--type=renderer").
function browserCpuSeconds(only) {
  const root = browser.process().pid;
  const parent = new Map(), cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(+entry, +fields[1]);
      if (only && !fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes(only)) continue;
      cpu.set(+entry, (+fields[11] + +fields[12]) / 100);  // utime + stime in clock ticks
    } catch (e) { /* the process ended meanwhile */ }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = pid; p > 1; p = parent.get(p)) {
      if (p === root) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

async function figures() {
  const files = fs.readdirSync(siteDir).filter((n) => /\.(html|js|css|wasm|data)$/.test(n));
  const bytes = files.reduce((sum, n) => sum + fs.statSync(path.join(siteDir, n)).size, 0);
  const firstFrames = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context);
    firstFrames.push(await page.evaluate(() => korvelin.firstFrameMs()));
    await context.close();
  }
  firstFrames.sort((a, b) => a - b);
  // The browser at the main menu, over ten seconds.
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await press(page, MAIN_MENU);
  await waitForScreen(page, 'Q U I T [F9]');
  await sleep(1000);
  const before = browserCpuSeconds(), rendererBefore = browserCpuSeconds('--type=renderer');
  const metricsBefore = await page.metrics();
  const start = Date.now();
  await sleep(10000);
  const seconds = (Date.now() - start) / 1000;
  const metricsAfter = await page.metrics();
  // The page's main thread alone (the program and the page script), from
  // Chromium's own count.
  const mainThread = (metricsAfter.TaskDuration - metricsBefore.TaskDuration) / seconds;
  const script = (metricsAfter.ScriptDuration - metricsBefore.ScriptDuration) / seconds;
  const menuCpu = (browserCpuSeconds() - before) / seconds;
  const rendererCpu = (browserCpuSeconds('--type=renderer') - rendererBefore) / seconds;
  await context.close();
  // A whole-catalogue pass: the listing of the bundled catalogue.
  const listing = await openPage(await browser.createBrowserContext());
  await press(listing, MAIN_MENU);
  await waitForScreen(listing, 'Q U I T [F9]');
  await press(listing, '{F3}{F5}Y{ENTER}N{ENTER}');
  await waitForScreen(listing, 'WINDOW DATA ONLY');
  const listingStart = await listing.evaluate(() => performance.now());
  await press(listing, 'N');
  await listing.keyboard.down('Enter');
  const keyDown = await listing.evaluate(() => performance.now());
  await listing.keyboard.up('Enter');
  await waitFor('the listing', () => listing.evaluate(() => korvelin.printouts() === 1), 120000);
  await waitForScreen(listing, 'S A V E [F3]', 120000);
  const times = (await listing.evaluate(() => korvelin.printoutTimes()))[0];
  await listing.browserContext().close();
  console.log(`figure: the whole-catalogue listing: ${(times.bytes - keyDown).toFixed(0)} ms from the key ` +
              `to its bytes in LPT1.PRN, ${(times.drawn - times.bytes).toFixed(0)} ms more to draw its pages ` +
              `(${(keyDown - listingStart).toFixed(0)} ms to type N)`);
  console.log(`figure: at the main menu ${(rendererCpu * 100).toFixed(1)} % of one core for the page's ` +
              `process, ${(menuCpu * 100).toFixed(1)} % for all the browser's processes; the page's main ` +
              `thread busy ${(mainThread * 100).toFixed(2)} % of the time, running script ${(script * 100).toFixed(2)} %`);
  console.log(`figure: download ${bytes} bytes (${(bytes / 1e6).toFixed(2)} MB) in ${files.join(' ')}`);
  console.log(`figure: first frame ${firstFrames[2].toFixed(0)} ms after navigation (median of 5)`);
  assert.ok(bytes < 3e6, 'the download is 3 MB or more');
  assert.ok(firstFrames[2] < 1000, 'the first frame comes later than a second');
}

(async () => {
  const server = await serve(siteDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({ executablePath: browserPath, headless: true,
                                     args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'] });
  let failed = 0;
  const only = process.env.KORVELIN_WEB_TEST_FILTER;
  for (const t of tests.filter((t) => !only || t.name.includes(only))) {
    try {
      await t.body();
      console.log('ok     ' + t.name);
    } catch (e) {
      ++failed;
      console.log('FAILED ' + t.name + '\n       ' + String(e.stack || e).replace(/\n/g, '\n       '));
    }
  }
  try {
    if (!only) await figures();
  } catch (e) {
    ++failed;
    console.log('FAILED figures: ' + e.message);
  }
  await browser.close();
  server.close();
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
})();
