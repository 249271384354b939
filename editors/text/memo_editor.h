#pragma once
// The memo editor: a multi-line text editor with scroll-bar, word-wrap,
// Enter and Tab settings and a line list over its window. The cursor keys
// stay inside the text unless the whole text is selected, when they move
// the container instead.
// Unit qvExEdtr.

#include "editors/text/text_editor.h"
#include "platform/controls/memo.h"
#include "platform/controls/text_edit/text_window_lines.h"
#include "platform/core/strings.h"

class TqvInplaceMemoEdit;

// The memo's lines, read from and written to its window (one CR a break).
class TqvMemoStrings : public TStrings {
public:
  explicit TqvMemoStrings(TqvInplaceMemoEdit* Memo);

  void Insert(int Index, const std::string& S) override { FLines.Insert(Index, S); }
  void Delete(int Index) override { FLines.Delete(Index); }
  void Clear() override;

protected:
  std::string Get(int Index) const override { return FLines.Get(Index); }
  void Put(int Index, const std::string& S) override { FLines.Put(Index, S); }
  // 0 while the memo has no window.
  int GetCount() const override;
  std::string GetTextStr() const override;
  void SetTextStr(const std::string& Value) override;
  void SetUpdateState(bool Updating) override;

private:
  TqvInplaceMemoEdit* FMemo;
  TTextWindowLines FLines;
};

class TqvInplaceMemoEdit : public TqvInplaceTextEdit {
  DECLARE_CLASS(TqvInplaceMemoEdit, TqvInplaceTextEdit)
public:
  explicit TqvInplaceMemoEdit(TComponent* AOwner) : TqvInplaceMemoEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceMemoEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();
  using TSettings = TqvSettingsTable<TqvInplaceMemoEdit>;
  static const TSettings& Settings();

  // False keeps the scroll bars, disabled, while the text needs none.
  bool HideScrollBars() const { return FHideScrollBars; }
  void SetHideScrollBars(bool Value);
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Off, Enter goes to the parent window.
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }

  bool WantsTab() override { return FWantTabs; }
  void SelectAllText() override;
  // The text as it is stored, each line break a carriage return and line
  // feed; the window keeps a bare carriage return.
  std::string GetValueText() override;
  void FetchTextValue(TVariant& Value) override;
  std::unique_ptr<TqvEditViewData> BuildViewData() override;

protected:
  TqvInplaceMemoEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  void Loaded() override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWindowHandle(const TCreateParams& Params) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void WMKeyDown(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

private:
  friend class TqvMemoStrings;

  bool WholeTextSelected();
  void OfferToContainer(WORD& Key, TShiftState Shift);

  bool FHideScrollBars{};
  TOwned<TqvMemoStrings> FLines;
  TScrollStyle FScrollBars{};
  bool FWordWrap{};
  bool FWantReturns{};
  bool FWantTabs{};
};
