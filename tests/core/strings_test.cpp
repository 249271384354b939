/*
 * Checks the string list's behaviour: bounds and sorted-list errors that leave the contents
 * untouched, duplicate handling, case rules, comma, delimited and line-break text forms,
 * name=value access, change events under nested updates, moves, assignment, custom sorting, stream
 * and file round trips, and a strings property written into a component description and read back.
 * Small helpers fill a list through Add and read it back through Strings, so each check sees the
 * list only through its public operations. A recording subclass and an event counter observe the
 * overridable operations and the change notifications.
 */
#include "platform/core/strings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "platform/core/streams.h"

namespace {

// Appends through Add, so a sorted list places each line and applies its duplicate rule rather
// than keeping the given order.
void Fill(TStrings& list, const std::vector<std::string>& lines) {
  for (const auto& s : lines) list.Add(s);
}

// Reads back by index through Strings, giving the lines in the list's current order.
std::vector<std::string> Lines(const TStrings& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Strings(i));
  return out;
}

// Records the overridable operations, as the bar categories' list uses them.
class TRecordingList : public TStringList {
public:
  std::vector<std::string> Log;

  // Each override logs before calling the base, so the log shows the order in which Move and other
  // callers reach these operations, including calls made from inside the base class.
  void Insert(int Index, const std::string& S) override {
    Log.push_back("Insert " + std::to_string(Index) + " " + S);
    TStringList::Insert(Index, S);
  }
  void Delete(int Index) override {
    Log.push_back("Delete " + std::to_string(Index));
    TStringList::Delete(Index);
  }

protected:
  // Logs Begin or End as the update state turns on or off; in the Move test these bracket the
  // delete and the insert.
  void SetUpdateState(bool Updating) override {
    Log.push_back(Updating ? "Begin" : "End");
    TStringList::SetUpdateState(Updating);
  }
};

struct EventCounts {
  int Changing = 0;
  int Change = 0;
  // The handlers capture this, so the counter must stay in place and alive for as long as the list
  // can fire its events.
  explicit EventCounts(TStringList& list) {
    list.OnChanging = [this](TObject*) { ++Changing; };
    list.OnChange = [this](TObject*) { ++Change; };
  }
};

}  // namespace

TEST(StringList, BadIndexRaisesStringListErrorAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(TStringList&)> op;
    const char* message;
  };
  // Every case starts from a fresh two-item list. The message names the offending index, and for
  // Move it names whichever of the two indexes is out of range.
  const Case cases[] = {
      {"Strings", [](TStringList& l) { l.Strings(2); }, "List index out of bounds (2)"},
      {"SetStrings", [](TStringList& l) { l.SetStrings(-1, "x"); }, "List index out of bounds (-1)"},
      {"Objects", [](TStringList& l) { l.Objects(5); }, "List index out of bounds (5)"},
      {"Insert", [](TStringList& l) { l.Insert(3, "x"); }, "List index out of bounds (3)"},
      {"Delete", [](TStringList& l) { l.Delete(2); }, "List index out of bounds (2)"},
      {"Exchange", [](TStringList& l) { l.Exchange(0, 9); }, "List index out of bounds (9)"},
      {"Move from", [](TStringList& l) { l.Move(4, 0); }, "List index out of bounds (4)"},
      {"Move to", [](TStringList& l) { l.Move(0, 2); }, "List index out of bounds (2)"},
  };
  for (const Case& k : cases) {
    TStringList list;
    Fill(list, {"a", "b"});
    try {
      k.op(list);
      ADD_FAILURE() << k.what << " did not raise";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), k.message) << k.what;
    }
    // After the error the list must still hold a and b, so no operation may change anything before
    // it has checked its indexes.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b"})) << k.what;
  }
}

TEST(StringList, SortedAddKeepsOrderAndAppliesDuplicates) {
  struct Case {
    TDuplicates dup;
    int answer;  // index Add("b") answers for the second "b"
    std::vector<std::string> after;
  };
  // With dupIgnore, B matches the existing b without regard to case, so the list stays as it was
  // and Add answers b's index. With dupAccept, B goes in at index 1, before b.
  const Case cases[] = {
      {dupIgnore, 1, {"a", "b", "c"}},
      {dupAccept, 1, {"a", "B", "b", "c"}},
  };
  for (const Case& k : cases) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(k.dup);
    Fill(list, {"c", "a", "b"});
    EXPECT_EQ(list.Add("B"), k.answer);
    EXPECT_EQ(Lines(list), k.after);
  }
  TStringList strict;
  strict.SetSorted(true);
  strict.SetDuplicates(dupError);
  Fill(strict, {"x", "y"});
  // dupError raises on X because the default comparison ignores case, so X matches x.
  EXPECT_THROW(strict.Add("X"), EStringListError);
  EXPECT_EQ(Lines(strict), (std::vector<std::string>{"x", "y"}));
}

TEST(StringList, SortedListRefusesPositionalChangesWithoutLosingData) {
  TStringList list;
  Fill(list, {"b", "a", "c"});
  // Turning sorting on reorders the lines already present.
  list.SetSorted(true);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_THROW(list.Insert(0, "z"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, "z"), EStringListError);
  EXPECT_THROW(list.Move(0, 2), EStringListError);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c"}));
  int index = -1;
  // Find fails for bb but leaves in index the position where bb would be inserted: after b at
  // index 1, so 2.
  EXPECT_FALSE(list.Find("bb", index));
  EXPECT_EQ(index, 2);
}

TEST(StringList, ComparisonIgnoresCaseUnlessCaseSensitive) {
  TStringList list;
  Fill(list, {"Alpha", "beta", "Émile"});
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  // The case-insensitive comparison folds non-ASCII letters too, so émile finds Émile.
  EXPECT_EQ(list.IndexOf("émile"), 2);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
  EXPECT_EQ(list.IndexOf("Alpha"), 0);

  // A sorted list follows a change of rule at once, so Find stays right.
  TStringList sorted;
  Fill(sorted, {"b", "B", "a", "A"});
  sorted.SetSorted(true);
  sorted.SetDuplicates(dupAccept);
  sorted.SetCaseSensitive(true);
  // Case-sensitive order here is by character code, so every capital comes before every lower-case
  // letter: A, B, a, b.
  EXPECT_EQ(Lines(sorted), (std::vector<std::string>{"A", "B", "a", "b"}));
  EXPECT_EQ(sorted.IndexOf("a"), 2);
}

TEST(StringList, CommaTextQuotesWhereNeededAndRoundTrips) {
  const std::vector<std::vector<std::string>> cases = {
      {"plain", "two words", "say \"hi\"", "", "a,b", "tab\there"},
      {""},
      {},
      {"x", ""},
      {"\xC3\xA9t\xC3\xA9"},
  };
  // Both the list holding one empty string and the empty list must come back unchanged, so their
  // comma texts have to differ.
  for (const auto& lines : cases) {
    TStringList list, back;
    Fill(list, lines);
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(Lines(back), lines) << list.CommaText();
  }
  TStringList list;
  Fill(list, {"plain", "two words", "say \"hi\"", "", "a,b"});
  // Plain text and the empty string go unquoted. A space, comma or quote forces quoting, and an
  // inner quote is doubled.
  EXPECT_EQ(list.CommaText(), R"(plain,"two words","say ""hi""",,"a,b")");
}

TEST(StringList, DelimitedTextParsing) {
  struct Case {
    char delimiter, quote;
    const char* text;
    std::vector<std::string> lines;
  };
  // A blank around an item is dropped, and an unquoted space splits items like the delimiter. A
  // trailing delimiter adds an empty last item, an unclosed quote runs to the end, and a doubled
  // quote character inside quotes stands for one.
  const Case cases[] = {
      {',', '"', "  a , b,c  ", {"a", "b", "c"}},
      {',', '"', "a b", {"a", "b"}},
      {',', '"', "a,", {"a", ""}},
      {',', '"', "\"open", {"open"}},
      {';', '\'', "'x;y';'it''s'", {"x;y", "it's"}},
  };
  for (const Case& k : cases) {
    TStringList list;
    list.SetDelimiter(k.delimiter);
    list.SetQuoteChar(k.quote);
    list.SetDelimitedText(k.text);
    EXPECT_EQ(Lines(list), k.lines) << k.text;
  }
}

TEST(StringList, TextWritesCrLfAndReadsAnyLineBreak) {
  TStringList list;
  Fill(list, {"a", "", "b"});
  // Every line, the last one included, ends in CR LF.
  EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
  list.SetText("one\rtwo\nthree\r\nfour");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "two", "three", "four"}));
  // A break at the end closes the last line rather than starting an empty one.
  list.SetText("x\r\n");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"x"}));
}

TEST(StringList, NamesAndValues) {
  TStringList list;
  // The name is the text before the first separator, so caption=A=B has the name caption and the
  // value A=B. A line with no separator has an empty name and an empty value.
  Fill(list, {"Width=10", "caption=A=B", "no separator"});
  EXPECT_EQ(list.Names(1), "caption");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.Values("CAPTION"), "A=B");
  EXPECT_EQ(list.ValueFromIndex(2), "");
  EXPECT_EQ(list.IndexOfName("width"), 0);
  list.SetValues("Width", "20");
  list.SetValues("Height", "5");
  // Setting an empty value deletes the line, and a name not yet present is appended at the end.
  list.SetValues("caption", "");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Width=20", "no separator", "Height=5"}));
  // The changed separator applies to lines added afterwards, and lookup by name still ignores
  // case.
  list.SetNameValueSeparator(':');
  list.Add("Left:3");
  EXPECT_EQ(list.Values("left"), "3");

  TStringList sorted;
  sorted.SetSorted(true);
  // On a sorted list, SetValues adds in sorted position, so a=2 lands before b=1.
  sorted.SetValues("b", "1");
  sorted.SetValues("a", "2");
  EXPECT_EQ(Lines(sorted), (std::vector<std::string>{"a=2", "b=1"}));
}

TEST(StringList, ChangeEventsFireOnceOutsideUpdates) {
  TStringList list;
  EventCounts counts(list);
  list.Add("a");
  EXPECT_EQ(counts.Changing, 1);
  EXPECT_EQ(counts.Change, 1);

  // Inside the two nested updates no Change fires until the outer EndUpdate. Changing and Change
  // each fire once for the whole batch, so both counts step from 1 to 2.
  list.BeginUpdate();
  list.BeginUpdate();
  Fill(list, {"b", "c"});
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(counts.Change, 1) << "still inside the outer update";
  list.EndUpdate();
  list.EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(counts.Changing, 2);
  EXPECT_EQ(counts.Change, 2);

  // SetCommaText replaces the whole list as one change, and InsertObject is another, which brings
  // Change to 4.
  list.SetCommaText("x,y,z");
  list.InsertObject(0, "w", &list);
  EXPECT_EQ(counts.Change, 4);
  EXPECT_EQ(list.Objects(0), &list);
}

TEST(StringList, MoveIsDeleteThenInsertInsideOneUpdate) {
  TRecordingList list;
  Fill(list, {"a", "b", "c"});
  // The object attached to a travels with it, so Move must carry it through the delete and the
  // insert.
  list.SetObjects(0, &list);
  list.Log.clear();
  list.Move(0, 2);
  // The insert index 2 applies to the list after the delete, where only b and c remain, so a ends
  // up last.
  EXPECT_EQ(list.Log, (std::vector<std::string>{"Begin", "Delete 0", "Insert 2 a", "End"}));
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(list.Objects(2), &list);
}

TEST(StringList, AssignCopiesStringsAndObjects) {
  TStringList source, dest;
  Fill(source, {"a", "b"});
  source.SetObjects(1, &source);
  Fill(dest, {"old"});
  // Assign replaces dest's old line with source's strings and objects.
  dest.Assign(&source);
  EXPECT_TRUE(dest.Equals(&source));
  EXPECT_EQ(dest.Objects(1), &source);
  // Assigning a list to itself keeps its contents.
  dest.Assign(&dest);
  EXPECT_EQ(Lines(dest), (std::vector<std::string>{"a", "b"}));

  TPersistent other;
  // A source that is not a string list raises EConvertError.
  EXPECT_THROW(dest.Assign(&other), EConvertError);
  dest.SetStrings(0, "A");
  EXPECT_FALSE(dest.Equals(&source)) << "Equals compares exactly";
}

TEST(StringList, CustomSortOrdersByTheGivenComparison) {
  TStringList list;
  Fill(list, {"ccc", "a", "bb"});
  // The comparison answers the length of j minus the length of i, so longer strings sort first.
  // Sort then returns the list to the default ascending text order.
  list.CustomSort([](TStringList* l, int i, int j) {
    return int(l->Strings(j).size()) - int(l->Strings(i).size());
  });
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"ccc", "bb", "a"}));
  list.Sort();
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "bb", "ccc"}));
}

TEST(StringList, StreamAndFileRoundTrip) {
  TStringList list, back;
  Fill(list, {"first", "", "t\xC3\xA9l\xC3\xA9phone"});
  TStringStream stream;
  list.SaveToStream(&stream);
  // Saving writes CR LF after each line and copies the UTF-8 bytes as they are.
  EXPECT_EQ(stream.DataString(), "first\r\n\r\nt\xC3\xA9l\xC3\xA9phone\r\n");
  stream.SetPosition(0);
  back.LoadFromStream(&stream);
  EXPECT_TRUE(back.Equals(&list));

  // The process id in the file name keeps test runs going on at the same time from sharing one
  // file.
  auto path = std::filesystem::temp_directory_path() / ("strings_test_" + std::to_string(::getpid()) + ".txt");
  list.SaveToFile(path.string());
  back.Clear();
  back.LoadFromFile(path.string());
  // The file is removed before the check, so it is deleted whether or not the lists match.
  std::filesystem::remove(path);
  EXPECT_TRUE(back.Equals(&list));
}

namespace {
// A component that exposes a string list as its Lines property.
class TMemoLike : public TComponent {
  DECLARE_CLASS(TMemoLike, TComponent)
public:
  using TComponent::TComponent;
  // Lines is a const getter that returns the mutable member, which gives the property builder a
  // const accessor to a list that can still be changed.
  TStringList* Lines() const { return &FLines; }

private:
  mutable TStringList FLines;
};
// Registers Lines as an object property of type TStrings, the form that the description writer and
// reader work with.
IMPLEMENT_COMPONENT(TMemoLike, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TMemoLike>(cls).Object<TStrings>("Lines", &TMemoLike::Lines);
});
}  // namespace

TEST(StringList, StringsPropertyIsWrittenAndReadInFormDescriptions) {
  TOwned<TMemoLike> memo(new TMemoLike(nullptr));
  memo->SetName("Memo1");
  Fill(*memo->Lines(), {"one", "it's two"});
  // The text is written from one instance and read into a fresh one, so only what the description
  // carries survives; the apostrophe in it's two exercises quoting in the description text.
  std::string text = WriteComponentText(memo.get());
  TOwned<TMemoLike> back(new TMemoLike(nullptr));
  ReadComponentText(back.get(), text, "test");
  EXPECT_EQ(Lines(*back->Lines()), (std::vector<std::string>{"one", "it's two"})) << text;
}
