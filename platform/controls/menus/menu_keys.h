#pragma once
// The menu keys: a keyboard hook that gives the menus what the focused
// control does not get. On key down, a shortcut of an item of the popup
// menus of the focused control and its parents, then of its form's main
// menu, clicks that item (after the hook, from a posted message) and the
// key goes no further. Alt pressed and released alone, or F10, enters the
// form's menu bar; Alt with the accelerator of a top item opens it. Keys
// pass untouched while a menu loop runs: the loop takes them itself.
//
// Installed once per window system by the first main or popup menu that
// needs it; it also gives a form window recreated with a menu its bar
// back.

void InstallMenuKeys();
