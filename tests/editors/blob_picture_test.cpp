// The blob popup's picture: its commands through the context menu and the
// clipboard keys, the picture dialogs, a damaged clipboard, scrolling a
// picture larger than the window, the forced transparency, which menu
// items show, and a press while the popup has no focus.

#include <gtest/gtest.h>

#include <utility>

#include "blob_fixture.h"
#include "editors/pictures/picture_text.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/gfx/picture.h"
#include "platform/services/scoped_services.h"
#include "platform/win/clipboard.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/picture_clipboard.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/virtual_keys.h"
#include "tests/support/temp_folder.h"

namespace {

// Red above, blue below.
std::string TwoColourText(int Width, int Height) {
  // The red fills rows 0 to Height/2 and the blue fills the rest. For a height of 400 the split is
  // at 200; for a height of 5, rows 0 and 1 are red and rows 2 to 4 are blue.
  TPicture picture;
  TBitmap* bitmap = picture.Bitmap();
  bitmap->SetSize(Width, Height);
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect(Rect(0, 0, Width, Height / 2));
  bitmap->Canvas()->Brush()->SetColor(clBlue);
  bitmap->Canvas()->FillRect(Rect(0, Height / 2, Width, Height));
  return SavePictureToText(&picture);
}

void PutPictureOnClipboard(int Width, int Height) {
  TPicture picture;
  // The bitmap is blank; only its size is checked after pasting.
  picture.Bitmap()->SetSize(Width, Height);
  CopyPictureToClipboard(&picture);
}

void PutOnClipboard(UINT Format, const std::string& Data) {
  OpenClipboard(nullptr);
  EmptyClipboard();
  // Format 0 leaves the clipboard empty, so cut, copy and paste start from nothing.
  if (Format) SetClipboardData(Format, Data);
  CloseClipboard();
}

}  // namespace

class BlobPictureTest : public BlobEditTest {
protected:
  // Auto size is off so the popup keeps its own size whatever the picture.
  TCustomqvBlobPopup* DropPicture(const std::string& Text = BitmapText(4, 3, clRed)) {
    Editor = Load(TVariant(Text), bekPict);
    Editor->SetPictureAutoSize(false);
    return Drop(Editor);
  }
  // Opens the context menu as the keyboard asks for it and presses Keys in
  // it when it is Expected; answers whether it showed.
  bool ContextMenu(TCustomqvBlobPopup* Popup, std::vector<UINT> Keys, bool Expected = true) {
    // The key presses are registered before the message is sent, because the menu is shown inside
    // the SendMessage call. The point (-1, -1) is the Win32 form of a context menu asked for from
    // the keyboard.
    if (Expected)
      for (UINT key : Keys) Headless->OnWait([this, key] { Headless->PressKey(key); });
    LRESULT shown = SendMessage(Popup->Handle(), WM_CONTEXTMENU, WPARAM(Popup->Handle()), PointToLParam({-1, -1}));
    Process();
    return shown != 0;
  }
  // The menu's items as shown: "(caption)" when disabled.
  static std::vector<std::string> Items(TCustomqvBlobPopup* Popup) {
    std::vector<std::string> items;
    TMenuItem* root = Popup->ContextMenu()->Items();
    for (int i = 0; i < root->Count(); ++i) {
      TMenuItem* item = root->Items(i);
      // Hidden items are skipped, so separators and items hidden by settings show up only when
      // visible.
      if (item->Visible()) items.push_back(item->Enabled() ? item->Caption() : "(" + item->Caption() + ")");
    }
    return items;
  }
  TColor PixelAt(TCustomqvBlobPopup* Popup, TPoint Client) {
    TSurface shot = Headless->Snapshot(Popup->Handle());
    TRect window;
    GetWindowRect(Popup->Handle(), &window);
    TPoint p = Popup->ClientToScreen(Client);
    return TColor(ColorRefFromPixel(shot.Pixel(p.X - window.Left, p.Y - window.Top)) & 0xFFFFFF);
  }

  TqvInplaceBlobEdit* Editor = nullptr;
};

TEST_F(BlobPictureTest, EachCommandRunsFromItsMenuItemAndItsKeys) {
  enum TResult { Emptied, Copied, Pasted };
  // Modifier 0: Key is the item's accelerator in the context menu.
  struct {
    const char* Name;
    UINT Key, Modifier;
    TResult Result;
  } cases[] = {
      {"menu Cut", 'T', 0, Emptied},          {"Shift+Delete", VK_DELETE, VK_SHIFT, Emptied},
      {"Ctrl+X", 'X', VK_CONTROL, Emptied},   {"menu Copy", 'C', 0, Copied},
      {"Ctrl+Insert", VK_INSERT, VK_CONTROL, Copied}, {"Ctrl+C", 'C', VK_CONTROL, Copied},
      {"menu Paste", 'P', 0, Pasted},         {"Shift+Insert", VK_INSERT, VK_SHIFT, Pasted},
      {"Ctrl+V", 'V', VK_CONTROL, Pasted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only paste needs something on the clipboard, a 7 × 2 picture; every other case starts with
    // it empty. After cut or copy, the clipboard must hold the picture format.
    if (c.Result == Pasted) PutPictureOnClipboard(7, 2);
    else PutOnClipboard(0, "");
    TCustomqvBlobPopup* popup = DropPicture();
    if (c.Modifier) PressWith(c.Key, c.Modifier);
    else ContextMenu(popup, {c.Key});
    ASSERT_TRUE(IsOpen(Editor));
    EXPECT_TRUE(ClipboardHasPictureFormat(PictureClipboardFormat())) << "cut and copy fill the clipboard";
    // A trace of the expectations. Cut empties the picture, copy keeps the 4-pixel-wide one, and
    // paste brings in the 7-pixel one. Everything except copy marks the popup modified, yet Escape
    // leaves the value as loaded.
    EXPECT_EQ(popup->HasGraphic(), c.Result != Emptied);
    if (c.Result != Emptied) {
      EXPECT_EQ(popup->Picture()->Width(), c.Result == Pasted ? 7 : 4);
    }
    EXPECT_EQ(popup->GetModified(), c.Result != Copied);
    PressWith(VK_ESCAPE);
    EXPECT_EQ(Editor->BlobText(), BitmapText(4, 3, clRed)) << "only accepting changes the value";
  }

  TCustomqvBlobPopup* popup = DropPicture();
  // The menu's Delete item empties the picture; accepting it gives an empty value and marks the
  // editor modified.
  ContextMenu(popup, {'D'});
  EXPECT_FALSE(popup->HasGraphic()) << "Delete";
  PressWith(VK_RETURN);
  EXPECT_EQ(Editor->BlobText(), "");
  EXPECT_TRUE(Editor->Modified());
}

TEST_F(BlobPictureTest, PasteTakesAPictureIntoThePictureAndTextIntoTheMemo) {
  PutPictureOnClipboard(7, 2);
  DropPicture();
  PressWith(VK_INSERT, VK_SHIFT);
  PressWith(VK_RETURN);
  TPicture stored;
  LoadPictureFromValue(&stored, nullptr, TVariant(Editor->BlobText()));
  EXPECT_EQ(stored.Width(), 7);

  SetClipboardText("clip");
  TCustomqvBlobPopup* popup = DropPicture();
  // With text on the clipboard, Paste is unavailable and Shift+Insert leaves the 4-pixel picture
  // unchanged and unmodified.
  EXPECT_FALSE(popup->CanPaste()) << "text is no picture";
  PressWith(VK_INSERT, VK_SHIFT);
  EXPECT_EQ(popup->Picture()->Width(), 4);
  EXPECT_FALSE(popup->GetModified());
  PressWith(VK_ESCAPE);

  TqvInplaceBlobEdit* memo = Load(TVariant("ab"));
  popup = Drop(memo);
  PressWith(VK_END, VK_CONTROL);
  // In a memo, the context menu's Paste inserts the clipboard text at the caret, and its Undo
  // takes the paste back.
  ContextMenu(popup, {'P'});
  EXPECT_EQ(popup->MemoText(), "abclip");
  ContextMenu(popup, {'U'});
  EXPECT_EQ(popup->MemoText(), "ab") << "the memo's menu undoes";
  PressWith(VK_ESCAPE);
}

TEST_F(BlobPictureTest, ADamagedPictureOnTheClipboardLeavesTheValueAlone) {
  for (bool fromMenu : {false, true}) {
    // The picture format is put on the clipboard with bytes that do not load as a picture. Both
    // the menu and the keys must close the popup, report one error box, and leave both the picture
    // and the value as they were.
    PutOnClipboard(PictureClipboardFormat(), "BM" + std::string(40, 'x'));
    TCustomqvBlobPopup* popup = DropPicture();
    Boxes.clear();
    if (fromMenu) ContextMenu(popup, {'P'});
    else PressWith(VK_INSERT, VK_SHIFT);
    EXPECT_FALSE(IsOpen(Editor)) << fromMenu;
    EXPECT_EQ(Boxes.size(), 1u) << "the error is reported";
    EXPECT_EQ(popup->Picture()->Width(), 4);
    EXPECT_EQ(Editor->BlobText(), BitmapText(4, 3, clRed));
    EXPECT_FALSE(Editor->Modified());
  }
}

TEST_F(BlobPictureTest, LoadAndSaveGoThroughThePictureDialogsWithThePictureFilter) {
  TTempFolder folder;
  std::string chosen = folder.WriteFile("in.bmp", BitmapText(7, 2, clBlue));
  std::vector<std::string> seen;
  bool popupOpenMeanwhile = false;
  // The picture dialog is replaced. The replacement records the filter and default extension,
  // takes the focus away as a dialog's form would, notes whether the popup is still open at that
  // moment, and picks the file: out.bmp when saving, in.bmp when loading.
  TScopedServices dialogs([&](TServices& Record) {
    Record.PictureDialog = [&](TOpenPictureDialog& Dialog) {
      seen.push_back(Dialog.Filter() + " ext=" + Dialog.DefaultExt());
      ::SetFocus(Container->Handle());  // as the dialog's form takes the focus
      Process();
      popupOpenMeanwhile = IsOpen(Editor);
      Dialog.SetFileName(Dialog.Saving() ? folder.Path() + "/out.bmp" : chosen);
      return true;
    };
  });
  Editor = Load(TVariant(BitmapText(4, 3, clRed)), bekPict);
  Editor->SetPictureFilter("Bitmaps|*.bmp");
  TCustomqvBlobPopup* popup = Drop(Editor);
  ContextMenu(popup, {'L'});
  EXPECT_TRUE(popupOpenMeanwhile);
  // The popup survives the focus loss while its own dialog is open, gets the focus back, and holds
  // the loaded 7 × 2 picture as a change.
  ASSERT_TRUE(IsOpen(Editor));
  EXPECT_EQ(GetFocus(), popup->Handle()) << "the popup has the focus back";
  EXPECT_EQ(popup->Picture()->Width(), 7);
  EXPECT_TRUE(popup->GetModified());
  ContextMenu(popup, {'S'});
  TPicture saved;
  saved.LoadFromFile(folder.Path() + "/out.bmp");
  EXPECT_EQ(saved.Width(), 7);
  PressWith(VK_RETURN);
  EXPECT_EQ(Editor->BlobText(), BitmapText(7, 2, clBlue));
  // Loading uses the set filter with no extension; saving uses the same filter with bmp as its
  // extension.
  EXPECT_EQ(seen, (std::vector<std::string>{"Bitmaps|*.bmp ext=", "Bitmaps|*.bmp ext=bmp"}));

  // With no filter set, the save dialog gets the filter of the picture's graphic class.
  Editor->SetPictureFilter("");
  popup = Drop(Editor);
  popup->SavePicture();
  EXPECT_EQ(seen.back(), "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp ext=bmp") << "the graphic class's filter";
  PressWith(VK_ESCAPE);

  Editor->SetReadOnly(true);
  seen.clear();
  popup = Drop(Editor);
  // In a read-only popup, loading never opens the dialog.
  popup->LoadPicture();
  EXPECT_TRUE(seen.empty()) << "a read-only popup loads nothing";
  PressWith(VK_ESCAPE);
}

TEST_F(BlobPictureTest, APictureLargerThanThePopupScrolls) {
  TCustomqvBlobPopup* popup = DropPicture(TwoColourText(600, 400));
  HWND window = popup->Handle();
  TRect client = popup->ClientRect();
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  // The range covers the picture's 400 rows, and the page equals the client's height.
  GetScrollInfo(window, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 399);
  EXPECT_EQ(int(info.nPage), client.Height());
  EXPECT_EQ(PixelAt(popup, {5, 5}), clRed);

  int bottom = 400 - client.Height(), right = 600 - client.Width();
  int line = GetSystemMetrics(SM_CYVSCROLL);
  struct {
    UINT Message;
    int Code;
    TPoint Expected;
  } steps[] = {
      {WM_VSCROLL, SB_PAGEDOWN, {0, client.Height()}},
      {WM_VSCROLL, SB_BOTTOM, {0, bottom}},
      {WM_VSCROLL, SB_LINEDOWN, {0, bottom}},
      {WM_VSCROLL, SB_LINEUP, {0, bottom - line}},
      {WM_HSCROLL, SB_BOTTOM, {right, bottom - line}},
      {WM_HSCROLL, SB_PAGEUP, {right - client.Width(), bottom - line}},
      {WM_VSCROLL, SB_TOP, {right - client.Width(), 0}},
  };
  // A trace with a client c pixels high and w pixels wide. Page Down gives y = c. Bottom gives 400
  // - c, and a line down there stays put. Line up moves back by one arrow height. The horizontal
  // Bottom gives x = 600 - w, Page Up takes w back off it, and the vertical Top returns y to 0.
  for (const auto& s : steps) {
    SendMessage(window, s.Message, WPARAM(s.Code), 0);
    EXPECT_EQ(popup->ScrollPosition(), s.Expected) << s.Message << " " << s.Code;
  }
  // The thumb moves the picture in whole steps of 4 pixels, but reaches the end.
  for (auto [track, expected] : {std::pair{41, 40}, std::pair{bottom - 1, bottom}}) {
    // A track position of 41 shows 40, a whole number of 4-pixel steps. One short of the bottom
    // still reaches the bottom: with a client 150 high, 249 gives 250, not 248.
    SetScrollPos(window, SB_VERT, track, false);
    SendMessage(window, WM_VSCROLL, SB_THUMBTRACK, 0);
    EXPECT_EQ(popup->ScrollPosition().Y, expected) << track;
  }
  SendMessage(window, WM_VSCROLL, SB_BOTTOM, 0);
  Process();
  // At the bottom, the top-left of the client shows the lower, blue half.
  EXPECT_EQ(PixelAt(popup, {5, 5}), clBlue) << "the window shows the scrolled part";
  PressWith(VK_ESCAPE);
  EXPECT_FALSE(Editor->Modified());

  popup = DropPicture(TwoColourText(30, 20));
  info.fMask = SIF_RANGE;
  GetScrollInfo(popup->Handle(), SB_VERT, &info);
  // A 30 × 20 picture fits, so the range shrinks to 0.
  EXPECT_EQ(info.nMax, 0) << "a picture that fits does not scroll";
  PressWith(VK_ESCAPE);
}

TEST_F(BlobPictureTest, AForcedTransparencyShowsThePopupThroughThePicture) {
  TPicture framed;
  TBitmap* bitmap = framed.Bitmap();
  bitmap->SetSize(20, 20);
  bitmap->Canvas()->Brush()->SetColor(clLime);
  bitmap->Canvas()->FillRect(Rect(0, 0, 20, 20));
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect(Rect(5, 5, 15, 15));
  // A 20 × 20 lime square with a red 10 × 10 centre running from 5 to 15.
  std::string text = SavePictureToText(&framed);
  for (TqvGraphicEditTransparency transparency : {gtDefault, gtTransparent}) {
    Editor = Load(TVariant(text), bekPict);
    Editor->SetPictureAutoSize(false);
    Editor->SetPictureTransparency(transparency);
    TCustomqvBlobPopup* popup = Drop(Editor);
    bool transparent = transparency == gtTransparent;
    EXPECT_EQ(popup->Picture()->Graphic()->Transparent(), transparent);
    EXPECT_FALSE(popup->GetModified()) << "the transparency is no change of the user's";
    // With transparency forced, the lime corner lets the popup's colour through, while the red
    // centre stays red in both cases. Forcing the transparency does not mark the popup modified.
    EXPECT_EQ(PixelAt(popup, {1, 1}), transparent ? TColor(ColorToRGB(popup->Color())) : clLime) << transparent;
    EXPECT_EQ(PixelAt(popup, {10, 10}), clRed);
    PressWith(VK_ESCAPE);
  }
}

TEST_F(BlobPictureTest, TheSettingsDecideWhichMenuAndItemsShow) {
  struct {
    const char* Name;
    TqvBlobEditKind Kind;
    bool ShowPicturePopup, ShowExPopupItems, ReadOnly;
    std::vector<std::string> Items;  // none: no menu
  } cases[] = {
      {"picture", bekPict, true, true, false,
       {"Cu&t", "&Copy", "(&Paste)", "&Delete", "-", "&Load...", "&Save To..."}},
      {"no Load and Save", bekPict, true, false, false, {"Cu&t", "&Copy", "(&Paste)", "&Delete", "-"}},
      {"read-only", bekPict, true, true, true,
       {"(Cu&t)", "&Copy", "(&Paste)", "(&Delete)", "-", "(&Load...)", "&Save To..."}},
      {"no picture menu", bekPict, false, true, false, {}},
      {"the memo's menu stays", bekMemo, false, false, false,
       {"(&Undo)", "(&Redo)", "-", "(Cu&t)", "(&Copy)", "(&Paste)", "(&Delete)", "-", "Select &All"}},
  };
  // The clipboard is emptied so Paste is always disabled. The container is made to answer
  // read-only along with the editor. An empty item list means that no menu may show and that
  // ContextMenu must answer false.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PutOnClipboard(0, "");
    Editor = Load(TVariant(c.Kind == bekPict ? BitmapText(4, 3, clRed) : std::string("memo")), c.Kind);
    Editor->SetShowPicturePopup(c.ShowPicturePopup);
    Editor->SetShowExPopupItems(c.ShowExPopupItems);
    Editor->SetReadOnly(c.ReadOnly);
    Container->ReadOnlyAnswer = c.ReadOnly;
    TCustomqvBlobPopup* popup = Drop(Editor);
    // The caret goes to the end of "memo" with nothing selected, which disables Cut, Copy and
    // Delete in the memo's menu.
    if (c.Kind == bekMemo) popup->SetSelStart(4);
    std::vector<std::string> shown;
    // The items are read while the menu is up, before the queued Escape closes it.
    if (!c.Items.empty()) Headless->OnWait([&] { shown = Items(popup); });
    EXPECT_EQ(ContextMenu(popup, {VK_ESCAPE}, !c.Items.empty()), !c.Items.empty());
    EXPECT_EQ(shown, c.Items);
    PressWith(VK_ESCAPE);
    Editor->SetReadOnly(false);
    Container->ReadOnlyAnswer = false;
  }

}

TEST_F(BlobPictureTest, APressWhileAnotherWindowHasTheFocusDoesNotKeepTheMouse) {
  // The second handle starts non-null, so the check fails if the dialog callback never runs.
  HWND captured = nullptr, capturedUnfocused = reinterpret_cast<HWND>(1);
  TCustomqvBlobPopup* popup = DropPicture();
  TPoint inside = popup->ClientToScreen({5, 5});
  Headless->MoveMouse(inside);
  Headless->ButtonDown();
  Process();
  captured = GetCapture();
  Headless->ButtonUp();
  Process();
  // While focused, the popup captures the mouse for a press inside its picture.
  EXPECT_EQ(captured, popup->Handle()) << "focused, the popup keeps the mouse while pressed";

  TScopedServices dialogs([&](TServices& Record) {
    // While this dialog runs, the focus moves to the container, and a press at the same point must
    // leave nothing captured. Returning false loads no picture.
    Record.PictureDialog = [&](TOpenPictureDialog&) {
      ::SetFocus(Container->Handle());
      Headless->MoveMouse(inside);
      Headless->ButtonDown();
      Process();
      capturedUnfocused = GetCapture();
      Headless->ButtonUp();
      Process();
      return false;
    };
  });
  popup->LoadPicture();
  EXPECT_EQ(capturedUnfocused, nullptr);
  PressWith(VK_ESCAPE);
}

TEST_F(BlobPictureTest, ARightClickOpensThePictureMenuWhereItWasMade) {
  TCustomqvBlobPopup* popup = DropPicture();
  TPoint at = popup->ClientToScreen({6, 4});
  TRect menuRect;
  // The wait callback records the rectangle of the visible menu window, and the second one presses
  // C to choose Copy.
  Headless->OnWait([&] {
    EnumWindows([&](HWND W) {
      if (GetClassName(W) == "MenuWindow" && IsWindowVisible(W)) GetWindowRect(W, &menuRect);
      return true;
    });
  });
  Headless->OnWait([this] { Headless->PressKey('C'); });
  PutOnClipboard(0, "");
  Headless->Click(at, TInputEvent::TButton::Right);
  Process();
  // The menu's top-left is the click point itself, and Copy puts the picture on the clipboard.
  EXPECT_EQ(menuRect.TopLeft(), at) << "a right click opens the menu where it was made";
  EXPECT_TRUE(ClipboardHasPictureFormat(PictureClipboardFormat()));
  PressWith(VK_ESCAPE);
}
