// Starts Scrumble in the page.
//
// In order: lay the portrait stage out; refuse politely without WebGL 2;
// download the game's code (scrumble.wasm) and data (scrumble.data) with their
// progress on the splash's bar, offering a retry when a download fails; then
// run scrumble.js with both, the page's query as its command line. The game's
// own splash takes over with its first frame and shows the scene loading.
// Around that: the back gesture reaches the game as Escape (the pause), the
// service worker keeps the build for offline play, and window.scrumblePage
// records when each step happened (the browser benchmark reads it).
'use strict';

(function () {
  const build = window.scrumbleBuild;
  const byId = (id) => document.getElementById(id);
  const stage = byId('stage');
  const canvas = byId('canvas');
  const splash = byId('splash');
  const fill = byId('fill');
  const message = byId('message');
  const messageText = byId('message-text');
  const retry = byId('retry');

  const page = {
    marks: {},          // ms since navigation: splash, downloaded, runtime, firstFrame, exit
    exitCode: null,
    mark(name) {
      if (!(name in this.marks)) this.marks[name] = performance.now();
    },
    // What the game shows and holds (main/PageProbe), null until it runs.
    probe() {
      const game = window.Module;
      if (!game || !game.calledRun || !game._scrumble_probe) return null;
      return JSON.parse(game.UTF8ToString(game._scrumble_probe()));
    },
  };
  window.scrumblePage = page;

  // ---- Layout --------------------------------------------------------------
  // A tall screen (a phone held upright) gives the game its whole safe area;
  // a wide one gets a centred 9:16 column, the letterbox around it.
  const kTallest = 0.75; // width / height at or below which the screen counts as a phone's
  const kPortrait = 9 / 16;
  function layout() {
    const safe = byId('safe-area').getBoundingClientRect();
    let width = safe.width;
    let height = safe.height;
    let left = safe.left;
    let top = safe.top;
    if (width / height > kTallest) {
      width = Math.round(height * kPortrait);
      left = safe.left + Math.round((safe.width - width) / 2);
    }
    stage.style.left = `${left}px`;
    stage.style.top = `${top}px`;
    stage.style.width = `${Math.floor(width)}px`;
    stage.style.height = `${Math.floor(height)}px`;
  }
  // Registered before the game's own resize handler, so SDL reads the new size.
  window.addEventListener('resize', layout);
  layout();
  requestAnimationFrame(() => page.mark('splash'));

  // ---- Messages ------------------------------------------------------------
  function showMessage(text, onRetry) {
    messageText.textContent = text;
    message.hidden = false;
    retry.hidden = !onRetry;
    retry.onclick = onRetry
      ? () => {
          message.hidden = true;
          onRetry();
        }
      : null;
  }

  function webgl2Problem() {
    if (typeof WebGL2RenderingContext === 'undefined') {
      return 'This browser cannot run Scrumble: it has no WebGL 2, which the game needs to draw its 3D arena.';
    }
    let gl = null;
    try {
      gl = document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      return 'This browser cannot run Scrumble: WebGL 2 is turned off here or the graphics driver refused it, ' +
        'and the game needs it to draw its 3D arena.';
    }
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
  }

  // ---- Command line --------------------------------------------------------
  // The query's flags are the game's own options; the game checks their values.
  function commandLine(query) {
    const args = ['--assets', '/assets']; // where scrumble.data puts them
    if (query.has('autoplay')) args.push('--autoplay');
    for (const name of ['matches', 'seed', 'level', 'difficulty']) {
      if (query.has(name)) args.push(`--${name}`, query.get(name));
    }
    return args;
  }

  // ---- Download ------------------------------------------------------------
  const downloads = ['scrumble.wasm', 'scrumble.data'];
  const fetched = {};   // name -> ArrayBuffer, kept across retries
  const received = {};  // name -> bytes so far
  const versioned = (name) => `${name}?v=${build.version}`;

  function showProgress() {
    let total = 0;
    let done = 0;
    for (const name of downloads) {
      const size = (build.files[name] && build.files[name].size) || 0;
      total += size;
      done += Math.min(received[name] || 0, size);
    }
    const share = total > 0 ? done / total : 0;
    fill.style.width = `${(share * 97.9).toFixed(2)}%`;
  }

  async function download(name) {
    let response;
    try {
      response = await fetch(versioned(name));
    } catch (e) {
      throw new Error(`${name} could not be fetched (${e.message})`);
    }
    if (!response.ok) throw new Error(`${name}: the server answered ${response.status} ${response.statusText}`);
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (e) {
        throw new Error(`${name} broke off after ${length} bytes (${e.message})`);
      }
      if (part.done) break;
      chunks.push(part.value);
      length += part.value.length;
      received[name] = length;
      showProgress();
    }
    const expected = build.files[name] && build.files[name].size;
    if (expected && length !== expected) throw new Error(`${name} came with ${length} of its ${expected} bytes`);
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  async function downloadAll() {
    const missing = downloads.filter((name) => !fetched[name]);
    const results = await Promise.allSettled(missing.map(download));
    const failures = [];
    results.forEach((result, i) => {
      if (result.status === 'fulfilled') fetched[missing[i]] = result.value;
      else {
        received[missing[i]] = 0;
        failures.push(result.reason.message);
      }
    });
    showProgress();
    if (failures.length) {
      console.warn(`Download failed: ${failures.join('; ')}`);
      showMessage(`Scrumble could not be downloaded: ${failures.join('; ')}. Check the connection and try again.`,
                  downloadAll);
      return;
    }
    page.mark('downloaded');
    keepOffline();
    start();
  }

  // ---- The game ------------------------------------------------------------
  // The game's standard error carries its log: errors and warnings keep their level on the console.
  // The game's last log line, once its run is over (an autoplayed run's end): the page says so.
  const kStopped = '[info] scrumble stopped';
  function printErr(line) {
    if (line === kStopped) setTimeout(() => gameStopped(null), 0);
    if (line.startsWith('[error]')) console.error(line);
    else if (line.startsWith('[warning]')) console.warn(line);
    else if (line.startsWith('[info]') || line.startsWith('[debug]')) console.log(line);
    else console.warn(line);
  }

  // code: the exit code when the runtime exits, null when the game's run ended and the page stays.
  function gameStopped(code) {
    if ('exit' in page.marks) return;
    page.mark('exit');
    page.exitCode = code;
    console.log(code === null ? 'scrumble stopped' : `scrumble exited with code ${code}`);
    showMessage(!code ? 'The game has ended.' : `The game stopped (exit code ${code}).`,
                () => location.reload());
    retry.textContent = 'Play again';
  }

  function start() {
    const args = commandLine(new URLSearchParams(location.search));
    window.Module = {
      canvas,
      arguments: args,
      print: (line) => console.log(line),
      printErr,
      locateFile: (path) => path,
      // The bytes downloaded above, so the game's loader fetches nothing twice.
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(fetched['scrumble.wasm'], imports)
          .then((result) => receive(result.instance, result.module))
          .catch((e) => {
            console.error(`scrumble.wasm could not be started: ${e.message}`);
            showMessage(`Scrumble could not start in this browser: ${e.message}`, null);
          });
        return {};
      },
      getPreloadedPackage: () => fetched['scrumble.data'],
      setStatus: () => {},
      onRuntimeInitialized() {
        page.mark('runtime');
        // The game's main loop draws its first frame in the next animation frame; the one after
        // shows it, and the game's own splash takes over from this one.
        requestAnimationFrame(() => requestAnimationFrame(() => {
          page.mark('firstFrame');
          splash.classList.add('gone');
          canvas.focus();
        }));
        trapBack();
      },
      onAbort(what) {
        console.error(`scrumble stopped on an error: ${what}`);
        showMessage('Scrumble stopped on an error. Reload the page to play again.', () => location.reload());
      },
      onExit: gameStopped,
    };
    const script = document.createElement('script');
    script.src = versioned('scrumble.js');
    script.onerror = () => {
      script.remove();
      showMessage('Scrumble could not be downloaded: scrumble.js did not load. Check the connection and try again.',
                  start);
    };
    document.body.appendChild(script);
  }

  // The back gesture (and the browser's back button) opens the game's pause, as Escape does:
  // one history entry of our own is kept on top, and going back to it is a press of Escape.
  function trapBack() {
    history.pushState({ scrumble: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ scrumble: true }, '');
      for (const type of ['keydown', 'keyup']) {
        window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
      }
    });
  }

  // ---- Offline -------------------------------------------------------------
  // Secure pages only (127.0.0.1 and https): the worker keeps this build for offline play. It
  // is registered once the game's files are downloaded, so it copies them from the browser's
  // cache instead of downloading them a second time.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || build.version === 'dev') return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`No offline copy: ${e.message}`));
  }

  const problem = webgl2Problem();
  if (problem) {
    console.warn(problem);
    splash.classList.add('gone');
    showMessage(problem, null);
    return;
  }
  showProgress();
  downloadAll();
})();
