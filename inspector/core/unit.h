#pragma once
// The inspector's unit: its drag cursors enter the screen's table at
// start-up, and the one drag bitmap of the process lives from start-up to
// finalisation; each drag start only resizes and redraws it.
// Unit qvInspct.

class TBitmap;

TBitmap* InspectorDragBitmap();
