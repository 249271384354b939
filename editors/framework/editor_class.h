#pragma once
// The editor-class descriptor: the operations an editor class answers
// without an object. A container paints its idle cells through them (no
// cell but the focused one has a window), and the live editor paints its
// own border and content through the same ones.
//
// There is one descriptor object per editor class, reached through the
// class's StaticEditorClass() and, from an editor object, through the
// virtual EditorClass(). A subclass of an editor that paints or measures
// differently derives its descriptor from its parent class's descriptor and
// overrides the operations it changes; each descriptor names its editor
// metaclass (the virtual constructor) and its parent descriptor.
// Unit qvCntner.

#include <memory>
#include <string>

#include "editors/framework/view_data.h"
#include "platform/core/object.h"

class TComponent;
class TqvEditStyle;
class TqvInplaceEdit;

class TqvInplaceEditClass {
public:
  TqvInplaceEditClass(TClass MetaClass, const TqvInplaceEditClass* Parent);
  TqvInplaceEditClass(const TqvInplaceEditClass&) = delete;
  TqvInplaceEditClass& operator=(const TqvInplaceEditClass&) = delete;
  virtual ~TqvInplaceEditClass() = default;

  const std::string& ClassName() const;
  TClass MetaClass() const { return FMetaClass; }
  const TqvInplaceEditClass* ClassParent() const { return FParent; }
  bool InheritsFrom(const TqvInplaceEditClass& Other) const;
  // The virtual constructor: a new editor of exactly this class.
  TqvInplaceEdit* CreateEditor(TComponent* Owner) const;

  // Every editor class is hosted in a container.
  virtual bool IsInplace() const { return true; }
  // A new view data of the class's view-data class (ViewDataClass).
  virtual std::unique_ptr<TqvEditViewData> CreateViewData() const;
  // A new style of the class's style class (EditStyleClass) for Editor.
  virtual TqvEditStyle* CreateEditStyle(TqvInplaceEdit* Editor) const;

  virtual void CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const;
  // Fills the view data's button list; the base class has no buttons.
  virtual void CalcButtons(TqvEditViewData& ViewData) const {}
  // Paints one idle cell at the view data's Bounds (CellRect is not read)
  // and takes the painted area out of Region when one is given.
  virtual void PaintCell(HDC DC, const TRect& CellRect, TqvEditViewData& ViewData, HRGN Region) const;
  virtual void PaintBorder(HDC DC, const TqvEditViewInfo& Info, TqvEditViewData& ViewData) const;
  virtual bool PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const;
  virtual TCursor CursorAtPoint(int X, int Y, TqvEditViewData& ViewData) const;
  virtual int MinimalHeight(TqvEditViewData& ViewData) const;
  // The size of a content that does not follow the font (a picture);
  // empty when the content is text.
  virtual TRect FixedContentRect(TqvEditViewData& ViewData) const { return {}; }

  // Moves each present edge of R out (Grow) or in by the border width.
  static void AdjustRectForBorder(TRect& R, const TqvEditViewInfo& Info, bool Grow);

private:
  TClass FMetaClass;
  const TqvInplaceEditClass* FParent;
};

// The solid button-shadow brush of editor and popup shadows (editors/framework/container_unit.cpp).
HBRUSH EditShadowBrush();
