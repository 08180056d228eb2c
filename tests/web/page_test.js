// The web page end to end, in headless Chromium: the built site (build-web/)
// served from 127.0.0.1, keys typed as key events on the canvas, the canvas
// read back as palette indices and compared with korvelin-script's raw dump
// of the same keys. Run through tools/web-test.
//
//   node page_test.js [--figures] SITE_DIR KORVELIN_SCRIPT SOURCE_DIR [SCREENSHOT.png]
// The printout renderer korvelin-printout is taken from beside the runner;
// pdftoppm and pdfinfo (Debian's poppler-utils) read the PDF files.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// --figures runs no test: it prints the page's figures as one JSON object on
// standard output (and what it says meanwhile on standard error).
const figuresOnly = process.argv[2] === '--figures';
const [siteDir, scriptRunner, sourceDir, screenshotPath] =
  process.argv.slice(figuresOnly ? 3 : 2).map((a) => path.resolve(a));
if (!siteDir || !scriptRunner || !sourceDir) {
  console.error('usage: node page_test.js [--figures] SITE_DIR KORVELIN_SCRIPT SOURCE_DIR [SCREENSHOT.png]');
  process.exit(2);
}
if (figuresOnly) console.log = console.error;
const printJson = (value) => process.stdout.write(JSON.stringify(value) + '\n');
const browserPath = process.env.KORVELIN_CHROMIUM || '/usr/bin/chromium';
const printoutRenderer = path.join(path.dirname(scriptRunner), 'korvelin-printout');

// --- a static server on 127.0.0.1 ---------------------------------------------

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };
function serve(dir, port = 0) {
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
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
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

// The canvas matches the runner's picture within a few frames (it may be
// caught between two, or in the off phase of a blink); `again` gives a new
// picture, for screens that show the clock.
async function expectCanvas(page, raw, again) {
  let diff;
  for (let attempt = 0; attempt < 40; ++attempt) {
    diff = differences(await page.evaluate(() => Array.from(korvelin.paletteIndices())), raw);
    if (diff.count === 0) return;
    if (again && attempt % 10 === 9) raw = again();
    await sleep(50);
  }
  assert.strictEqual(diff.count, 0,
    `${diff.count} pixels differ, the first at x ${diff.first % 640}, y ${Math.floor(diff.first / 640)}; ` +
    `the screen shows:\n${await screenText(page)}`);
}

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

// Runs the runner on `keys` until `until` shows (within `seconds` of the
// runner's clock), in a folder of its own holding copies of `files`;
// `read(dir, stdout)` takes what it needs.
function runRunner(keys, until, commands, read, files = [], before = '', seconds = 60) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvelin-web-'));
  try {
    for (const file of files) fs.copyFileSync(file, path.join(dir, path.basename(file)));
    const script = `${before}keys ${keys}\nuntil ${until} ${seconds}\n${commands}quit\n`;
    const out = childProcess.execFileSync(scriptRunner, [], { cwd: dir, input: script,
                                                              stdio: ['pipe', 'pipe', 'inherit'] });
    return read(dir, out);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function runnerFrame(keys, until, files) {
  return runRunner(keys, until, 'raw frame.raw\n', (dir) => fs.readFileSync(path.join(dir, 'frame.raw')), files);
}

// The runner's `screen`: the 25 text rows, one line each.
function runnerScreen(keys, until) {
  return runRunner(keys, until, 'screen\n', (dir, out) => out.toString('utf8'));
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

// Loads `file` through the page's upload field and waits until `stored` is
// in the directory and the page has said what it did: the message comes
// only once the browser's store has taken the file. Returns that message.
async function upload(page, input, file, stored) {
  await page.evaluate(() => { document.getElementById('status').textContent = ''; });
  await input.uploadFile(file);
  await waitFor(`${stored} in the directory`, () => page.evaluate((n) => korvelin.files().includes(n), stored));
  await waitFor('the page\'s message', async () => (await statusLine(page)).text !== '');
  return statusLine(page);
}

test('Load a file makes a CSV and a list of names into catalogue files RECALL loads, the name index fetched ' +
     'only for the names; a catalogue file is stored as it is', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const asked = [];
  page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvelin-web-lists-'));
  try {
    const csv = path.join(dir, 'tonight.csv'), names = path.join(dir, 'targets.txt');
    fs.writeFileSync(csv, 'Name,RA,Dec,Mag\r\nM31 Andromeda,10.68,41.27,3.4\r\nVega,279.23,38.78,0.03\r\n');
    fs.writeFileSync(names, 'M42\nBetelgeuse\n');
    const input = await page.$('#upload');
    let said = await upload(page, input, csv, 'TONIGHT.DAT');
    assert.ok(!said.error, said.text);
    assert.match(said.text, /^Loaded tonight\.csv as TONIGHT\.DAT into the directory\./);
    assert.match(said.text, /\ntonight\.csv: fields separated by commas; columns: /);
    assert.match(said.text, /\nTONIGHT\.DAT: 2 objects written\n/);
    assert.match(said.text, /\nTONIGHT\.DAT: site, time zone and plot settings from \/data\/ASTRO\.DAT$/);
    assert.ok(!(await page.evaluate(() => korvelin.files())).includes('tonight.csv'));
    assert.ok(!asked.some((p) => p.endsWith('/NAMES.DAT')), 'the name index is fetched for a list with places');

    // RECALL loads it: CHANGE shows its first object, at its place.
    await press(page, MAIN_MENU + '{F2}{F6}{ESC}');
    await waitForScreen(page, 'Q U I T [F9]');
    await press(page, '{F3}{F2}TONIGHT.DAT{ENTER}');
    await waitForScreen(page, 'S A V E [F3]');
    await press(page, '{ESC}{F2}{F5}');
    await waitForScreen(page, 'M31 ANDROMEDA');
    const grid = (await page.evaluate(() => korvelin.textGrid())).join('\n');
    assert.match(grid, /^ M31 ANDROMEDA\s*$/m, grid);
    assert.match(grid, /^ \+3\.40\s*$/m, grid);
    assert.match(grid, /^  \+0\.71 .*  \+41\.27/m, grid);
    await press(page, 'q{ENTER}');

    // A list of names, through the name index, fetched now.
    said = await upload(page, input, names, 'TARGETS.DAT');
    assert.ok(!said.error, said.text);
    assert.match(said.text, /\ntargets\.txt: fields separated by commas; a list of names, no header row: /);
    assert.match(said.text, /\ntargets\.txt: 2 of 2 names resolved through the name index NAMES\.DAT\n/);
    assert.match(said.text, /\nTARGETS\.DAT: 2 objects written\n/);
    assert.strictEqual(asked.filter((p) => p.endsWith('/NAMES.DAT')).length, 1);
    const targets = (await fileBytes(page, 'TARGETS.DAT')).toString('latin1').split(/\r?\n/);
    assert.match(targets[11], /^5\.58\d*,-5\.38\d*,4,"M42"$/, targets.join('\n'));
    assert.match(targets[12], /^5\.91\d*,7\.40\d*,\.5,"BETELGEUSE"$/, targets.join('\n'));

    // A catalogue file is stored byte for byte.
    said = await upload(page, input, path.join(sourceDir, 'tests/plotter_data/SKY.DAT'), 'SKY.DAT');
    assert.ok((await fileBytes(page, 'SKY.DAT')).equals(fs.readFileSync(path.join(sourceDir, 'tests/plotter_data/SKY.DAT'))));
    assert.match(said.text, /^Loaded SKY\.DAT into the directory\.$/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  await context.close();
});

test('RECALL of a bundled catalogue kept beside the page fetches it once, when first opened, and loads it as ' +
     'the runner does', async () => {
  const context = await browser.createBrowserContext();
  const asked = [];
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  await page.goto(base, { waitUntil: 'load' });
  await waitForScreen(page, '[PRESS E TO EXPLAIN]', 30000);
  const fetched = (name) => asked.filter((p) => p === '/' + name).length;
  for (const name of ['STARS.DAT', 'DEEPSKY.DAT', 'NAMES.DAT']) assert.strictEqual(fetched(name), 0, name);
  const keys = MAIN_MENU + '{F2}{F6}{ESC}{F3}{F2}STARS.DAT{ENTER}';
  await press(page, keys);
  await waitForScreen(page, 'S A V E [F3]');
  await expectCanvas(page, runnerFrame(keys, 'S A V E [F3]'));
  // Saved, it is the runner's catalogue of the same keys byte for byte.
  await press(page, '{F3}COPY.DAT{ENTER}');
  await waitFor('COPY.DAT', () => page.evaluate(() => korvelin.files().includes('COPY.DAT')));
  await waitForScreen(page, 'S A V E [F3]');
  const saved = runRunner(keys + '{F3}COPY.DAT{ENTER}', 'S A V E [F3]', '',
                          (dir) => fs.readFileSync(path.join(dir, 'COPY.DAT')));
  assert.ok((await fileBytes(page, 'COPY.DAT')).equals(saved), 'STARS.DAT loads otherwise than in the runner');
  // Opened again, it is not fetched again; the other catalogue is still not fetched.
  await press(page, '{F2}STARS.DAT{ENTER}');
  await waitForScreen(page, 'S A V E [F3]');
  assert.strictEqual(fetched('STARS.DAT'), 1);
  assert.strictEqual(fetched('DEEPSKY.DAT'), 0);
  assert.doesNotMatch(await screenText(page), /N O T    F O U N D/);
  await context.close();
});

// `name` from `url` as a client that takes only `encoding` gets it: the
// Content-Encoding and the body as sent.
function getEncoded(url, name, encoding) {
  return new Promise((resolve, reject) => {
    http.get(new URL(name, url), { headers: { 'Accept-Encoding': encoding } }, (answer) => {
      const parts = [];
      answer.on('data', (d) => parts.push(d));
      answer.on('end', () => resolve({ encoding: answer.headers['content-encoding'], type: answer.headers['content-type'],
                                       body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

test('served by tools/serve-web, the page comes as the build\'s compressed copies and works: the main menu is ' +
     'the runner\'s, STARS.DAT opens; a client taking gzip alone, or nothing, gets the same bytes', async () => {
  const compressed = await serveCompressed(siteDir);
  const zlib = require('zlib');
  try {
    const startFiles = ['index.html', 'page.js', 'page.css', 'korvelin.js', 'korvelin.wasm', 'korvelin.data'];
    for (const name of [...startFiles, 'STARS.DAT']) {
      const file = fs.readFileSync(path.join(siteDir, name));
      const gz = await getEncoded(compressed.url, name, 'gzip');
      assert.strictEqual(gz.encoding, 'gzip', name);
      assert.ok(zlib.gunzipSync(gz.body).equals(file), `${name}: the gzip copy is not the file`);
      // Any server reads the copies as it reads the files themselves.
      for (const copy of [name + '.gz', name + '.br'].map((n) => path.join(siteDir, n)).filter(fs.existsSync)) {
        assert.strictEqual(fs.statSync(copy).mode & 0o444, fs.statSync(path.join(siteDir, name)).mode & 0o444,
                           `${copy} is not readable as ${name} is`);
      }
      const plain = await getEncoded(compressed.url, name, 'identity');
      assert.strictEqual(plain.encoding, undefined, name);
      assert.ok(plain.body.equals(file), `${name} is not sent as it is`);
    }
    assert.strictEqual((await getEncoded(compressed.url, 'korvelin.wasm', 'gzip')).type, 'application/wasm');
    const context = await browser.createBrowserContext();
    const { page, responses } = await startRequests(context, compressed.url);
    const encodings = {};
    for (const r of responses) encodings[siteFile(new URL(r.url()).pathname)] = r.headers()['content-encoding'];
    for (const name of startFiles) {
      const best = fs.existsSync(path.join(siteDir, name + '.br')) ? 'br' : 'gzip';
      assert.strictEqual(encodings[name], best, `${name} is sent as ${encodings[name]}`);
    }
    await press(page, MAIN_MENU);
    await waitForScreen(page, 'Q U I T [F9]');
    await expectCanvas(page, runnerFrame(MAIN_MENU, 'Q U I T [F9]'));
    await press(page, '{F3}{F2}STARS.DAT{ENTER}');
    await waitForScreen(page, 'S A V E [F3]');
    assert.doesNotMatch(await screenText(page), /N O T    F O U N D/);
    await context.close();
  } finally {
    compressed.stop();
  }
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

// Waits until the page has `count` printouts, all with their pages drawn.
const printoutsDrawn = (page, count, timeoutMs) => waitFor(`${count} printouts drawn`, () => page.evaluate((n) =>
  korvelin.printouts() === n && korvelin.printoutTimes().every((t) => t.drawn !== null), count), timeoutMs);

test('a printout with no ink shows no page and says so; a listing after it shows its pages', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  // The default view is too wide for the paper: the plot is refused and
  // the job holds only the printer's set-up and a form feed.
  await press(page, MAIN_MENU + '{F3}{F5}{ENTER}Y{ENTER}');
  await printoutsDrawn(page, 1);
  await waitForScreen(page, 'P R I N T [F5]');
  let boxes = await printoutBoxes(page);
  assert.strictEqual(boxes.length, 1);
  assert.match(boxes[0].title, /nothing was printed/);
  assert.strictEqual(boxes[0].pages, 0, 'a blank sheet is shown for the refused plot');
  assert.ok(boxes[0].nothing);
  await press(page, '{F5}Y{ENTER}N{ENTER}Y{ENTER}');
  await printoutsDrawn(page, 2);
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

// --- touch screens ------------------------------------------------------------------------

// A phone or a tablet: touch input and no keyboard.
async function openTouchPage(context, width, height) {
  const page = await context.newPage();
  await page.setViewport({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(base, { waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  return page;
}

// Where the screen, the key bar, its keys and the rest lie, in CSS pixels.
const layout = (page) => page.evaluate(() => {
  const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; };
  const bar = document.getElementById('key-bar');
  return {
    viewport: { w: document.documentElement.clientWidth, h: window.innerHeight },
    screen: box(document.getElementById('screen')),
    bar: bar.hidden ? null : box(bar),
    keys: [...bar.querySelectorAll('button, input')].map((k) => ({ name: k.textContent || k.placeholder, ...box(k) })),
    others: [...document.querySelectorAll('#status, aside, #key-bar')].map(box),
  };
});
const overlaps = (a, b) => a.x < b.x + b.w - 0.5 && b.x < a.x + a.w - 0.5 && a.y < b.y + b.h - 0.5 && b.y < a.y + a.h - 0.5;

// Taps the key bar's key labelled `label`.
const tapKey = (page, label) => page.tap(`#key-bar button:is([data-code], [data-scan])` +
                                         `:nth-child(${KEY_BAR.indexOf(label) + 1})`);
const KEY_BAR = ['Esc', 'Enter', '\u232B', 'Tab', '\u2190', '\u2191', '\u2193', '\u2192', 'PgUp', 'PgDn',
                 'Home', 'End', 'Ins', 'Del', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10'];

for (const [width, height] of [[390, 844], [844, 390], [820, 1180]]) {
  test(`a ${width}x${height} touch screen: the key bar beside or below a 4:3 screen, nothing over it, ` +
       'keys of 44 px at least', async () => {
    const context = await browser.createBrowserContext();
    const page = await openTouchPage(context, width, height);
    const at = await layout(page);
    assert.ok(at.bar, 'no key bar on a touch screen');
    assert.deepStrictEqual(at.keys.slice(0, KEY_BAR.length).map((k) => k.name), KEY_BAR);
    for (const key of at.keys) {
      assert.ok(key.w >= 44 && key.h >= 44, `${key.name} is ${key.w} x ${key.h}`);
      // All on the page without scrolling.
      assert.ok(key.x >= 0 && key.x + key.w <= at.viewport.w + 0.5 && key.y + key.h <= at.viewport.h + 0.5,
                `${key.name} lies outside the ${at.viewport.w} x ${at.viewport.h} view: ${JSON.stringify(key)}`);
    }
    assert.ok(Math.abs(at.screen.w / at.screen.h - 4 / 3) < 0.01, `the screen is ${at.screen.w} x ${at.screen.h}`);
    for (const other of at.others) assert.ok(!overlaps(at.screen, other), `${JSON.stringify(other)} covers the screen`);
    if (width < height) {
      assert.ok(Math.abs(at.screen.x) < 0.5 && Math.abs(at.screen.w - at.viewport.w) < 0.5,
                `the screen does not take the width: ${JSON.stringify(at.screen)}`);
      assert.ok(at.bar.y >= at.screen.y + at.screen.h - 0.5, 'the key bar is not below the screen');
    } else {
      assert.ok(Math.abs(at.screen.y) < 0.5 && Math.abs(at.screen.h - at.viewport.h) < 0.5,
                `the screen does not take the height: ${JSON.stringify(at.screen)}`);
      assert.ok(at.bar.x >= at.screen.x + at.screen.w - 0.5, 'the key bar is not beside the screen');
    }
    await sideShot(page, `touch-${width}x${height}`);
    await context.close();
  });
}

test('no key bar with a mouse and a keyboard until asked for; the choice is kept', async () => {
  const context = await browser.createBrowserContext();
  let page = await openPage(context);
  assert.strictEqual((await layout(page)).bar, null);
  await page.click('#key-bar-switch');
  const at = await layout(page);
  assert.ok(at.bar, 'the switch shows no key bar');
  assert.ok(!overlaps(at.screen, at.bar));
  // The key bar comes with the side panel, once the program has started.
  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  assert.ok((await layout(page)).bar, 'the key bar is gone after a reload');
  await page.click('#key-bar-switch');
  assert.strictEqual((await layout(page)).bar, null);
  await context.close();

  // A touch screen whose visitor switched the bar off.
  const touch = await browser.createBrowserContext();
  page = await openTouchPage(touch, 390, 844);
  assert.ok((await layout(page)).bar);
  await page.tap('#key-bar-switch');
  assert.strictEqual((await layout(page)).bar, null);
  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  assert.strictEqual((await layout(page)).bar, null);
  await touch.close();
});

test('390x844 touch: the key bar takes the program to the main menu, into HELP and back, and the device ' +
     'keyboard types a catalogue name into RECALL; the canvas is the runner\'s', async () => {
  const sky = path.join(sourceDir, 'tests/plotter_data/SKY.DAT');
  const context = await browser.createBrowserContext();
  const page = await openTouchPage(context, 390, 844);
  await (await page.$('#upload')).uploadFile(sky);
  await waitFor('SKY.DAT in the directory', () => page.evaluate(() => korvelin.files().includes('SKY.DAT')));
  await waitForScreen(page, '[PRESS E TO EXPLAIN]', 30000);
  await page.tap('#screen');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'a tap does not focus the screen');
  await tapKey(page, 'Esc');
  await tapKey(page, 'Esc');
  await waitForScreen(page, 'Q U I T [F9]');
  await expectCanvas(page, runnerFrame(MAIN_MENU, 'Q U I T [F9]'));
  if (screenshotPath) {
    await page.screenshot({ path: screenshotPath.replace(/\.png$/, '') + '-phone.png' });
  }
  await tapKey(page, 'F1');
  await waitForScreen(page, 'PRESS ANY KEY');
  await expectCanvas(page, runnerFrame(MAIN_MENU + '{F1}', 'PRESS ANY KEY'));
  // Three pages of help, a key each.
  for (let i = 0; i < 3; ++i) await tapKey(page, 'Esc');
  await waitForScreen(page, 'Q U I T [F9]');
  await tapKey(page, 'F3');
  await tapKey(page, 'F2');
  await page.tap('#device-keyboard');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'typing',
                     'the keyboard button focuses no text field');
  // What a device keyboard sends: text input, no key events.
  for (const ch of 'SKY.DAT') await page.keyboard.sendCharacter(ch);
  await waitFor('SKY.DAT on the screen', async () => (await screenText(page)).includes('SKY.DAT'));
  assert.strictEqual(await page.$eval('#typing', (e) => e.value), '', 'the typed characters stay in the field');
  await tapKey(page, 'Enter');
  // The device keyboard stays open through a tap on the key bar.
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'typing');
  await waitForScreen(page, 'S A V E [F3]');
  const keys = MAIN_MENU + '{F1}{ESC}{ESC}{ESC}{F3}{F2}SKY.DAT{ENTER}';
  await expectCanvas(page, runnerFrame(keys, 'S A V E [F3]', [sky]));
  await context.close();
});

// --- screen readers -------------------------------------------------------------------------

const mirroredText = (page) => page.$eval('#screen-text', (e) => e.textContent);

test('the screen\'s text is mirrored for screen readers as the runner\'s screen, and what changes is said', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const label = await page.$eval('#screen', (e) => e.getAttribute('aria-label'));
  assert.match(label, /KORVELIN screen/);
  assert.strictEqual(await page.$eval('#screen-news', (e) => e.getAttribute('aria-live')), 'polite');
  let before = null;
  for (const screen of SCREENS.slice(0, 3)) {
    await page.reload({ waitUntil: 'load' });
    await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
    await press(page, screen.keys);
    await waitForScreen(page, screen.until);
    let expected = runnerScreen(screen.keys, screen.until), shown;
    for (let attempt = 0; attempt < 40; ++attempt) {
      shown = await mirroredText(page);
      if (shown === expected) break;
      if (screen.clock && attempt % 10 === 9) expected = runnerScreen(screen.keys, screen.until);
      await sleep(50);
    }
    assert.strictEqual(shown, expected, screen.name);
    assert.notStrictEqual(shown, before, `${screen.name}: the text did not change`);
    before = shown;
  }
  // Said after a key: the new menu, the message, the answer typed.
  const news = async (what) => {
    await waitFor(what, async () => (await page.$eval('#screen-news', (e) => e.textContent)).includes(what));
  };
  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
  await press(page, MAIN_MENU);
  await waitForScreen(page, 'Q U I T [F9]');
  await news('QUIT [F9]');
  await press(page, '{F3}{F2}NOFI');
  await news('NOFI');
  await press(page, 'LE{ENTER}');
  // The message stays a few seconds, then the main menu comes back.
  await waitFor('the message', async () => (await mirroredText(page)).includes('F I L E    N O T    F O U N D'));
  await news('FILE NOT FOUND');
  await context.close();
});

// --- printouts as files and on paper -----------------------------------------------------

// The pixels of a PNG file (8 bits a sample, no interlace) as grey values,
// with a check that every pixel is grey.
function pngGrey(file) {
  const bytes = fs.readFileSync(file);
  let at = 8, width, height, type, idat = [];
  while (at < bytes.length) {
    const size = bytes.readUInt32BE(at), kind = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + size);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.strictEqual(data[8], 8, `${file}: not 8 bits a sample`);
      assert.strictEqual(data[12], 0, `${file}: interlaced`);
      type = data[9];
    } else if (kind === 'IDAT') idat.push(data);
    at += 12 + size;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
  const raw = require('zlib').inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = new Uint8Array(width * height);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const v = row[x * channels];
      if (channels >= 3) assert.ok(row[x * channels + 1] === v && row[x * channels + 2] === v, `${file}: colour`);
      out[y * width + x] = v;
    }
    previous = row;
  }
  return { width, height, grey: out };
}

// A binary PGM (pdftoppm -gray) as grey values.
function pgmGrey(file) {
  const bytes = fs.readFileSync(file);
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(bytes.toString('latin1', 0, 64));
  return { width: +header[1], height: +header[2], grey: bytes.subarray(header[0].length) };
}

function compareGrey(a, b, what, tolerance) {
  assert.deepStrictEqual([a.width, a.height], [b.width, b.height], `${what}: the sizes differ`);
  let worst = 0, count = 0;
  for (let i = 0; i < a.grey.length; ++i) {
    const d = Math.abs(a.grey[i] - b.grey[i]);
    if (d > worst) worst = d;
    if (d > tolerance) ++count;
  }
  assert.strictEqual(count, 0, `${what}: ${count} pixels differ by more than ${tolerance} (at most ${worst})`);
}

// The time a listing's heading gives, as seconds (of a UTC calendar).
function clockOf(listing) {
  const m = /LISTING +(\d\d):(\d\d):(\d\d) +(\d\d)-(\d\d)-(\d{4})/.exec(listing.toString('latin1'));
  assert.ok(m, 'no time in the listing\'s heading');
  return Date.UTC(+m[6], +m[4] - 1, +m[5], +m[1], +m[2], +m[3]) / 1000;
}
const clockText = (seconds) => new Date(seconds * 1000).toISOString().slice(0, 19).replace('T', ' ');

// The runner's LPT1.PRN for `keys`, with its heading's time `seconds`: the
// runner's clock runs by its own ticks from the time it is given, the same
// way each run, so a first run tells how far.
function runnerPrintout(keys, until, seconds) {
  // The runner's printer takes its bytes as fast as a real one would: a
  // long listing takes minutes of the runner's clock.
  const run = (start) => runRunner(`${keys}`, until, '', (dir) => fs.readFileSync(path.join(dir, 'LPT1.PRN')),
                                   [], `clock ${clockText(start)}\n`, 900);
  const probe = Date.UTC(2027, 0, 1, 12) / 1000;
  return run(seconds - (clockOf(run(probe)) - probe));
}

// `raster` is `picture` as a rasteriser resampling it by less than a pixel
// gives it: each of its pixels lies within the values of the picture's
// pixel there and its eight neighbours.
function compareResampled(raster, picture, what) {
  assert.deepStrictEqual([raster.width, raster.height], [picture.width, picture.height], `${what}: the sizes differ`);
  const { width, height } = picture;
  let outside = 0, exact = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const v = raster.grey[y * width + x];
      if (v === picture.grey[y * width + x]) {
        ++exact;
        continue;
      }
      let lo = 255, hi = 0;
      for (let yy = Math.max(0, y - 1); yy <= Math.min(height - 1, y + 1); ++yy) {
        for (let xx = Math.max(0, x - 1); xx <= Math.min(width - 1, x + 1); ++xx) {
          lo = Math.min(lo, picture.grey[yy * width + xx]);
          hi = Math.max(hi, picture.grey[yy * width + xx]);
        }
      }
      if (v < lo || v > hi) ++outside;
    }
  }
  assert.strictEqual(outside, 0, `${what}: ${outside} pixels are none of their neighbourhood's`);
  assert.ok(exact > 0.9 * width * height, `${what}: only ${exact} pixels are the same`);
}

const pdfInfo = (file) => childProcess.execFileSync('pdfinfo', [file]).toString();

test('a listing of the whole catalogue downloads as a PDF of the same pages as korvelin-printout\'s PNG pages, ' +
     'as PNG pages and as the bytes of the runner\'s LPT1.PRN, and prints one page to a sheet', async () => {
  // Every object: no map, not the window's objects alone.
  const keys = MAIN_MENU + '{F3}{F5}Y{ENTER}N{ENTER}N{ENTER}';
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvelin-web-printout-'));
  try {
    // The runner's printout of the same keys at the same time of day: the
    // listing's heading has it to the second, and the start's minute is
    // below it. The runner's clock only starts at a given time, so a minute
    // turning between the page's start and its printout is tried again.
    let context, page, printed;
    for (let attempt = 0; ; ++attempt) {
      context = await browser.createBrowserContext();
      page = await openPage(context);
      await press(page, keys);
      await waitFor('the printout', () => page.evaluate(() => korvelin.printouts() === 1));
      await waitForScreen(page, 'P R I N T [F5]');
      await printoutsDrawn(page, 1, 60000);
      const inPage = await fileBytes(page, 'LPT1.PRN');
      printed = runnerPrintout(keys, 'P R I N T [F5]', clockOf(inPage));
      if (inPage.equals(printed) || attempt === 2) break;
      await context.close();
    }
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work,
                                                        browserContextId: context.id });
    // Its pages as PNG files.
    fs.writeFileSync(path.join(work, 'LPT1.PRN'), printed);
    childProcess.execFileSync(printoutRenderer, [path.join(work, 'LPT1.PRN'), path.join(work, 'runner.png')]);
    const pngPages = fs.readdirSync(work).filter((n) => /^runner-\d+\.png$/.test(n)).length;
    assert.ok(pngPages > 1, `the whole catalogue's listing has ${pngPages} pages`);
    assert.strictEqual(await page.$$eval('.printout figure', (f) => f.length), pngPages);
    const download = async (selector, name) => {
      await page.$eval(selector, (b) => b.click());
      const file = path.join(work, name);
      await waitFor(name, () => fs.existsSync(file) && !fs.existsSync(file + '.crdownload') && fs.statSync(file).size > 0);
      await sleep(200);
      return file;
    };
    const bytes = await download('.printout > div:first-child > button', 'printout-1.prn');
    assert.ok(fs.readFileSync(bytes).equals(printed), 'the printout\'s bytes are not the runner\'s LPT1.PRN');

    const pdf = await download('.printout button.pdf', 'printout-1.pdf');
    const info = pdfInfo(pdf);
    assert.match(info, new RegExp(`Pages:\\s+${pngPages}\\n`));
    assert.match(info, /Page size:\s+612 x 792 pts/);
    // Rasterised at the pages' 144 dots per inch: pdftoppm smooths the
    // picture's edges a little, pdftocairo gives it back as it is.
    childProcess.execFileSync('pdftoppm', ['-r', '144', '-gray', '-f', '1', '-l', '1', pdf, path.join(work, 'pdf')]);
    const raster = fs.readdirSync(work).find((n) => /^pdf-0*1\.pgm$/.test(n));
    const runnerPage = pngGrey(path.join(work, 'runner-1.png'));
    compareResampled(pgmGrey(path.join(work, raster)), runnerPage, 'the PDF\'s first page from pdftoppm');
    childProcess.execFileSync('pdftocairo', ['-png', '-r', '144', '-gray', '-f', '1', '-l', '1', pdf,
                                             path.join(work, 'cairo')]);
    const cairo = fs.readdirSync(work).find((n) => /^cairo-0*1\.png$/.test(n));
    compareGrey(pngGrey(path.join(work, cairo)), runnerPage, 'the PDF\'s first page from pdftocairo', 0);

    const png = await download('.printout figure button.png', 'printout-1-page-1.png');
    compareGrey(pngGrey(png), runnerPage, 'the PNG page', 0);

    // Print: the browser's print dialogue on the printout's pages alone.
    await page.evaluate(() => { window.printed = 0; window.print = () => { ++window.printed; }; });
    await page.$eval('.printout button.print', (b) => b.click());
    await waitFor('the print dialogue', () => page.evaluate(() => window.printed === 1));
    const sheets = path.join(work, 'sheets.pdf');
    await page.pdf({ path: sheets, preferCSSPageSize: true, printBackground: true });
    const sheetInfo = pdfInfo(sheets);
    assert.match(sheetInfo, new RegExp(`Pages:\\s+${pngPages}\\n`), sheetInfo);
    assert.match(sheetInfo, /Page size:\s+612 x 792 pts/);
    await context.close();
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});

// --- offline and installable ---------------------------------------------------------------

test('installable, and offline once loaded: with the server stopped a reload starts the program with the ' +
     'saved catalogue; a new build replaces the cache', async () => {
  // A server and a copy of the site of this test's own, to stop and change.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'korvelin-web-site-'));
  fs.cpSync(siteDir, site, { recursive: true, filter: (f) => !/CMakeFiles|\/data$|\.cmake$|Makefile|CMakeCache/.test(f) });
  let server = await serve(site);
  const port = server.address().port;
  const stop = () => { server.closeAllConnections(); server.close(); };
  try {
    // Installing needs a profile that is kept (not incognito): the browser's own.
    const page = await browser.defaultBrowserContext().newPage();
    await page.setViewport({ width: 1400, height: 900 });
    await page.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load' });
    await waitFor('the first frame', () => page.evaluate(() => korvelin.frames() > 0));
    const build = /const BUILD = '([0-9a-f]{16})'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
    await waitFor('the offline copy', () => page.evaluate(async (name) => navigator.serviceWorker.controller !== null &&
      (await caches.keys()).includes(name) && (await (await caches.open(name)).keys()).length > 10, 'korvelin-' + build));
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.ok(manifest.icons.some((i) => i.sizes === '256x256'));
    for (const icon of manifest.icons) assert.ok(fs.existsSync(path.join(site, icon.src)), icon.src);

    await press(page, MAIN_MENU);
    await waitForScreen(page, 'Q U I T [F9]');
    await press(page, '{F3}{F3}MINE.DAT{ENTER}');
    await waitForScreen(page, 'S A V E [F3]');
    await waitFor('MINE.DAT stored', () => page.evaluate(() => korvelin.files().includes('MINE.DAT')));
    // A catalogue from beside the page is kept once it has been opened.
    await press(page, '{F2}STARS.DAT{ENTER}');
    await waitForScreen(page, 'S A V E [F3]');
    await waitFor('STARS.DAT in the offline copy', () => page.evaluate(async (name) =>
      (await (await caches.open(name)).keys()).some((r) => r.url.endsWith('/STARS.DAT')), 'korvelin-' + build));

    stop();
    await assert.rejects(fetch(`http://127.0.0.1:${port}/index.html`), 'the server still answers');
    await page.reload({ waitUntil: 'load' });
    await waitForScreen(page, '[PRESS E TO EXPLAIN]', 30000);
    assert.ok((await page.evaluate(() => korvelin.files())).includes('MINE.DAT'));
    await press(page, MAIN_MENU + '{F3}{F2}MINE.DAT{ENTER}');
    await waitForScreen(page, 'S A V E [F3]');
    assert.doesNotMatch(await screenText(page), /N O T    F O U N D/);
    await press(page, '{F2}STARS.DAT{ENTER}');
    await waitForScreen(page, 'S A V E [F3]');
    assert.doesNotMatch(await screenText(page), /N O T    F O U N D/, 'STARS.DAT does not open offline');
    // One never opened is not there offline: the program's missing file,
    // and the page says why.
    await press(page, '{F2}DEEPSKY.DAT{ENTER}');
    await waitFor('the missing file', async () => (await screenText(page)).includes('F I L E    N O T    F O U N D'));
    assert.match((await statusLine(page)).text, /DEEPSKY\.DAT, which comes with the page, could not be fetched/);

    // A new build: its worker's cache replaces the old one.
    const worker = path.join(site, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(build, 'feedfacefeedface'));
    server = await serve(site, port);
    await page.reload({ waitUntil: 'load' });
    await waitFor('the new cache alone', () => page.evaluate(async () =>
      JSON.stringify(await caches.keys()) === '["korvelin-feedfacefeedface"]'), 30000);
    await page.evaluate(async () => {
      for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
      indexedDB.deleteDatabase('/files');
    });
    await page.close();
  } finally {
    stop();
    fs.rmSync(site, { recursive: true, force: true });
  }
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

// What a page asks for itself (its service worker's requests are not its
// own) from its navigation until the program waits at the plot window:
// each path with how often it was asked for, and the responses.
async function startRequests(context, url) {
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  const asked = new Map(), responses = [];
  page.on('request', (r) => {
    const name = new URL(r.url()).pathname;
    asked.set(name, (asked.get(name) || 0) + 1);
  });
  page.on('response', (r) => responses.push(r));
  await page.goto(url, { waitUntil: 'load' });
  await waitForScreen(page, '[PRESS E TO EXPLAIN]', 30000);
  return { page, asked, responses };
}
const siteFile = (name) => (name === '/' ? 'index.html' : name.replace(/^\//, ''));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The whole-catalogue listing from the plot window (all objects, no map):
// milliseconds from its last key to its bytes handed to the page, and on
// to its last page drawn.
const LISTING_QUESTIONS = '{F3}{F5}Y{ENTER}N{ENTER}';
async function timeListing(page) {
  const count = await page.evaluate(() => korvelin.printouts());
  await press(page, LISTING_QUESTIONS);
  await waitForScreen(page, 'WINDOW DATA ONLY');
  await press(page, 'N{ENTER}');
  await waitFor('the listing', () => page.evaluate((n) => korvelin.printouts() === n + 1, count), 120000);
  await waitForScreen(page, 'P R I N T [F5]', 120000);
  await waitFor('its pages', () => page.evaluate((n) => korvelin.printoutTimes()[n].drawn !== null, count), 120000);
  const [key, times] = await page.evaluate((n) => [korvelin.lastKeyMs(), korvelin.printoutTimes()[n]], count);
  await press(page, '{ESC}');
  await waitForScreen(page, 'Q U I T [F9]');
  return { bytes: times.bytes - key, drawn: times.drawn - key };
}

// The site served by tools/serve-web, which sends the build's .gz copies.
async function serveCompressed(dir) {
  const server = childProcess.spawn('python3', [path.join(sourceDir, 'tools/serve-web'), '--port', '0', dir],
                                    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env,
                                                                                   KORVELIN_SERVE_QUIET: '1' } });
  const url = await new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (d) => {
      said += d;
      const m = /(http:\/\/\S+)/.exec(said);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`tools/serve-web ended (${code}): ${said}`)));
  });
  return { url, stop: () => server.kill() };
}

// What the first frame costs on this machine without the program: a bare
// canvas page drawing one picture, and one that first fetches and compiles
// the program's code (korvelin.wasm). Milliseconds after navigation, the
// median of 5, each in a fresh browser profile.
async function baselineFirstFrames() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvelin-web-baseline-'));
  const draw = 'const c = document.querySelector("canvas").getContext("2d");' +
               'c.putImageData(c.createImageData(640, 350), 0, 0); window.firstFrameMs = performance.now();';
  const page = (script) => `<!doctype html><html><head><meta charset="utf-8"><title>baseline</title></head>` +
                           `<body><canvas width="640" height="350"></canvas><script>${script}</script></body></html>`;
  fs.writeFileSync(path.join(dir, 'canvas.html'), page(draw));
  fs.writeFileSync(path.join(dir, 'wasm.html'), page(
    `WebAssembly.compileStreaming(fetch("korvelin.wasm")).then(() => { ${draw} });`));
  fs.copyFileSync(path.join(siteDir, 'korvelin.wasm'), path.join(dir, 'korvelin.wasm'));
  const server = await serve(dir);
  try {
    const result = {};
    for (const name of ['canvas', 'wasm']) {
      const times = [];
      for (let i = 0; i < 5; ++i) {
        const context = await browser.createBrowserContext();
        const tab = await context.newPage();
        await tab.goto(`http://127.0.0.1:${server.address().port}/${name}.html`, { waitUntil: 'load' });
        await waitFor('the baseline\'s frame', () => tab.evaluate(() => window.firstFrameMs !== undefined));
        times.push(await tab.evaluate(() => window.firstFrameMs));
        await context.close();
      }
      result[name] = median(times);
    }
    return result;
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function figures() {
  // The first frame, from a fresh browser profile each time.
  const firstFrames = [];
  let fetched, late;
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const { page, asked } = await startRequests(context, base);
    firstFrames.push(await page.evaluate(() => korvelin.firstFrameMs()));
    fetched = asked;
    // The program's code and data are asked for before korvelin.js has
    // even arrived, let alone run: the files it would fetch too late.
    late = await page.evaluate(() => {
      const at = Object.fromEntries(performance.getEntriesByType('resource')
        .map((e) => [e.name.split('/').pop(), e]));
      return ['korvelin.wasm', 'korvelin.data'].filter((n) => !(at[n].startTime < at['korvelin.js'].responseEnd));
    });
    await context.close();
  }
  const names = [...fetched.keys()];
  const twice = names.filter((n) => fetched.get(n) > 1);
  const files = names.map(siteFile);
  const bytes = files.reduce((sum, n) => sum + fs.statSync(path.join(siteDir, n)).size, 0);
  // As the precompressed copies: the .gz ones (any browser takes them), and
  // what tools/serve-web sends the browser (.br when the build made them).
  const gzipped = files.reduce((sum, n) => {
    const gz = path.join(siteDir, n + '.gz');
    return sum + fs.statSync(fs.existsSync(gz) ? gz : path.join(siteDir, n)).size;
  }, 0);
  const compressed = await serveCompressed(siteDir);
  let transfer = 0;
  try {
    const context = await browser.createBrowserContext();
    const { responses } = await startRequests(context, compressed.url);
    for (const r of responses) transfer += +(r.headers()['content-length'] || 0);
    await context.close();
  } finally {
    compressed.stop();
  }

  const baseline = await baselineFirstFrames();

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

  // The listing: the first of a page (its code maybe not yet optimised by
  // the browser), then four more in the same page.
  const listings = [];
  for (let i = 0; i < 5; ++i) listings.push(await timeListing(page));
  await context.close();
  const listingMs = median(listings.map((l) => l.bytes));
  const drawnMs = median(listings.map((l) => l.drawn));

  console.log(`figure: the whole-catalogue listing: ${listingMs.toFixed(0)} ms from the key to its bytes in the ` +
              `page (median of 5; ${listings.map((l) => l.bytes.toFixed(0)).join(', ')} ms), its pages drawn ` +
              `${drawnMs.toFixed(0)} ms after the key`);
  console.log(`figure: at the main menu ${(rendererCpu * 100).toFixed(1)} % of one core for the page's ` +
              `process, ${(menuCpu * 100).toFixed(1)} % for all the browser's processes; the page's main ` +
              `thread busy ${(mainThread * 100).toFixed(2)} % of the time, running script ${(script * 100).toFixed(2)} %`);
  console.log(`figure: download ${bytes} bytes (${(bytes / 1e6).toFixed(2)} MB) in ${files.join(' ')}; ` +
              `${gzipped} bytes (${(gzipped / 1e3).toFixed(0)} KB) as their .gz copies, ${transfer} bytes ` +
              `(${(transfer / 1e3).toFixed(0)} KB) sent to the browser by tools/serve-web`);
  console.log(`figure: first frame ${median(firstFrames).toFixed(0)} ms after navigation (median of 5: ` +
              `${firstFrames.map((f) => f.toFixed(0)).join(', ')} ms); a bare canvas page ` +
              `${baseline.canvas.toFixed(0)} ms, one that first fetches and compiles korvelin.wasm ` +
              `${baseline.wasm.toFixed(0)} ms`);
  return {
    figures: {
      listing_ms: +listingMs.toFixed(1),
      listing_pages_drawn_ms: +drawnMs.toFixed(1),
      first_frame_ms: +median(firstFrames).toFixed(1),
      first_frame_bare_canvas_ms: +baseline.canvas.toFixed(1),
      first_frame_bare_wasm_ms: +baseline.wasm.toFixed(1),
      download_bytes: bytes,
      transfer_bytes: gzipped,
      transfer_served_bytes: transfer,
      menu_cpu_percent_page: +(rendererCpu * 100).toFixed(2),
      menu_cpu_percent_browser: +(menuCpu * 100).toFixed(2),
      menu_main_thread_percent: +(mainThread * 100).toFixed(3),
      files: files,
    },
    twice,
    late,
  };
}

// The figures, within limits that leave room for a slow machine yet fail
// when what makes them small is lost.
function checkFigures({ figures: f, twice, late }) {
  assert.deepStrictEqual(twice, [], 'fetched more than once at the start');
  assert.deepStrictEqual(late, [], 'fetched only once korvelin.js has arrived');
  assert.ok(!f.files.includes('NAMES.DAT') && !f.files.includes('STARS.DAT') && !f.files.includes('DEEPSKY.DAT'),
            `the start fetches ${f.files.join(' ')}`);
  assert.ok(f.download_bytes < 1.5e6, `the download is ${f.download_bytes} bytes, 1.5 MB or more`);
  assert.ok(f.transfer_bytes < 400e3, `the .gz copies are ${f.transfer_bytes} bytes, 400 KB or more`);
  assert.ok(f.transfer_served_bytes <= f.transfer_bytes, `tools/serve-web sends ${f.transfer_served_bytes} bytes`);
  // About 35-40 ms on a quiet machine (the window takes about 20 ms).
  assert.ok(f.listing_ms < 100, `the listing takes ${f.listing_ms} ms to its bytes, 100 ms or more`);
  // About 47-53 ms on a quiet machine (55-60 ms while the program's font
  // was read through a C++ stream and korvelin.js held back the end of the
  // page, 85-95 ms while the page fetched the program only once its
  // scripts had run), and 60-80 ms on a busy machine even now; on two
  // cores everything in the browser is slower (about 120 ms, against 60 ms
  // for the bare page that fetches and compiles the same code). So the
  // limit is 100 ms or, where even that bare page is slow, three times
  // it: it catches a start gone much slower, the check of what is fetched
  // late above the one that made it slow.
  const frameLimit = Math.max(100, 3 * f.first_frame_bare_wasm_ms);
  assert.ok(f.first_frame_ms < frameLimit,
            `the first frame comes ${f.first_frame_ms} ms after navigation, ${frameLimit} ms or more ` +
            `(the bare page that compiles the same code: ${f.first_frame_bare_wasm_ms} ms)`);
}

(async () => {
  const server = await serve(siteDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  // Chromium's sandbox does not run as root; anyone else keeps it.
  const rootOnly = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await puppeteer.launch({ executablePath: browserPath, headless: true,
                                     args: [...rootOnly, '--disable-gpu', '--disable-dev-shm-usage'] });
  if (figuresOnly) {
    const measured = await figures();
    await browser.close();
    server.close();
    printJson(measured.figures);
    process.exit(0);
  }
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
    if (!only) checkFigures(await figures());
  } catch (e) {
    ++failed;
    console.log('FAILED figures: ' + e.message);
  }
  await browser.close();
  server.close();
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
})();
