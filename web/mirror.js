// The table for a screen reader: a mirror of the game, hidden from the eye but not from assistive
// technology, kept in step with it. Each pile is a button named for what it holds, the bar's
// buttons follow, and an open panel is a dialog of its texts and buttons. Its focus and the
// game's keyboard focus stay one: the game's moves bring the page's focus along, and a reader
// that moves the page's focus (or activates a control) takes the game's with it. The moves, the
// verdict, a hint and the win are told once each through a polite live region.
'use strict';
window.VelmoraMirror = (function () {
  const RANKS = ['ace', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'jack', 'queen', 'king'];
  // The game's face index counts suit × 13 + rank, suits clubs, spades, diamonds, hearts.
  const SUITS = ['clubs', 'spades', 'diamonds', 'hearts'];
  const RANK_COUNT = 13;
  /// The piles in the order of the game's Tab: columns, free cells, foundations (location codes).
  const PILES = [0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 20, 21, 22, 23];
  /// After a frame the mirror looks again, at most this often while cards fly.
  const REFRESH_MS = 80;
  /// More cards than a run of the rules changing piles at once is a new deal or a restored game.
  const MOST_MOVED = 13;

  const rankOf = (face) => RANKS[face % RANK_COUNT];
  const cardName = (face) => `${rankOf(face)} of ${SUITS[Math.floor(face / RANK_COUNT)]}`;
  const capital = (text) => text.charAt(0).toUpperCase() + text.slice(1);
  const isColumn = (code) => code >= 0 && code < 8;
  const isFreeCell = (code) => code >= 10 && code < 14;

  /// "Column 3", "Free cell 2", "Foundation 1": numbered from one, as a player counts.
  function pileTitle(code) {
    if (isColumn(code)) return `Column ${code + 1}`;
    if (isFreeCell(code)) return `Free cell ${code - 9}`;
    return `Foundation ${code - 19}`;
  }

  /// The cards of a pile, bottom first, as card indices.
  function pileCards(dump, code) {
    if (isColumn(code)) return dump.tableau[code];
    if (isFreeCell(code)) return dump.free[code - 10] >= 0 ? [dump.free[code - 10]] : [];
    return dump.foundations[code - 20];
  }

  /// A name for words: "SettingsContactButton" reads "Settings contact".
  function spoken(name) {
    const words = name
      .replace(/(Button|Toggle|Panel)$/, '')
      .replace(/([a-z0-9])([A-Z])/g, '$1 $2')
      .toLowerCase();
    return capital(words.trim() || name);
  }

  function create(game, page) {
    const root = document.createElement('div');
    root.id = 'mirror';
    root.className = 'mirror';
    const piles = group('Table');
    const bar = group('Bar');
    const counters = document.createElement('p');
    const news = document.createElement('div');
    news.setAttribute('role', 'status');
    news.setAttribute('aria-live', 'polite');
    const dialog = document.createElement('div');
    dialog.setAttribute('role', 'dialog');
    dialog.setAttribute('aria-modal', 'true');
    // A panel that opens takes the focus on itself, so a reader hears it whole, and the first key
    // acts as it does on the game's panel: Tab shows the frame, Enter is the panel's own.
    dialog.tabIndex = -1;
    dialog.hidden = true;
    root.append(piles, bar, counters, dialog, news);
    document.body.appendChild(root);

    const pileButtons = new Map();
    for (const code of PILES) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.code = String(code);
      button.addEventListener('focus', () => userFocus(() => game._velmora_focus_pile(code)));
      // A reader's activation arrives as a click without a key: the game takes it as Enter there.
      button.addEventListener('click', () => activate(() => game._velmora_focus_pile(code)));
      pileButtons.set(code, button);
      piles.appendChild(button);
    }

    let last = null;
    let faces = new Map();
    let panelKey = 'null';
    let barKey = '';
    let focusBeforePanel = null;
    let told = { table: '', hint: '', banner: '', won: false };
    let refreshTimer = 0;
    // Set while the mirror itself moves the page's focus, which the game already has.
    let following = false;

    function group(label) {
      const element = document.createElement('div');
      element.setAttribute('role', 'group');
      element.setAttribute('aria-label', label);
      return element;
    }

    function read() {
      return JSON.parse(game.UTF8ToString(game._velmora_mirror()));
    }

    function inUse() {
      const active = document.activeElement;
      return !active || active === document.body || root.contains(active);
    }

    function follow(element) {
      if (!element || document.activeElement === element) return;
      following = true;
      element.focus();
      following = false;
    }

    function userFocus(tell) {
      if (following) return;
      tell();
      page.soon();
    }

    /// A reader's activation. The keys' own Enter and Space make no click: the page takes their
    /// keydown for the game.
    function activate(tell) {
      tell();
      page.key('Enter');
    }

    function pileName(dump, code, hand) {
      const cards = pileCards(dump, code);
      const title = pileTitle(code);
      let name;
      if (cards.length === 0) {
        name = `${title}, empty`;
      } else if (isColumn(code)) {
        const count = cards.length === 1 ? '1 card' : `${cards.length} cards`;
        const under = cards
          .slice(0, -1)
          .reverse()
          .map((k) => cardName(faces.get(k)));
        name =
          `${title}, ${count}, top card ${cardName(faces.get(cards.at(-1)))}` +
          (under.length ? `, then ${under.join(', ')}` : '');
      } else if (isFreeCell(code) || cards.length === 1) {
        name = `${title}, ${cardName(faces.get(cards[0]))}`;
      } else {
        const top = faces.get(cards.at(-1));
        name = `${title}, ace to ${rankOf(top)} of ${SUITS[Math.floor(top / RANK_COUNT)]}`;
      }
      const taken = hand.filter((k) => cards.includes(k)).length;
      if (taken) name += taken === 1 ? ', 1 card taken' : `, ${taken} cards taken`;
      return name;
    }

    function showPiles(dump) {
      for (const [code, button] of pileButtons) {
        const name = pileName(dump, code, dump.keys.hand);
        if (button.textContent !== name) button.textContent = name;
      }
      const words = [dump.texts.score, dump.texts.moves, dump.texts.time].filter(Boolean).join(', ');
      if (counters.textContent !== words) counters.textContent = words;
    }

    /// The table's own buttons (the bar, and Go back beside a lost verdict), each named by the
    /// text drawn inside its box.
    function showBar(dump) {
      const table = dump.panels.length === 1 && dump.panels[0] === 'GamePanel';
      const buttons = table ? dump.ui.touch : [];
      const inside = (box, text) => {
        const x = text.box.x + text.box.w / 2;
        const y = text.box.y + text.box.h / 2;
        return x >= box.x && x <= box.x + box.w && y >= box.y && y <= box.y + box.h;
      };
      const named = buttons.map(({ name, box }) => {
        const face = dump.ui.texts.find((text) => inside(box, text));
        return { name, box, label: face ? face.text : spoken(name) };
      });
      const key = JSON.stringify(named.map(({ name, label }) => [name, label]));
      if (key !== barKey) {
        barKey = key;
        bar.replaceChildren(
          ...named.map(({ name, label }) => {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = label;
            button.dataset.name = name;
            button.addEventListener('click', () => pressBarButton(name));
            return button;
          }),
        );
      }
    }

    /// A bar button is pressed as a finger presses it: a tap at the middle of its box.
    function pressBarButton(name) {
      const touch = last && last.dump.ui.touch.find((entry) => entry.name === name);
      if (!touch) return;
      const { x, y, w, h } = touch.box;
      const finger = 1 << 20; // a finger of its own, never one the canvas is following
      game._velmora_pointer(0, finger, x + w / 2, y + h / 2);
      game._velmora_pointer(2, finger, x + w / 2, y + h / 2);
      page.soon();
    }

    /// Shows the panel on top as the dialog; true when a panel opened, closed or gave way to another.
    function showPanel(state) {
      const panel = state.panel;
      const key = JSON.stringify(panel);
      if (key === panelKey) return false;
      const was = JSON.parse(panelKey);
      panelKey = key;
      if (!was && panel && root.contains(document.activeElement)) focusBeforePanel = document.activeElement;
      piles.inert = Boolean(panel);
      bar.inert = Boolean(panel);
      dialog.hidden = !panel;
      const changed = !was || !panel || was.name !== panel.name;
      if (!panel) {
        dialog.replaceChildren();
        return changed;
      }
      // A switch flipped on the same panel changes its state in place, so the reader's focus
      // stays on it and hears the new state.
      if (!changed && sameButtons(was, panel)) {
        panel.buttons.forEach((read, index) => showButton(dialog.querySelectorAll('button')[index], read));
        return false;
      }
      dialog.setAttribute('aria-label', spoken(panel.name));
      const texts = panel.texts.map((text) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = text;
        return paragraph;
      });
      const buttons = panel.buttons.map((read) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.name = read.name;
        button.addEventListener('focus', () => userFocus(() => frame(read.name)));
        button.addEventListener('click', () => activate(() => frame(read.name)));
        showButton(button, read);
        return button;
      });
      dialog.replaceChildren(...texts, ...buttons);
      return changed;
    }

    /// The same texts and the same buttons in the same order: only a switch's state may differ.
    function sameButtons(was, panel) {
      const names = (read) => JSON.stringify([read.texts, read.buttons.map(({ name, text }) => [name, text])]);
      return names(was) === names(panel);
    }

    /// A button's name, and a switch's role and state (`on` is there for switches only).
    function showButton(button, { name, text, on }) {
      const label = text || spoken(name);
      if (button.textContent !== label) button.textContent = label;
      if (on === undefined) return;
      button.setAttribute('role', 'switch');
      button.setAttribute('aria-checked', String(on));
    }

    function frame(name) {
      game.ccall('velmora_frame_button', null, ['string'], [name]);
    }

    /// The page's focus goes where the game's is: into a panel when one opens, back to the table
    /// when it closes, and along with the keys in between. A page whose focus is elsewhere (a
    /// player who never took the mirror) keeps it.
    function followFocus(state, panelChanged) {
      if (!inUse()) return;
      const { keys } = state.dump;
      if (state.panel) {
        const framed = keys.button && dialog.querySelector(`button[data-name="${keys.button}"]`);
        if (framed) follow(framed);
        else if (panelChanged) follow(dialog);
        return;
      }
      const pile = keys.focus !== null ? pileButtons.get(keys.focus) : null;
      if (panelChanged && focusBeforePanel) {
        follow(pile || focusBeforePanel);
        focusBeforePanel = null;
      } else if (pile) {
        follow(pile);
      }
    }

    /// A move, told by the cards that changed piles: "Queen of hearts to column 3".
    function movesSince(before, dump) {
      if (!before || before.dealer.length || dump.dealer.length) return [];
      const moved = new Map();
      let count = 0;
      const was = new Map(before.cards.map(({ k, code }) => [k, code]));
      for (const { k, code } of dump.cards) {
        if (was.get(k) === code) continue;
        count += 1;
        if (!moved.has(code)) moved.set(code, []);
        moved.get(code).push(k);
      }
      if (count === 0 || count > MOST_MOVED) return [];
      return [...moved].map(([code, cards]) => {
        const order = pileCards(dump, code);
        cards.sort((a, b) => order.indexOf(a) - order.indexOf(b));
        const first = capital(cardName(faces.get(cards[0])));
        const more = cards.length > 1 ? ` and ${cards.length - 1} more` : '';
        return `${first}${more} to ${pileTitle(code).toLowerCase()}`;
      });
    }

    function tableKey(dump) {
      return dump.cards.map(({ code }) => code).join();
    }

    function textNamed(dump, name) {
      const found = dump.ui.texts.find((text) => text.name === name);
      return found ? found.text : '';
    }

    function tell(state, before) {
      const { dump, hint } = state;
      const said = movesSince(before, dump);
      const verdict = textNamed(dump, 'WinnableMarker');
      const table = tableKey(dump);
      if (verdict && table !== told.table && dump.state === 'playing') {
        told.table = table;
        said.push(verdict);
      }
      const hinted = hint ? `Hint: ${cardName(hint.face)} to ${pileTitle(hint.to).toLowerCase()}` : '';
      if (hinted && hinted !== told.hint) said.push(hinted);
      told.hint = hinted;
      const banner = textNamed(dump, 'HintBannerText');
      if (banner && banner !== told.banner) said.push(banner);
      told.banner = banner;
      const won = dump.state === 'gamewon';
      if (won && !told.won) said.push('Game won');
      told.won = won;
      if (said.length) news.textContent = said.map((line) => (line.endsWith('.') ? line : `${line}.`)).join(' ');
    }

    function refresh() {
      refreshTimer = 0;
      const state = read();
      if (!state) return;
      faces = new Map(state.dump.cards.map(({ k, face }) => [k, face]));
      showPiles(state.dump);
      showBar(state.dump);
      const panelChanged = showPanel(state);
      followFocus(state, panelChanged);
      tell(state, last && last.dump);
      last = state;
    }

    return {
      /// The game ran a frame: the mirror looks again a moment later.
      changed() {
        if (!refreshTimer) refreshTimer = setTimeout(refresh, REFRESH_MS);
      },
      /// A key is about to reach the game: if a reader moved the page's focus to another pile or
      /// button than the game's, the game's goes there first, so the key acts where the reader is.
      keyDown() {
        const active = document.activeElement;
        if (!root.contains(active) || !last) return;
        const { keys } = last.dump;
        if (active.dataset.code !== undefined && Number(active.dataset.code) !== keys.focus) {
          game._velmora_focus_pile(Number(active.dataset.code));
        } else if (dialog.contains(active) && active.dataset.name && active.dataset.name !== keys.button) {
          frame(active.dataset.name);
        }
      },
    };
  }

  return { create };
})();
