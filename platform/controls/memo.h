#pragma once
// TCustomMemo and TMemo: the multi-line edit control. Lines is a string
// list over the window: every read and write goes to the window's lines.

#include "platform/controls/edit.h"

class TStrings;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

extern const TEnumInfo ScrollStyleInfo;

// The string-table text of a memo text the window refuses.
constexpr int SInvalidMemoSize = 65001;

class TCustomMemo : public TCustomEdit {
  DECLARE_CLASS(TCustomMemo, TCustomEdit)
public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Enter inserts a line break (else it goes to the form); Tab inserts a tab
  // (else it moves the focus).
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void KeyPress(char32_t& Key) override;
  void Dispatch(TMessage& Message) override;

private:
  void WMGetDlgCode(TMessage& Message);

  TOwned<TStrings> FLines;
  TAlignment FAlignment = taLeftJustify;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
  DECLARE_CLASS(TMemo, TCustomMemo)
public:
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};
