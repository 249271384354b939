// The stored line order ("Data" and the registry value "Nodes") byte for
// byte, applying it (also from damaged bytes), and the registry layout.

#include "inspector/core/row_inspector.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"
#include "platform/core/streams.h"
#include "platform/os/reg_ini_file.h"
#include "tests/inspector/control_fixture.h"

namespace {

// Four bytes, lowest first. Int(8) gives 08 00 00 00, and Int(-1) gives four 0xFF bytes, because
// the conversion to uint32_t wraps negatives modulo 2^32.
std::string Int(int32_t Value) {
  const auto bits = uint32_t(Value);
  return {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
}
// Builds a node record as these tests lay it out: the size of the fixed part, then the child
// count, then the name's length, then the name's bytes with no terminator. The size is 8, covering
// the child count and name length that follow. Rec(0, "A") is 4+4+4+1 = 13 bytes.
std::string Rec(int Children, const std::string& Name) { return Int(8) + Int(Children) + Int(int(Name.size())) + Name; }
// Size, RootCount, the node records, then (when given) the expanded part.
std::string Data(int Roots, const std::string& Records, const std::string& Expanded) {
  // The size in front counts only the body, not its own 4 bytes. Passing an empty Expanded string
  // leaves the expanded part out, which the cases about bytes ending after the lines rely on.
  const std::string body = Int(Roots) + Records + Expanded;
  return Int(int(body.size())) + body;
}

// Builds rows by letter, rearranges their lines and reads the tree back as text, so each test can
// state its layout as one short string.
class PersistenceTest : public ControlFixture {
public:
  // Rows named by the letters of Names, each a root line in that order,
  // stored with the inspector.
  void AddRows(const std::string& Names) {
    // Every row is a text row named by its single letter, so Line and FindRow look rows up by that
    // letter.
    for (char name : Names) Insp->CreateRow(TqvInspectorTextRow::StaticClass())->SetName(std::string(1, name));
  }
  TqvInspectorNode* Line(const std::string& Name) { return Insp->FindRow(Name)->Node(); }
  // The tests show the result as Parent(Child). Nesting "C" into "B" and then "B" into "A" gives
  // A(B(C)), with C travelling along with B.
  void Nest(const std::string& Child, const std::string& Parent) { Line(Child)->MoveTo(Line(Parent), 1); }
  // The tree in pre-order: "A+(B C) D", + for an expanded line.
  std::string Tree() {
    std::string text;
    // Only lines that Insp->Count() and Items list appear, so a hidden row is absent from the
    // text, as the hidden-row tests expect.
    for (int i = 0; i < Insp->Count(); ++i) text += (i ? " " : "") + Tree(Insp->Items(i));
    return text;
  }
  std::string Tree(TqvInspectorNode* Node) {
    std::string text = Insp->GetNodeRow(Node)->Name() + (Node->Expanded() ? "+" : "");
    if (!Node->HasChildren()) return text;
    text += "(";
    for (int i = 0; i < Node->Count(); ++i) text += (i ? " " : "") + Tree(Node->Items(i));
    return text + ")";
  }
  // Returns the whole stored value, including its 4-byte size, exactly as WriteData puts it on the
  // stream.
  std::string Written() {
    TStringStream stream;
    Insp->WriteData(&stream);
    return stream.DataString();
  }
  // Loads through LoadFromStream. The parameterized cases instead call ReadData and
  // ApplyStoredNodes, where a hidden B stays out of the result.
  void Load(const std::string& Bytes) {
    TStringStream stream(Bytes);
    Insp->LoadFromStream(&stream);
  }

};

// Each one-letter record is 13 bytes. The body is the root count (4), three records (39) and an
// expanded count of 0 (4), which makes 47, the size field's value. The size field itself brings
// the total to 51.
TEST_F(PersistenceTest, ThreeRootsMakeTheFiftyOneByteValue) {
  AddRows("ABC");
  const char expected[] =
      "\x2F\0\0\0\x03\0\0\0"
      "\x08\0\0\0\0\0\0\0\x01\0\0\0A"
      "\x08\0\0\0\0\0\0\0\x01\0\0\0B"
      "\x08\0\0\0\0\0\0\0\x01\0\0\0C"
      "\0\0\0\0";
  EXPECT_EQ(Written(), std::string(expected, sizeof expected - 1));
  // sizeof counts the literal's closing NUL, hence the minus one. The embedded zeros still count
  // because the string is built with an explicit length.
  EXPECT_EQ(sizeof expected - 1, 51u);
}

// The nine names add up to 147 characters, and nine records of 12 fixed bytes add 108, giving 255.
// Adding the root count and the empty expanded count makes a body of 263, and the size field makes
// 267.
TEST_F(PersistenceTest, TheDemoLayoutMakesTheValueOf267Bytes) {
  const char* names[] = {"DBInspectorNAME",  "DBInspectorCDATE", "DBInspectorWIDTH",
                         "DBInspectorHEIGHT", "DBInspectorTYPE",  "DBInspectorCOLOR",
                         "DBInspectorIMAGE", "DBInspectorIMAGEALIGN", "DBInspectorRow9"};
  std::string records;
  for (const char* name : names) {
    Insp->CreateRow(TqvInspectorTextRow::StaticClass())->SetName(name);
    records += Rec(0, name);
  }
  const std::string bytes = Written();
  EXPECT_EQ(bytes.size(), 267u);
  EXPECT_EQ(bytes, Data(9, records, Int(0)));
  // Read back into the reverse order, it brings the stored order again.
  for (int i = 8; i >= 0; --i) Insp->FindRow(names[i])->Node()->MoveTo(Insp->Items(0), 0);
  Load(bytes);
  // Writing again gives the same bytes only if the load put every line back in the stored order.
  EXPECT_EQ(Written(), bytes);
}

// Nested lines, with an expanded line below a collapsed one: every expanded
// line has its record, in pre-order.
TEST_F(PersistenceTest, NestedAndExpandedLinesAreWrittenInPreOrder) {
  AddRows("ABCD");
  Nest("C", "B");
  Nest("B", "A");
  // Collapsing A and expanding B puts an expanded line below a collapsed parent.
  Line("A")->SetExpanded(false);
  Line("B")->SetExpanded(true);
  ASSERT_EQ(Tree(), "A(B+(C)) D");
  // There are two roots, A and D. The records run in pre-order, with A and B each holding one
  // child. The expanded part is a count of 1 followed by B's record, written with a child count of
  // 0.
  const std::string expected =
      Data(2, Rec(1, "A") + Rec(1, "B") + Rec(0, "C") + Rec(0, "D"), Int(1) + Rec(0, "B"));
  EXPECT_EQ(Written(), expected);
  // Scrambles the tree: D moves, C goes under D, and D is expanded. The load must rebuild the
  // nesting and also collapse D, whose record is not in the expanded part.
  Line("D")->MoveTo(Insp->Items(0), 2);
  Line("C")->MoveTo(Line("D"), 1);
  Line("D")->SetExpanded(true);
  Load(expected);
  EXPECT_EQ(Tree(), "A(B+(C)) D");
}

// One parameter: the bytes handed to ReadData, the Tree() text expected after ApplyStoredNodes,
// and whether B is hidden first.
struct ApplyCase {
  const char* What;
  std::string Bytes;
  const char* Tree;  // from "A B C D E", with B hidden before loading where said
  bool HideB = false;
};

// GoogleTest uses this overload to print a parameter, so a failing case is named by What instead
// of by its raw bytes.
void PrintTo(const ApplyCase& Case, std::ostream* Out) { *Out << Case.What; }

class ApplyStoredNodesTest : public PersistenceTest, public ::testing::WithParamInterface<ApplyCase> {};

// Bytes that do not read whole move nothing; an unknown name stops where
// it stands.
TEST_P(ApplyStoredNodesTest, MovesWhatTheBytesNameAndNothingOfBytesThatDoNotFit) {
  AddRows("ABCDE");
  Nest("E", "D");
  Line("D")->SetExpanded(true);
  ASSERT_EQ(Tree(), "A B C D+(E)");
  TStringStream stream(GetParam().Bytes);
  if (GetParam().HideB) Insp->FindRow("B")->SetVisible(false);
  // ReadData only takes the bytes in; ApplyStoredNodes does the moving and must not throw,
  // whatever was read.
  Insp->ReadData(&stream);
  EXPECT_NO_THROW(Insp->ApplyStoredNodes());
  EXPECT_EQ(Tree(), GetParam().Tree) << GetParam().What;
}

// Worked example, "children follow their parent": the root count of 1 covers C alone, and its
// child count of 2 takes the next two records, A and E. C therefore moves last with both under it,
// and D, left without E, loses its +. The record "b" finds row B, so names match regardless of
// case. After an unknown name D keeps its +, so the expanded part is not applied once a name stops
// the run.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyStoredNodesTest,
    ::testing::Values(
        ApplyCase{"unnamed lines stay in front", Data(2, Rec(0, "b") + Rec(0, "A"), Int(0)), "C D(E) B A"},
        ApplyCase{"an unknown first name changes nothing", Data(2, Rec(0, "X") + Rec(0, "A"), Int(0)),
                  "A B C D+(E)"},
        ApplyCase{"an unknown later name keeps what moved", Data(2, Rec(0, "A") + Rec(0, "X"), Int(0)),
                  "B C D+(E) A"},
        ApplyCase{"children follow their parent", Data(1, Rec(2, "C") + Rec(0, "A") + Rec(0, "E"), Int(0)),
                  "B D C(A E)"},
        ApplyCase{"a hidden row skips its records' subtree",
                  Data(2, Rec(2, "B") + Rec(0, "C") + Rec(0, "D") + Rec(0, "A"), Int(0)), "C D(E) A", true},
        ApplyCase{"ExpandedCount 0 collapses every line", Data(1, Rec(0, "A"), Int(0)), "B C D(E) A"},
        ApplyCase{"only the stored lines expand", Data(1, Rec(1, "A") + Rec(0, "B"), Int(1) + Rec(0, "A")),
                  "C D(E) A+(B)"},
        ApplyCase{"bytes ending after the lines keep the expansion", Data(1, Rec(0, "A"), ""), "B C D+(E) A"},
        ApplyCase{"a wider fixed part is skipped",
                  Data(1, Int(12) + Int(0) + Int(1) + Int(99) + "A", ""), "B C D+(E) A"},
        ApplyCase{"a record size below 8 moves nothing", Data(2, Rec(0, "A") + Int(4) + Int(0) + Int(1) + "B", ""),
                  "A B C D+(E)"},
        ApplyCase{"a root count beyond the bytes stops", Data(1000000, Rec(0, "A"), ""), "A B C D+(E)"},
        ApplyCase{"a negative root count stops", Data(-1, Rec(0, "A"), ""), "A B C D+(E)"},
        ApplyCase{"a child count beyond the bytes moves nothing", Data(2, Rec(0, "A") + Rec(50, "B"), ""),
                  "A B C D+(E)"},
        ApplyCase{"a name length beyond the bytes moves nothing",
                  Data(2, Rec(0, "A") + Int(8) + Int(0) + Int(9) + "B", ""), "A B C D+(E)"},
        ApplyCase{"an expanded count beyond the bytes moves and collapses nothing",
                  Data(1, Rec(0, "A"), Int(7) + Rec(0, "B")), "A B C D+(E)"},
        ApplyCase{"a value cut in its last record moves nothing",
                  Data(2, Rec(0, "B") + Rec(0, "A").substr(0, 10), ""), "A B C D+(E)"},
        ApplyCase{"a size beyond the bytes keeps nothing", Int(1000) + Int(2) + Rec(0, "B") + Rec(0, "A"),
                  "A B C D+(E)"},
        ApplyCase{"a negative size keeps nothing", Int(-5) + Int(1) + Rec(0, "A"), "A B C D+(E)"},
        ApplyCase{"three bytes keep nothing", std::string("\x01\0\0", 3), "A B C D+(E)"}));

// LoadFromStream shows every row first, so the stored order finds them all.
TEST_F(PersistenceTest, LoadingFromAStreamShowsHiddenRows) {
  AddRows("ABC");
  Insp->FindRow("B")->SetVisible(false);
  // The stored order reverses the rows, so C B A can only come from an applied load that found B.
  Load(Data(3, Rec(0, "C") + Rec(0, "B") + Rec(0, "A"), Int(0)));
  EXPECT_EQ(Tree(), "C B A");
}

// The form stores "Data" and Loaded applies it after every row is read.
TEST_F(PersistenceTest, AFormBringsBackTheLineOrder) {
  AddRows("ABC");
  Nest("A", "C");
  Line("C")->SetExpanded(true);
  // Because B is hidden, the copy's Tree() lists only C and A.
  Insp->FindRow("B")->SetVisible(false);
  const std::string text = WriteComponentText(Insp);
  EXPECT_NE(text.find("Data = {"), std::string::npos) << text;
  // The copy has no owner; TOwned frees it when the test ends.
  TOwned<TStoredInspector> copy(new TStoredInspector(nullptr));
  ReadComponentText(copy.get(), text, "form");
  // Points the fixture's helpers at the copy, so Tree() reads the inspector that was read back.
  Insp = copy.get();
  EXPECT_EQ(Tree(), "C+(A)");
  EXPECT_EQ(Insp->FocusedNode(), Insp->Items(0));
}

TEST_F(PersistenceTest, AnInspectorWithoutLinesStoresNoData) {
  EXPECT_EQ(WriteComponentText(Insp).find("Data ="), std::string::npos);
}

// --- the registry layout ------------------------------------------------------

const char* const LayoutPath = "Software\\Tests\\Layout\\";

TEST_F(PersistenceTest, TheRegistryBringsBackTheWholeLayout) {
  AddRows("ABC");
  // A category row named Group with the caption People. The load makes it again from this name.
  TqvInspectorRow* group = Insp->AddRow(TqvInspectorTextRow::StaticClass());
  group->SetName("Group");
  group->SetIsCategory(true);
  group->SetCaption("People");
  // The roots are now B, C and Group, with A under Group. With C hidden, this is the "B Group+(A)"
  // checked after the load.
  Nest("A", "Group");
  Line("Group")->SetExpanded(true);
  Insp->FindRow("B")->SetRowHeight(44);
  Insp->FindRow("C")->SetVisible(false);
  Insp->SetBandWidth(150);
  Insp->SetDividerPos(70);
  Insp->SaveToRegistry(LayoutPath);

  // Every value saved above is changed here, so each check after LoadFromRegistry shows the stored
  // value came back.
  group->SetCaption("Changed");
  Line("Group")->MoveTo(Insp->Items(0), 2);
  Insp->FindRow("B")->SetRowHeight(60);
  Insp->FindRow("C")->SetVisible(true);
  Insp->SetBandWidth(190);
  Insp->SetDividerPos(90);
  // Made by the program and never stored: the load destroys it.
  TqvInspectorRow* extra = Insp->AddRow(TqvInspectorTextRow::StaticClass());
  extra->SetName("Extra");
  extra->SetIsCategory(true);
  // A goes back to the top level before Group is freed, so the load has to make Group again and
  // nest A in it.
  Line("A")->MoveTo(Insp->Items(0), 0);
  group->Free();

  Insp->LoadFromRegistry(LayoutPath);
  EXPECT_EQ(Insp->FindRow("Extra"), nullptr);
  ASSERT_NE(Insp->FindRow("Group"), nullptr) << "made again from its stored name";
  EXPECT_EQ(Insp->FindRow("Group")->Caption(), "People");
  EXPECT_TRUE(Insp->FindRow("Group")->IsCategory());
  EXPECT_EQ(Tree(), "B Group+(A)");
  EXPECT_EQ(Insp->FindRow("B")->RowHeight(), 44);
  EXPECT_FALSE(Insp->FindRow("C")->Visible());
  EXPECT_EQ(Insp->BandWidth(), 150);
  EXPECT_EQ(Insp->DividerPos(), 70);
}

TEST_F(PersistenceTest, AStoredHeightOfMinusOneClearsAnAssignedHeight) {
  AddRows("A");
  // A's height is unassigned at the save. The 50 set afterwards must be cleared by the load.
  Insp->SaveToRegistry(LayoutPath);
  Insp->FindRow("A")->SetRowHeight(50);
  Insp->LoadFromRegistry(LayoutPath);
  EXPECT_FALSE(Insp->FindRow("A")->RowHeightAssigned());
}

TEST_F(PersistenceTest, AMissingKeyLeavesEverythingAsItIs) {
  AddRows("AB");
  Insp->SetDividerPos(80);
  // No layout was ever saved under this path, so the tree and the divider set before the load
  // stay.
  Insp->LoadFromRegistry("Software\\Tests\\Nothing");
  EXPECT_EQ(Tree(), "A B");
  EXPECT_EQ(Insp->DividerPos(), 80);
}

// The registry is anyone's to edit: a category name that is no identifier,
// or that another component has, makes no row; the others load.
TEST_F(PersistenceTest, CategoryNamesFromTheRegistryAreCheckedFirst) {
  AddRows("A");
  Insp->SaveToRegistry(LayoutPath);
  // A component owned by the form already bears the name Taken, so a category of that name would
  // clash.
  auto* other = new TqvInspectorTextRow(Form);
  other->SetName("Taken");
  TOwned<TRegIniFile> registry(new TRegIniFile(""));
  // Writes five category entries, each with the caption "Caption". Only "Good" is both an
  // identifier and free.
  for (const char* name : {"1bad", "has space", "Taken", "", "Good"})
    registry->WriteString("\\Software\\Tests\\Layout\\Categories", name, "Caption");
  registry->WriteString("\\Software\\Tests\\Layout", "BandWidth", "wide");
  const int bandWidth = Insp->BandWidth();
  EXPECT_NO_THROW(Insp->LoadFromRegistry(LayoutPath));
  // Two rows remain: A from the save, plus Good. The four other names made no row.
  ASSERT_EQ(Insp->RowCount(), 2);
  EXPECT_EQ(Insp->Rows(1)->Name(), "Good");
  EXPECT_EQ(Insp->Rows(1)->Caption(), "Caption");
  EXPECT_EQ(Insp->BandWidth(), bandWidth) << "a value that is no number gives the default";
}

TEST_F(PersistenceTest, DamagedNodesInTheRegistryStopQuietly) {
  AddRows("AB");
  Insp->SaveToRegistry(LayoutPath);
  Line("B")->MoveTo(Insp->Items(0), 2);
  // The root count is 2, but after A's full record only a 4-byte field is left, so the second
  // record cannot be read.
  const std::string damaged = Data(2, Rec(0, "A") + Int(3), "");
  TOwned<TRegIniFile> registry(new TRegIniFile(""));
  ASSERT_TRUE(registry->OpenKey("\\Software\\Tests\\Layout", false));
  // Overwrites only the Nodes value saved above; the rest of the stored layout stays as written.
  registry->WriteBinaryData("Nodes", damaged.data(), int(damaged.size()));
  registry->CloseKey();
  EXPECT_NO_THROW(Insp->LoadFromRegistry(LayoutPath));
  // B was moved after the save, and the damaged nodes leave that order as it was.
  EXPECT_EQ(Tree(), "B A");
}

// A path naming the user's root itself is never written: the layout would
// stand among every program's keys.
TEST_F(PersistenceTest, AnEmptyPathWritesNothing) {
  AddRows("A");
  // The path is only two backslashes, so the key it names is the user's root.
  Insp->SaveToRegistry("\\\\");
  TOwned<TRegIniFile> registry(new TRegIniFile(""));
  EXPECT_FALSE(registry->ValueExists("BandWidth"));
  EXPECT_FALSE(registry->KeyExists("Rows"));
}

// The destructor saves the layout; a failing save reaches the application's
// handler and the inspector still goes.
class TFailingSaveInspector : public TCustomqvInspectorControl {
public:
  using TCustomqvInspectorControl::TCustomqvInspectorControl;
  // Every registry save throws an exception whose message the test looks for.
  void SaveToRegIni(TqvRegIniWrapper*, const std::string&) override { throw EInvalidOperation("disk full"); }
};

TEST_F(PersistenceTest, AFailingSaveOnTheWayOutReachesTheApplication) {
  auto* inspector = new TFailingSaveInspector(Form);
  // Setting ioStoreToRegistry together with a path is what makes the destructor save.
  inspector->SetOptions(inspector->Options() + ioStoreToRegistry);
  inspector->SetRegistryPath(LayoutPath);
  std::string seen;
  Application->OnException = [&](TObject*, const Exception& E) { seen = E.Message(); };
  inspector->Free();
  EXPECT_EQ(seen, "disk full");
  // The fixture's inspector is untouched and is the form's only component left, so the failing
  // inspector was removed despite the exception.
  EXPECT_EQ(Form->FindComponent("Insp"), Insp);
  EXPECT_EQ(Form->ComponentCount(), 1);
}

}  // namespace
