#pragma once
// Cursors kept in the program's resources by name: "cursors/<Name>.cur", a
// cursor file (ico_codec.h) holding one or more sizes of the picture with
// its hot spot. The image nearest the system cursor size is used. A name is
// loaded once; later calls answer the same handle, which lives for the
// program like every shared cursor. Screen->SetCursors gives it a number.

#include <string_view>

#include "platform/win/types.h"

// Null when no resource has that name; a damaged file raises
// EInvalidGraphic naming the resource.
HCURSOR LoadResourceCursor(std::string_view Name);
// How many cursor files have been read in this process.
int ResourceCursorsRead();
