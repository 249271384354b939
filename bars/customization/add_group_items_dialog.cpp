// The add-group-items dialog.
// Unit qvBarAddGroupItemsEd.
#include "bars/customization/add_group_items_dialog.h"

#include "bars/manager/categories.h"
#include "bars/items/group.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/form_parts.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/text.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"

namespace {

// Rows whose text starts with this mark are headings.
constexpr char HeadingMark = '~';
// DT_VCENTER only takes effect with DT_SINGLELINE, so each row is one line centred in the row
// height.
constexpr unsigned RowTextFormat = DT_SINGLELINE | DT_VCENTER;

// Registers the draw handler by name, so the list box's owner-draw binding in the stored form can
// resolve it.
void PublishAddGroupItems(TMetaClass& cls) {
  using T = TfrmAddGroupItems;
  TPropertyBuilder<T> p(cls);
  p.Method("lbGroupItemsDrawItem", &T::lbGroupItemsDrawItem);
}

// The empty check keeps Row[0] from being read on an empty row; empty rows count as normal rows.
bool IsHeading(const std::string& Row) { return !Row.empty() && Row[0] == HeadingMark; }

// Texts stand 2 pixels in and 1 down.
void DrawRowText(TCanvas* Canvas, const std::string& Text, TRect R) {
  // For example, a row rect of (0,0,200,17) draws its text in (2,1,200,17).
  R.Left += 2;
  R.Top += 1;
  DrawCanvasText(Canvas, Text, R, RowTextFormat);
}

}  // namespace

IMPLEMENT_COMPONENT(TfrmAddGroupItems, TForm, &PublishAddGroupItems);

TfrmAddGroupItems::TfrmAddGroupItems(TComponent* AOwner) : TForm(AOwner) {}

void TfrmAddGroupItems::Loaded() {
  TForm::Loaded();
  lbGroupItems = FindPart<TListBox>(this, "lbGroupItems");
  btnOk = FindPart<TButton>(this, "btnOk");
  btnCancel = FindPart<TButton>(this, "btnCancel");
}

void TfrmAddGroupItems::AddHeading(const std::string& Text) {
  // Headings carry a null object: SelectedObjects skips them, and the draw handler never reads an
  // object for them.
  lbGroupItems->Items()->AddObject(HeadingMark + Text, nullptr);
}

void TfrmAddGroupItems::AddRows(const std::vector<TComponent*>& Objects) {
  for (TComponent* object : Objects) {
    // Bar items are listed by caption; other components, such as groups, are listed by their
    // component name.
    auto* item = dynamic_cast<TqvBarItem*>(object);
    lbGroupItems->Items()->AddObject(item ? item->Caption() : object->Name(), object);
  }
}

// Needs lbGroupItems from Loaded and must run before the dialog is shown, since the draw handler
// reads FGroup to grey the group's members.
void TfrmAddGroupItems::Prepare(TqvBarGroup* Group) {
  FGroup = Group;
  TqvBarManager* manager = Group->BarManager();
  lbGroupItems->Canvas()->SetFont(lbGroupItems->Font());
  // Row height is the height of "Qq" plus 2: a 15-pixel font gives 17-pixel rows, which leaves
  // room for the text's 1-pixel drop.
  lbGroupItems->SetItemHeight(lbGroupItems->Canvas()->TextHeight("Qq") + 2);
  // With no manager, only the font and row height are set and the list stays empty.
  if (!manager) return;
  if (manager->GroupCount() > 1) {
    AddHeading("< Groups >");
    std::vector<TComponent*> groups;
    for (int i = 0; i < manager->GroupCount(); ++i)
      if (manager->Groups(i) != Group) groups.push_back(manager->Groups(i));
    AddRows(groups);
  }
  TqvBarManagerCategories* categories = manager->Categories();
  for (int i = 0; i < categories->Count(); ++i) {
    std::vector<TqvBarItem*> commands;
    manager->GetCommandsByCategory(i, commands);
    // A category with no commands gets no heading.
    if (commands.empty()) continue;
    AddHeading(categories->Strings(i));
    // The range constructor turns the TqvBarItem pointers into a vector of TComponent pointers for
    // AddRows.
    AddRows({commands.begin(), commands.end()});
  }
}

std::vector<TComponent*> TfrmAddGroupItems::SelectedObjects() const {
  std::vector<TComponent*> objects;
  TStrings* rows = lbGroupItems->Items();
  for (int i = 0; i < rows->Count(); ++i)
    if (lbGroupItems->Selected(i) && rows->Objects(i)) objects.push_back(static_cast<TComponent*>(rows->Objects(i)));
  return objects;
}

void TfrmAddGroupItems::lbGroupItemsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* canvas = lbGroupItems->Canvas();
  const std::string& row = lbGroupItems->Items()->Strings(Index);
  // Headings use button-face colours whatever their selection state, and their text is drawn
  // without the mark.
  if (IsHeading(row)) {
    canvas->Brush()->SetColor(clBtnFace);
    canvas->Font()->SetColor(clBtnText);
    canvas->FillRect(Rect);
    DrawRowText(canvas, row.substr(1), Rect);
    return;
  }
  bool selected = State.Contains(odSelected);
  auto* object = static_cast<TComponent*>(lbGroupItems->Items()->Objects(Index));
  // Rows already in the group are greyed (button-face text on window colour) even when selected.
  if (FGroup && FGroup->IndexOf(object) >= 0) {
    canvas->Brush()->SetColor(clWindow);
    canvas->Font()->SetColor(clBtnFace);
  } else if (!selected) {
    canvas->Brush()->SetColor(clWindow);
    canvas->Font()->SetColor(clWindowText);
  }
  canvas->FillRect(Rect);
  auto* item = dynamic_cast<TqvBarItem*>(object);
  // Rows without a bar item, such as groups, use the full width, indented three spaces.
  if (!item) {
    DrawRowText(canvas, "   " + row, Rect);
    return;
  }
  TRect caption = Rect;
  // With Left 0 and Right 200, the caption ends at 99, the divider is drawn at x 99, and the name
  // starts at 100.
  caption.Right = (Rect.Left + Rect.Right) / 2 - 1;
  DrawRowText(canvas, "   " + row, caption);
  canvas->Pen()->SetColor(selected ? clHighlightText : clWindowText);
  canvas->MoveTo(caption.Right, Rect.Top);
  canvas->LineTo(caption.Right, Rect.Bottom);
  TRect name = Rect;
  name.Left = caption.Right + 1;
  DrawRowText(canvas, item->Name(), name);
}

void TfrmAddGroupItems::DoShow() {
  // Done before the base shows the form; Handle() gives the list's window to subclass.
  SubclassList();
  TForm::DoShow();
}

void TfrmAddGroupItems::SubclassList() {
  // Subclasses only once per dialog, so later shows keep the first subclassing.
  if (FSubclassedList) return;
  FSubclassedList = lbGroupItems->Handle();
  FListWidth = lbGroupItems->Width();
  FFormerListProc = SubclassWindow(FSubclassedList, [this](HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    // Answering 1 tells the system the background is already erased, so nothing is erased before
    // the rows paint their rectangles with FillRect.
    if (Message == WM_ERASEBKGND) return LRESULT(1);
    // For WM_SIZE, the low word of LParam is the new client width. Only a width change invalidates
    // the whole list, since the divider follows the middle; a height-only change does not.
    if (Message == WM_SIZE && int(LOWORD(LParam)) != FListWidth) {
      FListWidth = LOWORD(LParam);
      InvalidateRect(Window, nullptr, false);
    }
    return CallWindowProc(FFormerListProc, Window, Message, WParam, LParam);
  });
}

void TfrmAddGroupItems::RestoreListProcedure() {
  // The old procedure is put back only while the window still exists; the handle is cleared either
  // way, so this runs at most once.
  if (FSubclassedList && IsWindow(FSubclassedList)) SubclassWindow(FSubclassedList, FFormerListProc);
  FSubclassedList = nullptr;
}

void TfrmAddGroupItems::BeforeDestruction() {
  // Restored before the base tears the form down, so the subclass lambda, which captures this, is
  // no longer reached after the form is gone.
  RestoreListProcedure();
  TForm::BeforeDestruction();
}

bool ShowAddGroupItemsDialog(TqvBarGroup* Group, std::vector<TComponent*>& List) {
  // TOwned frees the dialog when the function returns, on both return paths.
  TOwned<TfrmAddGroupItems> dialog(TCustomForm::Create<TfrmAddGroupItems>(nullptr));
  dialog->Prepare(Group);
  if (dialog->ShowModal() != mrOk) return false;
  std::vector<TComponent*> chosen = dialog->SelectedObjects();
  // Appends to List and keeps any entries the caller already had.
  List.insert(List.end(), chosen.begin(), chosen.end());
  return true;
}
