// The side bar's published properties and events, so that a form
// description can create and configure a side bar.
// Unit qvsbar.
#include "platform/controls/form.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/picture.h"
#include "sidebar/side_bar.h"
#include "sidebar/item_store.h"

namespace {
const TEnumInfo PaintStyleInfo{"sbpsStandard", "sbpsFlat", "sbpsXP", "sbpsW2K"};

// Registers each published property on cls with its getter, setter and default value. The function
// runs only through the component registration at the end of this file.
void PublishSideBarProperties(TMetaClass& cls) {
  using T = TqvSideBar;
  TPropertyBuilder<T> b(cls);
  b.Enum("Align", &T::Align, &T::SetAlign, AlignInfo, alLeft);
  // Color is written out only while ParentColor is false, so a colour taken from the parent is not
  // saved as the side bar's own. ColorIdentMap lets colour names stand in for numbers.
  b.Integer("Color", &T::Color, &T::SetColor, clGrayText, &ColorIdentMap())
      .SetStoredRule([](const TObject* o) { return !static_cast<const T*>(o)->ParentColor(); });
  b.Bool("ParentColor", &T::ParentColor, &T::SetParentColor, false);
  // These object properties get only a getter here, so a form description configures the object
  // the side bar returns instead of assigning a new one.
  b.Object<TqvSideBarBackGround>("BkGround", &T::BkGround);
  b.Object<TPicture>("BkPicture", &T::BkPicture);
  b.Bool("CanSelected", &T::CanSelected, &T::SetCanSelected, false);
  b.Object<TFont>("GroupFont", &T::GroupFont);
  b.Object<TFont>("ItemFont", &T::ItemFont);
  // Reference properties take a setter, so a form description can assign another component to
  // them.
  b.Reference<TqvSideBarStore>("Store", &T::Store, &T::SetStore);
  b.Object<TCollection>("Groups", &T::Groups);
  b.Integer("ActiveGroupIndex", &T::ActiveGroupIndex, &T::SetActiveGroupIndex, 0);
  b.Reference<TPopupMenu>("GroupPopupMenu", &T::GroupPopupMenu, &T::SetGroupPopupMenu);
  b.Reference<TPopupMenu>("ItemPopupMenu", &T::ItemPopupMenu, &T::SetItemPopupMenu);
  b.Integer("GroupHeightOffSet", &T::GroupHeightOffSet, &T::SetGroupHeightOffSet, 0);
  b.Reference<TCustomImageList>("LargeImages", &T::LargeImages, &T::SetLargeImages);
  b.Reference<TCustomImageList>("SmallImages", &T::SmallImages, &T::SetSmallImages);
  // The default, sbpsFlat, is the second name in PaintStyleInfo.
  b.Enum("PaintStyle", &T::PaintStyle, &T::SetPaintStyle, PaintStyleInfo, sbpsFlat);
  b.Integer("ScrollDelay", &T::ScrollDelay, &T::SetScrollDelay, 300);
  b.Integer("SpaceHeight", &T::SpaceHeight, &T::SetSpaceHeight, 7);
  b.Bool("TransparentImages", &T::TransparentImages, &T::SetTransparentImages, false);
  // RegistryPath is the only property given no default here. It works with StoreInRegistry, which
  // defaults to false.
  b.String("RegistryPath", &T::RegistryPath, &T::SetRegistryPath);
  b.Bool("ShowGroups", &T::ShowGroups, &T::SetShowGroups, true);
  b.Bool("StoreInRegistry", &T::StoreInRegistry, &T::SetStoreInRegistry, false);
  b.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, BorderStyleInfo, bsNone);
  // The side bar's own switch: the platform's drag mode stays manual.
  b.Enum("DragMode", &T::ItemDragMode, &T::SetItemDragMode, DragModeInfo, dmManual);
  b.Bool("Locked", &T::Locked, &T::SetLocked, false);
  // These inherited properties are published by name only; their accessors come from the base
  // class.
  cls.Publish({"Anchors", "Constraints", "Ctl3D", "DragCursor", "Enabled", "ParentCtl3D", "ParentShowHint",
               "ShowHint", "Visible"});

  // The side bar's own events are bound to its members, while the inherited events below are
  // published by name only.
  b.Event("OnItemClick", &T::OnItemClick);
  b.Event("OnDeleteItem", &T::OnDeleteItem);
  b.Event("OnChangeActiveGroup", &T::OnChangeActiveGroup);
  b.Event("OnChangeFocusedItem", &T::OnChangeFocusedItem);
  b.Event("OnChangeSelectedItem", &T::OnChangeSelectedItem);
  b.Event("OnAfterEdit", &T::OnAfterEdit);
  b.Event("OnBeforeEdit", &T::OnBeforeEdit);
  b.Event("OnMouseEnter", &T::OnMouseEnter);
  b.Event("OnMouseLeave", &T::OnMouseLeave);
  b.Event("OnChangeGroupCaption", &T::OnChangeGroupCaption);
  b.Event("OnDragDropItem", &T::OnDragDropItem);
  cls.Publish({"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
               "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDrag", "OnStartDock", "OnEndDock"});
}
}  // namespace

// Registers TqvSideBar as a component derived from TCustomPanel, with PublishSideBarProperties
// supplying its published members.
IMPLEMENT_COMPONENT(TqvSideBar, TCustomPanel, PublishSideBarProperties);
