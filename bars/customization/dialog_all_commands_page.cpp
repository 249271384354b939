// The customization dialog's All commands page (design time): every
// command of the manager with a category, in the manager's item order, as
// three columns (name, caption, shortcut) divided by lines. With the check
// box on, only commands whose class publishes a shortcut are listed.
// Unit qvBarCustForm.
#include <algorithm>
#include <string>

#include "bars/customization/dialog_form.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "bars/text_meter.h"
#include "bars/window_helpers.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/core/properties.h"
#include "platform/core/scoped_value.h"
#include "platform/gfx/canvas.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"

namespace {

// TextIndent is the space between a column's left edge or line and its text; ColumnGap is added
// after each measured column width.
constexpr int TextIndent = 5;
constexpr int ColumnGap = 10;

// An empty string for an item without a shortcut, so it measures and draws as nothing.
std::string ShortCutText(TqvBarItem* Item) { return Item->ShortCut() ? ShortCutToText(Item->ShortCut()) : ""; }

// True when the item's class publishes a ShortCut property, whether or not a shortcut is set.
bool MayHaveShortCut(const TqvBarItem* Item) { return IsPublishedProp(Item->ClassType(), "ShortCut"); }

}  // namespace

// The list: the column lines run on below its last row.
class TqvBarCustomizingForm::TAllCommandsListBox : public TCustomListBox {
public:
  explicit TAllCommandsListBox(TqvBarCustomizingForm* Dialog) : TCustomListBox(Dialog), FDialog(Dialog) {
    // Owner drawn with fixed row height, so DrawItem paints every row.
    SetStyle(lbOwnerDrawFixed);
  }

  // The item that FillAllCommands stored as the row's object.
  TqvBarItem* Commands(int Row) const { return static_cast<TqvBarItem*>(Items()->Objects(Row)); }
  // The x of the line after the name column and after the caption column.
  int LineX(int Line) const {
    int x = FDialog->ColumnWidth(0) + ColumnGap;
    return Line == 0 ? x : x + FDialog->ColumnWidth(1) + ColumnGap;
  }

protected:
  void DrawItem(int Index, TRect Rect, TOwnerDrawState) override {
    TCanvas* canvas = Canvas();
    // The whole row is filled first, so text from the row's previous state does not remain.
    canvas->FillRect(Rect);
    TqvBarItem* item = Commands(Index);
    const int left = Rect.Left;
    const int top = Rect.Top + 1;
    canvas->TextOut(left + TextIndent, top, item->Name());
    // The caption is drawn with its ampersands stripped.
    canvas->TextOut(left + LineX(0) + TextIndent, top, StripAmpersands(item->Caption()));
    canvas->TextOut(left + LineX(1) + TextIndent, top, ShortCutText(item));
    // The lines take the font colour, so they match the row's text.
    canvas->Pen()->SetColor(canvas->Font()->Color());
    for (int line = 0; line < 2; ++line) {
      canvas->MoveTo(left + LineX(line), Rect.Top);
      canvas->LineTo(left + LineX(line), Rect.Bottom);
    }
  }

  void Paint() override {
    TCustomListBox::Paint();
    const int count = Items()->Count();
    // below is the bottom of the last row, or 0 for an empty list; when the rows already fill the
    // client area nothing more is drawn.
    const int below = count > 0 ? ItemRect(count - 1).Bottom : 0;
    const TRect client = ClientRect();
    if (below >= client.Bottom) return;
    // The first row's left is used as the x origin, so the lines below the rows line up with those
    // drawn inside them.
    const int left = count > 0 ? ItemRect(0).Left : 0;
    Canvas()->Pen()->SetColor(clWindowText);
    for (int line = 0; line < 2; ++line) {
      // std::max keeps the start at or below the client top.
      Canvas()->MoveTo(left + LineX(line), std::max(below, 0));
      Canvas()->LineTo(left + LineX(line), client.Bottom);
    }
  }

private:
  TqvBarCustomizingForm* FDialog;
};

TCustomListBox* TqvBarCustomizingForm::CreateAllCommandsList() { return new TAllCommandsListBox(this); }

TqvBarItem* TqvBarCustomizingForm::AllCommands(int Row) const {
  return static_cast<TqvBarItem*>(LAllCommands->Items()->Objects(Row));
}

void TqvBarCustomizingForm::FillAllCommands() {
  // The page is filled only at design time.
  if (!Designing()) return;
  // Top row and selection are saved and later clamped to the new count: 12 rows becoming 5 turns a
  // selection of 9 into row 4.
  const int top = LAllCommands->TopIndex();
  const int selected = LAllCommands->ItemIndex();
  const bool redraw = LAllCommands->HandleAllocated();
  // Redrawing is switched off during the refill and back on with one Invalidate afterwards.
  if (redraw) SendMessage(LAllCommands->Handle(), WM_SETREDRAW, 0, 0);
  TStrings* rows = LAllCommands->Items();
  rows->BeginUpdate();
  rows->Clear();
  for (int i = 0; i < FManager->ItemCount(); ++i) {
    TqvBarItem* item = FManager->Items(i);
    // Items with a negative category never appear; with the check box on, items whose class
    // publishes no ShortCut are dropped too.
    if (item->Category() < 0 || (CBShortCutCommands->Checked() && !MayHaveShortCut(item))) continue;
    rows->AddObject(item->Name(), item);
  }
  rows->EndUpdate();
  if (rows->Count() > 0) {
    LAllCommands->SetTopIndex(std::min(top, rows->Count() - 1));
    if (selected >= 0) LAllCommands->SetItemIndex(std::min(selected, rows->Count() - 1));
  }
  CalcColumnWidths();
  if (redraw) {
    SendMessage(LAllCommands->Handle(), WM_SETREDRAW, 1, 0);
    LAllCommands->Invalidate();
  }
}

void TqvBarCustomizingForm::CalcColumnWidths() {
  if (!LAllCommands) return;
  // Widths restart at zero each time, so they shrink when long entries leave the list.
  std::fill(std::begin(FColumnWidths), std::end(FColumnWidths), 0);
  TqvTextMeter meter(LAllCommands->Font());
  for (int row = 0; row < LAllCommands->Items()->Count(); ++row) {
    TqvBarItem* item = AllCommands(row);
    FColumnWidths[0] = std::max(FColumnWidths[0], meter.Width(item->Name()));
    FColumnWidths[1] = std::max(FColumnWidths[1], meter.Width(item->Caption()));
    FColumnWidths[2] = std::max(FColumnWidths[2], meter.Width(ShortCutText(item)));
  }
  // The scroll extent covers all three columns plus a margin of 30.
  LAllCommands->SetHorizontalExtent(FColumnWidths[0] + FColumnWidths[1] + FColumnWidths[2] + 30);
  LAllCommands->Invalidate();
}

void TqvBarCustomizingForm::AllCommandsClick(TObject*) {
  // FUpdating is set while the dialog itself sets the row, so the designer is not told.
  if (!Designing() || FUpdating) return;
  const int row = LAllCommands->ItemIndex();
  // With no row selected the manager is selected in the designer.
  Designer()->SelectComponent(row >= 0 ? static_cast<TPersistent*>(AllCommands(row)) : FManager);
}

// The row of the designer's selected item, else the list's own click.
void TqvBarCustomizingForm::RefreshAllCommandsSelection() {
  if (!Designing()) return;
  if (LAllCommands->Items()->Count() == 0) {
    Designer()->SelectComponent(FManager);
    return;
  }
  std::vector<TPersistent*> selection = Designer()->Selections();
  // Only a single selected bar item is mirrored; anything else lets the list's own row drive the
  // designer through AllCommandsClick.
  auto* item = selection.size() == 1 ? dynamic_cast<TqvBarItem*>(selection[0]) : nullptr;
  if (!item) {
    AllCommandsClick(this);
    return;
  }
  // FUpdating stays set while the row is set so the resulting click does not feed back into the
  // designer; an item not listed gives index -1 and clears the row.
  TScopedValue<bool> updating(FUpdating, true);
  LAllCommands->SetItemIndex(LAllCommands->Items()->IndexOfObject(item));
}
