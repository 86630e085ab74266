// The page around the game: it starts the program with the page's size, hands it the page's
// events, draws what it asks for, plays its sounds, and wakes it only when it asks to be woken.
// window.velmora.command(line) runs one line of the driver's command language (for tests).
'use strict';
(function () {
  const STORE_KEY = 'velmora.store';
  const Phase = { DOWN: 0, MOVE: 1, UP: 2, CANCEL: 3 };
  // A frame is due 1/60 s after the last; the display's beat comes a little early or late.
  const FRAME_SECONDS = 1 / 60;

  const canvas = document.getElementById('table');
  const context = canvas.getContext('2d', { alpha: false });
  const splash = document.getElementById('splash');
  const notice = document.getElementById('notice');
  const scripted = new URLSearchParams(location.search).has('scripted');

  const images = new Map();
  const clips = new Map();
  const channels = new Map();
  let audio = null;
  let game = null;
  let timer = 0;
  let frameRequest = 0;
  let backPushed = false;
  let framesDrawn = 0;
  let mirror = null;

  function pixelSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * ratio)), Math.max(1, Math.round(window.innerHeight * ratio))];
  }

  /// The safe area's insets (a notch, a home bar) in canvas pixels, read from the page's own
  /// env(safe-area-inset-*) through an invisible probe, as the page has them now.
  const insetProbe = document.createElement('div');
  insetProbe.style.cssText =
    'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;padding:' +
    ['top', 'right', 'bottom', 'left'].map((side) => `env(safe-area-inset-${side},0px)`).join(' ');
  document.body.appendChild(insetProbe);
  function insetPixels() {
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle(insetProbe);
    return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map((css) =>
      Math.round((parseFloat(css) || 0) * ratio),
    );
  }
  /// The system's wish for less motion, which the game follows until the player chooses in its
  /// settings; a change of the wish while the page is open reaches the game too.
  const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');
  function handMotionWish() {
    game._velmora_prefers_less_motion(lessMotion.matches ? 1 : 0);
    lessMotion.addEventListener('change', () => game._velmora_prefers_less_motion(lessMotion.matches ? 1 : 0));
  }
  function handInsets() {
    game._velmora_insets(...insetPixels());
  }

  function firstFrameDrawn() {
    performance.mark('velmora-first-frame');
    splash.remove();
  }

  /// A picture painted smaller than it is drawn (the table's background) is stretched once and
  /// kept at its drawn size: drawing it then is a plain copy, frame after frame.
  function atSize(image, width, height) {
    if (image.width === width && image.height === height) return image;
    let stretched = image.stretched;
    if (!stretched || stretched.width !== width || stretched.height !== height) {
      stretched = document.createElement('canvas');
      stretched.width = width;
      stretched.height = height;
      stretched.getContext('2d').drawImage(image, 0, 0, width, height);
      image.stretched = stretched;
    }
    return stretched;
  }

  window.velmoraPage = {
    canvasSize(width, height) {
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
    },
    uploadImage(id, pixels, width, height) {
      // The game hands a given-up image's id on to a new one of its size: its canvas is drawn into again.
      let holder = images.get(id);
      if (!holder || holder.width !== width || holder.height !== height) {
        holder = document.createElement('canvas');
        holder.width = width;
        holder.height = height;
        images.set(id, holder);
      }
      holder.stretched = null;
      holder.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    },
    dropImage(id) {
      images.delete(id);
    },
    draw(commands) {
      for (let i = 0; i < commands.length;) {
        const op = commands[i];
        if (op === 1) {
          const [x, y, w, h] = [commands[i + 1], commands[i + 2], commands[i + 3], commands[i + 4]];
          context.save();
          context.beginPath();
          context.rect(x, y, w, h);
          context.clip();
          context.globalAlpha = 1;
          context.fillStyle = '#000';
          context.fillRect(x, y, w, h);
          i += 5;
        } else if (op === 2) {
          const image = images.get(commands[i + 1]);
          if (image) {
            context.globalAlpha = commands[i + 6];
            const [w, h] = [commands[i + 4], commands[i + 5]];
            context.drawImage(atSize(image, w, h), commands[i + 2], commands[i + 3], w, h);
          }
          i += 7;
        } else if (op === 4) {
          const [x, y, w, h, r, g, b, a] = commands.slice(i + 1, i + 9);
          context.globalAlpha = a;
          context.fillStyle = `rgb(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)})`;
          context.fillRect(x, y, w, h);
          i += 9;
        } else {
          context.restore();
          i += 1;
        }
      }
      if (framesDrawn++ === 0) firstFrameDrawn();
    },
    uploadSound(id, samples, sampleRate) {
      const floats = new Float32Array(samples.length);
      for (let i = 0; i < samples.length; ++i) floats[i] = samples[i] / 32768;
      clips.set(id, { floats, sampleRate, buffer: null });
    },
    playSound(channel, id, loop) {
      this.stopSound(channel);
      const clip = clips.get(id);
      // Before the player's first touch the browser keeps the page silent.
      if (!clip || !audio || audio.state !== 'running') return;
      if (!clip.buffer) {
        clip.buffer = audio.createBuffer(1, clip.floats.length, clip.sampleRate);
        clip.buffer.copyToChannel(clip.floats, 0);
      }
      const source = audio.createBufferSource();
      source.buffer = clip.buffer;
      source.loop = loop;
      source.connect(audio.destination);
      source.start();
      channels.set(channel, source);
    },
    stopSound(channel) {
      const source = channels.get(channel);
      if (source) source.stop();
      channels.delete(channel);
    },
    open(address) {
      if (address.startsWith('mailto:')) location.href = address;
      else window.open(address, '_blank', 'noopener');
    },
    notify(title, body) {
      if (!('Notification' in window) || Notification.permission !== 'granted') return;
      const options = { body, icon: '@icon-192.png@', tag: 'velmora-reminder' };
      // Phones show page notifications only through the service worker.
      const shown = navigator.serviceWorker
        ? navigator.serviceWorker.getRegistration().then((registration) => {
            if (!registration) throw new Error('no service worker');
            return registration.showNotification(title, options);
          })
        : Promise.reject(new Error('no service worker'));
      shown.catch(() => {
        try {
          new Notification(title, options);
        } catch (refused) {
          // The browser shows none here; the reminder is only a nudge.
        }
      });
    },
    notificationsAllowed() {
      return 'Notification' in window && Notification.permission === 'granted';
    },
    /// The player turned the daily reminder on: the browser asks for their leave, right then.
    askForNotifications() {
      const answer = (granted) => {
        game._velmora_reminder_answer(granted ? 1 : 0);
        soon();
      };
      if (!('Notification' in window)) return answer(false);
      if (Notification.permission !== 'default') return answer(Notification.permission === 'granted');
      Promise.resolve(Notification.requestPermission()).then(
        (state) => answer(state === 'granted'),
        () => answer(false),
      );
    },
    storeTakenByAnotherTab() {
      notice.style.display = 'flex';
      // Not from inside the program's own call: pausing saves, and the save called here.
      setTimeout(() => game && game._velmora_hidden(1), 0);
    },
    share: shareText,
    download: downloadText,
    pickFile: pickProgressFile,
    /// After a loaded progress file: the game starts again on it, without the address's deal
    /// link, which would ask to deal over the game just carried in.
    reload() {
      setTimeout(() => location.assign(location.origin + location.pathname), 0);
    },
  };

  /// A deal's link: a phone's share sheet where there is one, the clipboard elsewhere. 1 shared,
  /// 2 copied, 0 neither (the game's answers in PageBridge.h).
  function shareText(text) {
    const phone = window.matchMedia('(pointer: coarse)').matches;
    if (phone && navigator.share) {
      navigator.share({ text }).catch((error) => console.warn('share: ' + error));
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch((error) => console.warn('copy: ' + error));
      return 2;
    }
    return 0;
  }

  function downloadText(name, text) {
    const address = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    const link = document.createElement('a');
    link.href = address;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(address), 60000);
  }

  /// The picked file's text waits in local storage for the game, which takes it out.
  function pickProgressFile() {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json,text/plain';
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      if (!file) return;
      file.text().then((text) => {
        try {
          window.localStorage.setItem('velmora.picked', text);
        } catch (full) {
          console.warn('progress: the picked file does not fit the storage');
        }
        game._velmora_file_picked();
        soon();
      });
    });
    input.click();
  }

  /// The browser's word on keeping the storage, asked for once.
  function handStorageWord() {
    if (!navigator.storage || !navigator.storage.persisted) return;
    navigator.storage
      .persisted()
      .then((kept) => kept || (navigator.storage.persist ? navigator.storage.persist() : false))
      .then((kept) => game._velmora_storage_kept(kept ? 1 : 0))
      .catch(() => {});
  }

  function tick() {
    frameRequest = 0;
    wake(game._velmora_tick(performance.now() / 1000 + FRAME_SECONDS / 4));
    if (mirror) mirror.changed();
  }

  /// Sleeps until the game's next wish: a frame at the display's next beat while something
  /// moves, or nothing at all until an event arrives. A timed routine later on (the clock's
  /// second) runs from a timer at its time rather than from an animation frame: a frame asked
  /// of the browser costs a whole page update even when the game then draws nothing, and a
  /// changed canvas is shown at the next beat anyway.
  function wake(wait) {
    clearTimeout(timer);
    timer = 0;
    if (wait < 0 || document.hidden) return;
    if (wait <= FRAME_SECONDS) {
      if (!frameRequest) frameRequest = requestAnimationFrame(tick);
      return;
    }
    timer = setTimeout(
      () => {
        timer = 0;
        if (!frameRequest) tick();
      },
      Math.ceil(wait * 1000),
    );
  }

  function soon() {
    wake(0);
  }

  function makeAudio() {
    try {
      if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
    } catch (unavailable) {
      audio = null;
    }
  }

  function unlockAudio() {
    makeAudio();
    try {
      if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
    } catch (unavailable) {
      audio = null;
    }
  }

  function pushBackEntry() {
    // The browser's Back reaches the page only through an entry the page pushed.
    if (backPushed) return;
    history.pushState({ velmora: true }, '');
    backPushed = true;
  }

  /// While the page is away the game sleeps; a reminder falling due meanwhile still shows.
  let reminderTimer = 0;
  function watchReminders(away) {
    clearInterval(reminderTimer);
    reminderTimer = away ? setInterval(() => game._velmora_deliver_reminders(), 30000) : 0;
  }

  /// The touches down on the game (by pointer id, at their last point), and those a pinch took
  /// from it, whose later events are the browser's.
  const touches = new Map();
  const pinched = new Set();

  function pointer(phase, event) {
    if (event.pointerType === 'mouse' && phase === Phase.DOWN && event.button !== 0) return;
    event.preventDefault();
    const ends = phase === Phase.UP || phase === Phase.CANCEL;
    if (pinched.has(event.pointerId)) {
      if (ends) pinched.delete(event.pointerId);
      return;
    }
    const box = canvas.getBoundingClientRect();
    const x = ((event.clientX - box.left) * canvas.width) / box.width;
    const y = ((event.clientY - box.top) * canvas.height) / box.height;
    if (phase === Phase.DOWN) canvas.setPointerCapture(event.pointerId);
    if (event.pointerType === 'touch') {
      if (ends) touches.delete(event.pointerId);
      else touches.set(event.pointerId, [x, y]);
    }
    game._velmora_pointer(phase, event.pointerId, x, y);
    soon();
  }

  /// Two fingers that zoom or pan the page belong to the browser from then on: the game loses
  /// their touches as it does a cancelled one, so a card in hand goes back. A thumb that only
  /// rests beside a drag moves nothing here and leaves the card to the first finger.
  function pinchTakesTouches() {
    if (touches.size < 2) return;
    for (const [id, [x, y]] of touches) {
      game._velmora_pointer(Phase.CANCEL, id, x, y);
      pinched.add(id);
    }
    touches.clear();
    soon();
  }

  function backKey(down) {
    game._velmora_back_key(down ? 1 : 0);
    soon();
  }

  // The keys of keyboard play by the names the game knows; the page keeps none for itself.
  const GAME_KEYS = {
    ArrowLeft: 'Left',
    ArrowRight: 'Right',
    ArrowUp: 'Up',
    ArrowDown: 'Down',
    Enter: 'Enter',
    ' ': 'Space',
    Escape: 'Escape',
    f: 'F',
    F: 'F',
    u: 'U',
    U: 'U',
    r: 'R',
    R: 'R',
    h: 'H',
    H: 'H',
    n: 'N',
    N: 'N',
    m: 'M',
    M: 'M',
    Backspace: 'Backspace',
    ...Object.fromEntries([...'0123456789'].map((digit) => [digit, digit])),
  };

  function gameKeyName(event) {
    if (event.ctrlKey || event.metaKey || event.altKey) return null;
    if (event.key === 'Tab') return event.shiftKey ? 'Shift+Tab' : 'Tab';
    return GAME_KEYS[event.key] || null;
  }

  function gameKey(event) {
    const name = gameKeyName(event);
    if (!name) return;
    // A held arrow or Tab walks on; a held Enter does not take and put again and again.
    const walks = name === 'Left' || name === 'Right' || name === 'Up' || name === 'Down' || name.endsWith('Tab');
    event.preventDefault();
    if (event.repeat && !walks) return;
    mirror.keyDown();
    pressKey(name);
  }

  function pressKey(name) {
    game.ccall('velmora_key', null, ['string'], [name]);
    soon();
  }

  function listen() {
    canvas.addEventListener('pointerdown', (event) => {
      unlockAudio();
      pointer(Phase.DOWN, event);
    });
    canvas.addEventListener('pointermove', (event) => pointer(Phase.MOVE, event));
    canvas.addEventListener('pointerup', (event) => {
      unlockAudio();
      pushBackEntry();
      pointer(Phase.UP, event);
    });
    canvas.addEventListener('pointercancel', (event) => pointer(Phase.CANCEL, event));
    if (window.visualViewport) {
      visualViewport.addEventListener('resize', pinchTakesTouches);
      visualViewport.addEventListener('scroll', pinchTakesTouches);
    }
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', (event) => {
      gameKey(event);
      if (event.key === 'Escape' && !event.repeat) backKey(true);
    });
    window.addEventListener('keyup', (event) => {
      if (event.key === 'Escape') backKey(false);
    });
    window.addEventListener('popstate', () => {
      backPushed = false;
      backKey(true);
      backKey(false);
      pushBackEntry();
    });
    window.addEventListener('resize', () => {
      const [width, height] = pixelSize();
      game._velmora_resize(width, height);
      // A turn of the phone moves the notch and the home bar: the insets come with the new size.
      handInsets();
      soon();
    });
    document.addEventListener('visibilitychange', () => {
      game._velmora_hidden(document.hidden ? 1 : 0);
      watchReminders(document.hidden);
      if (audio) document.hidden ? audio.suspend() : audio.resume();
      if (!document.hidden) soon();
    });
    window.addEventListener('pagehide', () => game._velmora_save());
    window.addEventListener('storage', (event) => {
      if (event.key === STORE_KEY && event.storageArea === window.localStorage) {
        window.velmoraPage.storeTakenByAnotherTab();
      }
    });
    document.getElementById('reload').addEventListener('click', () => location.reload());
  }

  window.velmora = {
    ready: null,
    /// One line of the driver's command language; its answer, the same JSON as velmora-headless.
    command(line) {
      const answer = game.ccall('velmora_command', 'string', ['string'], [line]);
      // A command is input too: what it set going (a panel's delay, a drag's flight) is waited
      // for as a touch's would be.
      if (!scripted) soon();
      return answer;
    },
    framesDrawn: () => framesDrawn,
  };

  /// The files the program reads, by the program's paths, and their addresses in the site (the
  /// site names each after its content). They are fetched while the program itself loads; a file
  /// that cannot be had is left out, and the program says what it misses.
  const PACKED_FILES = {
    '/app-settings.json': '@app-settings.json@',
    '/fonts/DejaVuSans.ttf': '@fonts/DejaVuSans.ttf@',
    '/fonts/DejaVuSans-Bold.ttf': '@fonts/DejaVuSans-Bold.ttf@',
  };
  const packedFiles = Promise.all(
    Object.entries(PACKED_FILES).map(([path, address]) =>
      fetch(address)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .catch(() => null)
        .then((bytes) => [path, bytes]),
    ),
  );

  window.velmora.ready = Promise.all([
    createVelmora({
      printErr: (text) => console.warn(text),
      locateFile: (name) => (name === 'velmora.wasm' ? '@velmora.wasm@' : name),
    }),
    packedFiles,
  ])
    .then(([module, files]) => {
      game = module;
      game.packedFiles = {};
      for (const [path, bytes] of files) if (bytes) game.packedFiles[path] = new Uint8Array(bytes);
      const [width, height] = pixelSize();
      game._velmora_start(width, height, scripted ? 1 : 0);
      // Shared deal links start from the page's own address.
      game.ccall('velmora_page_address', null, ['string'], [location.origin + location.pathname]);
      // A deal link in the address (?deal=N, ?daily=YYYY-MM-DD) opens its deal after the splash.
      game.ccall('velmora_open_link', null, ['string'], [location.search]);
      if (!scripted) {
        handInsets();
        handMotionWish();
        handStorageWord();
        mirror = window.VelmoraMirror.create(game, { key: pressKey, soon });
        listen();
      }
      soon();
    })
    .catch((error) => {
      document.getElementById('splash-state').textContent = 'This browser cannot run the game.';
      throw error;
    });
  // The worker keeps the files for offline play. Registered once the game runs, it finds them in
  // the browser's cache rather than downloading them a second time, and leaves the start alone.
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    window.velmora.ready.then(() => navigator.serviceWorker.register('sw.js')).catch(() => {});
  }
  // Making the audio context takes a long moment (some 60 ms in Chromium): it is made while the
  // program downloads rather than at the first touch. It waits suspended until a touch resumes it.
  if (!scripted) makeAudio();
})();
