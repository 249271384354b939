// The check editor: toggling through two or three states, quiet loading,
// Space and the mouse pushing the box, the custom strip's image choice,
// and pixel probes of the system box checked, grayed and pushed.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/check/check_editor.h"
#include "editors/check/check_style.h"
#include "paint_fixture.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/controls/control_messages.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_geometry.h"

namespace {

// Counts the editor's OnClick and OnChange events so tests can tell a quiet load from a user
// toggle.
struct TEventLog : TObject {
  int Clicks = 0;
  int Changes = 0;
  void Clicked(TObject*) { ++Clicks; }
  void Changed(TObject*) { ++Changes; }
};

class CheckEditTest : public ContainerTest {
protected:
  // The events are hooked only after LoadEditor and ShowEditorAt, so loading the starting state is
  // never counted.
  TqvInplaceCheckEdit* Activate(int State = cbsUnchecked, TRect Cell = Rect(20, 20, 120, 40)) {
    auto* editor = static_cast<TqvInplaceCheckEdit*>(Container->GetEditor(TqvInplaceCheckEdit::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(State));
    editor->ShowEditorAt(Cell);
    Process();
    editor->OnClick = {&Log, &TEventLog::Clicked};
    editor->OnChange = {&Log, &TEventLog::Changed};
    return editor;
  }
  // The screen point at the middle of the editor's window, for the headless mouse.
  TPoint ScreenCentre(TqvInplaceCheckEdit* Editor) {
    TPoint origin = WindowScreenOrigin(Editor->Handle());
    return {origin.X + Editor->Width() / 2, origin.Y + Editor->Height() / 2};
  }
  // The box's rectangle in the painted cell.
  TRect BoxOf(TqvEditViewData& Data, TqvInplaceCheckEdit* Editor) {
    TqvEditViewInfo info;
    Editor->EditorClass().CalculateViewInfo(Data, false, info);
    int width = 0, height = 0;
    auto& view = static_cast<TqvCheckEditViewData&>(Data);
    TqvCheckEditClass::GetCheckGlyphSize(view.Glyph, view.GlyphCount, width, height);
    TRect text = info.ContentRect, box;
    TqvCheckEditClass::CalcCheckRect(width, height, text, box, view.Alignment);
    return box;
  }

  TEventLog Log;
};

// Masks off the top byte so a system colour compares equal to a surface pixel.
uint32_t Sys(int Index) { return GetSysColor(Index) & 0xFFFFFF; }

}  // namespace

// Without grayed, a toggle flips between unchecked and checked, and a grayed start goes to
// checked. With grayed allowed, unchecked goes to grayed, then checked, then unchecked. The posted
// value is the last state as a number.
TEST_F(CheckEditTest, ToggleRunsThroughTwoOrThreeStatesAndMarksTheValueModified) {
  struct Case {
    bool AllowGrayed;
    int Start;
    std::vector<int> States;
  } cases[] = {
      {false, cbsUnchecked, {cbsChecked, cbsUnchecked, cbsChecked}},
      {false, cbsGrayed, {cbsChecked, cbsUnchecked}},
      {true, cbsUnchecked, {cbsGrayed, cbsChecked, cbsUnchecked}},
  };
  for (const Case& c : cases) {
    TqvInplaceCheckEdit* editor = Activate(c.Start);
    // AllowGrayed is set after the load, and the cycle follows its value at the time of each
    // toggle.
    editor->SetAllowGrayed(c.AllowGrayed);
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.States.size(); ++i) {
      editor->Toggle();
      seen.push_back(editor->State());
    }
    EXPECT_EQ(seen, c.States) << c.AllowGrayed << " from " << c.Start;
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(VarToStr(Container->PostEditor(editor)), std::to_string(c.States.back()));
  }
}

// A load fires no event and clears Modified. After a toggle, Null loads as grayed and leaves
// Modified set. A failed conversion of 7 throws, keeps the grayed state and still clears the
// loading flag.
TEST_F(CheckEditTest, LoadingAValueIsQuietAndKeepsModified) {
  TqvInplaceCheckEdit* editor = Activate(cbsUnchecked);
  editor->AssignEditValue(TVariant(int(cbsChecked)));
  EXPECT_EQ(editor->State(), cbsChecked);
  EXPECT_EQ(Log.Clicks + Log.Changes, 0);
  EXPECT_FALSE(editor->Modified());
  editor->Toggle();
  EXPECT_EQ(Log.Clicks, 1);
  EXPECT_EQ(Log.Changes, 1);
  editor->AssignEditValue(Null());
  EXPECT_EQ(editor->State(), cbsGrayed) << "null is the grayed state";
  EXPECT_TRUE(editor->Modified()) << "kept as it was";
  EXPECT_THROW(editor->AssignEditValue(TVariant(7)), EConvertError);
  EXPECT_EQ(editor->State(), cbsGrayed);
  EXPECT_FALSE(editor->AssigningValue()) << "the flag is cleared when the load fails";
}

// Space pushes the box while held; its release toggles a writable editor.
TEST_F(CheckEditTest, HoldingSpacePushesTheBoxAndReleasingItTogglesAWritableEditor) {
  // A read-only editor is pushed by Space too, but its release leaves the state unchanged.
  for (bool readOnly : {false, true}) {
    TqvInplaceCheckEdit* editor = Activate(cbsUnchecked);
    editor->SetReadOnly(readOnly);
    Headless->KeyDown(VK_SPACE);
    Process();
    EXPECT_TRUE(editor->Pressed()) << readOnly;
    // The pushed state also reaches the view data that painting uses.
    EXPECT_TRUE(static_cast<TqvCheckEditViewData&>(*editor->BuildViewData()).Pressed);
    EXPECT_EQ(editor->State(), cbsUnchecked) << "the character of a held Space does not toggle";
    Headless->KeyUp(VK_SPACE);
    Process();
    EXPECT_FALSE(editor->Pressed());
    EXPECT_EQ(editor->State(), readOnly ? cbsUnchecked : cbsChecked) << readOnly;
  }
}

TEST_F(CheckEditTest, AMouseReleaseTogglesOnlyOverTheEditor) {
  struct Case {
    const char* Name;
    bool BackInside;
    int State;
  } cases[] = {{"released outside", false, cbsUnchecked}, {"moved back in", true, cbsChecked}};
  for (const Case& c : cases) {
    TqvInplaceCheckEdit* editor = Activate(cbsUnchecked);
    TPoint centre = ScreenCentre(editor);
    Headless->MoveMouse(centre);
    Headless->ButtonDown();
    Process();
    EXPECT_TRUE(editor->Pressed()) << c.Name;
    // 150 pixels below the centre is past the 20-pixel-high cell given to Activate. Off the editor
    // the box shows up, and only a release back over it toggles.
    Headless->MoveMouse({centre.X, centre.Y + 150});
    Process();
    EXPECT_FALSE(editor->Pressed()) << c.Name;
    if (c.BackInside) Headless->MoveMouse(centre);
    Headless->ButtonUp();
    Process();
    EXPECT_EQ(editor->State(), c.State) << c.Name;
    EXPECT_FALSE(editor->Pressed()) << c.Name;
  }
}

// Pushed images follow the three plain ones; a strip without them shows
// the plain ones, and a strip shorter still never sends the index past it.
TEST(CheckGlyphIndexTest, TheIndexStaysInsideTheStrip) {
  struct Case {
    TqvCheckBoxState State;
    bool Pressed;
    int Count;
    int Index;
  } cases[] = {
      {cbsUnchecked, false, 6, 0}, {cbsGrayed, false, 6, 2}, {cbsChecked, true, 6, 4}, {cbsGrayed, true, 6, 5},
      {cbsChecked, true, 3, 1},    {cbsGrayed, true, 4, 2},  {cbsUnchecked, true, 4, 3},
      {cbsChecked, false, 1, 0},   {cbsGrayed, false, 2, 0}, {cbsGrayed, true, 2, 0},  {cbsChecked, true, 2, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TqvCheckEditClass::CheckGlyphIndex(c.State, c.Pressed, c.Count), c.Index)
        << int(c.State) << (c.Pressed ? " pushed" : "") << " of " << c.Count;
}

// The system box: inside its edge the face, at its centre the mark.
TEST_F(CheckEditTest, TheSystemBoxShowsCheckedGrayedAndPushed) {
  struct Case {
    const char* Name;
    int State;
    TqvShowNullFieldStyle NullStyle;
    bool Pressed;
    bool Enabled;
    uint32_t Face, Centre;
  } cases[] = {
      {"unchecked", cbsUnchecked, nsGrayedChecked, false, true, Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)},
      {"checked", cbsChecked, nsGrayedChecked, false, true, Sys(COLOR_WINDOW), Sys(COLOR_WINDOWTEXT)},
      {"grayed, checked look", cbsGrayed, nsGrayedChecked, false, true, Sys(COLOR_BTNFACE), Sys(COLOR_BTNSHADOW)},
      {"grayed, unchecked look", cbsGrayed, nsUnchecked, false, true, Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)},
      {"grayed, inactive look", cbsGrayed, nsInactive, false, true, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)},
      {"pushed", cbsUnchecked, nsGrayedChecked, true, true, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)},
      {"pushed checked", cbsChecked, nsGrayedChecked, true, true, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOWTEXT)},
      {"disabled checked", cbsChecked, nsGrayedChecked, false, false, Sys(COLOR_BTNFACE), Sys(COLOR_BTNSHADOW)},
  };
  // Centre alignment places the box in the middle of the cell for every case. The box's rectangle
  // comes from BoxOf.
  TqvInplaceCheckEdit* editor = Activate();
  editor->SetAlignment(taCenter);
  for (const Case& c : cases) {
    editor->AssignEditValue(TVariant(c.State));
    editor->SetShowNullFieldStyle(c.NullStyle);
    std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
    auto& view = static_cast<TqvCheckEditViewData&>(*data);
    // Pressed and IsEnabled are set on the view data only, so the editor's own state is untouched
    // between cases.
    view.Pressed = c.Pressed;
    view.IsEnabled = c.Enabled;
    TPaintSurface surface(160, 60);
    editor->EditorClass().PaintCell(surface.DC(), view.Bounds, view, nullptr);
    TRect box = BoxOf(view, editor);
    // The system box is 13 pixels, so pixel (6, 6) from its corner is its centre and (2, 2) lies
    // just inside its edge.
    ASSERT_EQ(box.Width(), 13);
    EXPECT_EQ(surface.At(box.Left, box.Top), Sys(COLOR_BTNSHADOW)) << c.Name << ": a sunken 3D edge";
    EXPECT_EQ(surface.At(box.Left + 2, box.Top + 2), c.Face) << c.Name;
    EXPECT_EQ(surface.At(box.Left + 6, box.Top + 6), c.Centre) << c.Name;
  }
}

// The thin styles replace the box's sunken 3D edge by their own: a flat
// edge of the shadow colour, or a one-pixel frame inside the box.
TEST_F(CheckEditTest, TheThinStylesDrawTheirOwnEdge) {
  struct Case {
    TqvEditButtonViewStyle Style;
    int X, Y;  // from the box's top-left corner
    uint32_t Colour;
  } cases[] = {
      {btsFlat, 0, 0, Sys(COLOR_BTNSHADOW)}, {btsFlat, 2, 2, Sys(COLOR_WINDOW)},
      {btsSimple, 1, 1, Sys(COLOR_BTNSHADOW)}, {btsSimple, 2, 2, Sys(COLOR_WINDOW)},
  };
  TqvInplaceCheckEdit* editor = Activate();
  editor->SetAlignment(taCenter);
  for (const Case& c : cases) {
    // Each style is set before the view data is built, so the painter sees it.
    editor->Style()->SetButtonStyle(c.Style);
    std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
    TPaintSurface surface(160, 60);
    editor->EditorClass().PaintCell(surface.DC(), data->Bounds, *data, nullptr);
    TRect box = BoxOf(*data, editor);
    EXPECT_EQ(surface.At(box.Left + c.X, box.Top + c.Y), c.Colour) << c.Style << " at " << c.X << "," << c.Y;
  }
}

// A strip of Count images, 5 x 5, one colour each; its bottom-left pixel
// is white, the transparent colour.
const TColor StripColours[] = {clRed, clLime, clBlue, clYellow, clNavy, clMaroon};

// Image i is filled with StripColours[i] across x from 5i to 5i + 4. The cases pass at most six
// images, one per colour. Pixel (0, 4) is the first image's bottom-left corner.
void PaintStrip(TBitmap& Strip, int Count) {
  Strip.SetSize(Count * 5, 5);
  for (int i = 0; i < Count; ++i) {
    Strip.Canvas()->Brush()->SetColor(StripColours[i]);
    Strip.Canvas()->FillRect(Rect(i * 5, 0, i * 5 + 5, 5));
  }
  Strip.Canvas()->SetPixels(0, 4, clWhite);
}

// The box takes the image's width, 5, when the strip is used. Six images with checked show index
// 1, lime, and grayed pushed shows 5, maroon. Three images with grayed pushed show 2, blue. A
// count of 0 ignores the strip and paints the 13-pixel system box with its mark.
TEST_F(CheckEditTest, ACustomStripShowsTheImageOfTheStateAndNoStripTheSystemBox) {
  struct Case {
    int Images, Count;
    int State;
    bool Pressed;
    TColor Centre;  // clNone: the system box
  } cases[] = {
      {6, 6, cbsChecked, false, clLime}, {6, 6, cbsGrayed, true, clMaroon}, {3, 3, cbsGrayed, true, clBlue},
      {2, 2, cbsGrayed, false, clRed},   {1, 1, cbsChecked, true, clRed},   {6, 0, cbsChecked, false, clNone},
  };
  TqvInplaceCheckEdit* editor = Activate();
  editor->SetAlignment(taCenter);
  for (const Case& c : cases) {
    TBitmap strip;
    PaintStrip(strip, c.Images);
    editor->SetGlyph(&strip);
    editor->SetGlyphCount(c.Count);
    editor->AssignEditValue(TVariant(c.State));
    std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
    auto& view = static_cast<TqvCheckEditViewData&>(*data);
    view.Pressed = c.Pressed;
    TPaintSurface surface(160, 60);
    editor->EditorClass().PaintCell(surface.DC(), view.Bounds, view, nullptr);
    TRect box = BoxOf(view, editor);
    // The centre of a 5-wide image is away from its white corner pixel, so the probe reads the
    // image's own colour.
    uint32_t centre = surface.At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    if (c.Centre == clNone) {
      EXPECT_EQ(box.Width(), 13) << "no images: the system box";
      EXPECT_EQ(centre, Sys(COLOR_WINDOWTEXT));
    } else {
      EXPECT_EQ(box.Width(), 5);
      EXPECT_EQ(centre, uint32_t(ColorToRGB(c.Centre))) << c.Count << "/" << c.State;
    }
  }
}

TEST_F(CheckEditTest, TheCaptionSitsBesideTheBoxAndItsAcceleratorToggles) {
  TqvInplaceCheckEdit* editor = Activate();
  editor->SetText("&Active");
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  auto& view = static_cast<TqvCheckEditViewData&>(*data);
  EXPECT_EQ(view.Caption, "&Active");
  TqvEditViewInfo info;
  editor->EditorClass().CalculateViewInfo(view, false, info);
  TRect text = info.ContentRect, box;
  // Left-justified, the box starts 2 pixels inside the content and the text starts 13 + 3 pixels
  // after it. Right-justified mirrors this from the right edge.
  TqvCheckEditClass::CalcCheckRect(13, 13, text, box, taLeftJustify);
  EXPECT_EQ(box.Left, info.ContentRect.Left + 2);
  EXPECT_EQ(text.Left, info.ContentRect.Left + 13 + 3);
  text = info.ContentRect;
  TqvCheckEditClass::CalcCheckRect(13, 13, text, box, taRightJustify);
  EXPECT_EQ(box.Right, info.ContentRect.Right - 2);
  EXPECT_EQ(text.Right, info.ContentRect.Right - 13 - 3);

  // The '&' before 'A' makes 'a' the accelerator: the message returns 1 and toggles, while 'x'
  // returns 0 and changes nothing. WM_GETDLGCODE asks for both arrows and all keys.
  EXPECT_EQ(editor->Perform(CM_DIALOGCHAR, 'a', 0), 1);
  EXPECT_EQ(editor->State(), cbsChecked);
  EXPECT_EQ(editor->Perform(CM_DIALOGCHAR, 'x', 0), 0);
  EXPECT_EQ(editor->State(), cbsChecked);
  EXPECT_EQ(editor->Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTARROWS | DLGC_WANTALLKEYS),
            DLGC_WANTARROWS | DLGC_WANTALLKEYS);
}

// The editor's default style is the check editor style, with no border and 3D buttons.
TEST_F(CheckEditTest, AnUnstyledCheckEditorHasNoBorderAnd3DBoxes) {
  TqvInplaceCheckEdit* editor = Activate();
  EXPECT_NE(dynamic_cast<TqvCheckEditStyle*>(editor->Style()), nullptr);
  EXPECT_EQ(editor->Style()->BorderStyle(), xbsNone);
  EXPECT_EQ(editor->Style()->ButtonStyle(), bts3D);
}
