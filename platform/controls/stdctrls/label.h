#pragma once
// TLabel: a caption without a window. "&" marks the accelerator that moves
// the focus to FocusControl; with AutoSize the label fits its text (within
// its width when WordWrap is on).

#include "platform/controls/edit.h"
#include "platform/controls/graphic_control.h"

enum TLabelLayout { tlTop, tlCenter, tlBottom };

extern const TEnumInfo LabelLayoutInfo;

class TCustomLabel : public TGraphicControl {
  DECLARE_CLASS(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TLabelLayout Layout() const { return FLayout; }
  void SetLayout(TLabelLayout Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Without a background: what lies under the label shows through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  void SetAutoSize(bool Value) override;

  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;
  // The DrawText flags of the caption as the properties ask.
  unsigned TextFormat() const;
  void AdjustBounds();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  void CMFontChanged(TMessage& Message) override;
  virtual void CMTextChanged(TMessage& Message);
  virtual void CMDialogChar(TMessage& Message);

private:
  TAlignment FAlignment = taLeftJustify;
  TLabelLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FTransparent = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  DECLARE_CLASS(TLabel, TCustomLabel)
public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};
