/*
 * Checks that PaintTo draws a control, its frame and its visible children into another canvas at
 * an offset. TPaintProbe logs whether each Paint ran with csPaintCopy set, which separates the
 * window's own painting from the copy and shows the flag is cleared afterwards.
 */
#include <algorithm>

#include "controls_fixture.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/win/styles.h"

namespace {

// Fills its client area with its colour and records whether it painted a
// copy; with a client edge when Framed.
class TPaintProbe : public TCustomControl {
  DECLARE_CLASS(TPaintProbe, TCustomControl)
public:
  explicit TPaintProbe(TComponent* AOwner) : TCustomControl(AOwner) {}
  bool Framed = false;
  std::vector<bool> Copies;

protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    // Framed is read only when the creation params are built, so the test sets it before giving
    // the control a parent.
    if (Framed) Params.ExStyle |= WS_EX_CLIENTEDGE;
  }
  void Paint() override {
    Copies.push_back(ControlState().Contains(csPaintCopy));
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

IMPLEMENT_COMPONENT(TPaintProbe, TCustomControl, nullptr);

}  // namespace

TEST_F(ControlsTest, PaintToDrawsTheFrameContentAndVisibleChildrenInPaintCopyState) {
  TForm* form = ShownForm();
  auto* outer = new TPaintProbe(form);
  outer->Framed = true;
  outer->SetColor(clRed);
  outer->SetBounds(10, 10, 40, 30);
  outer->SetParent(form);
  auto* inner = Add<TPaintProbe>(outer, 5, 5, 10, 10);
  inner->SetColor(clBlue);
  auto* hidden = Add<TPaintProbe>(outer, 20, 5, 10, 10);
  hidden->SetColor(clLime);
  hidden->SetVisible(false);
  Process();
  ASSERT_FALSE(outer->Copies.empty());
  EXPECT_EQ(std::count(outer->Copies.begin(), outer->Copies.end(), true), 0) << "the window's own painting";
  size_t paintsBefore = outer->Copies.size();

  TOwned<TBitmap> copy(new TBitmap());
  copy->SetSize(100, 100);
  copy->Canvas()->Brush()->SetColor(clWhite);
  copy->Canvas()->FillRect(Rect(0, 0, 100, 100));
  // Drawn at (20,30), the 40x30 control covers x 20..59 and y 30..59. The 2-pixel edge leaves the
  // red client at 22..57. inner lands at (27,37), and hidden's place at (42,37) stays red.
  outer->PaintTo(copy->Canvas(), 20, 30);

  TCanvas* c = copy->Canvas();
  for (TPoint edge : {TPoint{20, 30}, TPoint{21, 31}, TPoint{58, 40}})
    EXPECT_TRUE(c->Pixels(edge.X, edge.Y) != clWhite && c->Pixels(edge.X, edge.Y) != clRed) << "the sunken edge";
  EXPECT_EQ(c->Pixels(23, 33), clRed) << "inside the 2-pixel edge";
  EXPECT_EQ(c->Pixels(57, 57), clRed);
  EXPECT_EQ(c->Pixels(20 + 2 + 5, 30 + 2 + 5), clBlue);
  EXPECT_EQ(c->Pixels(20 + 2 + 20, 30 + 2 + 5), clRed) << "hidden children are left out";
  EXPECT_EQ(c->Pixels(19, 29), clWhite);
  EXPECT_EQ(c->Pixels(60, 60), clWhite) << "clipped to the control";
  // PaintTo adds exactly one Paint of outer, in copy state, and the flag is gone from both
  // controls when it returns.
  EXPECT_EQ(outer->Copies.size(), paintsBefore + 1);
  EXPECT_TRUE(outer->Copies.back());
  EXPECT_EQ(inner->Copies.back(), true);
  EXPECT_TRUE(hidden->Copies.empty());
  EXPECT_FALSE(outer->ControlState().Contains(csPaintCopy));
  EXPECT_FALSE(inner->ControlState().Contains(csPaintCopy));
}
