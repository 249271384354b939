#pragma once
// TCustomEdit and TEdit: the edit control on the text-edit window's "EDIT"
// class. The window holds the text, the selection, the modify flag and the
// undo history; the control keeps what must outlive a recreated window.

#include "platform/controls/form.h"
#include "platform/controls/win_control.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

extern const TEnumInfo EditCharCaseInfo;
extern const TEnumInfo AlignmentInfo;

class TCustomEdit : public TWinControl {
  DECLARE_CLASS(TCustomEdit, TWinControl)
public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // In characters; 0 is the window's own limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  char32_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char32_t Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool Modified() const;
  void SetModified(bool Value);

  // Selection, in characters.
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  std::string SelText() const;
  void SetSelText(const std::string& Value);
  void SelectAll();
  void ClearSelection();

  void Clear();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  void ClearUndo();
  bool CanUndo() const;

  TNotifyEvent OnChange;

protected:
  // Fires OnChange; called after every change of the text.
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  bool CanAutoSize(int& NewWidth, int& NewHeight) override;
  void Dispatch(TMessage& Message) override;
  LRESULT SendToWindow(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) const;

private:
  void CNCommand(TMessage& Message);
  void CNCtlColorEdit(TMessage& Message);
  void CMEnter(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

  bool FAutoSelect = true;
  TBorderStyle FBorderStyle = bsSingle;
  TEditCharCase FCharCase = ecNormal;
  bool FHideSelection = true;
  int FMaxLength = 0;
  char32_t FPasswordChar = 0;
  bool FReadOnly = false;
  bool FModified = false;  // while no window exists
  bool FCreating = false;
  HBRUSH FBrush = nullptr;
  TColor FBrushColor = clNone;
};

class TEdit : public TCustomEdit {
  DECLARE_CLASS(TEdit, TCustomEdit)
public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};
