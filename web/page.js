// The page around the program: the canvas, the key queue, the files kept in
// the browser (IndexedDB, through emscripten's IDBFS), the printouts, and
// the test hook `window.korvelin`. The program (korvelin.js, WebAssembly)
// calls `korvelinPage` from its web backend.
'use strict';

(function () {
  const WIDTH = 640, HEIGHT = 350;
  const FILES = '/files';  // the program's current directory
  const DATA = '/data';  // the files start-up reads (korvelin.data)
  // The standard 16 colours, as the program's palette.
  const PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');
  const filesList = document.getElementById('files');
  const printouts = document.getElementById('printouts');

  const keys = [];
  let wakeUp = null;  // ends the program's wait early when a key comes
  const channel = new MessageChannel(), turn = channel.port1, turnSender = channel.port2;
  let textGrid = '';
  let idle = false;
  let frames = 0;
  let firstFrameMs = null;
  let running = false;
  let started = false;  // the program has asked for its first key
  let filesReady = false;  // the store has been read into the directory
  let ended = null;
  let printoutCount = 0;
  const printoutTimes = [];  // when each printout's bytes arrived and its last page was drawn

  // --- the screen's text, for screen readers ----------------------------------

  // The 25 rows as the program shows them (the same characters as the
  // scripted runner's `screen`), kept up to date; and the rows that changed
  // since the last such word, said politely once the screen has settled:
  // the new menu, the message, the answer typed. Only what follows a key
  // (for a few seconds, or until the program waits for the next one) is
  // news: the clock ticking by itself is not said.
  const screenTextView = document.getElementById('screen-text');
  const screenNews = document.getElementById('screen-news');
  const NEWS_SETTLE_MS = 300;  // a quickly typed word is one piece of news
  const NEWS_AFTER_KEY_MS = 4000;
  let keyedSinceNews = true;  // the screen the program starts on is news too
  let lastKeyMs = performance.now();
  let newsRows = [];
  let newsTimer = null;

  function showScreenText(text) {
    screenTextView.textContent = text;
  }
  // Menus spell their items out letter by letter ("Q U I T"): said as words.
  function spoken(row) {
    return row.replace(/(?<![A-Za-z0-9])[A-Z](?: [A-Z]){2,}(?![A-Za-z0-9])/g, (m) => m.replace(/ /g, ''))
      .replace(/\s+/g, ' ').trim();
  }
  function tellNews() {
    newsTimer = null;
    const rows = textGrid.split('\n').slice(0, 25);
    const changed = rows.filter((row, i) => row !== newsRows[i]).map(spoken).filter((row) => row !== '');
    newsRows = rows;
    if (changed.length) screenNews.textContent = changed.join('\n');
  }
  // The screen changed, or the program waits for a key: news once it has
  // settled, if a key led to it.
  function newsAfterKey() {
    if (!keyedSinceNews && performance.now() - lastKeyMs > NEWS_AFTER_KEY_MS) return;
    keyedSinceNews = false;
    clearTimeout(newsTimer);
    newsTimer = setTimeout(tellNews, NEWS_SETTLE_MS);
  }

  // The side panel (and the key bar) come once the screen has its first
  // picture, or once the start has failed.
  function showSidePanel() {
    if (!document.body.classList.contains('starting')) return;
    showKeyBar();
    document.body.classList.remove('starting');
  }

  function say(text, isError) {
    status.textContent = text;
    status.className = isError ? 'error' : '';
  }

  // Keys as the window maps them: -1 none; a code point for a typed
  // character or a control character; SPECIAL + scan code for the rest.
  const SPECIAL = 0x200000;
  const PLAIN = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  const SCAN = { ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, PageUp: 73, PageDown: 81,
                 Home: 71, End: 79, Insert: 82, Delete: 83 };
  function keyCode(e) {
    if (e.key in PLAIN) return PLAIN[e.key];
    if (e.key in SCAN) return SPECIAL + SCAN[e.key];
    const f = /^F([0-9]+)$/.exec(e.key);
    if (f) return +f[1] >= 1 && +f[1] <= 10 ? SPECIAL + 58 + +f[1] : null;
    if (e.ctrlKey && !e.altKey && !e.metaKey && /^[a-zA-Z]$/.test(e.key)) {
      return e.key.toLowerCase().charCodeAt(0) - 96;
    }
    if ((!e.ctrlKey || e.altKey) && !e.metaKey && [...e.key].length === 1) return e.key.codePointAt(0);
    return null;
  }

  canvas.addEventListener('keydown', (e) => {
    if (e.key === 'F11') {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    if (e.key === 'F12') {
      e.preventDefault();
      screenshot();
      return;
    }
    const code = keyCode(e);
    if (code === null) return;
    // The key is the program's, not the browser's (F5 is no reload here).
    e.preventDefault();
    queueKey(code);
  });
  // A click or a tap on the screen gives it the keys.
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // Every key for the program comes here: the keyboard's, the key bar's and
  // the device keyboard's (and the test hook's).
  function queueKey(code) {
    if (!running) return;
    keys.push(code);
    // Not idle until the program has taken and answered the key: it may
    // move the key from this queue into its own before it acts on it.
    idle = false;
    keyedSinceNews = true;
    lastKeyMs = performance.now();
    if (wakeUp) wakeUp();
  }

  // --- the key bar -------------------------------------------------------------

  // A touch screen brings no Esc, arrows or F-keys, and no keyboard at all
  // until a text field asks for one: the key bar has them, and a field that
  // opens the device's keyboard for letters and digits. It shows by itself
  // on a touch screen (a coarse pointer, or a touch seen); the visitor's
  // own choice, kept in this browser, goes before that.
  const keyBar = document.getElementById('key-bar');
  const keyBarSwitch = document.getElementById('key-bar-switch');
  const typing = document.getElementById('typing');
  const KEY_BAR_CHOICE = 'korvelin-key-bar';  // 'on' or 'off' (localStorage)
  const coarsePointer = window.matchMedia('(pointer: coarse)');
  let touchSeen = false;

  function keyBarChoice() {
    try { return localStorage.getItem(KEY_BAR_CHOICE); } catch (e) { return null; }
  }
  function keyBarShown() {
    const choice = keyBarChoice();
    if (choice === 'on' || choice === 'off') return choice === 'on';
    return coarsePointer.matches || touchSeen;
  }
  function showKeyBar() {
    const shown = keyBarShown();
    keyBar.hidden = !shown;
    document.body.classList.toggle('key-bar', shown);
    keyBarSwitch.textContent = shown ? 'Hide the key bar' : 'Show the key bar';
    keyBarSwitch.setAttribute('aria-pressed', String(shown));
  }
  keyBarSwitch.addEventListener('click', () => {
    try { localStorage.setItem(KEY_BAR_CHOICE, keyBarShown() ? 'off' : 'on'); } catch (e) { /* not kept */ }
    showKeyBar();
  });
  coarsePointer.addEventListener('change', showKeyBar);
  window.addEventListener('touchstart', () => {
    if (touchSeen) return;
    touchSeen = true;
    showKeyBar();
  }, { capture: true, passive: true });
  // Shown with the side panel (showSidePanel), once the program has started:
  // reading the visitor's choice is not for the start to wait on.

  function barCode(button) {
    if (button.dataset.code) return +button.dataset.code;
    return SPECIAL + +button.dataset.scan;
  }
  // A key acts when pressed, and the keys that move or delete repeat while
  // held. The press takes no focus: an open device keyboard stays open.
  let repeatTimer = null;
  function stopRepeat() {
    clearTimeout(repeatTimer);
    clearInterval(repeatTimer);
    repeatTimer = null;
    for (const b of keyBar.querySelectorAll('.pressed')) b.classList.remove('pressed');
  }
  for (const button of keyBar.querySelectorAll('button[data-code], button[data-scan]')) {
    button.tabIndex = -1;
    button.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      stopRepeat();
      button.classList.add('pressed');
      queueKey(barCode(button));
      if (button.hasAttribute('data-repeat')) {
        repeatTimer = setTimeout(() => { repeatTimer = setInterval(() => queueKey(barCode(button)), 80); }, 450);
      }
    });
    button.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });
    button.addEventListener('mousedown', (e) => e.preventDefault());
    // A click from a keyboard or an assistive technology (no pointer).
    button.addEventListener('click', (e) => { if (e.detail === 0) queueKey(barCode(button)); });
  }
  for (const type of ['pointerup', 'pointercancel', 'pointerleave']) keyBar.addEventListener(type, stopRepeat);
  window.addEventListener('blur', stopRepeat);

  // The device keyboard: a text field whose characters go to the program
  // one by one, as typed keys do, and are taken out of the field again.
  let typingWasFocused = false;
  const keyboardButton = document.getElementById('device-keyboard');
  keyboardButton.addEventListener('pointerdown', () => { typingWasFocused = document.activeElement === typing; });
  keyboardButton.addEventListener('click', (e) => {
    const open = e.detail === 0 ? document.activeElement === typing : typingWasFocused;
    if (open) canvas.focus();
    else typing.focus();
  });
  function sendTyped() {
    const text = typing.value;
    typing.value = '';
    for (const ch of text) queueKey(ch === '\n' ? 13 : ch.codePointAt(0));
  }
  typing.addEventListener('input', (e) => { if (!e.isComposing) sendTyped(); });
  typing.addEventListener('compositionend', sendTyped);
  typing.addEventListener('keydown', (e) => {
    if (e.isComposing || e.key === 'Unidentified' || e.key === 'Process') return;
    // Characters arrive as input; the named keys (Enter, Backspace, Esc,
    // arrows, F-keys...) go as they would from the screen.
    if ([...e.key].length === 1 && !e.ctrlKey) return;
    if (e.key === 'Backspace' && typing.value !== '') return;
    const code = keyCode(e);
    if (code === null) return;
    e.preventDefault();
    queueKey(code);
  });

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else canvas.requestFullscreen().catch(() => {});
  }

  function stamp() {
    const d = new Date(), p = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}${p(d.getMonth() + 1)}${p(d.getDate())}-${p(d.getHours())}${p(d.getMinutes())}${p(d.getSeconds())}`;
  }

  function offer(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function screenshot() {
    canvas.toBlob((blob) => blob && offer(blob, `korvelin-${stamp()}.png`), 'image/png');
  }

  // --- files -----------------------------------------------------------------

  // The program's catalogue at start: a stored one shadows the bundled copy
  // in /data, as the current directory is looked in first.
  const CATALOGUE = 'ASTRO.DAT';
  const NOTE = 'korvelin-note';  // what a reload the page made has to say (sessionStorage)

  // SAVE writes a hidden temporary beside its file and renames it over the
  // file: a reload in between leaves the temporary in the store. It is no
  // visitor's file, so the list never shows one and the start removes them
  // (no SAVE runs yet then), as the window's DIR and next SAVE do.
  const SAVE_TEMPORARY_PREFIX = '.korvelin-save.';
  const SAVE_TEMPORARY_RANDOM = 6;  // the XXXXXX of the temporary's name
  const utf8 = new TextEncoder();
  function isSaveTemporary(name) {
    return name.startsWith(SAVE_TEMPORARY_PREFIX) &&
           utf8.encode(name).length === utf8.encode(SAVE_TEMPORARY_PREFIX).length + SAVE_TEMPORARY_RANDOM;
  }

  // A file picker hands over bare names, but a drop or a script can give
  // any string: a path ("../x", "sub/x") would be written outside the
  // stored folder (and so lost at a reload) or into a folder that is not
  // there, and "", "." and ".." name no file at all.
  function plainFileName(name) {
    return name !== '' && name !== '.' && name !== '..' && !/[/\\\0]/.test(name);
  }

  function readyFiles() {
    return filesReady && Module.FS;
  }

  function isStoredFile(name) {
    const FS = Module.FS;
    const found = FS.analyzePath(FILES + '/' + name);
    return found.exists && FS.isFile(found.object.mode);
  }

  function fileNames() {
    const FS = Module.FS;
    return FS.readdir(FILES).filter((n) => n !== '.' && n !== '..' && !isSaveTemporary(n) &&
                                          FS.isFile(FS.stat(FILES + '/' + n).mode)).sort();
  }

  function removeSaveTemporaries() {
    const FS = Module.FS;
    let removed = 0;
    for (const name of FS.readdir(FILES)) {
      if (!isSaveTemporary(name) || !FS.isFile(FS.stat(FILES + '/' + name).mode)) continue;
      FS.unlink(FILES + '/' + name);
      ++removed;
    }
    return removed;
  }

  function fileButton(text, title, action) {
    const button = document.createElement('button');
    button.className = text;
    button.textContent = text;
    button.title = title;
    button.addEventListener('click', action);
    return button;
  }

  function showFiles() {
    filesList.textContent = '';
    for (const name of fileNames()) {
      const item = document.createElement('li');
      item.textContent = name;
      item.appendChild(fileButton('download', 'Download ' + name, () => {
        const bytes = Module.FS.readFile(FILES + '/' + name);
        offer(new Blob([bytes], { type: 'application/octet-stream' }), name);
      }));
      item.appendChild(fileButton('delete', 'Delete ' + name + ' from this browser', () => deleteFile(name)));
      filesList.appendChild(item);
    }
  }

  // Writes the directory back to IndexedDB; resolves to 0 when stored.
  function persist() {
    return new Promise((resolve) => {
      Module.FS.syncfs(false, (err) => {
        if (err) {
          say('The browser did not store the files (' + err + '): what was saved will be lost at a reload.', true);
        }
        try { showFiles(); } catch (e) { /* the list is only a view */ }
        resolve(err ? 1 : 0);
      });
    });
  }

  function errorText(err) {
    return (err && (err.message || err.code)) || String(err);
  }

  // The store keeps the only copy: a click alone must not lose it.
  async function deleteFile(name) {
    if (!window.confirm(`Delete ${name} from this browser? Download it first to keep a copy.`)) return;
    try {
      Module.FS.unlink(FILES + '/' + name);
    } catch (err) {
      say(`${name} was not deleted (${errorText(err)}).`, true);
      return;
    }
    if (await persist() === 0) {
      say(name === CATALOGUE ? `Deleted ${name}: the next start uses the bundled catalogue.` : `Deleted ${name}.`);
    }
  }

  // --- lists made into catalogue files ---------------------------------------------

  // A loaded CSV, list of names or observing list becomes a catalogue file
  // through the program's own import (korvelin_page_import in WebMain.cpp),
  // with the header of the stored ASTRO.DAT (else the bundled one). The name
  // index is fetched only when a list needs it, once.
  const IMPORT = '/import';
  let nameIndex = null;
  async function fetchNameIndex() {
    if (!nameIndex) {
      const answer = await fetch('NAMES.DAT');
      if (!answer.ok) throw new Error(`the name index NAMES.DAT could not be fetched (${answer.status})`);
      nameIndex = new Uint8Array(await answer.arrayBuffer());
    }
    return nameIndex;
  }

  // { catalogue, name } for a list imported, { refused } for one refused,
  // neither for a catalogue file; with the import's messages.
  async function importList(name, bytes) {
    const FS = Module.FS;
    FS.mkdir(IMPORT);
    try {
      FS.writeFile(IMPORT + '/list', bytes);
      FS.writeFile(IMPORT + '/name', name + '\n');
      let status = Module._korvelin_page_import(0);
      if (status === 3) {
        FS.writeFile(IMPORT + '/NAMES.DAT', await fetchNameIndex());
        status = Module._korvelin_page_import(1);
      }
      const messages = FS.readFile(IMPORT + '/messages', { encoding: 'utf8' }).split('\n')
        .filter((line) => line !== '').map((line) => line.replace(/^!/, ''));
      if (status === 1) {
        return { messages, name: FS.readFile(IMPORT + '/out-name', { encoding: 'utf8' }),
                 catalogue: FS.readFile(IMPORT + '/out') };
      }
      return { messages, refused: status === 2 };
    } finally {
      for (const file of FS.readdir(IMPORT)) if (file !== '.' && file !== '..') FS.unlink(IMPORT + '/' + file);
      FS.rmdir(IMPORT);
    }
  }

  document.getElementById('upload').addEventListener('change', async (e) => {
    const chosen = [...e.target.files];
    e.target.value = '';
    if (!chosen.length) return;
    if (!readyFiles()) {
      say('The stored files are still being read: load the file again in a moment.', true);
      return;
    }
    const loaded = [], refused = [], said = [];
    let listRefused = false;
    for (const file of chosen) {
      const shown = JSON.stringify(file.name);
      if (!plainFileName(file.name)) {
        refused.push(`${shown} is not a plain file name (it names a folder or a path)`);
        continue;
      }
      if (isSaveTemporary(file.name)) {
        refused.push(`${shown} is the name of SAVE's temporary file`);
        continue;
      }
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const list = await importList(file.name, bytes);
        said.push(...list.messages);
        if (list.catalogue) {
          Module.FS.writeFile(FILES + '/' + list.name, list.catalogue);
          loaded.push(`${file.name} as ${list.name}`);
        } else {
          // A catalogue file, or a list that could not be imported: as it is.
          Module.FS.writeFile(FILES + '/' + file.name, bytes);
          loaded.push(file.name);
          if (list.refused) {
            listRefused = true;
            said.push(`${file.name}: stored as it is`);
          }
        }
      } catch (err) {
        refused.push(`${shown} could not be written (${errorText(err)})`);
      }
    }
    const stored = loaded.length ? await persist() === 0 : true;
    if (stored) {
      const parts = [];
      if (loaded.length) parts.push('Loaded ' + loaded.join(', ') + ' into the directory.');
      if (refused.length) parts.push('Not loaded: ' + refused.join('; ') + '.');
      say([parts.join(' '), ...said].join('\n'), refused.length > 0 || listRefused);
    }
    canvas.focus();
  });

  // The name the refused catalogue is kept under: the first one not taken.
  function setAsideName() {
    for (let n = 1; ; ++n) {
      const name = n === 1 ? 'ASTRO-REFUSED.DAT' : `ASTRO-REFUSED-${n}.DAT`;
      if (!Module.FS.analyzePath(FILES + '/' + name).exists) return name;
    }
  }

  // Moves the stored catalogue out of the way, so the next start finds the
  // bundled one, and starts. The reload waits for the store: a reload
  // before it would bring the refused file back.
  async function startWithBundledCatalogue(keptAs) {
    try {
      if (isStoredFile(CATALOGUE)) Module.FS.rename(FILES + '/' + CATALOGUE, FILES + '/' + keptAs);
    } catch (err) {
      say(`${CATALOGUE} could not be renamed (${errorText(err)}): delete it in the file list instead.`, true);
      return;
    }
    if (await persist() !== 0) return;
    // Said once the new start shows its first frame.
    try {
      sessionStorage.setItem(NOTE, `Started with the bundled catalogue; the refused ${CATALOGUE} is kept as ${keptAs}.`);
    } catch (e) { /* the start goes on without the note */ }
    location.reload();
  }

  function takeNote() {
    try {
      const note = sessionStorage.getItem(NOTE) || '';
      sessionStorage.removeItem(NOTE);
      return note;
    } catch (e) {
      return '';
    }
  }

  // --- printouts as PDF files and on paper ---------------------------------------

  const printoutList = [];  // every printout shown, oldest first
  const PRINTOUT_DPI = 144;  // the printout renderer's dots per inch

  // zlib-deflated bytes (PDF's FlateDecode), by the browser's own deflate.
  async function deflated(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // A PDF of grey pictures, one page each, at the size they print:
  // PRINTOUT_DPI dots to the inch, 72 points to the inch.
  async function pdfOfPages(pages) {
    const parts = [];
    let length = 0;
    const offsets = [];
    const put = (data) => {
      const bytes = typeof data === 'string' ? utf8.encode(data) : data;
      parts.push(bytes);
      length += bytes.length;
    };
    const object = (number, text) => {
      offsets[number] = length;
      put(`${number} 0 obj\n${text}\nendobj\n`);
    };
    put('%PDF-1.4\n%\u00e2\u00e3\u00cf\u00d3\n');
    const kids = pages.map((_, i) => `${3 + 3 * i} 0 R`).join(' ');
    object(1, '<< /Type /Catalog /Pages 2 0 R >>');
    object(2, `<< /Type /Pages /Kids [${kids}] /Count ${pages.length} >>`);
    for (let i = 0; i < pages.length; ++i) {
      const { width, height } = pages[i].canvas;
      const w = (width * 72 / PRINTOUT_DPI).toFixed(4).replace(/\.?0+$/, '');
      const h = (height * 72 / PRINTOUT_DPI).toFixed(4).replace(/\.?0+$/, '');
      const pageNumber = 3 + 3 * i, contents = pageNumber + 1, picture = pageNumber + 2;
      object(pageNumber, `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${w} ${h}] ` +
                         `/Resources << /XObject << /P ${picture} 0 R >> >> /Contents ${contents} 0 R >>`);
      const drawing = `q ${w} 0 0 ${h} 0 0 cm /P Do Q`;
      object(contents, `<< /Length ${drawing.length} >>\nstream\n${drawing}\nendstream`);
      const data = await deflated(pages[i].grey);
      offsets[picture] = length;
      put(`${picture} 0 obj\n<< /Type /XObject /Subtype /Image /Width ${width} /Height ${height} ` +
          `/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length ${data.length} >>\nstream\n`);
      put(data);
      put('\nendstream\nendobj\n');
    }
    const count = 3 + 3 * pages.length;
    const xref = length;
    let table = `xref\n0 ${count}\n0000000000 65535 f \n`;
    for (let n = 1; n < count; ++n) table += `${String(offsets[n]).padStart(10, '0')} 00000 n \n`;
    put(table + `trailer\n<< /Size ${count} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`);
    return new Blob(parts, { type: 'application/pdf' });
  }

  async function downloadPdf(printout) {
    try {
      offer(await pdfOfPages(printout.pages), `printout-${printout.number}.pdf`);
    } catch (err) {
      say(`The PDF of printout ${printout.number} could not be made (${errorText(err)}).`, true);
    }
  }

  // The browser's print dialogue with the printout's pages alone, one to a
  // sheet of the printout's paper, edge to edge.
  const printSheets = document.getElementById('print-sheets');
  const printPageSize = document.createElement('style');
  document.head.appendChild(printPageSize);
  async function printPrintout(printout) {
    printSheets.textContent = '';
    const { width, height } = printout.pages[0].canvas;
    printPageSize.textContent =
      `@page { size: ${width / PRINTOUT_DPI}in ${height / PRINTOUT_DPI}in; margin: 0; }`;
    const loads = [];
    for (const { canvas: page } of printout.pages) {
      const sheet = document.createElement('img');
      sheet.alt = '';
      sheet.src = page.toDataURL('image/png');
      loads.push(sheet.decode().catch(() => {}));
      printSheets.appendChild(sheet);
    }
    await Promise.all(loads);
    document.body.classList.add('printing');
    window.print();
  }
  window.addEventListener('afterprint', () => {
    document.body.classList.remove('printing');
    printSheets.textContent = '';
  });

  // --- offline ------------------------------------------------------------------

  // The service worker (sw.js, made by the build) keeps the site's files for
  // a start without the network; a new build brings a new one.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const wasControlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (wasControlled) say('A new version of KORVELIN is ready: reload the page to use it.');
    });
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('no offline copy:', errorText(err)));
  }

  // The program draws the printouts' pages in steps, oldest printout first,
  // each step a task of its own, so keys and the program's turns come in
  // between.
  const drawTurns = new MessageChannel();
  let drawing = false;
  function drawPrintouts() {
    if (drawing) return;
    drawing = true;
    drawTurns.port2.postMessage(0);
  }
  drawTurns.port1.onmessage = () => {
    let more = 0;
    try {
      more = Module._korvelin_page_printout_work();
    } catch (err) {
      say(`A printout's pages could not be drawn (${errorText(err)}).`, true);
    }
    if (more) drawTurns.port2.postMessage(0);
    else drawing = false;
  };
  function printoutBeingDrawn() {
    return printoutList[printoutTimes.findIndex((t) => t.drawn === null)];
  }

  // --- the program's side ------------------------------------------------------

  window.korvelinPage = {
    takeKey() { return keys.length ? keys.shift() : -1; },
    present(rgba) {
      // Straight from the program's memory: a copy of its 900 KB first
      // would be one more step before the picture is there.
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                                         WIDTH, HEIGHT), 0, 0);
      if (frames === 0) firstFrameMs = performance.now();
      if (++frames === 1) {
        showSidePanel();
        canvas.focus();
        say(takeNote());
        registerServiceWorker();
      }
    },
    // The text rows of the picture just presented, for the screen reader.
    screenText(text) {
      if (text === textGrid) return;
      textGrid = text;
      showScreenText(text);
      newsAfterKey();
    },
    setIdle(value) {
      idle = value && keys.length === 0;
      if (idle) newsAfterKey();
    },
    wait(ms) {
      // A turn of the event loop without a timer's clamp of 4 ms, for the
      // yields of a long computation.
      if (ms <= 0) return new Promise((resolve) => { turn.onmessage = () => resolve(); turnSender.postMessage(0); });
      return new Promise((resolve) => {
        const timer = setTimeout(() => { wakeUp = null; resolve(); }, ms);
        wakeUp = () => { clearTimeout(timer); wakeUp = null; resolve(); };
      });
    },
    beep() {
      try {
        const audio = this.audio || (this.audio = new AudioContext());
        const tone = audio.createOscillator(), gain = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = 800;
        gain.gain.value = 0.05;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 1 / 6);
      } catch (e) { /* no sound here: the beep is silent */ }
    },
    persist,
    // A bundled catalogue kept beside the page, the first time the program
    // looks for it (WebOs::FindDataFile): 0 once it is at `path`.
    async fetchDataFile(name, path) {
      try {
        const answer = await fetch(name);
        if (!answer.ok) throw new Error(`the server answered ${answer.status}`);
        Module.FS.writeFile(path, new Uint8Array(await answer.arrayBuffer()));
        return 0;
      } catch (err) {
        say(`${name}, which comes with the page, could not be fetched (${errorText(err)}).`, true);
        return 1;
      }
    },
    // A printout arrives as its bytes; its pages follow as the program draws
    // them, a step at a time between its own turns (drawPrintouts), and
    // printoutEnd says when the last one is there.
    printoutBegin(bytes) {
      const number = ++printoutCount;
      printoutTimes.push({ bytes: performance.now(), drawn: null });
      const box = document.createElement('div');
      box.className = 'printout';
      const title = document.createElement('div');
      title.textContent = `Printout ${number} (${bytes.length} bytes) `;
      // Until its pages are drawn, and after that when none had ink. A job
      // of control codes alone (a refused plot sends a few) would otherwise
      // be a white sheet, which looks like a page that failed to draw. Its
      // bytes stay downloadable all the same: they did go to LPT1.PRN.
      const nothing = document.createElement('span');
      nothing.className = 'drawing';
      nothing.textContent = 'drawing its pages\u2026 ';
      title.appendChild(nothing);
      const button = document.createElement('button');
      button.textContent = 'download bytes';
      button.addEventListener('click', () => offer(new Blob([bytes]), `printout-${number}.prn`));
      title.appendChild(button);
      box.appendChild(title);
      // The whole printout: as a PDF, or on the browser's printer. Shown
      // once it has a page.
      const tools = document.createElement('div');
      tools.className = 'tools';
      tools.hidden = true;
      const printout = { box, nothing, tools, number, bytes, pages: [] };
      tools.append(fileButton('pdf', `Download printout ${number} as a PDF file`, () => downloadPdf(printout)),
                   fileButton('print', `Print printout ${number}, one page to a sheet`, () => printPrintout(printout)));
      tools.children[0].textContent = 'Download PDF';
      tools.children[1].textContent = 'Print';
      box.appendChild(tools);
      printouts.prepend(box);
      printoutList.push(printout);
      drawPrintouts();
    },
    printoutPage(width, height, grey) {
      // Judged by the pixels the page would be drawn from, 255 being paper:
      // any other value is ink, however faint, whatever bytes put it there.
      // An inkless sheet is left out, as nobody keeps a blank one.
      if (grey.every((v) => v === 255)) return;
      const printout = printoutBeingDrawn();
      printout.nothing.remove();
      printout.tools.hidden = false;
      const page = document.createElement('canvas');
      page.width = width;
      page.height = height;
      const c = page.getContext('2d');
      const picture = c.createImageData(width, height);
      const pixels = new Uint32Array(picture.data.buffer);
      for (let i = 0; i < grey.length; ++i) pixels[i] = 0xFF000000 | (grey[i] * 0x010101);
      c.putImageData(picture, 0, 0);
      const number = printout.pages.length + 1;
      printout.pages.push({ canvas: page, grey: grey.slice() });
      page.setAttribute('role', 'img');
      page.setAttribute('aria-label', `Printout ${printout.number}, page ${number}`);
      const figure = document.createElement('figure');
      const caption = document.createElement('figcaption');
      caption.textContent = `Page ${number}`;
      caption.appendChild(fileButton('png', `Download page ${number} of printout ${printout.number} as a PNG picture`,
        () => page.toBlob((blob) => blob && offer(blob, `printout-${printout.number}-page-${number}.png`),
                          'image/png')));
      caption.lastChild.textContent = 'Download PNG';
      figure.append(page, caption);
      printout.box.appendChild(figure);
    },
    printoutEnd() {
      const printout = printoutBeingDrawn();
      printoutTimes[printout.number - 1].drawn = performance.now();
      if (printout.pages.length) return;
      printout.nothing.className = 'nothing';
      printout.nothing.textContent = 'nothing was printed ';
    },
    // The program asks for its first key once start-up is over: until then
    // a failure is one that every load would meet again.
    started() { started = true; },
    ended(code, message) {
      running = false;
      showSidePanel();
      ended = { status: code, message };
      const text = (message ? 'KORVELIN stopped: ' + message + '. ' : 'KORVELIN has ended. ') +
                   'Reload the page to start it again.';
      let storedCatalogue = false;
      try { storedCatalogue = code !== 0 && !started && isStoredFile(CATALOGUE); } catch (e) { /* no store */ }
      if (!storedCatalogue) {
        say(text, code !== 0);
        const again = document.createElement('button');
        again.textContent = 'Start again';
        again.addEventListener('click', () => location.reload());
        status.append(' ', again);
        return;
      }
      // Start-up reads the ASTRO.DAT stored in this browser before the
      // bundled one: a reload alone would stop the same way, for good.
      const keptAs = setAsideName();
      say(`KORVELIN stopped while starting: ${message || 'error ' + code}.`, true);
      const bundled = document.createElement('button');
      bundled.id = 'start-bundled';
      bundled.textContent = 'Start with the bundled catalogue';
      bundled.title = `Renames the stored ${CATALOGUE} to ${keptAs}, then starts`;
      bundled.addEventListener('click', () => startWithBundledCatalogue(keptAs));
      const again = document.createElement('button');
      again.textContent = 'Start again';
      again.addEventListener('click', () => location.reload());
      const choices = document.createElement('span');
      choices.className = 'choices';
      choices.append(`Every start reads the ${CATALOGUE} stored in this browser, so a reload stops the same way. `,
                     bundled, ` keeps the stored file as ${keptAs} and starts with the catalogue that came ` +
                     'with the page. ', again);
      status.append(choices);
    },
  };

  // --- the test hook -------------------------------------------------------------

  // window.korvelin: what a test (or a curious user in the console) can ask.
  //   textGrid()       the 80 x 25 text screen as 25 strings
  //   paletteIndices() the canvas as 640 x 350 colour indices 0-15, row by
  //                    row (-1 would mark a colour outside the palette)
  //   idle()           true while the program waits for a key with the
  //                    current screen on the canvas
  //   frames(), firstFrameMs(), ended(), printouts(), files()
  //   printoutTimes()  per printout: when its bytes arrived, when its last
  //                    page was drawn (performance.now() milliseconds)
  //   lastKeyMs()      when the last key was queued for the program
  //   type(codes)      queue keys as the key handler would (see keyCode)
  window.korvelin = {
    textGrid: () => textGrid.split('\n').slice(0, 25),
    paletteIndices() {
      const data = context.getImageData(0, 0, WIDTH, HEIGHT).data;
      const out = new Int8Array(WIDTH * HEIGHT);
      for (let i = 0; i < out.length; ++i) {
        const rgb = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
        out[i] = PALETTE.indexOf(rgb);
      }
      return out;
    },
    idle: () => idle && keys.length === 0,
    frames: () => frames,
    firstFrameMs: () => firstFrameMs,
    ended: () => ended,
    printouts: () => printoutCount,
    printoutTimes: () => printoutTimes,
    lastKeyMs: () => lastKeyMs,
    files: () => fileNames(),
    type(codes) {
      for (const c of codes) queueKey(c);
    },
  };

  // --- start-up --------------------------------------------------------------------

  // The program's code, compiled from the start of the page (index.html
  // begins it, see korvelinCode there, while the page is still being read):
  // the module takes it through instantiateWasm instead of fetching it. The
  // same for its data (korvelinData), which preInit unpacks.
  const code = window.korvelinCode || compileCode();
  function compileCode() {
    return fetch('korvelin.wasm', { credentials: 'same-origin' }).then((answer) => {
      if (!answer.ok) throw new Error(`korvelin.wasm: the server answered ${answer.status}`);
      // A server that does not call it application/wasm gets no streaming compile.
      return WebAssembly.compileStreaming(answer.clone())
        .catch(() => answer.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
    });
  }
  const data = window.korvelinData || fetch('korvelin.data', { credentials: 'same-origin' }).then((answer) => {
    if (!answer.ok) throw new Error(`korvelin.data: the server answered ${answer.status}`);
    return answer.arrayBuffer();
  });

  function cannotLoad(err) {
    showSidePanel();
    say(`KORVELIN could not be loaded (${errorText(err)}). Reload the page to try again.`, true);
  }

  let dataBytes = null;
  // korvelin.data (web/pack-data.py): the length of its index, the index
  // ([name, size] in order), then the files' bytes, into /data.
  function unpackData(bytes) {
    const FS = Module.FS;
    const indexLength = new DataView(bytes).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(bytes, 4, indexLength)));
    FS.mkdir(DATA);
    let at = 4 + indexLength;
    for (const [name, size] of index) {
      FS.writeFile(DATA + '/' + name, new Uint8Array(bytes, at, size));
      at += size;
    }
  }

  window.Module = {
    canvas,
    // With code, data and store at hand when korvelin.js has run, the
    // program starts at once, before the browser takes its next turn; else
    // as soon as the last of them is kept (each step below goes on in the
    // turn its promise was kept in, not a turn later).
    instantiateWasm(imports, receive) {
      code.then((module) => {
        performance.mark('korvelin-code-compiled');
        receive(new WebAssembly.Instance(module, imports));
      }).catch(cannotLoad);
      return {};
    },
    // The data is unpacked and the store read as soon as korvelin.js has
    // run, while the code may still be compiled: the program starts once
    // all are done.
    preInit: [() => {
      performance.mark('korvelin-store-open');
      const FS = Module.FS;
      Module.addRunDependency('korvelin-data');
      data.then((bytes) => {
        performance.mark('korvelin-data-fetched');
        dataBytes = bytes;
        Module.removeRunDependency('korvelin-data');
      }).catch(cannotLoad);
      FS.mkdir(FILES);
      FS.mount(FS.filesystems.IDBFS, {}, FILES);
      FS.chdir(FILES);
      Module.addRunDependency('korvelin-files');
      // A browser that has never stored the page's files has none to read
      // (index.html asked); the first SAVE makes the store.
      const read = (done) => (window.korvelinStoreFound || Promise.resolve(true))
        .then((found) => (found ? FS.syncfs(true, done) : done(null)));
      read((err) => {
        if (err) say('The files stored in this browser could not be read (' + err + ').', true);
        filesReady = true;
        let removed = 0;
        try { removed = removeSaveTemporaries(); } catch (e) { /* they stay hidden all the same */ }
        const start = () => {
          try { showFiles(); } catch (e) { /* the list is only a view */ }
          performance.mark('korvelin-store-read');
          Module.removeRunDependency('korvelin-files');
        };
        // The removal is stored before the program starts: its first SAVE
        // then writes the store alone.
        if (removed) FS.syncfs(false, start);
        else start();
      });
    }],
    // The files are written once the program's memory is there.
    preRun: [() => {
      unpackData(dataBytes);
      dataBytes = null;
    }],
    onRuntimeInitialized() {
      performance.mark('korvelin-main');
      running = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // The module itself, run as soon as it is here, not held back for the
  // end of the page (see index.html).
  const script = document.createElement('script');
  script.src = 'korvelin.js';
  script.onerror = () => cannotLoad(new Error('korvelin.js could not be fetched'));
  document.body.appendChild(script);
})();
