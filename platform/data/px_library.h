#pragma once
// pxlib, loaded when a table is first created. Tables are opened and read
// by the project's own reader; only a new table's header is written by
// pxlib, and pxlib brings some twenty libraries (glib, gio, ICU and more)
// whose loading and start-up every start of the program would pay for.

extern "C" {
#include <paradox.h>
}

struct TPxLibrary {
  decltype(&PX_new3) New3;
  decltype(&PX_delete) Delete;
  decltype(&PX_strdup) StrDup;
  decltype(&PX_create_fp) CreateFp;
  decltype(&PX_set_tablename) SetTableName;
  decltype(&PX_close) Close;
};

// Loads pxlib on the first call; raises EDatabaseError saying why when it
// cannot be loaded.
const TPxLibrary& PxLibrary();
