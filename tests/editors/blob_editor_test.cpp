// The blob editor and its popup: memo editing, undo, limit and char case;
// the keys and buttons that accept or discard; the value coming back only
// when accepted and modified; the size grip and the remembered size;
// placement at the screen's edges; icons; pictures.

#include <gtest/gtest.h>

#include "blob_fixture.h"
#include "editors/blob/blob_editor.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic_reference.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/picture.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/monitors.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

TEST_F(BlobEditTest, TheMemoIsEditedInThePopupAndComesBackWhenAccepted) {
  // Drop also fires OnEditButtonClick, hence the single click counted.
  TqvInplaceBlobEdit* editor = Load(TVariant("first"));
  TCustomqvBlobPopup* popup = Drop(editor);
  ASSERT_TRUE(IsOpen(editor));
  EXPECT_EQ(GetFocus(), popup->Handle()) << "the popup takes the keys";
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(popup->MemoText(), "first");
  EXPECT_FALSE(popup->GetModified());
  // Ctrl+End puts the caret after "first", so the typing appends to it.
  PressWith(VK_END, VK_CONTROL);
  TypeKeys(" line");
  PressWith(VK_RETURN);
  TypeKeys("second");
  EXPECT_TRUE(IsOpen(editor)) << "Enter breaks the line in a memo that wants returns";
  EXPECT_EQ(editor->BlobText(), "first") << "nothing comes back before the popup accepts";
  // Ctrl+Enter accepts even a memo in which plain Enter breaks the line.
  PressWith(VK_RETURN, VK_CONTROL);
  EXPECT_FALSE(IsOpen(editor));
  // The line break comes back as a single "\r" between the two lines.
  EXPECT_EQ(editor->BlobText(), "first line\rsecond");
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(Container->PostEditor(editor).AsString(), "first line\rsecond");
  EXPECT_EQ(GetFocus(), editor->Handle());
}

TEST_F(BlobEditTest, UndoTakesTypingBackAndOKStaysDisabledUntilAChange) {
  TqvInplaceBlobEdit* editor = Load(TVariant("abc"));
  TCustomqvBlobPopup* popup = Drop(editor);
  // The first OK click leaves the popup open because nothing has changed yet. Typing "!" after the
  // undo is the change that enables it.
  ClickButton(popup, bpbOK);
  EXPECT_TRUE(IsOpen(editor)) << "OK takes no click before a change";
  PressWith(VK_END, VK_CONTROL);
  TypeKeys("xyz");
  EXPECT_EQ(popup->MemoText(), "abcxyz");
  EXPECT_TRUE(popup->CanUndo());
  PressWith('Z', VK_CONTROL);
  EXPECT_EQ(popup->MemoText(), "abc");
  TypeKeys("!");
  ClickButton(popup, bpbOK);
  EXPECT_FALSE(IsOpen(editor));
  EXPECT_EQ(editor->BlobText(), "abc!");
}

TEST_F(BlobEditTest, TheLimitAndTheCharCaseHoldForTypingAndPasting) {
  struct {
    int MaxLength;
    TEditCharCase CharCase;
    const char* Typed;
    const char* Want;
  } cases[] = {
      {5, ecNormal, "abcdefgh", "abcde"},
      {0, ecUpperCase, "Mixed Case", "MIXED CASE"},
      {0, ecLowerCase, "Mixed Case", "mixed case"},
      {4, ecUpperCase, "abcdef", "ABCD"},
  };
  // A trace of the cases. The limit of 5 cuts "abcdefgh" to "abcde". A limit of 0 takes all the
  // text and only the case changes. Limit 4 with upper case gives "ABCD". Escape closes each popup
  // before the next Load.
  for (const auto& c : cases) {
    TqvInplaceBlobEdit* editor = Load(TVariant(""));
    editor->Memo().MaxLength = c.MaxLength;
    editor->Memo().CharCase = c.CharCase;
    TCustomqvBlobPopup* popup = Drop(editor);
    TypeKeys(c.Typed);
    EXPECT_EQ(popup->MemoText(), c.Want) << c.Typed;
    PressWith(VK_ESCAPE);
  }
  TqvInplaceBlobEdit* editor = Load(TVariant("keep"));
  editor->Memo().CharCase = ecUpperCase;
  TCustomqvBlobPopup* popup = Drop(editor);
  EXPECT_EQ(popup->MemoText(), "KEEP") << "a loaded text takes the case too";
  // The selection covers "EE" in "KEEP". Replacing it with "in" gives "KINP" once converted to
  // upper case, and the caret stays after the insert, at 1 + 2 = 3.
  popup->SetSelStart(1);
  popup->SetSelLength(2);
  std::string pasted = "in";
  SendMessage(popup->Handle(), EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&pasted));
  Process();
  EXPECT_EQ(popup->MemoText(), "KINP");
  EXPECT_EQ(popup->GetSelStart(), 3) << "the conversion keeps the caret";
  PressWith(VK_ESCAPE);
}

TEST_F(BlobEditTest, KeysAndButtonsAcceptOrDiscardAsDocumented) {
  enum Way { Key, Button, FocusLoss };
  struct {
    const char* Name;
    Way How;
    UINT Key, Modifier;
    TqvBlobPopupButton Clicked;
    bool WantReturns, AlwaysSave, WantAccepted;
  } cases[] = {
      {"Escape", Key, VK_ESCAPE, 0, bpbOK, true, true, false},
      {"Alt+C", Key, 'C', VK_MENU, bpbOK, true, true, false},
      {"Cancel", Button, 0, 0, bpbCancel, true, true, false},
      {"Ctrl+Enter", Key, VK_RETURN, VK_CONTROL, bpbOK, true, false, true},
      {"Enter without returns", Key, VK_RETURN, 0, bpbOK, false, false, true},
      {"Alt+O", Key, 'O', VK_MENU, bpbOK, true, false, true},
      {"OK", Button, 0, 0, bpbOK, true, false, true},
      {"F4 saving", Key, VK_F4, 0, bpbOK, true, true, true},
      {"F4 not saving", Key, VK_F4, 0, bpbOK, true, false, false},
      {"Alt+Down not saving", Key, VK_DOWN, VK_MENU, bpbOK, true, false, false},
      {"Alt+Up saving", Key, VK_UP, VK_MENU, bpbOK, true, true, true},
      {"focus loss saving", FocusLoss, 0, 0, bpbOK, true, true, true},
      {"focus loss not saving", FocusLoss, 0, 0, bpbOK, true, false, false},
  };
  // "new " is typed at the caret's starting place, the start of "old", so an accepted value reads
  // "new old". The table shows the rules. Escape, Alt+C and Cancel discard even with AlwaysSave
  // on. Ctrl+Enter, OK, Alt+O, and Enter in a memo without returns accept even with it off. F4,
  // Alt+Up, Alt+Down and loss of focus accept only when AlwaysSave is on.
  for (const auto& c : cases) {
    TqvInplaceBlobEdit* editor = Load(TVariant("old"));
    editor->Memo().WantReturns = c.WantReturns;
    editor->SetAlwaysSaveText(c.AlwaysSave);
    TCustomqvBlobPopup* popup = Drop(editor);
    TypeKeys("new ");
    if (c.How == Key) PressWith(c.Key, c.Modifier);
    if (c.How == Button) ClickButton(popup, c.Clicked);
    // Moving the focus to the container is the focus loss; the popup is not told directly.
    if (c.How == FocusLoss) {
      ::SetFocus(Container->Handle());
      Process();
    }
    EXPECT_FALSE(IsOpen(editor)) << c.Name;
    EXPECT_EQ(editor->BlobText(), c.WantAccepted ? "new old" : "old") << c.Name;
    EXPECT_EQ(editor->Modified(), c.WantAccepted) << c.Name;
  }
}

// Only an Alt accelerator takes the window away; the next drop-down makes
// it again.
TEST_F(BlobEditTest, AnAltAcceleratorAlsoDestroysThePopupsWindow) {
  struct {
    UINT Key, Modifier;
    bool WindowKept;
  } cases[] = {{'C', VK_MENU, false}, {'O', VK_MENU, false}, {VK_ESCAPE, 0, true}, {VK_F4, 0, true}};
  // Alt+C and Alt+O close the popup and destroy its window; Escape and F4 only hide it. In both
  // cases the next Drop opens it again.
  for (const auto& c : cases) {
    TqvInplaceBlobEdit* editor = Load(TVariant("old"));
    TCustomqvBlobPopup* popup = Drop(editor);
    TypeKeys("new ");
    PressWith(c.Key, c.Modifier);
    EXPECT_FALSE(IsOpen(editor)) << c.Key;
    EXPECT_EQ(popup->HandleAllocated(), c.WindowKept) << c.Key;
    Drop(editor);
    EXPECT_TRUE(IsOpen(editor)) << c.Key;
    PressWith(VK_ESCAPE);
  }
}

// A refused value is abandoned with Escape, as the refusal's text says.
TEST_F(BlobEditTest, EscapeAbandonsARefusedBlob) {
  TqvInplaceBlobEdit* editor = Load(TVariant("old"));
  // The handler refuses every value. Ctrl+Enter still writes "new old" into the editor, and Escape
  // must then restore "old" without reporting anything through OnException.
  editor->OnValidate = [](TObject*, std::string&, bool& Accept) { Accept = false; };
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, const Exception& E) { errors.push_back(E.Message()); };
  Drop(editor);
  TypeKeys("new ");
  PressWith(VK_RETURN, VK_CONTROL);
  ASSERT_EQ(editor->BlobText(), "new old");
  PressWith(VK_ESCAPE);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(editor->BlobText(), "old");
  EXPECT_FALSE(editor->Modified());
}

TEST_F(BlobEditTest, AnUnchangedOrReadOnlyPopupGivesNothingBack) {
  TqvInplaceBlobEdit* editor = Load(TVariant("same"));
  Drop(editor);
  // Ctrl+Enter closes the popup, but Modified stays false because the text is the same.
  PressWith(VK_RETURN, VK_CONTROL);
  EXPECT_FALSE(editor->Modified()) << "OK without a change accepts nothing";

  // Read-only shows only the Close button; typing is ignored and both Alt+C and Close give nothing
  // back.
  editor->SetReadOnly(true);
  TCustomqvBlobPopup* popup = Drop(editor);
  EXPECT_TRUE(popup->ButtonShown(bpbClose));
  EXPECT_FALSE(popup->ButtonShown(bpbOK));
  EXPECT_FALSE(popup->ButtonShown(bpbCancel));
  TypeKeys("typed");
  EXPECT_EQ(popup->MemoText(), "same");
  PressWith('C', VK_MENU);
  EXPECT_FALSE(IsOpen(editor));
  Drop(editor);
  ClickButton(popup, bpbClose);
  EXPECT_FALSE(IsOpen(editor));
  EXPECT_EQ(editor->BlobText(), "same");
  EXPECT_FALSE(editor->Modified());
}

TEST_F(BlobEditTest, TheFirstCharacterTypedOnTheCellStartsAnEmptyMemo) {
  TqvInplaceBlobEdit* editor = Load(Null());
  // Once the drop-down is open, a character sent to the cell becomes the memo's first character
  // only when the value was Null. With "full" the memo keeps its text and the character is not
  // typed.
  editor->DropDown();
  PostMessage(editor->Handle(), WM_CHAR, 'k', 0);
  Process();
  EXPECT_EQ(editor->Popup()->MemoText(), "k");
  PressWith(VK_ESCAPE);

  editor = Load(TVariant("full"));
  editor->DropDown();
  PostMessage(editor->Handle(), WM_CHAR, 'k', 0);
  Process();
  EXPECT_EQ(editor->Popup()->MemoText(), "full");
  PressWith(VK_ESCAPE);
}

TEST_F(BlobEditTest, TheGripSizesThePopupAndTheNextOneOpensAtThatSize) {
  TqvInplaceBlobEdit* editor = Load(TVariant("text"));
  editor->SetPopupWidth(220);
  editor->SetPopupHeight(150);
  TCustomqvBlobPopup* popup = Drop(editor);
  EXPECT_EQ(popup->Width(), 220);
  EXPECT_EQ(popup->Height(), 150);
  // Corner 3 goes with the bottom-right grip found by the hit tests below; the corner test at the
  // screen's edge gets 0 instead.
  EXPECT_EQ(popup->GripCorner(), 3);
  TRect window;
  GetWindowRect(popup->Handle(), &window);
  TPoint grip{window.Right - 3, window.Bottom - 3};
  // The grip answers bottom-right, the far edge answers right, and the edge next to the editor
  // answers only border. The popup can therefore grow away from the editor but never towards it.
  EXPECT_EQ(SendMessage(popup->Handle(), WM_NCHITTEST, 0, PointToLParam(grip)), LRESULT(HTBOTTOMRIGHT));
  EXPECT_EQ(SendMessage(popup->Handle(), WM_NCHITTEST, 0, PointToLParam({window.Right - 1, window.Top + 40})),
            LRESULT(HTRIGHT));
  EXPECT_EQ(SendMessage(popup->Handle(), WM_NCHITTEST, 0, PointToLParam({window.Left + 1, window.Top + 40})),
            LRESULT(HTBORDER)) << "no sizing edge towards the editor";
  Headless->MoveMouse(grip);
  Headless->ButtonDown();
  // Dragging 40 right and 30 down turns 220 × 150 into 260 × 180.
  Headless->MoveMouse({grip.X + 40, grip.Y + 30});
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(popup->Width(), 260);
  EXPECT_EQ(popup->Height(), 180);
  // Closing the popup stores the dragged size in the editor, even though Escape discards the text;
  // the next drop opens at 260 × 180.
  PressWith(VK_ESCAPE);
  EXPECT_EQ(editor->PopupWidth(), 260);
  EXPECT_EQ(editor->PopupHeight(), 180);
  Drop(editor);
  EXPECT_EQ(popup->Width(), 260);
  EXPECT_EQ(popup->Height(), 180);
  PressWith(VK_ESCAPE);

  editor->SetSizeablePopup(false);
  Drop(editor);
  // Once sizing is turned off, the old grip point answers only border.
  EXPECT_EQ(SendMessage(popup->Handle(), WM_NCHITTEST, 0, PointToLParam(grip)), LRESULT(HTBORDER));
  PressWith(VK_ESCAPE);
}

// Like every drop-down, the popup stands under the editor's border: in a
// borderless cell one pixel up, at the border rectangle's left.
TEST_F(BlobEditTest, ThePopupStandsUnderTheEditorsBorder) {
  for (TqvEditBorderStyle border : {xbsNone, xbs3D}) {
    TqvInplaceBlobEdit* editor = Load(TVariant("text"));
    editor->Style()->SetBorderStyle(border);
    Process();
    TCustomqvBlobPopup* popup = Drop(editor);
    TRect editorRect, popupRect;
    GetWindowRect(editor->Handle(), &editorRect);
    GetWindowRect(popup->Handle(), &popupRect);
    std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
    TqvEditViewInfo info;
    // The view info gives the border rectangle that the popup's left edge lines up with. A
    // borderless cell puts the popup one pixel higher, overlapping the cell's bottom.
    editor->EditorClass().CalculateViewInfo(*data, false, info);
    EXPECT_EQ(popupRect.Left, editorRect.Left + info.BorderRect.Left) << int(border);
    EXPECT_EQ(popupRect.Top, editorRect.Bottom - (border == xbsNone ? 1 : 0)) << int(border);
    PressWith(VK_ESCAPE);
    // The style is restored so the next Load starts from the defaults.
    editor->Style()->RestoreDefaults();
  }
}

TEST_F(BlobEditTest, AtTheScreensCornerThePopupOpensAboveAndLeftWithItsButtonsOnTop) {
  // The form sits near the bottom-right corner of a 1024 × 768 screen, so there is no room below
  // or to the right of the cell.
  Form->SetBounds(1024 - 200, 768 - 120, 190, 110);
  Process();
  TqvInplaceBlobEdit* editor = Load(TVariant("text"), bekMemo, Rect(10, 10, 140, 30));
  TCustomqvBlobPopup* popup = Drop(editor);
  TRect editorRect, popupRect;
  GetWindowRect(editor->Handle(), &editorRect);
  GetWindowRect(popup->Handle(), &popupRect);
  // Corner 0 belongs to a popup opened above and to the left, where the grip cannot be at the
  // bottom right.
  EXPECT_EQ(popup->GripCorner(), 0);
  EXPECT_EQ(popupRect.Bottom, editorRect.Top);
  EXPECT_EQ(popupRect.Right, 1024) << "the drop-down base keeps it inside the work area";
  TRect client = popup->ClientRect();
  TPoint clientTop = popup->ClientToScreen({0, client.Top});
  // The client area begins at least one button area's height below the window's top, and the OK
  // button ends above it. The button bounds are relative to the window, as in ButtonPoint.
  EXPECT_GT(clientTop.Y - popupRect.Top, popup->Metrics().AreaHeight - 1) << "the buttons stand above the text";
  EXPECT_LT(popup->ButtonBounds(bpbOK).Bottom, clientTop.Y - popupRect.Top + 1);
  PressWith(VK_ESCAPE);
}

TEST_F(BlobEditTest, IconsFollowTheKindAndNullAndOnlyMemosAndPicturesOpen) {
  struct {
    TqvBlobEditKind Kind;
    int Filled;
    bool Opens;
  } cases[] = {{bekBlob, biBlob, false}, {bekMemo, biMemo, true}, {bekPict, biPict, true}, {bekOle, biOle, false}};
  // Each kind has a filled icon, and its Null icon is the index before it. With a Null value,
  // memos and pictures get a drop-down button and open, while blobs and OLE get an ellipsis and
  // stay closed. Every kind still reports the click.
  for (const auto& c : cases) {
    EXPECT_EQ(BlobImageIndex(c.Kind, false), c.Filled);
    EXPECT_EQ(BlobImageIndex(c.Kind, true), c.Filled - 1);
    TqvInplaceBlobEdit* editor = Load(Null(), c.Kind);
    auto view = editor->BuildViewData();
    editor->EditorClass().CalcButtons(*view);
    auto& blob = static_cast<TqvBlobEditViewData&>(*view);
    EXPECT_TRUE(blob.IsNull);
    EXPECT_EQ(blob.Buttons[0].Kind, c.Opens ? bkDown : bkEllipsis) << c.Kind;
    int clicks = Clicks;
    Drop(editor);
    EXPECT_EQ(Clicks, clicks + 1) << "every kind reports the click";
    EXPECT_EQ(IsOpen(editor), c.Opens) << c.Kind;
    if (IsOpen(editor)) PressWith(VK_ESCAPE);
  }
}

TEST_F(BlobEditTest, APictureIsShownAndAnAcceptedOneComesBackAsItsBytes) {
  TqvInplaceBlobEdit* editor = Load(TVariant(BitmapText(30, 20, clRed)), bekPict);
  // Auto size is turned off so the 30 × 20 picture is shown as it is; the pixel at client (5, 5)
  // lies inside it and must be red.
  editor->SetPictureAutoSize(false);
  TCustomqvBlobPopup* popup = Drop(editor);
  ASSERT_TRUE(popup->HasGraphic());
  EXPECT_EQ(popup->Picture()->Width(), 30);
  TSurface shot = Headless->Snapshot(popup->Handle());
  TPoint inside = popup->ClientToScreen({5, 5});
  TRect window;
  GetWindowRect(popup->Handle(), &window);
  EXPECT_EQ(ColorRefFromPixel(shot.Pixel(inside.X - window.Left, inside.Y - window.Top)) & 0xFFFFFF, ColorToRGB(clRed));
  EXPECT_FALSE(popup->GetModified());

  std::string blue = BitmapText(8, 6, clBlue);
  TStringStream stream(blue);
  // Loading a picture straight into the popup's picture counts as a change. A picture popup has no
  // memo, so plain Enter accepts it.
  popup->Picture()->LoadFromStream(&stream);
  Process();
  EXPECT_TRUE(popup->GetModified());
  PressWith(VK_RETURN);
  EXPECT_FALSE(IsOpen(editor));
  // The value comes back as the new bitmap's file bytes, the graphic class follows it, and the
  // value fetched as text turns back into an 8-pixel-wide graphic.
  EXPECT_EQ(editor->BlobText(), blue);
  EXPECT_EQ(editor->GraphicClass(), TBitmap::StaticClass());
  TVariant fetched;
  editor->FetchTextValue(fetched);
  TGraphic* graphic = VarToGraphic(fetched);
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(graphic->Width(), 8);
}

TEST_F(BlobEditTest, TabMovesOnInTheContainerUnlessTheMemoWantsIt) {
  for (bool wantTabs : {false, true}) {
    TqvInplaceBlobEdit* editor = Load(TVariant("a"));
    editor->Memo().WantTabs = wantTabs;
    TCustomqvBlobPopup* popup = Drop(editor);
    // The calls are cleared so only the Tab's request to move forward is looked for.
    Container->Calls.clear();
    PressWith(VK_END, VK_CONTROL);
    PressWith(VK_TAB);
    // Without WantTabs, Tab closes the popup and asks the container to move on, and no tab
    // character reaches the memo. With WantTabs it is typed after "a" and the popup stays open.
    EXPECT_EQ(IsOpen(editor), wantTabs);
    EXPECT_EQ(Container->Saw("EditorRequest(forward)"), !wantTabs);
    EXPECT_EQ(popup->MemoText(), wantTabs ? "a\t" : "a") << "the Tab is never typed when it moves on";
    if (IsOpen(editor)) PressWith(VK_ESCAPE);
  }
}

TEST_F(BlobEditTest, APictureLargerThanTheScreenIsFittedKeepingItsProportions) {
  TqvInplaceBlobEdit* editor = Load(TVariant(BitmapText(3000, 1000, clGreen)), bekPict);
  TCustomqvBlobPopup* popup = Drop(editor);
  // Auto size is on by default here, so the popup sizes itself to the picture, but within the work
  // area.
  ASSERT_TRUE(popup->PictureAutoSize());
  TRect work = WorkAreaAt({0, 0});
  EXPECT_LE(popup->Width(), work.Width());
  TRect client = popup->ClientRect();
  // The 3000 × 1000 picture is scaled down to fit, and the client keeps the ratio of 3 within
  // 0.05. A green pixel two pixels from the far corner shows that the picture is stretched to the
  // client's edges.
  EXPECT_NEAR(double(client.Width()) / client.Height(), 3.0, 0.05);
  TSurface shot = Headless->Snapshot(popup->Handle());
  TPoint corner = popup->ClientToScreen({client.Right - 2, client.Bottom - 2});
  TRect window;
  GetWindowRect(popup->Handle(), &window);
  EXPECT_EQ(ColorRefFromPixel(shot.Pixel(corner.X - window.Left, corner.Y - window.Top)) & 0xFFFFFF,
            ColorToRGB(clGreen)) << "the picture fills the window to its far corner";
  PressWith(VK_ESCAPE);
  EXPECT_FALSE(editor->Modified());
}

// An icon the user put in reads back as an icon even when whoever loads
// the editor hands it no class, as an inspector row does.
TEST_F(BlobEditTest, AnAcceptedIconReadsBackAsAnIconWithoutAClassGiven) {
  // An icon file built from a single 16 by 16 surface, loaded into a popup that began with a Null
  // value.
  std::vector<uint8_t> ico = EncodeIco({{TSurface(16, 16, 0xFF0000FF), 32}});
  TqvInplaceBlobEdit* editor = Load(Null(), bekPict);
  TCustomqvBlobPopup* popup = Drop(editor);
  TStringStream stream(std::string(ico.begin(), ico.end()));
  popup->Picture()->LoadFromStream(&stream);
  Process();
  PressWith(VK_RETURN);
  ASSERT_FALSE(editor->BlobText().empty());
  EXPECT_EQ(editor->GraphicClass(), TIcon::StaticClass());

  std::string stored = editor->BlobText();
  editor = Load(TVariant(stored), bekPict);
  // The stored text is loaded with no graphic class given, so the popup has to find out from the
  // bytes alone that they hold an icon. The value fetched afterwards must also be an icon.
  editor->SetGraphicClass(nullptr);
  popup = Drop(editor);
  EXPECT_TRUE(Is<TIcon>(popup->Picture()->Graphic()));
  PressWith(VK_ESCAPE);
  TVariant fetched;
  editor->FetchTextValue(fetched);
  EXPECT_TRUE(Is<TIcon>(VarToGraphic(fetched)));
}
