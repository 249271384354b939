#pragma once
// The look values an edit style holds and a style controller supplies.
// Unit qvCntner.

#include "platform/core/events.h"
#include "platform/core/set.h"
#include "platform/gfx/color.h"

struct TEnumInfo;

enum TqvEditBorderStyle { xbsNone, xbsSingle, xbsThick, xbsFlat, xbs3D };
enum TqvEditButtonViewStyle { btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat };
enum TqvEditButtonTransparence { ebtNone, ebtInactive, ebtAlways, ebtHideInactive };
enum TqvEditEdge { edgLeft, edgTop, edgRight, edgBottom };
using TqvEditEdges = TSet<TqvEditEdge>;
inline constexpr TqvEditEdges AllEdges{edgLeft, edgTop, edgRight, edgBottom};
enum TqvEditStyleValue { svBorderColor, svBorderStyle, svButtonStyle, svButtonTransparence, svEdges, svHotTrack, svShadow };
using TqvEditStyleValues = TSet<TqvEditStyleValue>;

using TqvStyleChangedEvent = TEvent<void(TObject* Sender, TObject* Link)>;

extern const TEnumInfo EditBorderStyleInfo;
extern const TEnumInfo EditButtonViewStyleInfo;
extern const TEnumInfo EditButtonTransparenceInfo;
extern const TEnumInfo EditEdgeInfo;

// The seven look values a controller or a style holds.
struct TqvEditLook {
  TColor BorderColor{};
  TqvEditBorderStyle BorderStyle{};
  TqvEditButtonViewStyle ButtonStyle{};
  TqvEditButtonTransparence ButtonTransparence{};
  TqvEditEdges Edges;
  bool HotTrack{};
  bool Shadow{};
};

// The constant look of an editor that has no controller to ask; the
// controllers start with it.
struct TqvDefaultLook {
  TColor BorderColor() const { return clWindowFrame; }
  TqvEditBorderStyle BorderStyle() const { return xbs3D; }
  TqvEditButtonViewStyle ButtonStyle() const { return btsDefault; }
  TqvEditButtonTransparence ButtonTransparence() const { return ebtNone; }
  TqvEditEdges Edges() const { return AllEdges; }
  bool HotTrack() const { return false; }
  bool Shadow() const { return false; }
};

// Sets the seven look values of Target from Source (a style, a
// controller or the default look).
template <class To, class From>
void CopyLookValues(To& Target, const From& Source) {
  Target.SetBorderColor(Source.BorderColor());
  Target.SetBorderStyle(Source.BorderStyle());
  Target.SetButtonStyle(Source.ButtonStyle());
  Target.SetButtonTransparence(Source.ButtonTransparence());
  Target.SetEdges(Source.Edges());
  Target.SetHotTrack(Source.HotTrack());
  Target.SetShadow(Source.Shadow());
}
