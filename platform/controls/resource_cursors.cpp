/*
 * Passes each entry of a unit's cursor table to Screen. Removing an entry sets its handle to null,
 * which also drops any name that was never read.
 */
#include "platform/controls/resource_cursors.h"

#include "platform/controls/screen.h"

void EnterResourceCursors(std::span<const TResourceCursor> Cursors) {
  for (const TResourceCursor& c : Cursors) Screen->SetResourceCursor(c.Number, c.Resource);
}

void RemoveResourceCursors(std::span<const TResourceCursor> Cursors) {
  for (const TResourceCursor& c : Cursors) Screen->SetCursors(c.Number, nullptr);
}
