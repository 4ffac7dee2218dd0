// The page's side of the browser backend: it creates and changes the elements the platform asks
// for and queues what the user does. A listener never calls into the program; the platform takes
// the queued events when it waits or dispatches, also from inside a suspended run loop.
mergeInto(LibraryManager.library, {
  $NerimPage: {
    elements: [null],
    queue: [],
    wake: null,
    // What the program told at its start: the kinds of events by name, the bits of Shift, Ctrl and
    // Alt in a key code; and later the keys it takes (nerim_page_take_keys).
    event: {},
    bits: {},
    keysTaken: [],
    // The keys a field takes (nerim_page_field_keys), for its up-down.
    fieldKeys: [],
    takesAlt: false,
    // The scale the program shows everything at (nerim_page_fit), and where it puts it.
    scale: 1,
    root: function () { return document.getElementById('nerim') || document.body; },
    // The device pixels of one of the program's pixels.
    deviceRatio: function () { return (window.devicePixelRatio || 1) * NerimPage.scale; },
    // The latest picture handed for each canvas, which goes onto it when the browser next renders:
    // a canvas takes at most one picture a display frame, the newest, however often the program
    // presents in between. The program keeps the bytes until its next picture for the canvas or
    // the canvas's end.
    pictures: {},
    pictureFrame: 0,
    putPictures: function () {
      if (NerimPage.pictureFrame) cancelAnimationFrame(NerimPage.pictureFrame);
      NerimPage.pictureFrame = 0;
      var pictures = NerimPage.pictures;
      NerimPage.pictures = {};
      Object.keys(pictures).forEach(function (id) {
        var p = pictures[id];
        if (!NerimPage.painted) {
          NerimPage.painted = true;
          performance.mark('nerim-first-board');
        }
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, p.pixels, p.width * p.height * 4);
        p.canvas.getContext('2d').putImageData(new ImageData(bytes, p.width, p.height), 0, 0);
      });
    },
    // How often the program has placed everything anew (nerim_page_fit).
    fits: 0,
    // A picture shown one to one must begin on a device pixel, or the browser draws it anew and
    // doubles a column here and there; the canvas is moved by the fraction that it lies off.
    align: function (canvas) {
      canvas.style.translate = '';
      var r = canvas.getBoundingClientRect(), d = window.devicePixelRatio || 1;
      var off = function (v) { return (Math.round(v * d) - v * d) / (d * NerimPage.scale); };
      canvas.style.translate = off(r.left) + 'px ' + off(r.top) + 'px';
      canvas.nerimAligned = NerimPage.fits;
    },
    // Where a pointer is in the program's pixels.
    at: function (e) { return [e.clientX / NerimPage.scale, e.clientY / NerimPage.scale]; },
    // Follows a pointer pressed on the handle until it is lifted, then queues what it did.
    drag: function (handle, down, follow, done) {
      var from = NerimPage.at(down);
      handle.setPointerCapture(down.pointerId);
      var move = function (m) {
        var to = NerimPage.at(m);
        follow(to[0] - from[0], to[1] - from[1]);
      };
      var end = function () {
        handle.removeEventListener('pointermove', move);
        handle.removeEventListener('pointerup', end);
        handle.removeEventListener('pointercancel', end);
        done();
      };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', end);
      handle.addEventListener('pointercancel', end);
    },
    // An event of the page, as the platform reads it: kind, element, detail, a key's text.
    push: function (kind, id, detail, text) {
      NerimPage.queue.push([kind, id, detail | 0, text | 0]);
      if (NerimPage.wake) {
        var wake = NerimPage.wake;
        NerimPage.wake = null;
        wake();
      }
    },
    modalOpen: function () { return document.querySelector('dialog[open]') !== null; },
    // Puts the file into the folder of the in-memory file system, the folder's only file, then
    // queues the event; one that cannot be read queues it with detail 0.
    putFile: function (folder, file, kind, id) {
      if (!file) { NerimPage.push(kind, id, 0); return; }
      file.arrayBuffer().then(function (buffer) {
        FS.mkdirTree(folder);
        FS.readdir(folder).forEach(function (name) {
          if (name !== '.' && name !== '..') FS.unlink(folder + '/' + name);
        });
        FS.writeFile(folder + '/' + file.name, new Uint8Array(buffer));
        NerimPage.push(kind, id, 1);
      }, function () { NerimPage.push(kind, id, 0); });
    },
    // The key's virtual-key code, which Chromium gives as keyCode; a synthetic event may carry only
    // the key's name.
    virtualKey: function (e) {
      if (e.keyCode) return e.keyCode;
      var k = e.key, named = { Escape: 27, ' ': 32, Enter: 13, Tab: 9, Alt: 18, ArrowLeft: 37,
                               ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
      if (named[k]) return named[k];
      if (/^F([1-9]|1[0-9]|2[0-4])$/.test(k)) return 111 + parseInt(k.substring(1), 10);
      if (/^[a-zA-Z0-9]$/.test(k)) return k.toUpperCase().charCodeAt(0);
      return 0;
    },
    keyCode: function (e) {
      var b = NerimPage.bits;
      return NerimPage.virtualKey(e) | (e.shiftKey ? b.shift : 0) | (e.ctrlKey ? b.ctrl : 0) |
          (e.altKey ? b.alt : 0);
    },
    // The window a key was pressed in: a picture window's number, or 0 for the form's.
    windowOf: function (target) {
      var w = target && target.closest ? target.closest('.nerim-window') : null;
      return w ? w.nerimId : 0;
    },
    // The keys the picture of the window a key was pressed in takes (nerim_window_take_keys).
    windowKeys: function (target) {
      var w = target && target.closest ? target.closest('.nerim-window') : null;
      return (w && w.nerimKeys) || [];
    },
    text: function (s) {
      var length = lengthBytesUTF8(s) + 1, p = _malloc(length);
      stringToUTF8(s, p, length);
      return p;
    },
    // A closed menu uncovers what lay below it, which a desktop then paints anew.
    closeMenus: function () {
      document.querySelectorAll('.nerim-menu-title[aria-expanded="true"]').forEach(function (t) {
        t.setAttribute('aria-expanded', 'false');
        t.nextElementSibling.hidden = true;
        NerimPage.push(NerimPage.event.Uncovered, 0, 0);
      });
    },
    openMenu: function (title) {
      NerimPage.closeMenus();
      title.setAttribute('aria-expanded', 'true');
      title.nextElementSibling.hidden = false;
    },
    titles: function (bar) {
      return Array.prototype.slice.call(bar.querySelectorAll('.nerim-menu-title'));
    },
    // Where the focus goes back to when the menu bar is left.
    giveFocusBack: function () {
      if (NerimPage.lastFocus && document.contains(NerimPage.lastFocus))
        NerimPage.lastFocus.focus({ preventScroll: true });
      else if (document.activeElement) document.activeElement.blur();
    },
    showTitle: function (title, caption) {
      title.textContent = caption;
    },
    attachList: function (m) {
      m.nerimTitle.parentNode.appendChild(m.nerimList);
      m.nerimTitle.setAttribute('aria-haspopup', 'true');
      m.nerimTitle.setAttribute('aria-expanded', 'false');
    },
    // Every pointer on the element, queued raw with its position in the element's units (the
    // program's pixels, whatever the page's scale); the platform decides which one it follows.
    // Captured at its press, so that its moves and release come here wherever they are.
    forwardPointers: function (target, id) {
      var send = function (phase, e) {
        var r = target.getBoundingClientRect(), s = NerimPage.scale;
        var x = Math.floor((e.clientX - r.left) / s), y = Math.floor((e.clientY - r.top) / s);
        var p = NerimPage.pointer;
        NerimPage.push(NerimPage.event.Pointer, id, ((x + 32768) & 0xFFFF) | (((y + 32768) & 0xFFFF) << 16),
                       p.phases[phase] | (p.kinds[e.pointerType] || 0) << 3 | (e.button === 0 ? 1 : 0) << 5 |
                       (e.pointerId & 0xFFFFF) << 6);
      };
      target.addEventListener('pointerdown', function (e) {
        target.setPointerCapture(e.pointerId);
        send('Press', e);
      });
      target.addEventListener('pointermove', function (e) { send('Move', e); });
      target.addEventListener('pointerup', function (e) { send('Release', e); });
      target.addEventListener('pointercancel', function (e) { send('Cancel', e); });
      target.addEventListener('pointerleave', function (e) { send('Leave', e); });
      // A press on the board selects nothing and opens no menu of the browser's.
      target.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    },
    // A window inside the page: a title bar to move it by, with a close button; the picture,
    // whose size follows the window's; a status line; a grip to size it by, with a finger too.
    // Moving, resizing and closing are queued.
    pictureWindow: function (id) {
      var w = document.createElement('div');
      w.className = 'nerim-window';
      w.nerimId = id;
      w.setAttribute('role', 'dialog');
      // The window itself takes the focus when it opens, as a desktop window is activated with
      // no control of it chosen: its keys reach it, and no control shows a ring it was not given.
      w.tabIndex = -1;
      w.hidden = true;
      var bar = document.createElement('div');
      bar.className = 'nerim-window-title';
      var caption = document.createElement('span');
      caption.id = 'nerim-window-title-' + id;
      w.setAttribute('aria-labelledby', caption.id);
      var close = document.createElement('button');
      close.type = 'button';
      close.className = 'nerim-window-close';
      close.textContent = '\u00D7';
      close.setAttribute('aria-label', 'Schlie\u00DFen');
      close.addEventListener('click', function () {
        w.hidden = true;
        NerimPage.push(NerimPage.event.Hide, id, 0);
      });
      bar.appendChild(caption);
      bar.appendChild(close);
      var area = document.createElement('div');
      area.className = 'nerim-window-picture';
      var canvas = document.createElement('canvas');
      area.appendChild(canvas);
      NerimPage.forwardPointers(area, id);
      var foot = document.createElement('div');
      foot.className = 'nerim-window-foot';
      var status = document.createElement('div');
      status.className = 'nerim-window-status';
      var choice = document.createElement('select');
      choice.className = 'nerim-window-choice';
      choice.hidden = true;
      choice.addEventListener('change', function () {
        NerimPage.push(NerimPage.event.Choice, id, 0);
      });
      // A button, so that a browser that guesses what a finger meant counts it as a target as
      // much as the choice beside it; the keys do not size a window.
      var grip = document.createElement('button');
      grip.type = 'button';
      grip.tabIndex = -1;
      grip.className = 'nerim-window-grip';
      grip.setAttribute('aria-hidden', 'true');
      foot.appendChild(status);
      foot.appendChild(choice);
      foot.appendChild(grip);
      w.appendChild(bar);
      w.appendChild(area);
      w.appendChild(foot);
      var moved = function () {
        NerimPage.align(canvas);
        NerimPage.push(NerimPage.event.Moved, id, 0);
      };
      bar.addEventListener('pointerdown', function (e) {
        if (e.target === close) return;
        var left = w.offsetLeft, top = w.offsetTop;
        NerimPage.drag(bar, e, function (dx, dy) {
          w.style.left = left + dx + 'px';
          w.style.top = top + dy + 'px';
        }, moved);
      });
      grip.addEventListener('pointerdown', function (e) {
        var width = w.offsetWidth, height = w.offsetHeight;
        NerimPage.drag(grip, e, function (dx, dy) {
          w.style.width = width + dx + 'px';
          w.style.height = height + dy + 'px';
        }, moved);
      });
      var size = [0, 0];
      new ResizeObserver(function () {
        var now = [area.clientWidth, area.clientHeight];
        if (now[0] === size[0] && now[1] === size[1]) return;
        size = now;
        if (!w.hidden) NerimPage.push(NerimPage.event.Resize, id, 0);
      }).observe(area);
      NerimPage.root().appendChild(w);
      return w;
    },
    // A screen reader names a field by the label left of it on its row, and, where a heading
    // above names columns (one word each), by its column's word as well: "% Anteil Haie".
    labelFields: function (form) {
      var box = function (e) { return e.getBoundingClientRect(); };
      var labels = Array.prototype.slice.call(form.querySelectorAll('.nerim-label'));
      var fields = Array.prototype.slice.call(form.querySelectorAll('.nerim-edit'));
      fields.forEach(function (field, k) {
        var f = box(field), middle = (f.top + f.bottom) / 2, row = null, rowBox = null;
        labels.forEach(function (l) {
          var b = box(l);
          if (b.right <= f.left && b.top <= middle && b.bottom >= middle &&
              (!rowBox || b.right > rowBox.right)) { row = l; rowBox = b; }
        });
        var name = row ? [row.textContent] : [];
        var sameRow = fields.filter(function (g) {
          var b = box(g);
          return b.top <= middle && b.bottom >= middle;
        }).sort(function (a, b) { return box(a).left - box(b).left; });
        labels.forEach(function (l) {
          var b = box(l), words = l.textContent.trim().split(/\s+/);
          if (b.bottom <= f.top && f.top - b.bottom < 30 && b.left <= f.right &&
              b.right >= f.left && words.length === sameRow.length && sameRow.length > 1)
            name.push(words[sameRow.indexOf(field)]);
        });
        if (name.length) field.setAttribute('aria-label', name.join(' '));
      });
    },
    // Keys the program takes are kept from the browser and the focused control and queued; the
    // browser must be told at once, so the page applies the program's list itself. The rest goes
    // its usual way, typing into fields among it.
    install: function (kinds, bits) {
      if (NerimPage.installed) return;
      NerimPage.installed = true;
      kinds.split(',').forEach(function (name, k) { NerimPage.event[name] = k + 1; });
      NerimPage.bits = bits;
      // In the capture phase, so that the program sees the key before the focused control does.
      document.addEventListener('keydown', function (e) {
        if (NerimPage.modalOpen()) return;
        var code = NerimPage.keyCode(e);
        var inBar = e.target.closest && e.target.closest('.nerim-menubar');
        if (!inBar && !(NerimPage.takesAlt && e.altKey && !e.ctrlKey) &&
            NerimPage.keysTaken.indexOf(code) < 0 && NerimPage.windowKeys(e.target).indexOf(code) < 0)
          return;
        e.preventDefault();
        e.stopPropagation();
        NerimPage.push(NerimPage.event.Key, NerimPage.windowOf(e.target), code,
                       e.key.length === 1 ? e.key.codePointAt(0) : 0);
      }, true);
      // A title would take Space's release as a click; the press was the program's.
      document.addEventListener('keyup', function (e) {
        if (NerimPage.modalOpen()) return;
        if (e.target.closest && e.target.closest('.nerim-menubar')) e.preventDefault();
        if (e.key !== 'Alt') return;
        e.preventDefault();
        NerimPage.push(NerimPage.event.KeyUp, NerimPage.windowOf(e.target), NerimPage.keyCode(e), 0);
      }, true);
      document.addEventListener('pointerdown', function (e) {
        if (!e.target.closest('.nerim-menubar')) NerimPage.closeMenus();
      });
      // Turning a phone, resizing a window or a frame, zooming the browser: the program fits
      // its form to the new view.
      window.addEventListener('resize', function () {
        if (!NerimPage.queue.some(function (e) { return e[0] === NerimPage.event.Viewport; }))
          NerimPage.push(NerimPage.event.Viewport, 0, 0);
      });
    },
  },

  // Files dropped anywhere on the page go to the program, into the folder; the browser never opens
  // them itself in place of the page.
  nerim_page_accept_files__deps: ['$NerimPage', '$FS'],
  nerim_page_accept_files: function (folder) {
    folder = UTF8ToString(folder);
    var hasFiles = function (e) {
      return e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, 'Files') >= 0;
    };
    document.addEventListener('dragover', function (e) {
      if (!hasFiles(e)) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = NerimPage.modalOpen() ? 'none' : 'copy';
    });
    document.addEventListener('drop', function (e) {
      if (!hasFiles(e)) return;
      e.preventDefault();
      if (NerimPage.modalOpen() || !e.dataTransfer.files.length) return;
      NerimPage.putFile(folder, e.dataTransfer.files[0], NerimPage.event.Drop, 0);
    });
  },

  nerim_page_install__deps: ['$NerimPage'],
  nerim_page_install: function (kinds, shift, ctrl, alt) {
    NerimPage.install(UTF8ToString(kinds), { shift: shift, ctrl: ctrl, alt: alt });
  },

  // The numbers of a pointer event's phases and of the browser's pointer types.
  nerim_page_pointer_codes__deps: ['$NerimPage'],
  nerim_page_pointer_codes: function (phases, kinds) {
    var number = function (names) {
      var table = {};
      UTF8ToString(names).split(',').forEach(function (name, k) { table[name] = k; });
      return table;
    };
    NerimPage.pointer = { phases: number(phases), kinds: number(kinds) };
  },

  // Whether a finger on the element is the program's rather than the browser's, which would pan.
  nerim_element_take_touch__deps: ['$NerimPage'],
  nerim_element_take_touch: function (id, take) {
    NerimPage.elements[id].style.touchAction = take ? 'none' : '';
  },

  nerim_page_field_keys__deps: ['$NerimPage'],
  nerim_page_field_keys: function (codes, count) {
    NerimPage.fieldKeys = Array.prototype.slice.call(HEAP32.subarray(codes >> 2, (codes >> 2) + count));
  },

  nerim_page_take_keys__deps: ['$NerimPage'],
  nerim_page_take_keys: function (codes, count, withAlt) {
    NerimPage.keysTaken = Array.prototype.slice.call(HEAP32.subarray(codes >> 2, (codes >> 2) + count));
    NerimPage.takesAlt = !!withAlt;
  },

  nerim_menu_shown__deps: ['$NerimPage'],
  nerim_menu_shown: function (bar, out) {
    var titles = NerimPage.titles(NerimPage.elements[bar]), active = document.activeElement;
    var chosen = titles.indexOf(active), open = 0, item = -1;
    titles.forEach(function (t, k) {
      if (t.getAttribute('aria-expanded') !== 'true') return;
      chosen = k;
      open = 1;
      item = Array.prototype.indexOf.call(t.nextElementSibling.children, active);
    });
    HEAP32[out >> 2] = chosen;
    HEAP32[(out >> 2) + 1] = open;
    HEAP32[(out >> 2) + 2] = item;
  },

  nerim_menu_show__deps: ['$NerimPage'],
  nerim_menu_show: function (bar, chosen, open, item) {
    bar = NerimPage.elements[bar];
    if (!bar.contains(document.activeElement)) NerimPage.lastFocus = document.activeElement;
    NerimPage.closeMenus();
    if (chosen < 0) { NerimPage.giveFocusBack(); return; }
    var title = NerimPage.titles(bar)[chosen];
    if (open) NerimPage.openMenu(title);
    (open && item >= 0 ? title.nextElementSibling.children[item] : title).focus({ preventScroll: true });
  },

  nerim_element_create__deps: ['$NerimPage'],
  nerim_element_create: function (kind) {
    kind = UTF8ToString(kind);
    var id = NerimPage.elements.length, e = null;
    if (kind === 'form') {
      e = document.createElement('div');
      e.className = 'nerim-form';
      var client = document.createElement('div');
      client.className = 'nerim-client';
      e.appendChild(client);
      e.hidden = true;
      (document.getElementById('nerim') || document.body).appendChild(e);
    } else if (kind === 'menubar') {
      e = document.createElement('div');
      e.className = 'nerim-menubar';
      e.setAttribute('role', 'menubar');
    } else if (kind === 'picturewindow') {
      e = NerimPage.pictureWindow(id);
    } else if (kind === 'panel') {
      e = document.createElement('div');
      e.className = 'nerim-panel';
    } else if (kind === 'paintbox') {
      e = document.createElement('canvas');
      e.className = 'nerim-paintbox';
      e.width = 0;
      e.height = 0;
      NerimPage.forwardPointers(e, id);
    } else if (kind === 'label') {
      e = document.createElement('span');
      e.className = 'nerim-label';
    } else if (kind === 'edit') {
      e = document.createElement('input');
      e.type = 'text';
      e.className = 'nerim-edit';
      e.autocomplete = 'off';
      e.spellcheck = false;
      e.addEventListener('input', function () {
        NerimPage.push(NerimPage.event.Change, id, 0);
      });
      e.addEventListener('keydown', function (ev) {
        var code = NerimPage.keyCode(ev);
        if (NerimPage.fieldKeys.indexOf(code) < 0) return;
        ev.preventDefault();
        NerimPage.push(NerimPage.event.FieldKey, id, code);
      });
    } else if (kind === 'checkbox') {
      e = document.createElement('label');
      e.className = 'nerim-checkbox';
      var box = document.createElement('input');
      box.type = 'checkbox';
      var caption = document.createElement('span');
      e.appendChild(box);
      e.appendChild(caption);
    } else if (kind === 'button') {
      e = document.createElement('button');
      e.type = 'button';
      e.className = 'nerim-button';
      e.addEventListener('click', function () {
        NerimPage.push(NerimPage.event.Click, id, 0);
      });
    } else if (kind === 'updown') {
      e = document.createElement('div');
      e.className = 'nerim-updown';
      [1, -1].forEach(function (delta) {
        var b = document.createElement('button');
        b.type = 'button';
        b.tabIndex = -1;
        b.setAttribute('aria-hidden', 'true');
        b.textContent = delta > 0 ? '\u25B4' : '\u25BE';
        b.addEventListener('click', function () {
          NerimPage.push(NerimPage.event.Step, id, delta);
        });
        e.appendChild(b);
      });
    }
    NerimPage.elements.push(e);
    return id;
  },

  nerim_element_destroy__deps: ['$NerimPage'],
  nerim_element_destroy: function (id) {
    delete NerimPage.pictures[id];
    var e = NerimPage.elements[id];
    if (e && e.parentNode) e.parentNode.removeChild(e);
    NerimPage.elements[id] = null;
  },

  nerim_element_set_parent__deps: ['$NerimPage'],
  nerim_element_set_parent: function (id, parent) {
    var e = NerimPage.elements[id], p = NerimPage.elements[parent];
    if (!e) return;
    if (!p) { if (e.parentNode) e.parentNode.removeChild(e); return; }
    if (e.classList.contains('nerim-menubar')) { p.insertBefore(e, p.firstChild); return; }
    if (p.classList.contains('nerim-form')) p = p.querySelector('.nerim-client');
    p.appendChild(e);
  },

  nerim_element_set_bounds__deps: ['$NerimPage'],
  nerim_element_set_bounds: function (id, left, top, width, height) {
    var e = NerimPage.elements[id];
    if (e.classList.contains('nerim-form')) e = e.querySelector('.nerim-client');
    e.style.left = left + 'px';
    e.style.top = top + 'px';
    if (!e.classList.contains('nerim-label')) {
      e.style.width = width + 'px';
      e.style.height = height + 'px';
    }
  },

  nerim_element_set_text__deps: ['$NerimPage'],
  nerim_element_set_text: function (id, text) {
    var e = NerimPage.elements[id];
    text = UTF8ToString(text);
    if (e.tagName === 'INPUT') e.value = text;
    else if (e.classList.contains('nerim-checkbox')) e.lastChild.textContent = text;
    else e.textContent = text;
  },

  nerim_element_text__deps: ['$NerimPage', 'malloc'],
  nerim_element_text: function (id) {
    var e = NerimPage.elements[id];
    var text = e.tagName === 'INPUT' ? e.value :
        e.classList.contains('nerim-checkbox') ? e.lastChild.textContent : e.textContent;
    return NerimPage.text(text);
  },

  nerim_element_set_checked__deps: ['$NerimPage'],
  nerim_element_set_checked: function (id, checked) {
    NerimPage.elements[id].firstChild.checked = !!checked;
  },

  nerim_element_checked__deps: ['$NerimPage'],
  nerim_element_checked: function (id) { return NerimPage.elements[id].firstChild.checked ? 1 : 0; },

  nerim_element_set_colour__deps: ['$NerimPage'],
  nerim_element_set_colour: function (id, background, rgb) {
    var e = NerimPage.elements[id];
    if (e.classList.contains('nerim-form')) e = e.querySelector('.nerim-client');
    var css = '#' + ('000000' + rgb.toString(16)).slice(-6);
    if (background) e.style.backgroundColor = css; else e.style.color = css;
  },

  nerim_element_set_tab_index__deps: ['$NerimPage'],
  nerim_element_set_tab_index: function (id, index) {
    var e = NerimPage.elements[id];
    if (e.classList.contains('nerim-checkbox')) e = e.firstChild;
    e.tabIndex = index;
  },

  nerim_element_focus__deps: ['$NerimPage'],
  nerim_element_focus: function (id) {
    var e = NerimPage.elements[id];
    if (e.classList.contains('nerim-checkbox')) e = e.firstChild;
    e.focus({ preventScroll: true });
  },

  nerim_element_focused__deps: ['$NerimPage'],
  nerim_element_focused: function (id) {
    var e = NerimPage.elements[id];
    return e && (e === document.activeElement || e.contains(document.activeElement)) ? 1 : 0;
  },

  nerim_element_set_input_mode__deps: ['$NerimPage'],
  nerim_element_set_input_mode: function (id, mode) {
    NerimPage.elements[id].inputMode = UTF8ToString(mode);
  },

  nerim_element_describe__deps: ['$NerimPage'],
  nerim_element_describe: function (id, name) {
    NerimPage.elements[id].dataset.name = UTF8ToString(name);
  },

  // The bitmap's pixels, converted to the canvas's byte order by the platform, one bitmap pixel to
  // span device pixels: crisp at any devicePixelRatio. The canvas takes them when the browser next
  // renders (putPictures).
  nerim_canvas_put__deps: ['$NerimPage'],
  nerim_canvas_put: function (id, pixels, width, height, deviceScale) {
    var canvas = NerimPage.elements[id];
    if (canvas.tagName !== 'CANVAS') canvas = canvas.querySelector('canvas');
    var sized = canvas.width !== width || canvas.height !== height;
    if (sized) {
      canvas.width = width;
      canvas.height = height;
    }
    var ratio = NerimPage.deviceRatio();
    var span = deviceScale ? 1 / deviceScale : Math.max(Math.floor(ratio), 1) / ratio;
    // A browser keeps a length in single precision: a 64th of a device pixel more keeps the
    // picture from falling a fraction short of its device pixels and being stretched to them.
    canvas.style.width = (width + 1 / 64) * span + 'px';
    canvas.style.height = (height + 1 / 64) * span + 'px';
    delete NerimPage.pictures[id];
    if (!width || !height) return;
    if (sized || canvas.nerimAligned !== NerimPage.fits) NerimPage.align(canvas);
    NerimPage.pictures[id] = { canvas: canvas, pixels: pixels, width: width, height: height };
    if (!NerimPage.pictureFrame) NerimPage.pictureFrame = requestAnimationFrame(NerimPage.putPictures);
  },

  nerim_window_set_texts__deps: ['$NerimPage'],
  nerim_window_set_texts: function (id, caption, status) {
    var w = NerimPage.elements[id];
    if (caption) w.querySelector('.nerim-window-title span').textContent = UTF8ToString(caption);
    if (status) w.querySelector('.nerim-window-status').textContent = UTF8ToString(status);
  },

  // The choices, one a line; none hides the choice.
  nerim_window_set_choices__deps: ['$NerimPage'],
  nerim_window_set_choices: function (id, lines) {
    var select = NerimPage.elements[id].querySelector('.nerim-window-choice');
    lines = UTF8ToString(lines);
    select.textContent = '';
    (lines ? lines.split('\n') : []).forEach(function (line) {
      var option = document.createElement('option');
      option.textContent = line;
      select.appendChild(option);
    });
    select.hidden = !lines;
  },

  nerim_window_set_choice__deps: ['$NerimPage'],
  nerim_window_set_choice: function (id, index) {
    NerimPage.elements[id].querySelector('.nerim-window-choice').selectedIndex = index;
  },

  nerim_window_take_keys__deps: ['$NerimPage'],
  nerim_window_take_keys: function (id, codes, count) {
    NerimPage.elements[id].nerimKeys =
        Array.prototype.slice.call(HEAP32.subarray(codes >> 2, (codes >> 2) + count));
  },

  nerim_window_choice__deps: ['$NerimPage'],
  nerim_window_choice: function (id) {
    return NerimPage.elements[id].querySelector('.nerim-window-choice').selectedIndex;
  },

  // The device pixels of one of the program's pixels, at the scale it shows everything at.
  nerim_device_pixel_ratio__deps: ['$NerimPage'],
  nerim_device_pixel_ratio: function () { return NerimPage.deviceRatio(); },

  nerim_page_set_language: function (language) {
    document.documentElement.lang = UTF8ToString(language);
  },

  nerim_window_status__deps: ['$NerimPage', 'malloc'],
  nerim_window_status: function (id) {
    return NerimPage.text(NerimPage.elements[id].querySelector('.nerim-window-status').textContent);
  },

  // The window's place and size in the page; the picture area's size.
  nerim_window_set_frame__deps: ['$NerimPage'],
  nerim_window_set_frame: function (id, left, top, width, height) {
    var w = NerimPage.elements[id];
    w.style.left = left + 'px';
    w.style.top = top + 'px';
    w.style.width = width + 'px';
    w.style.height = height + 'px';
    NerimPage.align(w.querySelector('canvas'));
  },

  nerim_window_geometry__deps: ['$NerimPage'],
  nerim_window_geometry: function (id, out) {
    var w = NerimPage.elements[id], area = w.querySelector('.nerim-window-picture');
    HEAP32[out >> 2] = w.offsetLeft;
    HEAP32[(out >> 2) + 1] = w.offsetTop;
    HEAP32[(out >> 2) + 2] = w.offsetLeft + w.offsetWidth;
    HEAP32[(out >> 2) + 3] = w.offsetTop + w.offsetHeight;
    // In device pixels: the picture is drawn for them and shown one to one (nerim_canvas_put).
    var ratio = NerimPage.deviceRatio();
    HEAP32[(out >> 2) + 4] = Math.floor(area.clientWidth * ratio);
    HEAP32[(out >> 2) + 5] = Math.floor(area.clientHeight * ratio);
  },

  // The border around the window and the title bar above its picture: left, top, right, bottom.
  // A hidden window is laid out for the moment it is measured, which the page never paints.
  nerim_window_frame__deps: ['$NerimPage'],
  nerim_window_frame: function (id, out) {
    var w = NerimPage.elements[id], hidden = w.hidden;
    w.hidden = false;
    var title = w.querySelector('.nerim-window-title').offsetHeight;
    HEAP32[out >> 2] = w.clientLeft;
    HEAP32[(out >> 2) + 1] = w.clientTop + title;
    HEAP32[(out >> 2) + 2] = w.offsetWidth - w.clientWidth - w.clientLeft;
    HEAP32[(out >> 2) + 3] = w.offsetHeight - w.clientHeight - w.clientTop;
    w.hidden = hidden;
  },

  nerim_window_set_smallest__deps: ['$NerimPage'],
  nerim_window_set_smallest: function (id, width, height) {
    NerimPage.elements[id].nerimSmallest = [width, height];
  },

  // The title bar's height is known once the window is shown.
  nerim_window_show__deps: ['$NerimPage'],
  nerim_window_show: function (id, show) {
    var w = NerimPage.elements[id];
    w.hidden = !show;
    if (!show) return;
    var border = w.offsetWidth - w.clientWidth, smallest = w.nerimSmallest || [0, 0];
    w.style.minWidth = smallest[0] + border + 'px';
    w.style.minHeight = smallest[1] + border + w.querySelector('.nerim-window-title').offsetHeight + 'px';
    w.focus({ preventScroll: true });
  },

  nerim_window_visible__deps: ['$NerimPage'],
  nerim_window_visible: function (id) { return NerimPage.elements[id].hidden ? 0 : 1; },

  nerim_form_set_title__deps: ['$NerimPage'],
  nerim_form_set_title: function (id, title) {
    NerimPage.elements[id].setAttribute('aria-label', UTF8ToString(title));
    document.title = UTF8ToString(title);
  },

  nerim_form_show__deps: ['$NerimPage'],
  nerim_form_show: function (id, show) {
    NerimPage.elements[id].hidden = !show;
    if (show) NerimPage.labelFields(NerimPage.elements[id]);
  },

  nerim_form_frame__deps: ['$NerimPage'],
  nerim_form_frame: function (id, rect) {
    var f = NerimPage.elements[id];
    // A form not shown yet is measured as it will be shown, unseen for the moment.
    var hidden = f.hidden;
    if (hidden) { f.style.visibility = 'hidden'; f.hidden = false; }
    HEAP32[rect >> 2] = f.offsetLeft;
    HEAP32[(rect >> 2) + 1] = f.offsetTop;
    HEAP32[(rect >> 2) + 2] = f.offsetLeft + f.offsetWidth;
    HEAP32[(rect >> 2) + 3] = f.offsetTop + f.offsetHeight;
    if (hidden) { f.hidden = true; f.style.visibility = ''; }
  },

  nerim_page_pixel_ratio: function () { return window.devicePixelRatio || 1; },

  nerim_page_fit__deps: ['$NerimPage'],
  nerim_page_fit: function (id, scale, left, top) {
    NerimPage.scale = scale;
    NerimPage.fits += 1;
    NerimPage.root().style.zoom = scale;
    var f = NerimPage.elements[id];
    f.style.left = left + 'px';
    f.style.top = top + 'px';
  },

  nerim_page_area: function (rect) {
    HEAP32[rect >> 2] = Math.round(window.scrollX);
    HEAP32[(rect >> 2) + 1] = Math.round(window.scrollY);
    HEAP32[(rect >> 2) + 2] = Math.round(window.scrollX + document.documentElement.clientWidth);
    HEAP32[(rect >> 2) + 3] = Math.round(window.scrollY + document.documentElement.clientHeight);
  },

  // A menu item; put on the menu bar it becomes a menu title, which opens its items or, without
  // any, acts itself.
  nerim_menu_item_create__deps: ['$NerimPage'],
  nerim_menu_item_create: function () {
    var id = NerimPage.elements.length;
    var item = document.createElement('div');
    item.className = 'nerim-menu-item';
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    ['nerim-check', 'nerim-caption', 'nerim-key'].forEach(function (name) {
      var part = document.createElement('span');
      part.className = name;
      item.appendChild(part);
    });
    // Clicked, the item acts as a desktop menu's does; its keys are the program's.
    var act = function () {
      if (item.classList.contains('nerim-separator')) return;
      NerimPage.closeMenus();
      NerimPage.giveFocusBack();
      NerimPage.push(NerimPage.event.Click, id, 0);
    };
    item.addEventListener('click', act);
    item.nerimAct = act;
    NerimPage.elements.push(item);
    return id;
  },

  nerim_menu_item_show__deps: ['$NerimPage'],
  nerim_menu_item_show: function (id, caption, key, checked) {
    var e = NerimPage.elements[id];
    caption = UTF8ToString(caption);
    e.classList.toggle('nerim-separator', caption === '-');
    e.setAttribute('role', caption === '-' ? 'separator' : checked ? 'menuitemcheckbox' : 'menuitem');
    if (checked) e.setAttribute('aria-checked', 'true'); else e.removeAttribute('aria-checked');
    e.children[0].textContent = checked ? '\u2713' : '';
    e.children[1].textContent = caption === '-' ? '' : caption;
    e.children[2].textContent = UTF8ToString(key);
    if (e.nerimTitle) NerimPage.showTitle(e.nerimTitle, caption);
  },

  nerim_menu_add__deps: ['$NerimPage'],
  nerim_menu_add: function (menu, item) {
    var m = NerimPage.elements[menu];
    if (!m.nerimList) {
      m.nerimList = document.createElement('div');
      m.nerimList.className = 'nerim-menu-list';
      m.nerimList.setAttribute('role', 'menu');
      m.nerimList.hidden = true;
      if (m.nerimTitle) NerimPage.attachList(m);
    }
    m.nerimList.appendChild(NerimPage.elements[item]);
  },

  nerim_menu_bar_add__deps: ['$NerimPage'],
  nerim_menu_bar_add: function (bar, item) {
    var m = NerimPage.elements[item];
    var menu = document.createElement('div');
    menu.className = 'nerim-menu';
    var title = document.createElement('button');
    title.type = 'button';
    title.className = 'nerim-menu-title';
    title.setAttribute('role', 'menuitem');
    title.tabIndex = -1;
    title.addEventListener('pointerdown', function () {
      if (!title.closest('.nerim-menubar').contains(document.activeElement))
        NerimPage.lastFocus = document.activeElement;
    });
    title.addEventListener('click', function (e) {
      var list = title.nextElementSibling;
      if (!list) { m.nerimAct(); return; }
      if (list.hidden) NerimPage.openMenu(title); else NerimPage.closeMenus();
    });
    // Only a mouse slides from one open menu to the next; a finger's tap opens or closes.
    title.addEventListener('pointerenter', function (e) {
      if (e.pointerType !== 'mouse') return;
      var open = document.querySelector('.nerim-menu-title[aria-expanded="true"]');
      if (open && open !== title && title.nextElementSibling) NerimPage.openMenu(title);
    });
    menu.appendChild(title);
    m.nerimTitle = title;
    NerimPage.showTitle(title, m.children[1].textContent);
    if (m.nerimList) NerimPage.attachList(m);
    NerimPage.elements[bar].appendChild(menu);
  },

  // Takes the oldest queued event: its kind (0 for none), element, detail and text.
  nerim_next_event__deps: ['$NerimPage'],
  nerim_next_event: function (out) {
    var event = NerimPage.queue.shift();
    if (!event) return 0;
    HEAP32[out >> 2] = event[1];
    HEAP32[(out >> 2) + 1] = event[2];
    HEAP32[(out >> 2) + 2] = event[3];
    return event[0];
  },

  // Suspends the program until an event is queued, or for at most timeout ms when not negative.
  nerim_wait__deps: ['$NerimPage'],
  nerim_wait: function (timeout) {
    return Asyncify.handleSleep(function (wakeUp) {
      if (NerimPage.queue.length) { wakeUp(); return; }
      var timer = 0;
      NerimPage.wake = function () { if (timer) clearTimeout(timer); wakeUp(); };
      if (timeout >= 0) timer = setTimeout(function () { NerimPage.wake = null; wakeUp(); }, timeout);
    });
  },

  // Lets the browser render and handle input once, without the 4 ms clamp of a timeout.
  nerim_yield__deps: ['$NerimPage'],
  nerim_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      if (!NerimPage.channel) {
        NerimPage.channel = new MessageChannel();
        NerimPage.channel.port1.onmessage = function () {
          var wake = NerimPage.yielded;
          NerimPage.yielded = null;
          if (wake) wake();
        };
      }
      NerimPage.yielded = wakeUp;
      NerimPage.channel.port2.postMessage(0);
    });
  },

  nerim_timer_start__deps: ['$NerimPage'],
  nerim_timer_start: function (id, interval) {
    if (!NerimPage.timers) NerimPage.timers = {};
    clearInterval(NerimPage.timers[id]);
    NerimPage.timers[id] = setInterval(function () {
      if (!NerimPage.queue.some(function (e) { return e[0] === NerimPage.event.Timer && e[1] === id; }))
        NerimPage.push(NerimPage.event.Timer, id, 0);
    }, Math.max(interval, 1));
  },

  nerim_timer_stop__deps: ['$NerimPage'],
  nerim_timer_stop: function (id) {
    if (!NerimPage.timers) return;
    clearInterval(NerimPage.timers[id]);
    delete NerimPage.timers[id];
    NerimPage.queue = NerimPage.queue.filter(function (e) { return !(e[0] === NerimPage.event.Timer && e[1] === id); });
  },

  // A modal box: the caption, the message, an optional line to edit, and OK or OK with Cancel.
  // Closing it queues the answer (1 for OK) for the dialog's id.
  nerim_dialog_open__deps: ['$NerimPage'],
  nerim_dialog_open: function (caption, message, value, withInput, error) {
    var id = NerimPage.elements.length;
    var d = document.createElement('dialog');
    d.className = 'nerim-dialog' + (error ? ' nerim-error' : '');
    var form = document.createElement('form');
    form.method = 'dialog';
    var title = document.createElement('div');
    title.className = 'nerim-dialog-title';
    title.id = 'nerim-dialog-title-' + id;
    title.textContent = UTF8ToString(caption);
    d.setAttribute('aria-labelledby', title.id);
    var text = document.createElement(withInput ? 'label' : 'p');
    text.className = 'nerim-dialog-text';
    text.textContent = UTF8ToString(message);
    form.appendChild(title);
    form.appendChild(text);
    var input = null;
    if (withInput) {
      input = document.createElement('input');
      input.type = 'text';
      input.value = UTF8ToString(value);
      input.className = 'nerim-dialog-input';
      text.appendChild(input);
    }
    var buttons = document.createElement('div');
    buttons.className = 'nerim-dialog-buttons';
    var ok = document.createElement('button');
    ok.value = 'ok';
    ok.textContent = 'OK';
    buttons.appendChild(ok);
    if (withInput) {
      var cancel = document.createElement('button');
      cancel.value = 'cancel';
      cancel.type = 'button';
      cancel.textContent = 'Abbrechen';
      cancel.addEventListener('click', function () { d.close('cancel'); });
      buttons.appendChild(cancel);
    }
    form.appendChild(buttons);
    d.appendChild(form);
    // Esc closes an error box as its OK does, and cancels a question.
    d.addEventListener('cancel', function (e) { e.preventDefault(); d.close(withInput ? 'cancel' : 'ok'); });
    d.addEventListener('close', function () {
      NerimPage.push(NerimPage.event.DialogClosed, id, d.returnValue === 'ok' ? 1 : 0);
    });
    NerimPage.root().appendChild(d);
    NerimPage.elements.push(input || d);
    NerimPage.closeMenus();
    d.showModal();
    if (input) { input.focus({ preventScroll: true }); input.select(); }
    else ok.focus({ preventScroll: true });
    return id;
  },

  nerim_dialog_remove__deps: ['$NerimPage'],
  nerim_dialog_remove: function (id) {
    var e = NerimPage.elements[id];
    var d = e.closest ? e.closest('dialog') : e;
    if (d && d.parentNode) d.parentNode.removeChild(d);
    NerimPage.elements[id] = null;
  },

  // The browser's file picker: the chosen file is put into the folder before the answer (1) is
  // queued for the picker's number; cancelled, it answers 0.
  nerim_file_choose__deps: ['$NerimPage', '$FS'],
  nerim_file_choose: function (folder, accept) {
    var id = NerimPage.elements.length;
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = UTF8ToString(accept);
    input.hidden = true;
    input.className = 'nerim-file-choice';
    folder = UTF8ToString(folder);
    input.addEventListener('change', function () {
      NerimPage.putFile(folder, input.files[0], NerimPage.event.DialogClosed, id);
    });
    input.addEventListener('cancel', function () {
      NerimPage.push(NerimPage.event.DialogClosed, id, 0);
    });
    document.body.appendChild(input);
    NerimPage.elements.push(input);
    NerimPage.closeMenus();
    input.click();
    return id;
  },

  nerim_download: function (name, data, length, type) {
    var blob = new Blob([HEAPU8.slice(data, data + length)], { type: UTF8ToString(type) });
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    document.body.removeChild(a);
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  },

  nerim_page_query__deps: ['$NerimPage', 'malloc'],
  nerim_page_query: function () { return NerimPage.text(location.search.replace(/^\?/, '')); },

  nerim_page_replace_query: function (query) {
    query = UTF8ToString(query);
    var address = location.pathname + (query ? '?' + query : '') + location.hash;
    try { history.replaceState(null, '', address); } catch (e) { /* a file:// page may refuse */ }
  },

  // The program has ended: the page says so and offers to start it afresh.
  nerim_page_ended__deps: ['$NerimPage'],
  nerim_page_ended: function (message, restart) {
    NerimPage.closeMenus();
    NerimPage.putPictures();
    // The program's elements go with it; a still copy of its window stays, disabled, and the
    // note lies over it, in view.
    var place = null;
    document.querySelectorAll('.nerim-form').forEach(function (f) {
      if (!f.hidden) place = [f.offsetLeft, f.offsetTop];
      var still = f.cloneNode(true);
      var from = f.querySelectorAll('canvas'), to = still.querySelectorAll('canvas');
      for (var i = 0; i < from.length; ++i)
        if (from[i].width && from[i].height) to[i].getContext('2d').drawImage(from[i], 0, 0);
      still.setAttribute('inert', '');
      still.classList.add('nerim-ended');
      still.querySelectorAll('input, button').forEach(function (c) { c.disabled = true; });
      f.parentNode.insertBefore(still, f);
      f.hidden = true;
    });
    var box = document.createElement('div');
    box.className = 'nerim-ended-note';
    box.setAttribute('role', 'status');
    var p = document.createElement('p');
    p.textContent = UTF8ToString(message);
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = UTF8ToString(restart);
    again.addEventListener('click', function () { location.reload(); });
    box.appendChild(p);
    box.appendChild(again);
    if (place) {
      box.style.left = place[0] + 40 + 'px';
      box.style.top = place[1] + 60 + 'px';
    }
    NerimPage.root().appendChild(box);
    again.focus();
  },
});
