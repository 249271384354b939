// Complex rows: the rows placed in them, the width of their cells, their
// joined caption, their items in form descriptions, and their lines
// painted and measured cell by cell.

#include "editors/text/text_editor.h"
#include "inspector/core/complex_row.h"
#include "platform/core/filer.h"
#include "platform/core/streams.h"
#include "platform/gfx/surface.h"
#include "platform/win/coordinates.h"
#include "platform/win/window_pos.h"
#include "platform/win/virtual_keys.h"
#include "tests/inspector/control_fixture.h"

namespace {

// Shared helpers make rows through Insp's CreateRow, and the tests read each created row as a root
// line. Lines() therefore lists them in creation order, except rows placed in a complex row.
class ComplexRowTest : public ControlFixture {
public:
  // An empty Caption falls back to Name, so name and caption agree unless a test asks otherwise.
  TqvInspectorTextRow* Text(const std::string& Name, const std::string& Caption = "") {
    auto* row = static_cast<TqvInspectorTextRow*>(Insp->CreateRow(TqvInspectorTextRow::StaticClass()));
    row->SetName(Name);
    row->SetCaption(Caption.empty() ? Name : Caption);
    return row;
  }
  TqvInspectorComplexRow* Complex(const std::string& Name) {
    auto* row = static_cast<TqvInspectorComplexRow*>(Insp->CreateRow(TqvInspectorComplexRow::StaticClass()));
    row->SetName(Name);
    return row;
  }
  // Adds an item to Complex and gives it Row; the tests show that SetRow takes the row off its own
  // line and hides it.
  TqvInspectorComplexRowItem* Place(TqvInspectorComplexRow* Complex, TqvInspectorRow* Row) {
    TqvInspectorComplexRowItem* item = Complex->Items()->Add();
    item->SetRow(Row);
    return item;
  }
  // The root lines' row names.
  std::string Lines() {
    std::string text;
    // Names are joined by single spaces with none before the first, for example "First Second".
    for (int i = 0; i < Insp->Count(); ++i) text += (i ? " " : "") + Insp->GetNodeRow(Insp->Items(i))->Name();
    return text;
  }
};

// One case of cell layout. Each tuple is one item, and Widths alternates cell and separator, so n
// items expect 2n-1 widths.
struct WidthCase {
  const char* What;
  std::vector<std::tuple<int, int, bool>> Items;  // Width, MinWidth, Fixed
  int CellWidth;
  std::vector<int> Widths;  // of the cells and separators, in order
};

void PrintTo(const WidthCase& Case, std::ostream* Out) { *Out << Case.What; }

// Each WidthCase runs as its own test, and PrintTo above gives it its What text as the name.
class ComplexWidthTest : public ComplexRowTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ComplexWidthTest, CellsShareTheWidthInProportionAboveTheirMinimum) {
  TqvInspectorComplexRow* complex = Complex("Size");
  // Every item gets MinWidth set before Width, in the order of the case's tuple.
  for (auto [width, minWidth, fixed] : GetParam().Items) {
    TqvInspectorComplexRowItem* item = complex->Items()->Add();
    item->SetMinWidth(minWidth);
    item->SetWidth(width);
    item->SetFixed(fixed);
  }
  // The 4 is the separator width, which is taken out of the line before the cells share what is
  // left.
  TqvInspectorComplexRowViewInfo info(complex, 4);
  // The line starts at x=10 and spans y=5 to 25. In the first case 208-2*4 leaves 200, exactly
  // 50+50+100. In the second, 209 leaves 201, and the odd pixel goes to the last cell. With a
  // fixed 30 of 134, 126-30 leaves 96, split 48 and 48. A fixed 100 in 50 leaves 46 for nobody.
  // Two zero widths in 50 give the last cell all 46.
  info.Calculate(Rect(10, 5, 10 + GetParam().CellWidth, 25));
  std::vector<int> widths;
  int left = 10;
  // The cells and separators must abut: each entry starts at the previous entry's Right and spans
  // the full height of the line.
  for (const auto& entry : info.Items()) {
    widths.push_back(entry.Rect.Width());
    EXPECT_EQ(entry.Rect.Left, left);
    EXPECT_EQ(entry.Rect.Top, 5);
    EXPECT_EQ(entry.Rect.Bottom, 25);
    left = entry.Rect.Right;
  }
  EXPECT_EQ(widths, GetParam().Widths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComplexWidthTest,
    ::testing::Values(
        WidthCase{"shares as the widths", {{50, 20, false}, {50, 20, false}, {100, 20, false}}, 208, {50, 4, 50, 4, 100}},
        WidthCase{"the last cell takes the pixel left over",
                  {{50, 20, false}, {50, 20, false}, {100, 20, false}},
                  209,
                  {50, 4, 50, 4, 101}},
        WidthCase{"a share below the minimum takes the minimum",
                  {{50, 20, false}, {60, 60, false}, {100, 20, false}},
                  108,
                  {20, 4, 60, 4, 20}},
        WidthCase{"a fixed cell keeps its width", {{30, 20, true}, {50, 20, false}, {50, 20, false}}, 134, {30, 4, 48, 4, 48}},
        WidthCase{"fixed cells wider than the line leave nothing", {{100, 20, true}, {50, 0, false}}, 50, {100, 4, 0}},
        WidthCase{"cells without width share nothing", {{0, 0, false}, {0, 0, false}}, 50, {0, 4, 46}},
        WidthCase{"one cell fills the line", {{50, 20, false}}, 80, {80}},
        WidthCase{"no items, no cells", {}, 80, {}},
        WidthCase{"no width, no cells", {{50, 20, false}}, 0, {}}));

// A row stands in at most one item. Placing it again moves it, and the old item stays in the
// collection with no row.
TEST_F(ComplexRowTest, APlacedRowLosesItsLineAndLeavesOtherItems) {
  TqvInspectorTextRow* width = Text("Width");
  TqvInspectorComplexRow* first = Complex("First");
  TqvInspectorComplexRow* second = Complex("Second");
  Place(first, width);
  // Once placed, the row has no node of its own and is hidden.
  EXPECT_EQ(width->Node(), nullptr);
  EXPECT_FALSE(width->Visible());
  EXPECT_TRUE(Insp->IsInComplexRow(width));
  Place(second, width);
  EXPECT_EQ(first->Items()->Items(0)->Row(), nullptr);
  EXPECT_EQ(second->Items()->IndexOfRow(width), 0);
  // Only the two complex rows keep lines, and Width is gone from the root.
  EXPECT_EQ(Lines(), "First Second");
  EXPECT_TRUE(Insp->IsComplexNode(first->Node()));
  // DisplayName is the placed row's name, here "Width".
  EXPECT_EQ(second->Items()->Items(0)->DisplayName(), "Width");
}

// Three rows are offered: a complex row, a row of another inspector, and a row made with Form as
// its owner rather than through Insp.
TEST_F(ComplexRowTest, ItemsRefuseComplexRowsAndOtherInspectorsRows) {
  TqvInspectorComplexRow* complex = Complex("Size");
  TqvInspectorComplexRow* nested = Complex("Nested");
  TOwned<TStoredInspector> other(new TStoredInspector(nullptr));
  TqvInspectorRow* foreign = other->CreateRow(TqvInspectorTextRow::StaticClass());
  auto* loose = new TqvInspectorTextRow(Form);
  // The casts give the initializer list one element type. A refused row leaves the item empty and
  // stays visible.
  for (TqvInspectorRow* refused : {static_cast<TqvInspectorRow*>(nested), foreign, static_cast<TqvInspectorRow*>(loose)}) {
    TqvInspectorComplexRowItem* item = complex->Items()->Add();
    item->SetRow(refused);
    EXPECT_EQ(item->Row(), nullptr) << refused->Name();
    EXPECT_TRUE(refused->Visible());
  }
}

// A row shown again, or gone from the inspector, leaves the complex row;
// no item keeps a row it no longer shows.
TEST_F(ComplexRowTest, ARowShownAgainOrFreedLeavesItsItem) {
  TqvInspectorComplexRow* complex = Complex("Size");
  TqvInspectorTextRow* width = Text("Width");
  TqvInspectorTextRow* height = Text("Height");
  Place(complex, width);
  Place(complex, height);
  // Showing the row again gives it a node back.
  width->SetVisible(true);
  EXPECT_EQ(complex->Items()->Items(0)->Row(), nullptr);
  EXPECT_NE(width->Node(), nullptr);
  height->Free();
  EXPECT_EQ(complex->Items()->Items(1)->Row(), nullptr);
  EXPECT_EQ(complex->Items()->Count(), 2);
}

// The empty middle item adds an empty piece between two separators, hence "Width" + "-" + "" + "-"
// + "Height" = "Width--Height".
TEST_F(ComplexRowTest, WithoutACaptionTheItemsCaptionsAreJoined) {
  TqvInspectorComplexRow* complex = Complex("Size");
  Place(complex, Text("W", "Width"));
  complex->Items()->Add();
  Place(complex, Text("H", "Height"));
  EXPECT_EQ(complex->JoinedCaption("-"), "Width--Height");
  // Once the complex row has its own caption, that caption replaces the joined text.
  complex->SetCaption("Size");
  EXPECT_EQ(complex->JoinedCaption("-"), "Size");
}

// Loading a line order shows every hidden row first (before the stored
// lines), but never a row placed in a complex row.
TEST_F(ComplexRowTest, LoadingALineOrderLeavesPlacedRowsHidden) {
  TqvInspectorComplexRow* complex = Complex("Size");
  Place(complex, Text("Width"));
  // The hidden row is what tells the load apart: it comes back shown and ahead of the stored
  // lines.
  Text("Hidden")->SetVisible(false);
  TStringStream stream;
  Insp->SaveToStream(&stream);
  // The stream is rewound so the load reads what the save wrote.
  stream.SetPosition(0);
  Insp->LoadFromStream(&stream);
  EXPECT_EQ(Lines(), "Hidden Size");
  EXPECT_EQ(Insp->FindRow("Width")->Node(), nullptr);
}

// Assign copies MinWidth, Width and Fixed. Since a row can stand in only one item, the row moves
// to the copy and the source item is left empty.
TEST_F(ComplexRowTest, AssignCopiesTheItems) {
  TqvInspectorComplexRow* source = Complex("Source");
  TqvInspectorComplexRowItem* item = Place(source, Text("Width"));
  item->SetMinWidth(30);
  item->SetWidth(70);
  item->SetFixed(true);
  TqvInspectorComplexRow* copy = Complex("Copy");
  copy->Assign(source);
  ASSERT_EQ(copy->Items()->Count(), 1);
  TqvInspectorComplexRowItem* copied = copy->Items()->Items(0);
  // The copied item refers to the same Width row in Insp, not to a new row.
  EXPECT_EQ(copied->Row(), Insp->FindRow("Width"));
  EXPECT_EQ(copied->MinWidth(), 30);
  EXPECT_EQ(copied->Width(), 70);
  EXPECT_TRUE(copied->Fixed());
  EXPECT_EQ(source->Items()->Items(0)->Row(), nullptr) << "a row stands in one item only";
}

// The complex row comes before the rows it shows, and one of them has no
// name: every item still shows the copy of its own row.
TEST_F(ComplexRowTest, CopyRowsFromPlacesTheCopiedRowsInTheCopiedComplexRows) {
  TqvInspectorComplexRow* size = Complex("Size");
  size->SetCaption("Size");
  TqvInspectorTextRow* width = Text("Width");
  // This row is created without a name, so the copy cannot find it by name.
  auto* unnamed = static_cast<TqvInspectorTextRow*>(Insp->CreateRow(TqvInspectorTextRow::StaticClass()));
  unnamed->SetCaption("Depth");
  Text("Height");
  TqvInspectorComplexRowItem* first = Place(size, width);
  first->SetWidth(70);
  first->SetFixed(true);
  Place(size, unnamed);
  size->Items()->Add();
  Text("Name");
  // Width and the unnamed row are placed, so only Size, Height and Name remain as lines.
  ASSERT_EQ(Lines(), "Size Height Name");

  TForm* other = TForm::CreateNew(Application);
  auto* copy = new TCustomqvInspectorControl(other);
  copy->SetName("Copy");
  copy->SetParent(other);
  copy->CopyRowsFrom(Insp);
  // The 5 rows are Size, Width, the unnamed row, Height and Name, in creation order, which is why
  // Rows(1) and Rows(2) are the copies of the placed rows.
  ASSERT_EQ(copy->RowCount(), 5);
  auto* copied = dynamic_cast<TqvInspectorComplexRow*>(copy->Rows(0));
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->Items()->Count(), 3);
  EXPECT_EQ(copied->Items()->Items(0)->Row(), copy->Rows(1));
  EXPECT_EQ(copied->Items()->Items(1)->Row(), copy->Rows(2));
  // The item without a row is copied as an item without a row.
  EXPECT_EQ(copied->Items()->Items(2)->Row(), nullptr);
  EXPECT_EQ(copied->Items()->Items(0)->Width(), 70);
  EXPECT_TRUE(copied->Items()->Items(0)->Fixed());
  EXPECT_EQ(copy->Rows(1)->Node(), nullptr) << "a placed row has no line of its own";
  // Tree is read by caption, since the unnamed copy has no name to show.
  EXPECT_EQ(Tree(copy), "Size Height Name");
  EXPECT_EQ(copied->JoinedCaption("|"), "Size");
  // Copying leaves the source's items pointing at the source's own rows.
  EXPECT_EQ(size->Items()->Items(0)->Row(), width) << "the source keeps its own rows";
  other->Free();
}

// The items name rows stored after the complex row: the form reader sets
// them once every row exists.
TEST_F(ComplexRowTest, AFormBringsBackTheItemsAndTheirRows) {
  TqvInspectorComplexRow* complex = Complex("Size");
  Text("Name");
  TqvInspectorComplexRowItem* item = Place(complex, Text("Width"));
  item->SetWidth(80);
  item->SetFixed(true);
  Place(complex, Text("Height"))->SetMinWidth(10);
  // The move leaves Name ahead of Size, and the read copy must keep that order, as the Lines check
  // below expects.
  Insp->FindRow("Name")->Node()->MoveTo(Insp->Items(0), 2);
  const std::string text = WriteComponentText(Insp);
  TOwned<TStoredInspector> copy(new TStoredInspector(nullptr));
  ReadComponentText(copy.get(), text, "form");
  // Insp now points at the read copy, so Lines, FindRow and the second write all look at what was
  // read.
  Insp = copy.get();
  auto* read = dynamic_cast<TqvInspectorComplexRow*>(Insp->FindRow("Size"));
  ASSERT_NE(read, nullptr) << text;
  ASSERT_EQ(read->Items()->Count(), 2) << text;
  EXPECT_EQ(read->Items()->Items(0)->Row(), Insp->FindRow("Width"));
  EXPECT_EQ(read->Items()->Items(0)->Width(), 80);
  EXPECT_TRUE(read->Items()->Items(0)->Fixed());
  EXPECT_EQ(read->Items()->Items(1)->Row(), Insp->FindRow("Height"));
  EXPECT_EQ(read->Items()->Items(1)->MinWidth(), 10);
  EXPECT_EQ(Lines(), "Name Size");
  EXPECT_EQ(Insp->FindRow("Width")->Node(), nullptr);
  // Writing the read copy again must give the same text, so a form survives a write and a read
  // unchanged.
  EXPECT_EQ(WriteComponentText(Insp), text);
}

// Lines Name, Size (cells W and H) and Pos (cells X, Y and Z).
class ComplexCellTest : public ComplexRowTest {
public:
  // The root lines are Name, Size and Pos, with W, H, X, Y and Z placed. The focus starts on Name,
  // and the queue is drained so it settles before any key is sent.
  void SetUp() override {
    ComplexRowTest::SetUp();
    Text("Name");
    Size = Complex("Size");
    for (const char* name : {"W", "H"}) Place(Size, Text(name));
    Pos = Complex("Pos");
    for (const char* name : {"X", "Y", "Z"}) Place(Pos, Text(name));
    Insp->SetFocus();
    Insp->SetFocusedNode(Insp->Items(0));
    Application->ProcessMessages();
  }
  // The focused line and, on a complex line, its focused cell's row.
  std::string Focus() {
    // On a complex line the result reads "Line.Cell", for example "Size.W"; any other line gives
    // its row name alone.
    std::string line = Insp->GetNodeRow(Insp->FocusedNode())->Name();
    return Insp->IsComplexNode(Insp->FocusedNode()) ? line + "." + Insp->EditedRow(Insp->FocusedNode())->Name()
                                                   : line;
  }
  // A back tab holds Shift through the headless input around the WM_KEYDOWN of VK_TAB. The queue
  // is drained before and after, so the focus has moved before it is read.
  std::string Tab(bool Back = false) {
    if (Back) Headless->KeyDown(VK_SHIFT);
    Application->ProcessMessages();
    Insp->Perform(WM_KEYDOWN, VK_TAB);
    if (Back) Headless->KeyUp(VK_SHIFT);
    Application->ProcessMessages();
    return Focus();
  }

  TqvInspectorComplexRow* Size = nullptr;
  TqvInspectorComplexRow* Pos = nullptr;
};

TEST_F(ComplexCellTest, TabWalksTheCellsBeforeItLeavesALine) {
  std::vector<std::string> forward;
  // Six tabs from Name visit the five cells. The sixth finds no cell or line after Pos.Z and stays
  // there.
  for (int i = 0; i < 6; ++i) forward.push_back(Tab());
  EXPECT_EQ(forward, (std::vector<std::string>{"Size.W", "Size.H", "Pos.X", "Pos.Y", "Pos.Z", "Pos.Z"}));
  std::vector<std::string> back;
  for (int i = 0; i < 3; ++i) back.push_back(Tab(true));
  // Going back from Pos.X enters Size at its last cell, H, not its first.
  EXPECT_EQ(back, (std::vector<std::string>{"Pos.Y", "Pos.X", "Size.H"})) << "entered at its last cell";
  EXPECT_EQ(Tab(true), "Size.W");
  EXPECT_EQ(Tab(true), "Name");
}

// The edit rects of cells 2 and 0 are read by switching the focused cell. The editor is then
// opened on X with unposted text, and Z is clicked.
TEST_F(ComplexCellTest, ThePressedCellTakesTheFocusAndTheEditor) {
  Insp->SetBounds(10, 10, 500, 300);
  Insp->SetFocusedNode(Pos->Node());
  Insp->SetFocusedCellIndex(2);
  const TRect z = Insp->GetEditRect(Pos->Node());
  Insp->SetFocusedCellIndex(0);
  const TRect x = Insp->GetEditRect(Pos->Node());
  ASSERT_LT(x.Right, z.Left);
  Insp->ShowEditor();
  Insp->SetEditingText("1");
  // The click lands halfway across Z's rect and 3 pixels below its top, so it hits Z's cell on
  // this line.
  Headless->Click(Insp->ClientToScreen({(z.Left + z.Right) / 2, z.Top + 3}));
  Application->ProcessMessages();
  EXPECT_EQ(Focus(), "Pos.Z");
  // The pending "1" is posted to X before the focus moves, and it never reaches Z.
  EXPECT_EQ(static_cast<TqvInspectorTextRow*>(Insp->FindRow("X"))->Text(), "1") << "posted to its own row";
  ASSERT_NE(Insp->Editor(), nullptr);
  // The editor moves to Z's rect, and "9" posts to Z only.
  EXPECT_EQ(Insp->GetEditRect(Pos->Node()), z);
  Insp->SetEditingText("9");
  Insp->PostEditor();
  EXPECT_EQ(static_cast<TqvInspectorTextRow*>(Insp->FindRow("Z"))->Text(), "9");
  EXPECT_EQ(static_cast<TqvInspectorTextRow*>(Insp->FindRow("X"))->Text(), "1");
}

TEST_F(ComplexCellTest, ACellWithoutARowGetsNoEditor) {
  // Item 1 keeps its place in the line but loses its row.
  Size->Items()->Items(1)->SetRow(nullptr);
  Insp->SetFocusedNode(Size->Node());
  Insp->SetFocusedCellIndex(1);
  Insp->ShowEditor();
  // The empty cell gets no editor, while cell 0 of the same line still gets one.
  EXPECT_EQ(Insp->Editor(), nullptr);
  Insp->SetFocusedCellIndex(0);
  Insp->ShowEditor();
  EXPECT_NE(Insp->Editor(), nullptr);
}

TEST_F(ComplexRowTest, TheDragCaptionJoinsTheItemsCaptions) {
  TqvInspectorComplexRow* complex = Complex("Size");
  Place(complex, Text("W", "Width"));
  Place(complex, Text("H", "Height"));
  const struct {
    const char* Separator;
    const char* Caption;
    const char* Expected;
  } cases[] = {{"", "", "Width-Height"}, {" / ", "", "Width / Height"}, {"", "Size", "Size"}};
  for (const auto& c : cases) {
    Insp->SetComplexRowSeparator(c.Separator);
    complex->SetCaption(c.Caption);
    std::string caption;
    Insp->GetNodeCaption(complex->Node(), caption);
    EXPECT_EQ(caption, c.Expected) << "separator '" << c.Separator << "', caption '" << c.Caption << "'";
  }
}

// Under ioRowAutoHeight a complex line is as tall as its tallest cell's
// text in that cell's own width.
TEST_F(ComplexRowTest, TheTallestCellSetsTheMeasuredHeight) {
  Insp->SetBounds(10, 10, 400, 300);
  // ioRowAutoHeight makes GetNodeHeight measure the text instead of returning RowHeight.
  Insp->SetOptions(Insp->Options() + ioRowAutoHeight);
  const std::string longText = "one two three four five six seven eight nine ten eleven twelve";
  // The plain row comes from AddText, which uses AddRow, so its value cell spans the whole value
  // part of its line.
  TqvInspectorTextRow* plain = AddText("Plain", longText);
  TqvInspectorComplexRow* complex = Complex("Size");
  TqvInspectorTextRow* wide = Text("W");
  Place(complex, wide);
  Place(complex, Text("H"));
  // With short texts nothing wraps, and the complex line keeps its RowHeight.
  EXPECT_EQ(Insp->GetNodeHeight(complex->Node()), complex->RowHeight()) << "short texts";
  wide->SetText(longText);
  const int plainHeight = Insp->GetNodeHeight(plain->Node());
  ASSERT_GT(plainHeight, plain->RowHeight()) << "the text wraps across the whole value cell";
  // W gets only part of the value width, so the same text needs more lines than in the plain row.
  EXPECT_GT(Insp->GetNodeHeight(complex->Node()), plainHeight) << "it wraps more in half the width";
}

// CaptionLooks and ValueLooks are what Looks should report for the separator cell, entry 1, on
// each side.
struct SeparatorCase {
  TqvInspectorPaintStyle Style;
  const char* Separator;
  const char* CaptionLooks;
  const char* ValueLooks;
};

void PrintTo(const SeparatorCase& Case, std::ostream* Out) {
  *Out << "style " << int(Case.Style) << ", separator '" << Case.Separator << "'";
}

// Line Size shows cells W (text "Wide") and one without a row; the focus
// stays on line Name above it.
class ComplexPaintTest : public ComplexRowTest, public ::testing::WithParamInterface<SeparatorCase> {
public:
  // The colour is set so that "fill" can be told from the default background. The divider at 150
  // splits the caption and value parts. Line Size has the cell W with text "Wide" and a second
  // cell without a row.
  void SetUp() override {
    ComplexRowTest::SetUp();
    Insp->SetBounds(10, 10, 400, 300);
    Insp->SetColor(TColor(0x00C08040));
    Insp->SetDividerPos(150);
    AddText("Name", "");
    Size = Complex("Size");
    static_cast<TqvInspectorTextRow*>(Place(Size, Text("W", "Width"))->Row())->SetText("Wide");
    Size->Items()->Add();
    Insp->SetFocusedNode(Insp->Items(0));
  }
  // The caption and value cell layouts of line Size, as painted.
  std::vector<TqvInspectorComplexRowViewInfoItem> Cells(bool Value) {
    TRect line;
    EXPECT_TRUE(FindLineRect(Insp->BuildViewInfo(), Size->Node(), line));
    if (Insp->PaintStyle() != ipsCategorized) line.Bottom -= Insp->Metrics().GridLineWidth;
    const TqvInspectorCellParts parts = Insp->CalcRowRects(Size->Node(), line);
    const TqvInspectorMetrics& m = Insp->Metrics();
    TqvInspectorComplexRowViewInfo info(Size, Value ? m.ValueSeparatorWidth : m.CaptionSeparatorWidth);
    info.Calculate(Value ? parts.Value : parts.Caption);
    return info.Items();
  }
  uint32_t Pixel(int X, int Y) {
    TRect window;
    GetWindowRect(Insp->Handle(), &window);
    TPoint origin{0, 0};
    ClientToScreen(Insp->Handle(), &origin);
    // The snapshot covers the whole window, frame included. The client origin's screen offset from
    // the window's top left turns client X, Y into snapshot coordinates, and the mask keeps only
    // RGB.
    return ColorRefFromPixel(Shot.Pixel(origin.X - window.Left + X, origin.Y - window.Top + Y)) & 0xFFFFFF;
  }
  // "line": the etched stroke just left of the centre, clear of the
  // edges; "fill": the inspector's colour; "text": ink on the background.
  std::string Looks(const TRect& R) {
    const int x = (R.Left + R.Right) / 2 - 1;
    const int y = (R.Top + R.Bottom) / 2;
    // A "line" needs a shadow pixel with a highlight pixel to its right at mid height, and a top
    // pixel that is not shadow, so the stroke stops short of R's top.
    if (Pixel(x, y) == ColorToRGB(clBtnShadow) && Pixel(x + 1, y) == ColorToRGB(clBtnHighlight) &&
        Pixel(x, R.Top + 1) != ColorToRGB(clBtnShadow))
      return "line";
    if (Inked(R)) return "text";
    return Pixel(x, y) == ColorToRGB(Insp->Color()) ? "fill" : "plain";
  }
  // Some pixel inside R differs from R's top left background.
  bool Inked(const TRect& R) {
    // A 1-pixel margin is skipped on every side, so borders and grid lines at the edges count as
    // no ink.
    const uint32_t back = Pixel(R.Left + 1, R.Top + 1);
    for (int y = R.Top + 1; y < R.Bottom - 1; ++y)
      for (int x = R.Left + 1; x < R.Right - 1; ++x)
        if (Pixel(x, y) != back) return true;
    return false;
  }
  void Paint() {
    // Invalidate and a drained queue force a full repaint before the snapshot is taken.
    Insp->Invalidate();
    Application->ProcessMessages();
    Shot = Headless->Snapshot(Insp->Handle());
  }

  TqvInspectorComplexRow* Size = nullptr;
  TSurface Shot;
};

TEST_P(ComplexPaintTest, CellsShowTheirRowsAndSeparatorsFollowTheStyle) {
  Insp->SetPaintStyle(GetParam().Style);
  Insp->SetComplexRowSeparator(GetParam().Separator);
  Paint();
  const auto caption = Cells(false);
  const auto value = Cells(true);
  ASSERT_EQ(caption.size(), 3u);
  ASSERT_EQ(value.size(), 3u);
  // Entry 1 of each side is the separator between W and the empty cell.
  EXPECT_EQ(Looks(caption[1].Rect), GetParam().CaptionLooks);
  EXPECT_EQ(Looks(value[1].Rect), GetParam().ValueLooks);
  EXPECT_TRUE(Inked(caption[0].Rect)) << "the row's caption";
  EXPECT_TRUE(Inked(value[0].Rect)) << "the row's value";
  // The cell without a row paints nothing on either side.
  EXPECT_FALSE(Inked(caption[2].Rect)) << "no row, no caption";
  EXPECT_FALSE(Inked(value[2].Rect)) << "no row, an empty value";
}

// An empty separator paints an etched line, except on the value side in the categorized style,
// which shows only the inspector's colour; "|" paints as text on both sides.
INSTANTIATE_TEST_SUITE_P(Styles, ComplexPaintTest,
                         ::testing::Values(SeparatorCase{ipsStandard, "", "line", "line"},
                                           SeparatorCase{ipsNET, "", "line", "line"},
                                           SeparatorCase{ipsCategorized, "", "line", "fill"},
                                           SeparatorCase{ipsStandard, "|", "text", "text"},
                                           SeparatorCase{ipsCategorized, "|", "text", "text"}));

TEST_F(ComplexPaintTest, ALineWithoutItemsShowsItsOwnCaptionAndAnEmptyValue) {
  // Clearing the items leaves a complex line with nothing to join, so its own caption is all it
  // can show.
  Size->Items()->Clear();
  Size->SetCaption("Size");
  Paint();
  TRect line;
  ASSERT_TRUE(FindLineRect(Insp->BuildViewInfo(), Size->Node(), line));
  // No paint style is set here, and the grid line comes off the line's bottom as in Cells.
  line.Bottom -= Insp->Metrics().GridLineWidth;
  const TqvInspectorCellParts parts = Insp->CalcRowRects(Size->Node(), line);
  EXPECT_TRUE(Inked(parts.Caption));
  EXPECT_FALSE(Inked(parts.Value));
}

}  // namespace
