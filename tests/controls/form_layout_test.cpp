/*
 * Tests form loading and layout: aligned children placed from a read description, scaling from a
 * stored density to 96, refusal of densities outside the allowed range, clamping of huge sizes,
 * centering with show and hide events, window state through a subclass's size handler, window
 * recreation, parent colour and font, and anchoring on resize. Each test builds its form on the
 * fixture's Application, reads or sets properties, then checks bounds and state.
 */
#include "controls_fixture.h"

#include "platform/core/filer.h"
#include "platform/core/numbers.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"
#include "platform/win/top_level_size.h"
#include "platform/win/window.h"

namespace {
// Creates an empty form owned by Application and reads the description into it; "test form" names
// the source in read errors.
TForm* ReadForm(const std::string& Text) {
  TForm* form = TForm::CreateNew(Application);
  ReadComponentText(form, Text, "test form");
  return form;
}

// Looks a component up on the form by name and casts it, giving null when it is absent or not a T.
template <class T = TControl>
T* Child(TComponent* Form, const char* Name) {
  return dynamic_cast<T*>(Form->FindComponent(Name));
}
}  // namespace

// Aligned controls take their places top, bottom, left, right, then client,
// whatever order the description lists them in; two of one kind keep their
// stored order.
TEST_F(ControlsTest, DescriptionWithAlignedChildrenLaysThemOutInThePlatformOrder) {
  TForm* form = ReadForm(R"(object AlignForm: TForm
  ClientWidth = 400
  ClientHeight = 300
  object Client1: TTestPanel
    Align = alClient
  end
  object Right1: TTestPanel
    Left = 10
    Width = 40
    Align = alRight
  end
  object Top2: TTestPanel
    Top = 50
    Height = 15
    Align = alTop
  end
  object Bottom1: TTestPanel
    Height = 30
    Align = alBottom
  end
  object Left1: TTestPanel
    Width = 50
    Align = alLeft
    object Inner: TTestPanel
      Height = 10
      Align = alTop
    end
  end
  object Top1: TTestPanel
    Top = 0
    Height = 20
    Align = alTop
  end
end
)");
  // Worked for the 400 x 300 client: the tops stack 20 then 15 down to y 35, and Bottom1 takes 270
  // to 300. That leaves a side band 300 - 35 - 30 = 235 high. Right1 starts at 400 - 40 = 360, and
  // Client1 fills 50 to 360, 310 wide. Stored Left and Top values are overridden.
  struct {
    const char* Name;
    TRect Bounds;
  } expected[] = {
      {"Top1", Bounds(0, 0, 400, 20)},    {"Top2", Bounds(0, 20, 400, 15)},
      {"Bottom1", Bounds(0, 270, 400, 30)}, {"Left1", Bounds(0, 35, 50, 235)},
      {"Right1", Bounds(360, 35, 40, 235)}, {"Client1", Bounds(50, 35, 310, 235)},
      {"Inner", Bounds(0, 0, 50, 10)},
  };
  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 300);
  // The streamed name labels whichever row fails.
  for (const auto& e : expected) EXPECT_EQ(Child(form, e.Name)->BoundsRect(), e.Bounds) << e.Name;
  EXPECT_EQ(Child(form, "Inner")->Parent(), Child(form, "Left1"));
  EXPECT_EQ(Child(form, "Inner")->Owner(), form);

  // Resizing the form realigns; hiding a control gives its space away.
  form->SetClientSize(500, 200);
  // At 500 x 200 the band shrinks to 200 - 35 - 30 = 135 and Client1 widens to 500 - 50 - 40 =
  // 410.
  EXPECT_EQ(Child(form, "Client1")->BoundsRect(), Bounds(50, 35, 410, 135));
  Child(form, "Left1")->SetVisible(false);
  // With Left1 hidden, Client1 starts at 0 and takes 500 - 40 = 460.
  EXPECT_EQ(Child(form, "Client1")->BoundsRect(), Bounds(0, 35, 460, 135));
}

// Sizes scale by 96/120 with rounding: 500 to 400, 250 to 200, Left 100 to 80, and Height 101 to
// 80.8, kept as 81. Font height -14 becomes -11.2, read as -11, and -15 becomes -12; the child
// without its own font follows the form's scaled font.
TEST_F(ControlsTest, FormDesignedAt120PixelsPerInchOpensScaledOn96) {
  TForm* form = ReadForm(R"(object ScaledForm: TForm
  ClientWidth = 500
  ClientHeight = 250
  Font.Height = -14
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 120
  object Plain: TTestPanel
    Left = 100
    Top = 50
    Width = 200
    Height = 101
  end
  object OwnFont: TTestPanel
    Font.Height = -15
    ParentFont = False
  end
end
)");
  // The density reads back as 96, the value the form was scaled to.
  EXPECT_EQ(form->PixelsPerInch(), 96);
  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 200);
  EXPECT_EQ(Child(form, "Plain")->BoundsRect(), Bounds(80, 40, 160, 81));
  EXPECT_EQ(form->Font()->Height(), -11);
  EXPECT_EQ(Child(form, "Plain")->Font()->Height(), -11);  // follows the form's font
  EXPECT_EQ(Child(form, "OwnFont")->Font()->Height(), -12);
}

// With Scaled off, the stored density of 120 changes nothing and design sizes are kept.
TEST_F(ControlsTest, UnscaledFormKeepsItsDesignSizes) {
  TForm* form = ReadForm(R"(object KeptForm: TForm
  ClientWidth = 500
  PixelsPerInch = 120
  Scaled = False
  object Plain: TTestPanel
    Left = 100
  end
end
)");
  EXPECT_EQ(form->ClientWidth(), 500);
  EXPECT_EQ(Child(form, "Plain")->Left(), 100);
}

// A density far from any screen's would scale a form to an absurd size: it
// is refused, naming the property; the ends of the range are read.
TEST_F(ControlsTest, PixelsPerInchOutsideItsRangeIsARefusedDescription) {
  auto describe = [](int PixelsPerInch) {
    return "object DensityForm: TForm\n  ClientWidth = 646\n  ClientHeight = 422\n  PixelsPerInch = " +
           std::to_string(PixelsPerInch) + "\nend\n";
  };
  // Each refused value is read into a fresh form. The message must quote the offending property
  // line, and the form is freed either way.
  for (int refused : {-96, 0, 1, TCustomForm::kMinPixelsPerInch - 1, TCustomForm::kMaxPixelsPerInch + 1}) {
    SCOPED_TRACE(refused);
    TForm* form = TForm::CreateNew(Application);
    try {
      ReadComponentText(form, describe(refused), "test form");
      ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find("PixelsPerInch = " + std::to_string(refused)), std::string::npos) << e.Message();
    }
    form->Free();
  }
  // The lowest allowed density scales the width up fourfold to 96. The highest scales it by
  // 96/1200, so 646 becomes 52.
  TForm* lowest = ReadForm(describe(TCustomForm::kMinPixelsPerInch));
  EXPECT_EQ(lowest->ClientWidth(), 646 * 4);
  lowest->Free();
  EXPECT_EQ(ReadForm(describe(TCustomForm::kMaxPixelsPerInch))->ClientWidth(), MulDiv(646, 96, 1200));
}

// A stored client size far beyond any screen opens a window of the largest
// size a top-level window may have.
TEST_F(ControlsTest, HugeStoredClientSizeOpensAWindowOfTheLargestSize) {
  TForm* form = ReadForm("object HugeForm: TForm\n  ClientWidth = 100000\n  ClientHeight = 10\nend\n");
  // The outer width is clamped to kMaxTopLevelSide, so the client, inside the frame, is narrower.
  EXPECT_EQ(form->Width(), kMaxTopLevelSide);
  EXPECT_LT(form->ClientWidth(), kMaxTopLevelSide);
}

TEST_F(ControlsTest, FormPlacesItselfAndFiresShowAndHide) {
  std::vector<std::string> events;
  TForm* form = TForm::CreateNew(Application);
  form->SetBounds(0, 0, 200, 100);
  form->SetPosition(poScreenCenter);
  form->OnShow = [&](TObject*) { events.push_back("show"); };
  form->OnHide = [&](TObject*) { events.push_back("hide"); };
  form->Show();
  // Centering the 200 x 100 window gives (412, 334), the middle of a 1024 x 768 screen.
  EXPECT_EQ(form->BoundsRect(), Bounds(412, 334, 200, 100));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  form->Hide();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  // Each handler fires once, show before hide.
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
}

namespace {
// A form class with a size handler of its own.
class TSizeWatchForm : public TForm {
  DECLARE_CLASS(TSizeWatchForm, TForm)
public:
  explicit TSizeWatchForm(TComponent* AOwner) : TForm(AOwner, TCreation::New) {}
  int Sizes = 0;

protected:
  // Counts each size message, then passes it on so the base form's handling still runs.
  void WMSize(TMessage& Message) override {
    ++Sizes;
    TForm::WMSize(Message);
  }
};
IMPLEMENT_COMPONENT(TSizeWatchForm, TForm, nullptr);
}  // namespace

// Maximising and restoring reach the form's WindowState and a subclass's
// own size handler alike.
TEST_F(ControlsTest, WindowStateFollowsTheWindowAndSizeReachesTheFormsOverride) {
  auto* form = TCustomForm::Create<TSizeWatchForm>(Application);
  form->SetBounds(10, 10, 200, 100);
  form->Show();
  Process();
  // Show's own size messages are processed before the reset, so only the maximise and restore
  // below are counted.
  form->Sizes = 0;
  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_EQ(form->WindowState(), wsMaximized);
  EXPECT_GT(form->Sizes, 0);
  form->Sizes = 0;
  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(form->WindowState(), wsNormal);
  EXPECT_GT(form->Sizes, 0);
  // Restoring gives back the bounds set before maximising.
  EXPECT_EQ(form->BoundsRect(), Bounds(10, 10, 200, 100));
}

TEST_F(ControlsTest, RecreatedWindowKeepsTextAndBounds) {
  TForm* form = ShownForm();
  auto* panel = Add<TTestPanel>(form, 5, 6, 70, 80);
  panel->SetText("kept");
  HWND before = panel->Handle();
  // RecreateWnd destroys the old window and makes another; text and bounds must carry across.
  panel->RecreateWnd();
  EXPECT_NE(panel->Handle(), before);
  EXPECT_FALSE(IsWindow(before));
  EXPECT_EQ(panel->Text(), "kept");
  EXPECT_EQ(panel->BoundsRect(), Bounds(5, 6, 70, 80));
}

TEST_F(ControlsTest, ParentColorAndFontFlowToChildrenUntilTheyTakeTheirOwn) {
  TForm* form = ShownForm();
  auto* panel = Add<TTestPanel>(form, 0, 0, 10, 10);
  auto* inner = Add<TTestPanel>(panel, 0, 0, 5, 5);
  form->SetColor(clRed);
  EXPECT_EQ(inner->Color(), clRed);
  EXPECT_TRUE(inner->ParentColor());
  // Setting its own colour turns ParentColor off for inner, so the later green reaches panel but
  // not inner.
  inner->SetColor(clBlue);
  form->SetColor(clGreen);
  EXPECT_EQ(panel->Color(), clGreen);
  EXPECT_EQ(inner->Color(), clBlue);
  // Font changes still flow down because inner keeps ParentFont on.
  form->Font()->SetHeight(-20);
  EXPECT_EQ(inner->Font()->Height(), -20);
  EXPECT_TRUE(inner->ParentFont());
}

TEST_F(ControlsTest, AnchoredControlsFollowTheEdgesTheyAreAnchoredTo) {
  TForm* form = ShownForm();  // client 400 x 300
  struct Case {
    TAnchors Anchors;
    TRect After;  // once the client grew by 100 x 50
  } cases[] = {
      {{akLeft, akTop}, Bounds(100, 100, 40, 20)},
      {{akRight, akBottom}, Bounds(200, 150, 40, 20)},
      {{akLeft, akTop, akRight}, Bounds(100, 100, 140, 20)},
      {{akLeft, akTop, akBottom}, Bounds(100, 100, 40, 70)},
      {{}, Bounds(130, 118, 40, 20)},
  };
  std::vector<TTestPanel*> panels;
  for (const Case& c : cases) {
    auto* panel = Add<TTestPanel>(form, 100, 100, 40, 20);
    panel->SetAnchors(c.Anchors);
    panels.push_back(panel);
  }
  // The client grows by 100 x 50. Right and bottom anchors move the panel by that much, and
  // anchoring both opposite sides stretches it (40 to 140, 20 to 70). With no anchors the center
  // keeps its proportion: x center 120 of 400 becomes 150 of 500, so left is 130; y center 110 of
  // 300 becomes 128 of 350, so top is 118.
  form->SetClientSize(500, 350);
  for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->BoundsRect(), cases[i].After) << i;
}
