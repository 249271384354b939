#pragma once
// What a line's drag carries while a customize form is attached: its cursor
// says that a drop on the form hides the line.
// Unit qvInspct.

#include "platform/controls/drag_object.h"

class TCustomqvInspector;

class TqvInspectorDragControlObject : public TDragControlObject {
  DECLARE_CLASS(TqvInspectorDragControlObject, TDragControlObject)
public:
  explicit TqvInspectorDragControlObject(TCustomqvInspector* Inspector);
  // (X, Y) on the screen: the hide cursor over the customize form, else the
  // cursor the inspector's drag-over chose, or the no-drop cursor.
  TCursor GetDragCursor(bool Accepted, int X, int Y) override;
};
