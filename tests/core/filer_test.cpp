/*
 * Reads a textual form description into live components, writes it back, and checks the error
 * paths. ReadComponentText fills a TTestForm root from kForm. Nested object blocks create children
 * by class name, property lines go through each class's registered property table, a reference to
 * a component declared later is resolved afterwards, OnClick is bound to a form method by name,
 * and Loaded runs on each component. TTestChart carries every value kind: reference, set, enum,
 * float, string, nested object, collection, binary data through DefineProperties, and event. g_log
 * records the order of Loaded calls and handler calls.
 */
#include "platform/core/filer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/core/parser.h"
#include "platform/core/properties.h"
#include "platform/core/streams.h"

namespace {

std::vector<std::string> g_log;

class TTestForm : public TComponent {
  DECLARE_CLASS(TTestForm, TComponent)
public:
  using TComponent::TComponent;
  // Each owned component is handed to Proc in creation order; these are the children Chart and
  // Images1 that the round-trip test sees written and read back.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (int i = 0; i < ComponentCount(); ++i) Proc(Components(i));
  }
  void ChartClick(TObject* Sender) { g_log.push_back("click"); }
  void Loaded() override {
    TComponent::Loaded();
    g_log.push_back("loaded " + Name());
  }
};

class TTestImages : public TComponent {
  DECLARE_CLASS(TTestImages, TComponent)
public:
  using TComponent::TComponent;
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  void Loaded() override {
    TComponent::Loaded();
    g_log.push_back("loaded " + Name());
  }

private:
  // Starts at 16, the same value registered as Width's default.
  int FWidth = 16;
};

class TTestFont : public TPersistent {
  DECLARE_CLASS(TTestFont, TPersistent)
public:
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }

private:
  std::string FName = "Tahoma";
  int FHeight = -11;
};

class TTestItem : public TCollectionItem {
  DECLARE_CLASS(TTestItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }

private:
  std::string FCaption;
};

enum TTestOption { toSelect, toEdit, toDrag };
const TEnumInfo TestOptionInfo{"toSelect", "toEdit", "toDrag"};
enum TTestShape { tsRectangle, tsEllipse };
const TEnumInfo TestShapeInfo{"tsRectangle", "tsEllipse"};

class TTestChart : public TComponent {
  DECLARE_CLASS(TTestChart, TComponent)
public:
  explicit TTestChart(TComponent* AOwner) : TComponent(AOwner), FItems(TTestItem::StaticClass(), this) {}

  TTestImages* Images() const { return FImages; }
  // Images1 comes after Chart in kForm, yet the test expects DefaultWidth to be 36, meaning this
  // setter runs once Images1's Width of 32 has been read: 32 + 4 = 36. With the initial width it
  // would give 16 + 4 = 20.
  void SetImages(TTestImages* Value) {
    FImages = Value;
    // The side effect that must run at fix-up time, with the images read.
    FDefaultWidth = Value ? Value->Width() + 4 : 0;
  }
  int DefaultWidth() const { return FDefaultWidth; }
  TSet<TTestOption> Options() const { return FOptions; }
  void SetOptions(TSet<TTestOption> Value) { FOptions = Value; }
  TTestShape Shape() const { return FShape; }
  void SetShape(TTestShape Value) { FShape = Value; }
  double Zoom() const { return FZoom; }
  void SetZoom(double Value) { FZoom = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // Both members are declared mutable, so these const getters can hand out non-const pointers; the
  // chart holds both objects by value.
  TTestFont* Font() const { return &FFont; }
  TCollection* Items() const { return &FItems; }
  std::string Data;
  TNotifyEvent OnClick;

  // Registers a binary "Data" property. The reader resizes Data to the stream's size and copies
  // the bytes in; the writer emits every byte. The last argument is whether there is anything to
  // write, which is true only when Data is non-empty.
  void DefineProperties(TFiler* Filer) override {
    TComponent::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "Data",
        [this](TStream* s) {
          Data.resize(size_t(s->Size()));
          s->ReadBuffer(Data.data(), s->Size());
        },
        [this](TStream* s) { s->WriteBuffer(Data.data(), int64_t(Data.size())); }, !Data.empty());
  }
  void Loaded() override {
    TComponent::Loaded();
    g_log.push_back("loaded " + Name());
  }

private:
  TTestImages* FImages = nullptr;
  int FDefaultWidth = 0;
  // Starts as {toSelect}, which matches the default bits registered for Options.
  TSet<TTestOption> FOptions{toSelect};
  TTestShape FShape = tsRectangle;
  double FZoom = 0;
  std::string FTitle;
  mutable TTestFont FFont;
  mutable TCollection FItems;
};

IMPLEMENT_COMPONENT(TTestForm, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TTestForm>(cls).Method("ChartClick", &TTestForm::ChartClick);
});
IMPLEMENT_COMPONENT(TTestImages, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TTestImages>(cls).Integer("Width", &TTestImages::Width, &TTestImages::SetWidth, 16);
});
IMPLEMENT_OBJECT(TTestFont, TPersistent, [](TMetaClass& cls) {
  TPropertyBuilder<TTestFont> p(cls);
  p.String("Name", &TTestFont::Name, &TTestFont::SetName);
  p.Integer("Height", &TTestFont::Height, &TTestFont::SetHeight, -11);
});
IMPLEMENT_COLLECTION_ITEM(TTestItem, TCollectionItem, [](TMetaClass& cls) {
  TPropertyBuilder<TTestItem>(cls).String("Caption", &TTestItem::Caption, &TTestItem::SetCaption);
});
IMPLEMENT_COMPONENT(TTestChart, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TTestChart> p(cls);
  p.Reference<TTestImages>("Images", &TTestChart::Images, &TTestChart::SetImages);
  p.Set("Options", &TTestChart::Options, &TTestChart::SetOptions, TestOptionInfo, TSet<TTestOption>{toSelect}.Bits());
  p.Enum("Shape", &TTestChart::Shape, &TTestChart::SetShape, TestShapeInfo, tsRectangle);
  p.Float("Zoom", &TTestChart::Zoom, &TTestChart::SetZoom);
  p.String("Title", &TTestChart::Title, &TTestChart::SetTitle);
  p.Object<TTestFont>("Font", &TTestChart::Font);
  p.Object<TCollection>("Items", &TTestChart::Items);
  p.Event("OnClick", &TTestChart::OnClick);
});

// Images1 is referenced before it is declared. '' inside quotes is a single quote, and #13#10
// joins a carriage return and line feed between the quoted parts. "Font.Name" reaches a property
// of the nested font. <...> lists collection items. The hex block spans two lines and gives 4
// bytes. OnClick names a form method.
const char* kForm = R"(object Form1: TTestForm
  object Chart: TTestChart
    Images = Images1
    Options = [toSelect, toDrag]
    Shape = tsEllipse
    Zoom = 1.5
    Title = 'It''s a '#13#10'chart'
    Font.Name = 'Arial'
    Font.Height = -13
    Items = <
      item
        Caption = 'First'
      end
      item
        Caption = 'Second'
      end>
    Data = {00FF10
      20}
    OnClick = ChartClick
  end
  object Images1: TTestImages
    Width = 32
  end
end
)";

// Each test gets a fresh root that TOwned frees at scope exit. Chart() finds the chart by name and
// returns nullptr if it was never read.
struct Form {
  TOwned<TTestForm> form{new TTestForm(nullptr)};
  TTestChart* Chart() { return static_cast<TTestChart*>(form->FindComponent("Chart")); }
};

}  // namespace

TEST(FormReading, ForwardReferenceRunsItsSetterAtFixupTimeBeforeLoaded) {
  g_log.clear();
  Form f;
  ReadComponentText(f.form.get(), kForm, "test");
  TTestChart* chart = f.Chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Images(), f.form->FindComponent("Images1"));
  // Images1's Width of 32 plus 4 gives 36. The log shows Loaded running in declaration order, and
  // csLoading cleared once reading ends.
  EXPECT_EQ(chart->DefaultWidth(), 36);
  EXPECT_EQ(g_log, (std::vector<std::string>{"loaded Form1", "loaded Chart", "loaded Images1"}));
  EXPECT_FALSE(chart->ComponentState().Contains(csLoading));
}

TEST(FormReading, EveryValueKindIsRead) {
  Form f;
  ReadComponentText(f.form.get(), kForm, "test");
  TTestChart* chart = f.Chart();
  EXPECT_EQ(chart->Options(), (TSet<TTestOption>{toSelect, toDrag}));
  EXPECT_EQ(chart->Shape(), tsEllipse);
  EXPECT_DOUBLE_EQ(chart->Zoom(), 1.5);
  EXPECT_EQ(chart->Title(), "It's a \r\nchart");
  EXPECT_EQ(chart->Font()->Name(), "Arial");
  EXPECT_EQ(chart->Font()->Height(), -13);
  ASSERT_EQ(chart->Items()->Count(), 2);
  EXPECT_EQ(static_cast<TTestItem*>(chart->Items()->Items(1))->Caption(), "Second");
  // The hex digits 00FF10 and 20, split across two lines, become the four bytes 0x00 0xFF 0x10
  // 0x20, including the embedded zero.
  EXPECT_EQ(chart->Data, std::string("\x00\xFF\x10\x20", 4));
}

TEST(FormReading, HandlerBoundByNameFires) {
  g_log.clear();
  Form f;
  ReadComponentText(f.form.get(), kForm, "test");
  g_log.clear();
  f.Chart()->OnClick(f.Chart());
  EXPECT_EQ(g_log, std::vector<std::string>{"click"});
}

TEST(FormWriting, WrittenDescriptionReadsBackToTheSameState) {
  Form f;
  ReadComponentText(f.form.get(), kForm, "test");
  std::string text = WriteComponentText(f.form.get());
  EXPECT_EQ(text.find("Shape = tsRectangle"), std::string::npos);  // defaults are not written

  Form g;
  ReadComponentText(g.form.get(), text, "written");
  // Writing the re-read form produces identical text, so the output is stable. DefaultWidth of 36
  // shows the reference setter ran again with the re-read width.
  EXPECT_EQ(WriteComponentText(g.form.get()), text);
  EXPECT_EQ(g.Chart()->Data, f.Chart()->Data);
  EXPECT_EQ(g.Chart()->Items()->Count(), 2);
  EXPECT_EQ(g.Chart()->Title(), f.Chart()->Title());
  EXPECT_EQ(g.Chart()->DefaultWidth(), 36);
}

TEST(FormReading, BadInputRaisesAnErrorNamingThePlaceAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  // The 200-character prefix cuts kForm partway through. Each case must raise EReadError naming
  // both the expected item and the source "sample.txt", and the root must end with no components,
  // so nothing partly read is left behind.
  std::string form = kForm;
  const Case cases[] = {
      {"truncated", form.substr(0, 200), "line"},
      {"unknown class", "object F: TTestForm\n  object X: TNoSuchThing\n  end\nend\n", "TNoSuchThing"},
      {"bad enum", "object F: TTestForm\n  object C: TTestChart\n    Shape = tsBlob\n  end\nend\n", "Shape"},
      {"bad set", "object F: TTestForm\n  object C: TTestChart\n    Options = [toFly]\n  end\nend\n", "toFly"},
      {"unknown property", "object F: TTestForm\n  object C: TTestChart\n    Colour = 1\n  end\nend\n", "Colour"},
      {"broken hex", "object F: TTestForm\n  object C: TTestChart\n    Data = {0G}\n  end\nend\n", "line 3"},
      {"odd hex", "object F: TTestForm\n  object C: TTestChart\n    Data = {ABC}\n  end\nend\n", "line 3"},
      {"missing reference", "object F: TTestForm\n  object C: TTestChart\n    Images = Nowhere\n  end\nend\n", "Nowhere"},
      {"unknown method", "object F: TTestForm\n  object C: TTestChart\n    OnClick = Nope\n  end\nend\n", "Nope"},
      {"wrong root", "object F: TTestChart\nend\n", "TTestChart"},
  };
  for (const Case& c : cases) {
    Form f;
    try {
      ReadComponentText(f.form.get(), c.text, "sample.txt");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(c.expected), std::string::npos) << c.what << ": " << e.Message();
      EXPECT_NE(e.Message().find("sample.txt"), std::string::npos) << c.what << ": " << e.Message();
    }
    EXPECT_EQ(f.form->ComponentCount(), 0) << c.what;
  }
}

TEST(FormReading, CharacterCodesInStringsBecomeUtf8) {
  // Each #code is a Unicode code point written out as UTF-8, and + joins string parts across
  // spaces. #55296 lies in the surrogate range. #1114112 is one past the largest code point,
  // 0x10FFFF, so the parser rejects it.
  TParser parser("'a'#233#8364#128512 + #55296'z'");
  ASSERT_EQ(parser.Token().Kind, TTokenKind::String);
  // A surrogate code is no character: it reads as U+FFFD.
  EXPECT_EQ(parser.Token().Text, "a\u00E9\u20AC\U0001F600\uFFFDz");
  EXPECT_THROW(TParser("#1114112"), EParserError);
}

TEST(FormReading, NumbersReadAtTheEdgesOfSixtyFourBits) {
  // A hex literal of up to 16 digits is taken as a 64-bit pattern, so $FFFFFFFFFFFFFFFF is -1. A
  // minus sign negates the value, so -$8000000000000000 is INT64_MIN.
  const std::pair<const char*, int64_t> numbers[] = {
      {"-9223372036854775808", INT64_MIN}, {"9223372036854775807", INT64_MAX}, {"-$8000000000000000", INT64_MIN},
      {"-$1", -1}, {"$FFFFFFFFFFFFFFFF", -1}, {"$7FFFFFFFFFFFFFFF", INT64_MAX},
  };
  for (const auto& [text, value] : numbers) {
    TParser parser(text);
    ASSERT_EQ(parser.Token().Kind, TTokenKind::Integer) << text;
    EXPECT_EQ(parser.Token().Int, value) << text;
  }
  // The rejected literals are one below INT64_MIN in hex and in decimal, a minus sign before a
  // 16-digit magnitude, and a 17-digit hex number.
  for (const char* text : {"-$8000000000000001", "-$FFFFFFFFFFFFFFFF", "$10000000000000000", "-9223372036854775809"})
    EXPECT_THROW(TParser{text}, EParserError) << text;
}
