#pragma once
// The text-edit window: the window classes "EDIT" (line breaks handed out
// as CR LF) and "RichEdit20A" (one CR per break, plain text only), and the
// object behind each of their windows. The window takes all its input
// through messages, so a subclass procedure that sees a message first may
// drop or change it; the clipboard and undo keys send WM_CUT, WM_COPY,
// WM_PASTE, WM_CLEAR, EM_UNDO and EM_REDO to the window itself for that
// reason. The Insert key switches between insert and overwrite mode; the
// caret is a block in overwrite mode. Notifications go to the parent
// synchronously after the change:
// EN_CHANGE (WM_COMMAND; the edit flavour always, the rich flavour while
// ENM_CHANGE is set), EN_SELCHANGE (WM_NOTIFY, while ENM_SELCHANGE is set),
// EN_MAXTEXT, EN_SETFOCUS and EN_KILLFOCUS. A handler may change the text
// again or destroy the window from inside them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/scrolling_content.h"
#include "platform/controls/text_edit/dc_text_measurer.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/controls/text_edit/text_edit_model.h"
#include "platform/controls/text_edit/text_layout.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

inline constexpr const char* EditClassName = "EDIT";
inline constexpr const char* RichEditClassName = "RichEdit20A";

// The limit of a window that was given none (or 0).
constexpr std::size_t EditDefaultLimit = 0x7FFFFFFE;
constexpr std::size_t RichEditDefaultLimit = 64000;

// Registers both classes with the window system in use; once registered,
// calling again does nothing.
void RegisterTextEditClasses();

// The model behind a live text-edit window, null for any other window: a
// control reading its own window's text or selection takes them from here
// with no message and no copy of the text as UTF-8.
class TTextEditModel;
const TTextEditModel* TextEditModelOf(HWND Window);
// The window's own handling of EM_SETSEL, reached without sending the
// message: for a control that owns the window and passes that message on
// untouched. False, selecting nothing, when Window is no text-edit window.
bool SelectInTextEditWindow(HWND Window, long long Start, long long Stop);
// The same for EM_SETMODIFY.
bool SetTextEditModified(HWND Window, bool Modified);

// The context menu of the edit flavour, shown by a service
// (control_services.h) when no parent handles WM_CONTEXTMENU first. Command 0 is a separator.
// The procedure answers the chosen command, or 0.
struct TTextEditMenuItem {
  std::string Caption;
  UINT Command = 0;
  bool Enabled = false;
};
using TTextEditMenuProc =
    std::function<UINT(HWND Window, TPoint ScreenPoint, const std::vector<TTextEditMenuItem>& Items)>;

enum class TTextEditFlavour { Edit, Rich };

class TTextEditWindow : public std::enable_shared_from_this<TTextEditWindow> {
public:
  TTextEditWindow(HWND Window, TTextEditFlavour Flavour, DWORD Style);
  ~TTextEditWindow();
  TTextEditWindow(const TTextEditWindow&) = delete;
  TTextEditWindow& operator=(const TTextEditWindow&) = delete;

  // The window procedure's work for one message, notifications included.
  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);
  const TTextEditModel& Model() const { return FModel; }

private:
  LRESULT Dispatch(UINT Message, WPARAM WParam, LPARAM LParam);
  void AfterMessage();
  void Notify(WORD Code);
  void NotifySelectionChange();
  void TextReplaced(std::size_t Start, std::size_t Removed, std::size_t Inserted);
  DWORD Style() const;
  bool HasStyle(DWORD Bits) const { return (Style() & Bits) != 0; }
  bool Multiline() const { return HasStyle(ES_MULTILINE); }
  // A parameter's low 32 bits as the signed number the messages pass.
  static int32_t SignedParam(uintptr_t Value) { return int32_t(uint32_t(Value)); }
  // Sends a command of the keys or the context menu to the window itself.
  void SendCommand(UINT Command);

  // Text and selection messages (text_edit_window.cpp).
  LRESULT Create(LPARAM LParam);
  LRESULT SetText(LPARAM LParam);
  LRESULT GetText(WPARAM WParam, LPARAM LParam) const;
  LRESULT GetTextLengthEx(WPARAM WParam) const;
  LRESULT GetSel(WPARAM WParam, LPARAM LParam) const;
  LRESULT ExGetSel(LPARAM LParam) const;
  LRESULT SetSel(long long Start, long long End);
  LRESULT ExSetSel(LPARAM LParam);
  LRESULT GetSelText(LPARAM LParam) const;
  LRESULT ReplaceSel(WPARAM WParam, LPARAM LParam);
  LRESULT LimitText(std::size_t Limit);
  LRESULT SetPasswordChar(WPARAM WParam);
  LRESULT SetReadOnly(bool ReadOnly);
  LRESULT SetCharFormat(WPARAM WParam, LPARAM LParam);
  LRESULT SetBackgroundColor(WPARAM WParam, LPARAM LParam);
  LRESULT SetEventMask(LPARAM LParam);
  LRESULT GetDialogCode() const;
  void ApplyResult(const TEditResult& Result);
  void UpdateStyleRules();

  // Lines and positions (text_edit_lines.cpp).
  LRESULT GetLineCount() const { return FLayout.LineCount(); }
  LRESULT LineIndex(WPARAM WParam) const;
  LRESULT LineLength(WPARAM WParam) const;
  LRESULT LineFromChar(WPARAM WParam) const;
  LRESULT GetLine(WPARAM WParam, LPARAM LParam) const;
  LRESULT PosFromChar(WPARAM WParam) const;
  LRESULT CharFromPos(LPARAM LParam) const;
  TPoint ClientPointOf(std::size_t Pos) const;
  std::size_t CharAtPoint(TPoint Point) const;
  int LineAtY(int Y) const;
  int LineOffset(int Line) const;

  // Keys (text_edit_keys.cpp).
  LRESULT KeyDown(WPARAM Key, LPARAM LParam);
  LRESULT Char(WPARAM Char);
  bool ClipboardKey(WPARAM Key, bool Shift, bool Ctrl);
  void DeleteKey(bool Ctrl);
  bool MoveKey(WPARAM Key, bool Shift, bool Ctrl);
  std::size_t HorizontalTarget(WPARAM Key, bool Shift, bool Ctrl) const;
  std::size_t VerticalTarget(int Lines);
  std::size_t LineEdgeTarget(WPARAM Key, bool Ctrl) const;
  int VisibleLineCount() const;

  // Mouse (text_edit_mouse.cpp).
  LRESULT ButtonDown(WPARAM Keys, LPARAM Point);
  LRESULT DoubleClick(LPARAM Point);
  LRESULT MouseMove(LPARAM Point);
  LRESULT ButtonUp();
  LRESULT CaptureChanged();
  LRESULT Timer(WPARAM Id);
  void DragTo(TPoint Point);
  bool InSelectionBar(TPoint Point) const;
  void SelectLineAt(TPoint Point);

  // Clipboard and context menu (text_edit_clipboard.cpp).
  LRESULT Copy();
  LRESULT Cut();
  LRESULT Paste();
  LRESULT Clear();
  LRESULT CanPaste() const;
  LRESULT Undo();
  LRESULT Redo();
  LRESULT ContextMenu(WPARAM WParam, LPARAM LParam);
  std::vector<TTextEditMenuItem> MenuItems() const;

  // View: formatting rectangle, layout, scrolling, caret (text_edit_view.cpp).
  void SetFont(HFONT Font, bool Redraw);
  void ResetFormatRect();
  LRESULT SetRect(LPARAM LParam, bool Redraw);
  LRESULT GetRect(LPARAM LParam) const;
  LRESULT Size(WPARAM WParam, LPARAM LParam);
  LRESULT SetRedraw(WPARAM WParam, LPARAM LParam);
  LRESULT SetMargins(WPARAM Which, LPARAM Margins);
  void Relayout();
  TLayoutOptions LayoutOptions() const;
  bool WrapsWords() const;
  void ScrollToCaret();
  void ScrollCaretIntoView();
  void SelectionMoved(std::size_t OldAnchor, std::size_t OldCaret);
  void TextChangeShown(std::size_t OldAnchor, std::size_t OldCaret);
  bool ChangeKeepsLayoutBeforeIt() const;
  void InvalidateLineFrom(std::size_t Pos);
  bool ChangeKeepsTheRestInPlace() const;
  bool SelectionShown() const;
  void InvalidateSelectionChange(std::size_t OldStart, std::size_t OldEnd);
  void InvalidateSelection(std::size_t Start, std::size_t End);
  void ScrollLines(int Lines);
  void ScrollHorizontally(int Pixels);
  LRESULT LineScroll(WPARAM Chars, LPARAM Lines);
  TScrollAxis LineAxis() const;
  TScrollAxis PixelAxis() const;
  LRESULT Scroll(WPARAM Code);
  LRESULT VScroll(WPARAM Code);
  LRESULT HScroll(WPARAM Code);
  LRESULT MouseWheel(WPARAM WParam);
  void UpdateScrollBars();
  void PlaceCaret();
  void MakeCaret(int Width);
  int CaretWidth() const;
  void ToggleOverwrite();
  void SetFocus();
  void KillFocus();
  void Redraw();

  // Painting (text_edit_paint.cpp).
  // Paints into DC when the caller gives one (a control painting its
  // window), else through BeginPaint.
  LRESULT Paint(HDC DC);
  void PaintBackground(HDC DC, const TRect& Client);
  bool ClipToFormatRect(HDC DC, TRect& Box);
  void PaintLine(HDC DC, int Line, bool ShowSelection, const TRect& Clip);
  std::pair<std::size_t, std::size_t> CharsUnder(int Line, int LineX, const TRect& Clip) const;
  void LeaveOutInklessEdges(int Line, int LineX, const TRect& Clip, bool ShowSelection, std::size_t& First,
                            std::size_t& Last) const;
  TDCTextMeasurer::TInkReach InkReachAt(std::size_t Pos) const;
  void PaintRun(HDC DC, int Line, TPoint Origin, std::size_t Start, std::size_t End, bool Selected);
  HFONT DrawingFont();
  HBRUSH BackgroundBrush();
  void ForgetBackgroundBrush();

  HWND FWindow;
  TTextEditFlavour FFlavour;
  TTextEditModel FModel;
  std::unique_ptr<TDCTextMeasurer> FMeasurer;
  TTextLayout FLayout;

  // Notifications: what was reported last.
  DWORD FEventMask = 0;
  uint64_t FChangeCount = 0;
  uint64_t FNotifiedChangeCount = 0;
  // Of the changes since the last notice: where the first changed character
  // is, where the first change ends (in the text after it), and the scroll
  // positions and the single line's offset and width before them.
  std::size_t FChangedFrom = 0;
  std::size_t FChangedTo = 0;
  int FFirstLineBeforeChange = 0;
  int FScrollXBeforeChange = 0;
  int FLineOffsetBeforeChange = 0;
  int FLineWidthBeforeChange = 0;
  std::size_t FNotifiedAnchor = 0;
  std::size_t FNotifiedCaret = 0;
  bool FMaxTextPending = false;

  // Looks.
  HFONT FFont = nullptr;
  HFONT FUnderlinedFont = nullptr;
  bool FAutoBackground = true;
  COLORREF FBackground = 0;
  HBRUSH FBackgroundBrush = nullptr;  // of FBackground, made at the first paint needing it
  bool FAutoTextColor = true;
  COLORREF FTextColor = 0;
  bool FUnderline = false;
  COLORREF FPaintTextColor = 0;  // for the paint under way
  // The bars asked for at creation: the window system clears a hidden
  // bar's style bit.
  DWORD FScrollBars = 0;

  // View.
  TRect FFormatRect;
  int FLeftMargin = 0;
  int FRightMargin = 0;
  int FFirstLine = 0;
  int FScrollX = 0;
  bool FFocused = false;
  int FCaretWidth = 0;  // of the caret made last, 0 when none
  bool FUpdatingBars = false;
  int FGoalX = -1;  // the X that Up and Down keep, -1 when none

  // Mouse selection.
  bool FSelecting = false;
  bool FSelectingWords = false;
  std::size_t FWordAnchorStart = 0;
  std::size_t FWordAnchorEnd = 0;
  TPoint FLastMouse;
};
