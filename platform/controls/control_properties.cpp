// The inherited properties a control class may publish by name.

#include <functional>
#include <map>
#include <string>

#include "platform/controls/control.h"
#include "platform/controls/size_constraints.h"
#include "platform/controls/win_control.h"
#include "platform/core/ident.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"

namespace {
using TPublisher = std::function<void(TMetaClass&)>;
using TC = TControl;
using TW = TWinControl;

const TIdentMap& ColorIdents() { return ColorIdentMap(); }

// A popup menu is named by reference; its class belongs to the menus.
void PublishPopupMenu(TMetaClass& Class) {
  TPropInfo p;
  p.Name = "PopupMenu";
  p.Kind = TTypeKind::tkClass;
  p.Class = TComponent::StaticClass();
  p.IsReference = true;
  p.GetObj = [](const TObject* o) -> TObject* { return static_cast<const TC*>(o)->PopupMenuComponent(); };
  p.SetObj = [](TObject* o, TObject* v) {
    static_cast<TC*>(o)->SetPopupMenuComponent(v ? As<TComponent>(v) : nullptr);
  };
  Class.AddProperty(std::move(p));
}

const std::map<std::string, TPublisher, IdentLess>& Publishers() {
  static const std::map<std::string, TPublisher, IdentLess> publishers{
      {"Align", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Enum("Align", &TC::Align, &TC::SetAlign, AlignInfo, alNone); }},
      {"Anchors", [](TMetaClass& c) {
         TPropertyBuilder<TC>(c).Set("Anchors", &TC::Anchors, &TC::SetAnchors, AnchorKindInfo,
                                     TAnchors{akLeft, akTop}.Bits());
       }},
      {"AutoSize", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Bool("AutoSize", &TC::AutoSize, &TC::SetAutoSize, false); }},
      {"Caption", [](TMetaClass& c) { TPropertyBuilder<TC>(c).String("Caption", &TC::Caption, &TC::SetCaption); }},
      {"Color", [](TMetaClass& c) {
         TPropertyBuilder<TC>(c)
             .Integer("Color", &TC::Color, &TC::SetColor, clWindow, &ColorIdents())
             .StoredRule = [](const TObject* o) { return !static_cast<const TC*>(o)->ParentColor(); };
       }},
      {"Constraints", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Object<TSizeConstraints>("Constraints", &TC::Constraints); }},
      {"Ctl3D", [](TMetaClass& c) {
         TPropertyBuilder<TC>(c).Bool("Ctl3D", &TC::Ctl3D, &TC::SetCtl3D, true).StoredRule =
             [](const TObject* o) { return !static_cast<const TC*>(o)->ParentCtl3D(); };
       }},
      {"DragCursor", [](TMetaClass& c) {
         TPropertyBuilder<TC>(c).Integer("DragCursor", &TC::DragCursor, &TC::SetDragCursor, crDrag, &CursorIdentMap());
       }},
      {"DragMode", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Enum("DragMode", &TC::DragMode, &TC::SetDragMode, DragModeInfo, dmManual); }},
      {"Enabled", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Bool("Enabled", &TC::Enabled, &TC::SetEnabled, true); }},
      {"Font", [](TMetaClass& c) {
         TPropertyBuilder<TC>(c).Object<TFont>("Font", &TC::Font).StoredRule =
             [](const TObject* o) { return !static_cast<const TC*>(o)->ParentFont(); };
       }},
      {"ParentColor", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Bool("ParentColor", &TC::ParentColor, &TC::SetParentColor, true); }},
      {"ParentCtl3D", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Bool("ParentCtl3D", &TC::ParentCtl3D, &TC::SetParentCtl3D, true); }},
      {"ParentFont", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Bool("ParentFont", &TC::ParentFont, &TC::SetParentFont, true); }},
      {"ParentShowHint", [](TMetaClass& c) {
         TPropertyBuilder<TC>(c).Bool("ParentShowHint", &TC::ParentShowHint, &TC::SetParentShowHint, true);
       }},
      {"PopupMenu", PublishPopupMenu},
      {"ShowHint", [](TMetaClass& c) {
         TPropertyBuilder<TC>(c).Bool("ShowHint", &TC::ShowHint, &TC::SetShowHint, false).StoredRule =
             [](const TObject* o) { return !static_cast<const TC*>(o)->ParentShowHint(); };
       }},
      {"Visible", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Bool("Visible", &TC::Visible, &TC::SetVisible, true); }},
      {"TabOrder", [](TMetaClass& c) { TPropertyBuilder<TW>(c).Integer("TabOrder", &TW::TabOrder, &TW::SetTabOrder, -1); }},
      {"TabStop", [](TMetaClass& c) { TPropertyBuilder<TW>(c).Bool("TabStop", &TW::TabStop, &TW::SetTabStop, false); }},
      {"OnClick", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnClick", &TC::OnClick); }},
      {"OnContextPopup", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnContextPopup", &TC::OnContextPopup); }},
      {"OnDblClick", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnDblClick", &TC::OnDblClick); }},
      {"OnDragDrop", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnDragDrop", &TC::OnDragDrop); }},
      {"OnDragOver", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnDragOver", &TC::OnDragOver); }},
      {"OnEndDrag", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnEndDrag", &TC::OnEndDrag); }},
      {"OnMouseDown", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnMouseDown", &TC::OnMouseDown); }},
      {"OnMouseMove", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnMouseMove", &TC::OnMouseMove); }},
      {"OnMouseUp", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnMouseUp", &TC::OnMouseUp); }},
      {"OnResize", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnResize", &TC::OnResize); }},
      {"OnStartDrag", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnStartDrag", &TC::OnStartDrag); }},
      {"OnStartDock", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnStartDock", &TC::OnStartDock); }},
      {"OnEndDock", [](TMetaClass& c) { TPropertyBuilder<TC>(c).Event("OnEndDock", &TC::OnEndDock); }},
      {"OnEnter", [](TMetaClass& c) { TPropertyBuilder<TW>(c).Event("OnEnter", &TW::OnEnter); }},
      {"OnExit", [](TMetaClass& c) { TPropertyBuilder<TW>(c).Event("OnExit", &TW::OnExit); }},
      {"OnKeyDown", [](TMetaClass& c) { TPropertyBuilder<TW>(c).Event("OnKeyDown", &TW::OnKeyDown); }},
      {"OnKeyPress", [](TMetaClass& c) { TPropertyBuilder<TW>(c).Event("OnKeyPress", &TW::OnKeyPress); }},
      {"OnKeyUp", [](TMetaClass& c) { TPropertyBuilder<TW>(c).Event("OnKeyUp", &TW::OnKeyUp); }},
  };
  return publishers;
}
}  // namespace

void TControl::PublishProperties(TMetaClass& Class, std::initializer_list<const char*> Names) {
  for (const char* name : Names) {
    auto it = Publishers().find(name);
    if (it == Publishers().end()) throw EPropertyError(std::string("No inherited property ") + name);
    it->second(Class);
  }
}
