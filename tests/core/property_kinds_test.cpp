/*
 * Checks how each kind of published property, from integer to event, is written, read back and
 * listed. TKinds publishes one property of each kind, with defaults equal to its field
 * initializers. WriteComponentText writes a form holding a Child, and reading that text into a
 * fresh TKinds must give the same property text. Values at their defaults are left out. Text that
 * names no value raises EPropertyError and leaves the property unchanged. References and events
 * need the form as root to resolve names.
 */
#include "platform/core/property_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/filer.h"
#include "platform/core/properties.h"

namespace {

enum TTestShape { tsSquare, tsCircle, tsStar };
const TEnumInfo TestShapeInfo{"tsSquare", "tsCircle", "tsStar"};
enum TTestFlag { tfBold, tfItalic, tfUnder };
const TEnumInfo TestFlagInfo{"tfBold", "tfItalic", "tfUnder"};
using TTestFlags = TSet<TTestFlag>;
// Size is written as szSmall or szLarge for 12 and 24 and as a plain number otherwise, as the
// round-trip cases show.
const TIdentMap TestSizeIdents({{12, "szSmall"}, {24, "szLarge"}});

// A property of every value kind, each with a default that is not zero.
class TKinds : public TComponent {
  DECLARE_CLASS(TKinds, TComponent)
public:
  using TComponent::TComponent;
  // Hands each owned component to Proc, so the written text holds Child and any other parts.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (int i = 0; i < ComponentCount(); ++i) Proc(Components(i));
  }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }
  char Mark() const { return FMark; }
  void SetMark(char Value) { FMark = Value; }
  TTestShape Shape() const { return FShape; }
  void SetShape(TTestShape Value) { FShape = Value; }
  bool Shown() const { return FShown; }
  void SetShown(bool Value) { FShown = Value; }
  TTestFlags Flags() const { return FFlags; }
  void SetFlags(TTestFlags Value) { FFlags = Value; }
  double Zoom() const { return FZoom; }
  void SetZoom(double Value) { FZoom = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  TKinds* Buddy() const { return FBuddy; }
  void SetBuddy(TKinds* Value) { FBuddy = Value; }
  TNotifyEvent OnPing;

  void Ping(TObject*) {}

private:
  int FSize = 12;
  char FMark = '*';
  TTestShape FShape = tsCircle;
  bool FShown = true;
  TTestFlags FFlags{tfItalic};
  double FZoom = 1.5;
  std::string FTitle = "Untitled";
  TKinds* FBuddy = nullptr;
};

// Each default given here equals the field initializer above, so a fresh TKinds counts as being at
// its defaults and writes no values.
IMPLEMENT_COMPONENT(TKinds, TComponent, [](TMetaClass& cls) {
  using T = TKinds;
  TPropertyBuilder<T> p(cls);
  p.Integer("Size", &T::Size, &T::SetSize, 12, &TestSizeIdents);
  p.Char("Mark", &T::Mark, &T::SetMark, '*');
  p.Enum("Shape", &T::Shape, &T::SetShape, TestShapeInfo, tsCircle);
  p.Bool("Shown", &T::Shown, &T::SetShown, true);
  p.Set("Flags", &T::Flags, &T::SetFlags, TestFlagInfo, TTestFlags{tfItalic}.Bits());
  p.Float("Zoom", &T::Zoom, &T::SetZoom, 1.5);
  p.String("Title", &T::Title, &T::SetTitle, std::string("Untitled"));
  p.Reference<TKinds>("Buddy", &T::Buddy, &T::SetBuddy);
  p.Event("OnPing", &T::OnPing);
  p.Method("Ping", &T::Ping);
});

struct Root {
  TOwned<TKinds> form{new TKinds(nullptr)};
  TKinds* child = nullptr;

  Root() {
    form->SetName("Form");
    child = new TKinds(form.get());
    child->SetName("Child");
  }
};

// Takes the text from "object Child" up to the next "end", so the result keeps the indentation
// before that end, as the expectations show.
std::string ChildLines(const std::string& text) {
  size_t begin = text.find("object Child");
  return text.substr(begin, text.find("end", begin) - begin);
}

// Reads a property's text through its property info, passing root along so that references and
// events can name parts of that form.
std::string TextOf(TObject* instance, std::string_view name, TComponent* root) {
  return GetPropInfo(instance, name).GetText(instance, root);
}

// The value kinds whose text names no part of a form.
const std::vector<std::string> kValueKinds = {"Size", "Mark", "Shape", "Shown", "Flags", "Zoom", "Title"};

}  // namespace

TEST(PropertyKinds, ValuesAtTheirDefaultsAreNotWritten) {
  Root r;
  EXPECT_EQ(ChildLines(WriteComponentText(r.form.get())), "object Child: TKinds\n  ");
  for (const char* name : {"Size", "Mark", "Shape", "Shown", "Flags", "Zoom", "Title", "Buddy", "OnPing"})
    EXPECT_TRUE(GetPropInfo(r.child, name).IsDefault(r.child)) << name;
}

// Zero, false, the empty set and the empty string differ from the defaults
// here, so each is written and survives a round trip.
TEST(PropertyKinds, ZeroValuesAreWrittenAndReadBack) {
  Root r;
  r.child->SetSize(0);
  r.child->SetMark('\0');
  r.child->SetShape(tsSquare);
  r.child->SetShown(false);
  r.child->SetFlags({});
  r.child->SetZoom(0.0);
  r.child->SetTitle("");
  std::string text = WriteComponentText(r.form.get());
  EXPECT_EQ(ChildLines(text),
            "object Child: TKinds\n    Size = 0\n    Mark = 0\n    Shape = tsSquare\n    Shown = False\n"
            "    Flags = []\n    Zoom = 0.0\n    Title = ''\n  ");

  TOwned<TKinds> copy(new TKinds(nullptr));
  ReadComponentText(copy.get(), text, "written");
  auto* child = static_cast<TKinds*>(copy->FindComponent("Child"));
  for (const std::string& name : kValueKinds)
    EXPECT_EQ(TextOf(child, name, copy.get()), TextOf(r.child, name, r.form.get())) << name;
  EXPECT_EQ(child->Zoom(), 0.0);
}

TEST(PropertyKinds, OtherValuesRoundTripThroughTheirText) {
  Root r;
  TKinds* other = new TKinds(r.form.get());
  other->SetName("Other");
  struct Case {
    const char* property;
    const char* text;
    const char* written;
  };
  // Text is read loosely but written in one form. "$10" is read as hex and written as 16, and "#9"
  // gives the character with code 9, written as its number. "TSSTAR" matches tsStar whatever its
  // case, and a quote inside a string is doubled.
  const Case cases[] = {
      {"Size", "24", "szLarge"},       {"Size", "$10", "16"},         {"Mark", "#9", "9"},
      {"Shape", "TSSTAR", "tsStar"},   {"Shown", "false", "False"},   {"Flags", "tfBold,tfUnder", "[tfBold, tfUnder]"},
      {"Zoom", "-2.25", "-2.25"},      {"Title", "It's", "'It''s'"}, {"Buddy", "Other", "Other"},
      {"OnPing", "Ping", "Ping"},
  };
  // Each case changes the same child in turn, so the written text also holds the earlier changes;
  // only the current property is compared.
  for (const Case& c : cases) {
    GetPropInfo(r.child, c.property).SetText(r.child, c.text, r.form.get());
    std::string text = WriteComponentText(r.form.get());
    EXPECT_NE(text.find(std::string(c.property) + " = " + c.written + "\n"), std::string::npos) << text;
    TOwned<TKinds> copy(new TKinds(nullptr));
    ReadComponentText(copy.get(), text, "written");
    EXPECT_EQ(TextOf(copy->FindComponent("Child"), c.property, copy.get()), TextOf(r.child, c.property, r.form.get()))
        << c.property;
  }
}

TEST(PropertyKinds, TextThatIsNoValueIsRefused) {
  Root r;
  const std::pair<const char*, const char*> cases[] = {
      {"Size", "huge"},  {"Mark", "ab"},       {"Mark", "#300"},  {"Shape", "tsBlob"}, {"Flags", "[tfBold, tfBlink]"},
      {"Zoom", "1,5"},   {"Buddy", "Nobody"},  {"OnPing", "Pong"},
  };
  for (auto [property, text] : cases) {
    EXPECT_THROW(GetPropInfo(r.child, property).SetText(r.child, text, r.form.get()), EPropertyError) << property;
    // A refused text leaves the property at its default. For example, Mark takes a single
    // character, so both "ab" and code 300 are refused.
    EXPECT_TRUE(GetPropInfo(r.child, property).IsDefault(r.child)) << property;
  }
  // References and events name parts of a form: without one there is nothing to name.
  EXPECT_THROW(GetPropInfo(r.child, "Buddy").SetText(r.child, "Child"), EPropertyError);
}

TEST(PropertyKinds, ValueListsOfferWhatTheTextMayBe) {
  Root r;
  auto values = [&](const char* name) { return GetPropInfo(r.child, name).Values(r.form.get()); };
  EXPECT_EQ(values("Size"), (std::vector<std::string>{"szSmall", "szLarge"}));
  EXPECT_EQ(values("Shape"), TestShapeInfo.Names);
  EXPECT_EQ(values("Shown"), (std::vector<std::string>{"False", "True"}));
  EXPECT_EQ(values("Flags"), TestFlagInfo.Names);
  // The root form and each part it owns are offered, in that order.
  EXPECT_EQ(values("Buddy"), (std::vector<std::string>{"Form", "Child"}));
  // Ping is offered because it is published with p.Method.
  EXPECT_EQ(values("OnPing"), std::vector<std::string>{"Ping"});
  EXPECT_TRUE(values("Title").empty());
}

// A handler set in code has no published name: it is left out rather than
// written as an empty value the reader would refuse.
TEST(PropertyKinds, AnEventWithoutAPublishedNameIsNotWritten) {
  Root r;
  r.child->OnPing = [](TObject*) {};
  std::string text = WriteComponentText(r.form.get());
  EXPECT_EQ(text.find("OnPing"), std::string::npos);
  TOwned<TKinds> copy(new TKinds(nullptr));
  EXPECT_NO_THROW(ReadComponentText(copy.get(), text, "written"));
}
