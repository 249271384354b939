#pragma once
// A unit's table of cursors kept in the resources: each resource cursor
// enters the screen's table under the unit's number at start-up, and is
// read when the number is first asked for.

#include <span>

#include "platform/controls/cursors.h"

struct TResourceCursor {
  TCursor Number;
  const char* Resource;
};

// Enters each cursor under its number; a missing resource enters null, so
// the number falls back to the default shape.
void EnterResourceCursors(std::span<const TResourceCursor> Cursors);
// Takes the numbers out again; the pictures stay shared for the program.
void RemoveResourceCursors(std::span<const TResourceCursor> Cursors);
