// TControl's metaclass: the properties every control publishes (place,
// cursor, hint) and those a descendant publishes by name when its form
// descriptions set them (Align, Color, Font, OnClick...).

#include "platform/controls/control.h"
#include "platform/controls/cursors.h"
#include "platform/controls/size_constraints.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"

namespace {
using TC = TControl;

// Registers position, size, cursor, hint and help context at the builder's default visibility. The
// four coordinates pass std::nullopt where the others give a default value. Cursor is read and
// written by name through CursorIdentMap.
void EnterPublishedProperties(TMetaClass& Class) {
  TPropertyBuilder<TC> p(Class);
  p.Integer("Left", &TC::Left, &TC::SetLeft, std::nullopt);
  p.Integer("Top", &TC::Top, &TC::SetTop, std::nullopt);
  p.Integer("Width", &TC::Width, &TC::SetWidth, std::nullopt);
  p.Integer("Height", &TC::Height, &TC::SetHeight, std::nullopt);
  p.Integer("Cursor", &TC::Cursor, &TC::SetCursor, crDefault, &CursorIdentMap());
  p.String("Hint", &TC::Hint, &TC::SetHint);
  p.Integer("HelpContext", &TC::HelpContext, &TC::SetHelpContext, 0);
}

// Registers the remaining properties at protected visibility, each with its default and, where
// needed, its enum table or ident map.
void EnterProtectedProperties(TMetaClass& Class) {
  TPropertyBuilder<TC> p(Class, TVisibility::Protected);
  p.Enum("Align", &TC::Align, &TC::SetAlign, AlignInfo, alNone);
  // The default is stored as the bit form of the set holding akLeft and akTop.
  p.Set("Anchors", &TC::Anchors, &TC::SetAnchors, AnchorKindInfo, TAnchors{akLeft, akTop}.Bits());
  p.Bool("AutoSize", &TC::AutoSize, &TC::SetAutoSize, false);
  p.String("Caption", &TC::Caption, &TC::SetCaption);
  p.Integer("Color", &TC::Color, &TC::SetColor, clWindow, &ColorIdentMap())
      .SetStoredRule([](const TObject* o) { return !static_cast<const TC*>(o)->ParentColor(); });
  p.Object<TSizeConstraints>("Constraints", &TC::Constraints);
  p.Bool("Ctl3D", &TC::Ctl3D, &TC::SetCtl3D, true)
      .SetStoredRule([](const TObject* o) { return !static_cast<const TC*>(o)->ParentCtl3D(); });
  p.Integer("DragCursor", &TC::DragCursor, &TC::SetDragCursor, crDrag, &CursorIdentMap());
  p.Enum("DragMode", &TC::DragMode, &TC::SetDragMode, DragModeInfo, dmManual);
  p.Bool("Enabled", &TC::Enabled, &TC::SetEnabled, true);
  // Font and Constraints have no setter; the builder reaches the owned object through its getter.
  p.Object<TFont>("Font", &TC::Font)
      .SetStoredRule([](const TObject* o) { return !static_cast<const TC*>(o)->ParentFont(); });
  p.Bool("ParentColor", &TC::ParentColor, &TC::SetParentColor, true);
  p.Bool("ParentCtl3D", &TC::ParentCtl3D, &TC::SetParentCtl3D, true);
  p.Bool("ParentFont", &TC::ParentFont, &TC::SetParentFont, true);
  p.Bool("ParentShowHint", &TC::ParentShowHint, &TC::SetParentShowHint, true);
  // A popup menu's class belongs to the menus, above this layer.
  p.Reference<TComponent>("PopupMenu", &TC::PopupMenuComponent, &TC::SetPopupMenuComponent);
  p.Bool("ShowHint", &TC::ShowHint, &TC::SetShowHint, false)
      .SetStoredRule([](const TObject* o) { return !static_cast<const TC*>(o)->ParentShowHint(); });
  p.Bool("Visible", &TC::Visible, &TC::SetVisible, true);
  // Events are entered by field, with no getter or setter.
  p.Event("OnClick", &TC::OnClick);
  p.Event("OnContextPopup", &TC::OnContextPopup);
  p.Event("OnDblClick", &TC::OnDblClick);
  p.Event("OnDragDrop", &TC::OnDragDrop);
  p.Event("OnDragOver", &TC::OnDragOver);
  p.Event("OnEndDrag", &TC::OnEndDrag);
  p.Event("OnMouseDown", &TC::OnMouseDown);
  p.Event("OnMouseMove", &TC::OnMouseMove);
  p.Event("OnMouseUp", &TC::OnMouseUp);
  p.Event("OnResize", &TC::OnResize);
  p.Event("OnStartDrag", &TC::OnStartDrag);
  p.Event("OnStartDock", &TC::OnStartDock);
  p.Event("OnEndDock", &TC::OnEndDock);
}

void EnterControlProperties(TMetaClass& Class) {
  // Published properties are entered before protected ones.
  EnterPublishedProperties(Class);
  EnterProtectedProperties(Class);
}
}  // namespace

// Registers TControl as abstract under TComponent, with EnterControlProperties filling its
// property list.
IMPLEMENT_ABSTRACT(TControl, TComponent, EnterControlProperties);
