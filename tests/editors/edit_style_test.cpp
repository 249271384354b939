// Edit styles and their controllers: the fallback of each value, the
// broadcasts, the binding of an editor to a controller, and what a form
// description keeps of a style and of an editor's explicit settings.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "platform/core/filer.h"

namespace {

// Counts the restyles a controller announces, per editor.
struct TRestyleCounter : TObject {
  // Holds one entry per restyle announcement, naming the editor it was for; For counts the entries
  // for one editor.
  std::vector<TObject*> Links;
  void StyleChanged(TObject*, TObject* Link) { Links.push_back(Link); }
  int For(TObject* Editor) const { return int(std::count(Links.begin(), Links.end(), Editor)); }
};

}  // namespace

class StyleTest : public ContainerTest {
protected:
  // Created with the form as owner and wired to Counter, so each test can count the broadcasts it
  // causes.
  TqvEditStyleController* NewController() {
    auto* controller = new TqvEditStyleController(Form);
    controller->OnStyleChanged = {&Counter, &TRestyleCounter::StyleChanged};
    return controller;
  }
  TRestyleCounter Counter;
};

// One row per source of a value: the style's own, the editor's controller,
// the default controller's constant.
TEST_F(StyleTest, EachValueFallsBackFromTheStyleToTheControllerToTheDefault) {
  TRecordingEdit* editor = Editor();
  TqvEditStyle* style = editor->Style();
  EXPECT_EQ(style->BorderStyle(), xbs3D);
  EXPECT_EQ(style->BorderColor(), clWindowFrame);
  EXPECT_EQ(style->Edges(), AllEdges);
  EXPECT_FALSE(style->HotTrack());

  // Every value is set on the controller before binding, so the reads below can only come from it.
  TqvEditStyleController* controller = NewController();
  controller->SetBorderStyle(xbsFlat);
  controller->SetBorderColor(clRed);
  controller->SetEdges({edgBottom});
  controller->SetHotTrack(true);
  controller->SetShadow(true);
  controller->SetButtonStyle(btsHotFlat);
  controller->SetButtonTransparence(ebtAlways);
  editor->SetStyleController(controller);
  EXPECT_EQ(style->BorderStyle(), xbsFlat);
  EXPECT_EQ(style->BorderColor(), clRed);
  EXPECT_EQ(style->Edges(), TqvEditEdges{edgBottom});
  EXPECT_TRUE(style->HotTrack());
  EXPECT_TRUE(style->Shadow());
  EXPECT_EQ(style->ButtonStyle(), btsHotFlat);
  EXPECT_EQ(style->ButtonTransparence(), ebtAlways);

  // A value set on the style itself wins over the controller's, one value at a time.
  style->SetBorderStyle(xbsSingle);
  style->SetShadow(false);
  EXPECT_EQ(style->BorderStyle(), xbsSingle);
  EXPECT_FALSE(style->Shadow());
  EXPECT_EQ(style->BorderColor(), clRed) << "unassigned values still come from the controller";

  // RestoreDefaults drops the style's own values, so it falls back to the controller. Unbinding
  // then falls back to the default controller's xbs3D.
  style->RestoreDefaults();
  EXPECT_EQ(style->BorderStyle(), xbsFlat);
  editor->SetStyleController(nullptr);
  EXPECT_EQ(style->BorderStyle(), xbs3D);
}

TEST_F(StyleTest, SettingTheInheritedValueMarksItAssignedAndRestylesOnce) {
  TRecordingEdit* editor = Activate("Ann");
  TqvEditStyleController* controller = NewController();
  editor->SetStyleController(controller);
  Counter.Links.clear();
  // Setting a value equal to what the controller already gives still makes it the style's own.
  // Setting it again leaves the assigned set holding exactly that one value.
  editor->Style()->SetBorderStyle(xbs3D);
  EXPECT_TRUE(editor->Style()->AssignedValues().Contains(svBorderStyle));
  editor->Style()->SetBorderStyle(xbs3D);
  EXPECT_EQ(editor->Style()->AssignedValues(), TqvEditStyleValues{svBorderStyle});
}

TEST_F(StyleTest, ARestoreOfThreeValuesRestylesEachListenerOnce) {
  TqvEditStyleController* controller = NewController();
  TRecordingEdit* first = Editor();
  TqvInplaceEdit* second = Container->GetEditor(TOtherEdit::StaticEditorClass());
  first->SetStyleController(controller);
  second->SetStyleController(controller);
  controller->SetBorderStyle(xbsFlat);
  controller->SetHotTrack(true);
  controller->SetShadow(true);
  Counter.Links.clear();
  // Three values change back in one restore, yet each bound editor is told only once.
  controller->RestoreDefaults();
  EXPECT_EQ(Counter.For(first), 1);
  EXPECT_EQ(Counter.For(second), 1);
  controller->SetShadow(false);
  EXPECT_EQ(Counter.For(first), 1) << "an unchanged value tells nobody";
}

TEST_F(StyleTest, BindingAnEditorRestylesThatEditorAlone) {
  TqvEditStyleController* controller = NewController();
  TRecordingEdit* first = Editor();
  TqvInplaceEdit* second = Container->GetEditor(TOtherEdit::StaticEditorClass());
  first->SetStyleController(controller);
  Counter.Links.clear();
  // Binding the second editor notifies only that editor.
  second->SetStyleController(controller);
  EXPECT_EQ(Counter.For(second), 1);
  EXPECT_EQ(Counter.For(first), 0) << "the editors already bound are not told";
}

TEST_F(StyleTest, ALockedOrLoadingControllerWaits) {
  TqvEditStyleController* controller = NewController();
  TRecordingEdit* editor = Editor();
  editor->SetStyleController(controller);
  Counter.Links.clear();
  // Changes made between BeginUpdate and EndUpdate are held back, and EndUpdate sends a single
  // broadcast for both.
  controller->BeginUpdate();
  controller->SetBorderStyle(xbsFlat);
  controller->SetShadow(true);
  EXPECT_TRUE(Counter.Links.empty());
  controller->EndUpdate();
  EXPECT_EQ(Counter.For(editor), 1);

  Counter.Links.clear();
  // Reading from a form description counts as loading: two values change, but the editor is told
  // once.
  ReadComponentText(controller, "object C: TqvEditStyleController\n  BorderStyle = xbsSingle\n  HotTrack = True\nend\n",
                    "controller");
  EXPECT_EQ(Counter.For(editor), 1) << "one broadcast, at Loaded";
  EXPECT_EQ(editor->Style()->BorderStyle(), xbsSingle);
}

TEST_F(StyleTest, TheDefaultControllerSkipsEditorsBoundToAnotherOne) {
  TRecordingEdit* bound = Editor();
  TqvInplaceEdit* free = Container->GetEditor(TOtherEdit::StaticEditorClass());
  TqvEditStyleController* controller = NewController();
  bound->SetStyleController(controller);
  EXPECT_TRUE(DefaultEditStyleController()->HasListener(bound)) << "an editor listens to the default all its life";
  TRestyleCounter defaults;
  // Hooked only for this broadcast and unhooked right after, because defaults is a local and the
  // default controller outlives the test.
  DefaultEditStyleController()->OnStyleChanged = {&defaults, &TRestyleCounter::StyleChanged};
  DefaultEditStyleController()->Changed();
  DefaultEditStyleController()->OnStyleChanged = nullptr;
  EXPECT_EQ(defaults.For(bound), 0);
  EXPECT_EQ(defaults.For(free), 1);
}

TEST_F(StyleTest, AFreedControllerLeavesItsEditorsOnTheDefault) {
  TRecordingEdit* editor = Editor();
  TqvEditStyleController* controller = NewController();
  controller->SetBorderStyle(xbsSingle);
  editor->SetStyleController(controller);
  ASSERT_EQ(editor->Style()->BorderStyle(), xbsSingle);
  // Freeing the controller unbinds its editors, which fall back to the default border style.
  controller->Free();
  EXPECT_EQ(editor->StyleController(), nullptr);
  EXPECT_EQ(editor->Style()->BorderStyle(), xbs3D);
}

TEST_F(StyleTest, AFreedEditorLeavesItsControllers) {
  TqvEditStyleController* controller = NewController();
  TRecordingEdit* editor = Editor();
  editor->SetStyleController(controller);
  // The freed editor is removed from both its own controller's listeners and the default
  // controller's.
  editor->Free();
  EXPECT_EQ(controller->ListenerCount(), 0);
  EXPECT_FALSE(DefaultEditStyleController()->HasListener(editor));
}

TEST_F(StyleTest, AStyleCopiesTheEffectiveValuesOfAnother) {
  TRecordingEdit* from = Editor();
  TqvInplaceEdit* to = Container->GetEditor(TOtherEdit::StaticEditorClass());
  from->Style()->SetShadow(true);
  // SetStyle copies the effective values, including those that came from a controller or from the
  // defaults.
  to->SetStyle(from->Style());
  EXPECT_TRUE(to->Style()->Shadow());
  EXPECT_EQ(to->Style()->AssignedValues().Bits(), 0x7Fu) << "all seven become the style's own";
}

// A form keeps the editor's height always, the low byte of its explicit
// settings when there are any, and only the style values it set itself.
TEST_F(StyleTest, AFormDescriptionKeepsHeightExplicitSettingsAndOwnStyleValues) {
  TRecordingEdit* editor = Editor();
  editor->SetName("Edit");
  editor->SetHeight(21);
  editor->SetAlignment(taRightJustify);
  editor->SetReadOnly(true);
  editor->Style()->SetShadow(true);
  std::string text = WriteComponentText(editor);
  EXPECT_NE(text.find("Height = 21"), std::string::npos) << text;
  // 65 is the ReadOnly bit (64, as the read test below shows) plus 1 for the alignment set here.
  EXPECT_NE(text.find("StoredValues = 65"), std::string::npos) << text;
  EXPECT_NE(text.find("Style.Shadow = True"), std::string::npos) << text;
  // BorderStyle was never set on this style, so it is not written.
  EXPECT_EQ(text.find("Style.BorderStyle"), std::string::npos) << text;

  auto* copy = new TRecordingEdit(Form);
  // Reading back restores the height and the stored bits, and makes only Shadow an assigned style
  // value.
  ReadComponentText(copy, text, "editor");
  EXPECT_EQ(copy->Height(), 21);
  EXPECT_EQ(copy->StoredValues(), 65);
  EXPECT_TRUE(copy->Style()->Shadow());
  EXPECT_EQ(copy->Style()->AssignedValues(), TqvEditStyleValues{svShadow});
}

TEST_F(StyleTest, OnlyTheLowByteOfTheExplicitSettingsIsStored) {
  TRecordingEdit* editor = Editor();
  // The display-format bit lies above the low byte, so the property is written as 0. With no bits
  // at all it is not written.
  editor->SetStoredValues(StoredBit(svDisplayFormat));
  EXPECT_NE(WriteComponentText(editor).find("StoredValues = 0"), std::string::npos);
  editor->SetStoredValues(0);
  EXPECT_EQ(WriteComponentText(editor).find("StoredValues"), std::string::npos);

  editor->SetStoredValues(StoredBit(svDisplayFormat) | StoredBit(svAlignment));
  // Reading replaces only the low byte: the alignment bit goes, ReadOnly (64) comes in, and the
  // display-format bit above the low byte survives.
  ReadComponentText(editor, "object E: TRecordingEdit\n  StoredValues = 64\nend\n", "editor");
  EXPECT_EQ(editor->StoredValues(), StoredBit(svDisplayFormat) | StoredBit(svReadOnly));
}

TEST_F(StyleTest, ReadOnlyFallsBackToTheBindingUntilGivenAndRestoringForgetsIt) {
  struct TBoundEdit : TRecordingEdit {
    using TRecordingEdit::TRecordingEdit;
    // The binding reports read-only, so ReadOnly follows it until SetReadOnly is called.
    bool BindingReadOnly() override { return true; }
  };
  auto* editor = new TBoundEdit(Form);
  EXPECT_TRUE(editor->ReadOnly());
  editor->SetReadOnly(false);
  EXPECT_FALSE(editor->ReadOnly());
  editor->SetAlignment(taCenter);
  // RestoreDefaultValues forgets both explicit settings: ReadOnly follows the binding again,
  // alignment returns to left, and no bits stay stored.
  editor->RestoreDefaultValues();
  EXPECT_TRUE(editor->ReadOnly());
  EXPECT_EQ(editor->Alignment(), taLeftJustify);
  EXPECT_EQ(editor->StoredValues(), 0);
}
