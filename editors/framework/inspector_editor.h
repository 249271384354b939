#pragma once
// The editor class of a row family: a subclass without methods of the
// editor the rows configure. The inspector keeps one editor per exact
// editor class, so rows of different families never share an editor and
// what one family sets up never leaks into another's editor.
//
// The subclass paints and measures exactly as its parent: its descriptor
// hands every class-level operation to the parent's descriptor.
// Unit qvExEdtr.

#include "editors/framework/editor_class.h"

class TqvInspectorEditClass : public TqvInplaceEditClass {
public:
  TqvInspectorEditClass(TClass MetaClass, const TqvInplaceEditClass& Parent)
      : TqvInplaceEditClass(MetaClass, &Parent), FParent(Parent) {}

  bool IsInplace() const override { return FParent.IsInplace(); }
  std::unique_ptr<TqvEditViewData> CreateViewData() const override { return FParent.CreateViewData(); }
  TqvEditStyle* CreateEditStyle(TqvInplaceEdit* Editor) const override { return FParent.CreateEditStyle(Editor); }
  void CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const override {
    FParent.CalculateViewInfo(ViewData, AutoHeight, Info);
  }
  void CalcButtons(TqvEditViewData& ViewData) const override { FParent.CalcButtons(ViewData); }
  void PaintCell(HDC DC, const TRect& CellRect, TqvEditViewData& ViewData, HRGN Region) const override {
    FParent.PaintCell(DC, CellRect, ViewData, Region);
  }
  void PaintBorder(HDC DC, const TqvEditViewInfo& Info, TqvEditViewData& ViewData) const override {
    FParent.PaintBorder(DC, Info, ViewData);
  }
  bool PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const override {
    return FParent.PaintContent(DC, R, FromWindow, ViewData);
  }
  TCursor CursorAtPoint(int X, int Y, TqvEditViewData& ViewData) const override {
    return FParent.CursorAtPoint(X, Y, ViewData);
  }
  int MinimalHeight(TqvEditViewData& ViewData) const override { return FParent.MinimalHeight(ViewData); }
  TRect FixedContentRect(TqvEditViewData& ViewData) const override { return FParent.FixedContentRect(ViewData); }

private:
  const TqvInplaceEditClass& FParent;
};

// Declares a family's editor class Class, a subclass of Base without methods.
#define DECLARE_INSPECTOR_EDITOR(Class, Base)                                  \
  class Class : public Base {                                                  \
    DECLARE_CLASS(Class, Base)                                                 \
  public:                                                                      \
    explicit Class(TComponent* AOwner) : Base(AOwner, StaticEditorClass()) {} \
    static const TqvInplaceEditClass& StaticEditorClass();                     \
  }

#define IMPLEMENT_INSPECTOR_EDITOR(Class, Base)                                                   \
  IMPLEMENT_COMPONENT(Class, Base, nullptr);                                                      \
  const TqvInplaceEditClass& Class::StaticEditorClass() {                                         \
    static const TqvInspectorEditClass descriptor(Class::StaticClass(), Base::StaticEditorClass()); \
    return descriptor;                                                                            \
  }
