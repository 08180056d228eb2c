// The page around the program: the canvas, the key queue, the files kept in
// the browser (IndexedDB, through emscripten's IDBFS), the printouts, and
// the test hook `window.korvelin`. The program (korvelin.js, WebAssembly)
// calls `korvelinPage` from its web backend.
'use strict';

(function () {
  const WIDTH = 640, HEIGHT = 350;
  const FILES = '/files';  // the program's current directory
  // The standard 16 colours, as the program's palette.
  const PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(WIDTH, HEIGHT);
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
  let ended = null;
  let printoutCount = 0;
  let currentPrintout = null;
  const printoutTimes = [];  // when each printout's bytes arrived and its last page was drawn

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
    if (running) {
      keys.push(code);
      // Not idle until the program has taken and answered the key: it may
      // move the key from this queue into its own before it acts on it.
      idle = false;
      if (wakeUp) wakeUp();
    }
  });
  canvas.addEventListener('mousedown', () => canvas.focus());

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

  function fileNames() {
    const FS = Module.FS;
    return FS.readdir(FILES).filter((n) => n !== '.' && n !== '..' &&
                                          FS.isFile(FS.stat(FILES + '/' + n).mode)).sort();
  }

  function showFiles() {
    filesList.textContent = '';
    for (const name of fileNames()) {
      const item = document.createElement('li');
      item.textContent = name;
      const button = document.createElement('button');
      button.textContent = 'download';
      button.title = 'Download ' + name;
      button.addEventListener('click', () => {
        const bytes = Module.FS.readFile(FILES + '/' + name);
        offer(new Blob([bytes], { type: 'application/octet-stream' }), name);
      });
      item.appendChild(button);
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

  document.getElementById('upload').addEventListener('change', async (e) => {
    const chosen = [...e.target.files];
    for (const file of chosen) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      Module.FS.writeFile(FILES + '/' + file.name, bytes);
    }
    e.target.value = '';
    if (await persist() === 0 && chosen.length) {
      say('Loaded ' + chosen.map((f) => f.name).join(', ') + ' into the directory.');
    }
    canvas.focus();
  });

  // --- the program's side ------------------------------------------------------

  window.korvelinPage = {
    takeKey() { return keys.length ? keys.shift() : -1; },
    present(rgba, text) {
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      textGrid = text;
      if (++frames === 1) {
        firstFrameMs = performance.now();
        say('');
      }
    },
    setIdle(value) { idle = value && keys.length === 0; },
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
    // A printout arrives as its bytes, then its pages, all in one task: the
    // page never shows the printout between the two.
    printoutBegin(bytes) {
      const number = ++printoutCount;
      printoutTimes.push({ bytes: performance.now(), drawn: performance.now() });
      const box = document.createElement('div');
      box.className = 'printout';
      const title = document.createElement('div');
      title.textContent = `Printout ${number} (${bytes.length} bytes) `;
      // Shown until a page with ink arrives. A job of control codes alone
      // (a refused plot sends a few) would otherwise be a white sheet,
      // which looks like a page that failed to draw. Its bytes stay
      // downloadable all the same: they did go to LPT1.PRN.
      const nothing = document.createElement('span');
      nothing.className = 'nothing';
      nothing.textContent = 'nothing was printed ';
      title.appendChild(nothing);
      const button = document.createElement('button');
      button.textContent = 'download bytes';
      button.addEventListener('click', () => offer(new Blob([bytes]), `printout-${number}.prn`));
      title.appendChild(button);
      box.appendChild(title);
      printouts.prepend(box);
      currentPrintout = { box, nothing };
    },
    printoutPage(width, height, grey) {
      // Judged by the pixels the page would be drawn from, 255 being paper:
      // any other value is ink, however faint, whatever bytes put it there.
      // An inkless sheet is left out, as nobody keeps a blank one.
      if (grey.every((v) => v === 255)) {
        printoutTimes[printoutTimes.length - 1].drawn = performance.now();
        return;
      }
      currentPrintout.nothing.remove();
      const page = document.createElement('canvas');
      page.width = width;
      page.height = height;
      const c = page.getContext('2d');
      const picture = c.createImageData(width, height);
      const pixels = new Uint32Array(picture.data.buffer);
      for (let i = 0; i < grey.length; ++i) pixels[i] = 0xFF000000 | (grey[i] * 0x010101);
      c.putImageData(picture, 0, 0);
      currentPrintout.box.appendChild(page);
      printoutTimes[printoutTimes.length - 1].drawn = performance.now();
    },
    ended(code, message) {
      running = false;
      ended = { status: code, message };
      const text = (message ? 'KORVELIN stopped: ' + message + '. ' : 'KORVELIN has ended. ') +
                   'Reload the page to start it again.';
      say(text, code !== 0);
      const again = document.createElement('button');
      again.textContent = 'Start again';
      again.addEventListener('click', () => location.reload());
      status.append(' ', again);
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
    files: () => fileNames(),
    type(codes) {
      for (const c of codes) keys.push(c);
      idle = false;
      if (wakeUp) wakeUp();
    },
  };

  // --- start-up --------------------------------------------------------------------

  window.Module = {
    canvas,
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(FILES);
      FS.mount(FS.filesystems.IDBFS, {}, FILES);
      FS.chdir(FILES);
      Module.addRunDependency('korvelin-files');
      FS.syncfs(true, (err) => {
        if (err) say('The files stored in this browser could not be read (' + err + ').', true);
        try { showFiles(); } catch (e) { /* the list is only a view */ }
        Module.removeRunDependency('korvelin-files');
      });
    }],
    onRuntimeInitialized() {
      running = true;
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
