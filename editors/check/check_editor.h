#pragma once
// TqvInplaceCheckEdit: a three-state value (unchecked, checked, grayed for
// null) shown as a check box with an optional caption beside it. The box
// is the platform's frame-control picture or one image of a custom strip
// (unchecked, checked, grayed, then the same pushed). The editor has no
// text window: it paints itself, like an idle cell, through its class.
// Unit qvExEdtr.

#include <string>

#include "editors/framework/container.h"
#include "editors/framework/lazy_bitmap.h"

class TBitmap;

enum TqvCheckBoxState : uint8_t { cbsUnchecked, cbsChecked, cbsGrayed };
// How the system box shows the grayed state.
enum TqvShowNullFieldStyle : uint8_t { nsUnchecked, nsInactive, nsGrayedChecked };

class TqvCheckEditViewData : public TqvEditViewData {
public:
  std::string Caption;
  bool FocusHugsText = true;
  TBitmap* Glyph = nullptr;  // not owned
  int GlyphCount = 6;
  TqvShowNullFieldStyle ShowNullFieldStyle = nsGrayedChecked;
  bool Pressed = false;
};

class TqvCheckEditClass : public TqvInplaceEditClass {
public:
  using TqvInplaceEditClass::TqvInplaceEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  TqvEditStyle* CreateEditStyle(TqvInplaceEdit* Editor) const override;
  bool PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const override;
  // The font, the box and, beside an uncentred box, the caption.
  int MinimalHeight(TqvEditViewData& ViewData) const override;

  // The box's size: the strip's image size when a strip with images is
  // given (answers true), else the system box's.
  static bool GetCheckGlyphSize(TBitmap* Glyph, int GlyphCount, int& Width, int& Height);
  // Places the box in R; beside an uncentred box TextRect gives up its room.
  static void CalcCheckRect(int Width, int Height, TRect& TextRect, TRect& CheckRect, TAlignment Alignment);
  // The strip image of a state, pushed or not, always inside the strip.
  static int CheckGlyphIndex(TqvCheckBoxState State, bool Pressed, int GlyphCount);
  // The frame-control state flags of the system box.
  static unsigned CheckFrameState(TqvCheckBoxState State, bool Pressed, bool Enabled,
                                  TqvShowNullFieldStyle NullStyle, TqvEditButtonViewStyle ButtonStyle);
};

class TqvInplaceCheckEdit : public TqvInplaceEdit {
  DECLARE_CLASS(TqvInplaceCheckEdit, TqvInplaceEdit)
public:
  explicit TqvInplaceCheckEdit(TComponent* AOwner) : TqvInplaceCheckEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceCheckEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // Never null: the bitmap is made on first read.
  TBitmap* Glyph() const { return FGlyph.Get(); }
  // Copies Value, or drops the strip for null.
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const { return FGlyph.HasImage(); }
  int GlyphCount() const { return FGlyphCount; }
  void SetGlyphCount(int Value);
  TqvShowNullFieldStyle ShowNullFieldStyle() const { return FShowNullFieldStyle; }
  void SetShowNullFieldStyle(TqvShowNullFieldStyle Value);
  TqvCheckBoxState State() const { return FState; }
  // A new state repaints and, unless loading, clicks.
  void SetState(TqvCheckBoxState Value);
  bool Pressed() const { return FPressed; }

  // Unchecked, (grayed,) checked, unchecked... when editable; marks the
  // value modified.
  void Toggle();

  void AssignEditValue(const TVariant& Value) override;
  void FetchEditValue(TVariant& Value) override;
  void FetchTextValue(TVariant& Value) override;
  std::unique_ptr<TqvEditViewData> BuildViewData() override;
  void ClickAfterActivation() override { Toggle(); }
  // Escape gives the state back, as a text editor gives its text back, so
  // that a refused toggle can be abandoned.
  void FocusChanged(bool Focused) override;
  void RestoreSavedText() override;

protected:
  TqvInplaceCheckEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  bool CanRestoreText() override { return true; }
  // OnClick and the change, except while a value is being assigned.
  void Click() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMDialogChar(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

private:
  void SetPressed(bool Value);
  void StopTracking();
  void InvalidateCheck();

  bool FAllowGrayed = false;
  TqvLazyBitmap FGlyph;
  int FGlyphCount = 6;
  TqvShowNullFieldStyle FShowNullFieldStyle = nsGrayedChecked;
  bool FPressed = false;
  TqvCheckBoxState FState = cbsUnchecked;
  TqvCheckBoxState FSavedState = cbsUnchecked;
  bool FTracking = false;
};
