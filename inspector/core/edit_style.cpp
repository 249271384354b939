// Unit qvInspct.
#include "inspector/core/edit_style.h"

#include "inspector/core/inspector.h"

IMPLEMENT_ABSTRACT(TqvInspectorEditStyle, TqvEditStyle, nullptr);

// FInspector is dereferenced each time a style default is asked for, so the inspector passed here
// must outlive this style.
TqvInspectorEditStyle::TqvInspectorEditStyle(TqvInplaceEdit* Editor, TCustomqvInspector* Inspector)
    : TqvEditStyle(Editor), FInspector(Inspector) {}

bool TqvInspectorEditStyle::Categorized() const { return FInspector->PaintStyle() == ipsCategorized; }

TColor TqvInspectorEditStyle::DefaultBorderColor() const { return clWindowFrame; }

// A categorized inspector gives its editors a flat border; every other paint style gives them
// none.
TqvEditBorderStyle TqvInspectorEditStyle::DefaultBorderStyle() const { return Categorized() ? xbsFlat : xbsNone; }

TqvEditButtonViewStyle TqvInspectorEditStyle::DefaultButtonStyle() const {
  // Buttons are flat if either the categorized style or the inspector's Flat holds; for example,
  // the standard style with Flat off gives bts3D.
  return Categorized() || FInspector->Flat() ? btsFlat : bts3D;
}

TqvEditButtonTransparence TqvInspectorEditStyle::DefaultButtonTransparence() const { return ebtNone; }

TqvEditEdges TqvInspectorEditStyle::DefaultEdges() const { return AllEdges; }

bool TqvInspectorEditStyle::DefaultHotTrack() const { return false; }

bool TqvInspectorEditStyle::DefaultShadow() const { return false; }
