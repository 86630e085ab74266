// The page's functions the browser back-end calls (see PageBridge.h). They hand over to the
// page script's `velmoraPage` object, which owns the canvas, pictures and sounds.
mergeInto(LibraryManager.library, {
  velmora_page_canvas_size: function (width, height) {
    velmoraPage.canvasSize(width, height);
  },
  velmora_page_image_upload: function (id, rgba, width, height) {
    velmoraPage.uploadImage(id, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  velmora_page_image_drop: function (id) {
    velmoraPage.dropImage(id);
  },
  velmora_page_draw: function (commands, count) {
    velmoraPage.draw(HEAPF32.subarray(commands >> 2, (commands >> 2) + count));
  },
  velmora_page_sound_upload: function (id, samples, count, sampleRate) {
    velmoraPage.uploadSound(id, HEAP16.subarray(samples >> 1, (samples >> 1) + count), sampleRate);
  },
  velmora_page_sound_play: function (channel, clip, loop) {
    velmoraPage.playSound(channel, clip, loop !== 0);
  },
  velmora_page_sound_stop: function (channel) {
    velmoraPage.stopSound(channel);
  },
  velmora_page_open: function (address) {
    velmoraPage.open(UTF8ToString(address));
  },
  velmora_page_notify: function (title, message) {
    velmoraPage.notify(UTF8ToString(title), UTF8ToString(message));
  },
  velmora_page_notify_allowed: function () {
    return velmoraPage.notificationsAllowed() ? 1 : 0;
  },
  velmora_page_notify_ask: function () {
    velmoraPage.askForNotifications();
  },
  velmora_page_share: function (text) {
    return velmoraPage.share(UTF8ToString(text));
  },
  velmora_page_download: function (name, text) {
    velmoraPage.download(UTF8ToString(name), UTF8ToString(text));
  },
  velmora_page_pick_file: function () {
    velmoraPage.pickFile();
  },
  velmora_page_reload: function () {
    velmoraPage.reload();
  },
});

mergeInto(LibraryManager.library, {
  velmora_page_storage_read__deps: ['malloc'],
  velmora_page_storage_read: function (key, textOut) {
    var value;
    try {
      value = window.localStorage.getItem(UTF8ToString(key));
    } catch (refused) {
      return -1;
    }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    HEAP32[textOut >> 2] = text;
    return 1;
  },
  velmora_page_storage_write: function (key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 0;
    } catch (error) {
      return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 1 : 2;
    }
  },
  velmora_page_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
    } catch (refused) {}
  },
  velmora_page_store_conflict: function () {
    velmoraPage.storeTakenByAnotherTab();
  },
});
