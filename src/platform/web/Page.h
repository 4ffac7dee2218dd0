// The page's functions (page.js) as the browser backend calls them. Elements are numbered by the
// page; texts are UTF-8, and a text the page returns is the caller's to free.
#pragma once

#include <cstdint>

extern "C" {
// The names of the event kinds, in the order of their numbers from 1 ("Click,Change,..."), and the
// bits of Shift, Ctrl and Alt in a key code.
void nerim_page_install(const char* eventKinds, int shiftBit, int ctrlBit, int altBit);
// The names of a pointer event's phases and the browser's pointer types, each in the order of
// their numbers from 0 (WebPointer.h).
void nerim_page_pointer_codes(const char* phases, const char* kinds);
void nerim_element_take_touch(int id, int take);
// The keys the program takes wherever the focus is, before the focused control sees them: these
// codes, every key held with Alt (without Ctrl) when withAlt, and every key in a menu bar.
void nerim_page_take_keys(const int* codes, int count, int withAlt);
// The keys a field takes from the browser, which the program then hands to its up-down.
void nerim_page_field_keys(const int* codes, int count);
// The menu bar's chosen entry or -1, whether its menu is open, the chosen item or -1; and the
// same to be shown. The page keeps where the focus was and gives it back when the bar is left.
void nerim_menu_shown(int bar, int* chosenOpenItem);
void nerim_menu_show(int bar, int chosen, int open, int item);
int nerim_element_create(const char* kind);
void nerim_element_destroy(int id);
void nerim_element_set_parent(int id, int parent);
void nerim_element_set_bounds(int id, int left, int top, int width, int height);
void nerim_element_set_text(int id, const char* text);
char* nerim_element_text(int id);
void nerim_element_set_checked(int id, int checked);
int nerim_element_checked(int id);
void nerim_element_set_colour(int id, int background, int rgb);
void nerim_element_set_tab_index(int id, int index);
void nerim_element_focus(int id);
int nerim_element_focused(int id);
void nerim_element_describe(int id, const char* name);
// The keyboard a touch screen opens for a field: "numeric" or "text".
void nerim_element_set_input_mode(int id, const char* mode);
// At deviceScale 0 each pixel takes a whole number of device pixels; else the pixels are device
// pixels at that scale.
void nerim_canvas_put(int id, const std::uint8_t* rgba, int width, int height, double deviceScale);
// The device pixels of one of the program's pixels, at the scale the page shows it at.
double nerim_device_pixel_ratio();
void nerim_form_set_title(int id, const char* title);
void nerim_form_show(int id, int show);
// The form's frame, in its own pixels; a hidden form's as it would be shown.
void nerim_form_frame(int id, int* rect);
// The part of the page in view, in the page's pixels, and the device pixels of one of them.
void nerim_page_area(int* rect);
double nerim_page_pixel_ratio();
// Everything the program shows in the page at this scale, the form at left, top of its pixels.
void nerim_page_fit(int form, double scale, int left, int top);
int nerim_menu_item_create();
void nerim_menu_item_show(int id, const char* caption, const char* key, int checked);
void nerim_menu_add(int menu, int item);
void nerim_menu_bar_add(int bar, int item);
// The oldest queued event: its kind (0 for none), then element, detail and a key's text.
int nerim_next_event(int* idDetailText);
void nerim_wait(int timeout);
void nerim_yield();
void nerim_timer_start(int id, int interval);
void nerim_timer_stop(int id);
int nerim_dialog_open(const char* caption, const char* message, const char* value, int withInput,
                      int error);
void nerim_dialog_remove(int id);
void nerim_download(const char* name, const std::uint8_t* data, int length, const char* type);
// A file dropped on the page is put alone into the folder, then the Drop event queued (detail 1,
// or 0 when the browser could not read it).
void nerim_page_accept_files(const char* folder);
// The browser's file picker for files of these endings (".npz"), numbered as a dialog: its answer
// is queued as DialogClosed, 1 with the chosen file put alone into the folder, 0 when cancelled.
int nerim_file_choose(const char* folder, const char* accept);
char* nerim_page_query();
void nerim_page_replace_query(const char* query);
void nerim_page_ended(const char* message, const char* restart);
}

extern "C" {
void nerim_window_set_texts(int id, const char* caption, const char* status);
char* nerim_window_status(int id);
void nerim_window_set_frame(int id, int left, int top, int width, int height);
// The smallest picture and status line, to which the page adds its title bar and border.
void nerim_window_set_smallest(int id, int width, int height);
void nerim_window_geometry(int id, int* frameAndPicture);
void nerim_window_frame(int id, int* leftTopRightBottom);
void nerim_window_show(int id, int show);
int nerim_window_visible(int id);
void nerim_window_set_choices(int id, const char* lines);
void nerim_window_set_choice(int id, int index);
int nerim_window_choice(int id);
void nerim_window_take_keys(int id, const int* codes, int count);
void nerim_page_set_language(const char* language);
}
