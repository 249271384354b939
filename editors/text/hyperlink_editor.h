#pragma once
// TqvInplaceHyperLinkEdit: a text editor whose text is a link, drawn
// underlined in the link colour with the pointing hand over it. A click
// released in the editor, a double click or the start key starts the
// link: OnStartClick when assigned, otherwise the document opener.
//
// Only web and mail addresses (http, https, mailto) open at once. Any
// other text is shown to the user first, and after a yes it still opens
// only as far as the shell service allows (an existing document or folder,
// never a program or a launcher); a refusal is reported.
// Unit qvExEdtr.

#include <string>

#include "editors/text/text_editor.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/font.h"
#include "platform/win/virtual_keys.h"

class TqvHyperLinkEditViewData : public TqvTextEditViewData {
public:
  bool LinkActive = false;
};

class TqvHyperLinkEditClass : public TqvInplaceTextEditClass {
public:
  using TqvInplaceTextEditClass::TqvInplaceTextEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  TCursor CursorAtPoint(int X, int Y, TqvEditViewData& ViewData) const override;
};

class TqvInplaceHyperLinkEdit : public TqvInplaceTextEdit {
  DECLARE_CLASS(TqvInplaceHyperLinkEdit, TqvInplaceTextEdit)
public:
  explicit TqvInplaceHyperLinkEdit(TComponent* AOwner) : TqvInplaceHyperLinkEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(TColor Value);
  // The editor's font, underlined, in the link colour.
  TFont* LinkFont();
  // The click that activates the editor starts the link as well.
  bool SingleClick() const { return FSingleClick; }
  void SetSingleClick(bool Value) { FSingleClick = Value; }
  TShortCut StartKey() const { return FStartKey; }
  void SetStartKey(TShortCut Value) { FStartKey = Value; }

  void Start();

  std::unique_ptr<TqvEditViewData> BuildViewData() override;
  void ClickAfterActivation() override;
  // Activation selects nothing, so a click lands on the link as it is.
  void SelectAllText() override {}

  TNotifyEvent OnStartClick;

protected:
  TqvInplaceHyperLinkEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Dispatch(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

private:
  bool MayOpen(const std::string& Target);
  void ApplyLinkCharFormat();
  void UpdateLinkFont();

  TColor FLinkColor = clBlue;
  TOwned<TFont> FLinkFont;
  bool FSingleClick = false;
  TShortCut FStartKey = TShortCut(scCtrl | TShortCut(VK_RETURN));
  // One double click starts the link once: its first release or the
  // double click itself, never its second release.
  bool FSkipRelease = false;
  bool FReleaseStarted = false;
  DWORD FReleaseStartTime = 0;
};
