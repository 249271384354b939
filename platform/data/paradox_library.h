#pragma once
// pxlib, which writes the header of a new table, loaded when a table is
// first made rather than with the program: it brings some twenty libraries
// with it (libgsf, GLib, libxml2, ICU), whose loading was a large part of
// the program's start.

extern "C" {
#include <paradox.h>
}

struct TParadoxLibrary {
  decltype(&PX_new3) New;
  decltype(&PX_delete) Delete;
  decltype(&PX_strdup) StrDup;
  decltype(&PX_create_fp) CreateFile;
  decltype(&PX_set_tablename) SetTableName;
  decltype(&PX_close) Close;
};

// Loads the library on first use, for the rest of the program's life;
// throws EDatabaseError when it cannot.
const TParadoxLibrary& ParadoxLibrary();
