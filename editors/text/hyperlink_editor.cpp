// Unit qvExEdtr.
#include "editors/text/hyperlink_editor.h"

#include "editors/framework/value_editor_resources.h"
#include "platform/controls/application.h"
#include "platform/controls/message_box.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"
#include "platform/os/shell.h"
#include "platform/win/clock.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"

IMPLEMENT_COMPONENT(TqvInplaceHyperLinkEdit, TqvInplaceTextEdit, nullptr);

namespace {
// The question before a text that is no web or mail address is opened, and
// the report of a text the shell service refused.
constexpr int ConfirmOpenText = 38912;
constexpr int CannotOpenText = 38913;
}  // namespace

const TqvInplaceEditClass& TqvInplaceHyperLinkEdit::StaticEditorClass() {
  // Built once, on first call, with the text editor's descriptor as its parent.
  static const TqvHyperLinkEditClass descriptor(TqvInplaceHyperLinkEdit::StaticClass(),
                                                &TqvInplaceTextEdit::StaticEditorClass());
  return descriptor;
}

std::unique_ptr<TqvEditViewData> TqvHyperLinkEditClass::CreateViewData() const {
  return std::make_unique<TqvHyperLinkEditViewData>();
}

TCursor TqvHyperLinkEditClass::CursorAtPoint(int X, int Y, TqvEditViewData& ViewData) const {
  // The cast assumes the view data came from CreateViewData above; the hand cursor shows wherever
  // the link is active, whatever the point.
  if (static_cast<TqvHyperLinkEditViewData&>(ViewData).LinkActive) return crqvHandPoint;
  return TqvInplaceTextEditClass::CursorAtPoint(X, Y, ViewData);
}

TqvInplaceHyperLinkEdit::TqvInplaceHyperLinkEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceTextEdit(AOwner, EditorClass) {
  SetAutoSelect(false);
}

TFont* TqvInplaceHyperLinkEdit::LinkFont() {
  // Made on first use; the font-change message then runs UpdateLinkFont, which copies the editor
  // font and adds the underline and link colour, so the new font is not left at its defaults.
  if (!FLinkFont) {
    FLinkFont.reset(new TFont());
    Perform(CM_FONTCHANGED);
  }
  return FLinkFont.get();
}

void TqvInplaceHyperLinkEdit::UpdateLinkFont() {
  if (!FLinkFont) return;
  FLinkFont->Assign(Font());
  FLinkFont->SetStyle(FLinkFont->Style() + fsUnderline);
  FLinkFont->SetColor(FLinkColor);
}

void TqvInplaceHyperLinkEdit::SetLinkColor(TColor Value) {
  if (FLinkColor == Value) return;
  FLinkColor = Value;
  // Rebuilds the link font with the new colour before the repaint.
  Perform(CM_FONTCHANGED);
  Invalidate();
}

std::unique_ptr<TqvEditViewData> TqvInplaceHyperLinkEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceTextEdit::BuildViewData();
  // The cast requires the base to return hyperlink view data; the link font, made here if needed,
  // supplies the font and colour.
  auto& view = static_cast<TqvHyperLinkEditViewData&>(*data);
  TFont* font = LinkFont();
  view.Font = font->Handle();
  view.TextColor = ColorToRGB(font->Color());
  view.LinkActive = true;
  return data;
}

// --- starting the link ------------------------------------------------------------------

// Web and mail addresses need no question; anything else is the user's
// decision, shown in full as the opener would get it (a link to a document
// resolved to the document).
bool TqvInplaceHyperLinkEdit::MayOpen(const std::string& Target) {
  if (IsLinkAddress(Target)) return true;
  std::string title = Application ? Application->Title() : std::string();
  std::string opened = ShellOpenArgument(Target);
  // An empty resolution falls back to the target as typed; No is the default button, so Enter
  // declines.
  return ShowMessageBox(Format(LoadStr(ConfirmOpenText), opened.empty() ? Target : opened), title,
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void TqvInplaceHyperLinkEdit::Start() {
  // A start handler replaces the built-in opening entirely, message boxes included.
  if (OnStartClick) {
    OnStartClick(this);
    return;
  }
  std::string target = Trim(Text());
  if (target.empty() || !MayOpen(target)) return;
  // Any result other than sorStarted is reported with the target.
  if (ShellOpen(target) == sorStarted) return;
  std::string title = Application ? Application->Title() : std::string();
  ShowMessageBox(Format(LoadStr(CannotOpenText), target), title, MB_OK | MB_ICONERROR);
}

void TqvInplaceHyperLinkEdit::ClickAfterActivation() {
  if (!FSingleClick) return;
  // Pending painting is forced first, so the editor is drawn before a message box or the opened
  // program appears.
  if (HandleAllocated()) UpdateWindow(HandleOrNull());
  Start();
}

void TqvInplaceHyperLinkEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key != 0 && ShortCut(Key, Shift) == FStartKey) {
    // The character message the key would produce is removed so it is not typed into the text; Key
    // set to 0 stops the base handling.
    if (HandleAllocated()) RemovePendingMessage(HandleOrNull(), WM_CHAR);
    Key = 0;
    Start();
    return;
  }
  TqvInplaceTextEdit::KeyDown(Key, Shift);
}

void TqvInplaceHyperLinkEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplaceTextEdit::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !PtInRect(ClientRect(), TPoint{X, Y})) return;
  // Set by a double click, so the release ending it does not start the link again.
  if (FSkipRelease) {
    FSkipRelease = false;
    return;
  }
  FReleaseStarted = true;
  // The time lets a following double click tell whether this release already started the link.
  FReleaseStartTime = GetTickCount();
  Start();
}

// --- the window -------------------------------------------------------------------------

// The window's text is underlined in the link colour, or in the automatic
// colour for the window-text and default colours.
void TqvInplaceHyperLinkEdit::ApplyLinkCharFormat() {
  if (!UsesTextWindow()) return;
  CHARFORMAT format;
  format.dwMask = CFM_COLOR | CFM_UNDERLINETYPE;
  format.bUnderlineType = CFU_UNDERLINE;
  // With CFE_AUTOCOLOR in the effects and CFM_COLOR in the mask the control uses its automatic
  // text colour instead of crTextColor.
  if (FLinkColor == clWindowText || FLinkColor == clDefault) format.dwEffects = CFE_AUTOCOLOR;
  else format.crTextColor = ColorToRGB(FLinkColor);
  SendToWindow(EM_SETCHARFORMAT, SCF_DEFAULT, PackRecord<EM_SETCHARFORMAT>(&format));
}

void TqvInplaceHyperLinkEdit::CMFontChanged(TMessage& Message) {
  TqvInplaceTextEdit::CMFontChanged(Message);
  UpdateLinkFont();
}

void TqvInplaceHyperLinkEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDBLCLK: {
      TqvInplaceTextEdit::Dispatch(Message);
      // A release at tick 1000 started the link; a double click at 1300 with a 500 ms double-click
      // time gives 300 ≤ 500, so it does not start again.
      bool startedByRelease = FReleaseStarted && GetTickCount() - FReleaseStartTime <= GetDoubleClickTime();
      FSkipRelease = true;
      if (!startedByRelease) Start();
      return;
    }
    case WM_SETFONT:
      TqvInplaceTextEdit::Dispatch(Message);
      // After the base takes the new font, the underline and link colour are set again on top of
      // it.
      ApplyLinkCharFormat();
      return;
  }
  TqvInplaceTextEdit::Dispatch(Message);
}
