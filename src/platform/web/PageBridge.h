#pragma once

#include <cstdint>

// The page's side of the browser back-end, written in JavaScript (page-library.js) and called
// from C++. Pixels and strings are passed as pointers into the program's memory.
extern "C" {
/// Sizes the canvas's pixel buffer (its shape on the page is the page's).
void velmora_page_canvas_size(int width, int height);
/// Keeps an RGBA picture of width x height pixels under `id` until it is dropped.
void velmora_page_image_upload(int id, const std::uint8_t* rgba, int width, int height);
void velmora_page_image_drop(int id);
/// Runs `count` drawing commands of WebCanvas's encoding.
void velmora_page_draw(const float* commands, int count);
/// Keeps the mono 16-bit samples of clip `id`.
void velmora_page_sound_upload(int id, const std::int16_t* samples, int count, int sampleRate);
void velmora_page_sound_play(int channel, int clip, int loop);
void velmora_page_sound_stop(int channel);
/// Opens an address in a new tab (mail links in the mail program).
void velmora_page_open(const char* address);
/// Shows a notification, if the player has allowed the page's notifications.
void velmora_page_notify(const char* title, const char* message);
/// 1 when the browser lets the page show notifications.
int velmora_page_notify_allowed();
/// Asks the browser for the player's leave to show notifications; the page answers through
/// `velmora_reminder_answer`.
void velmora_page_notify_ask();
/// Shares a text: 1 through the phone's share sheet, 2 copied to the clipboard, 0 when the
/// browser has neither.
int velmora_page_share(const char* text);
/// Hands the player `text` as a download named `name`.
void velmora_page_download(const char* name, const char* text);
/// Opens the browser's file picker; the picked file's text waits in local storage under
/// `velmora.picked` and the page calls `velmora_file_picked`.
void velmora_page_pick_file();
/// Loads the page again, once the current call has returned.
void velmora_page_reload();
}

extern "C" {
/// The page's local storage. Read: 1 with the text in a malloc'd string, 0 for no such key,
/// -1 when the storage refuses to be read.
int velmora_page_storage_read(const char* key, char** text);
/// 0 when written, 1 when the storage is full, 2 when it refuses for another reason.
int velmora_page_storage_write(const char* key, const char* text);
void velmora_page_storage_remove(const char* key);
/// Another tab wrote the store since this one read it: the page tells the player.
void velmora_page_store_conflict();
}
