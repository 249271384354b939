#pragma once
// The style of every editor an inspector hosts: its defaults follow the
// inspector's paint style and Flat as they are when asked, so an editor
// made under one style looks right after the style changes.
// Unit qvInspct.

#include "editors/framework/edit_style.h"

class TCustomqvInspector;

class TqvInspectorEditStyle : public TqvEditStyle {
  DECLARE_CLASS(TqvInspectorEditStyle, TqvEditStyle)
public:
  TqvInspectorEditStyle(TqvInplaceEdit* Editor, TCustomqvInspector* Inspector);

  TCustomqvInspector* Inspector() const { return FInspector; }

protected:
  TColor DefaultBorderColor() const override;
  TqvEditBorderStyle DefaultBorderStyle() const override;
  TqvEditButtonViewStyle DefaultButtonStyle() const override;
  TqvEditButtonTransparence DefaultButtonTransparence() const override;
  TqvEditEdges DefaultEdges() const override;
  bool DefaultHotTrack() const override;
  bool DefaultShadow() const override;

private:
  bool Categorized() const;

  TCustomqvInspector* FInspector;
};
