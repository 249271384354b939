/*
 * Implements the string list. TStrings builds each general operation (adding, moving, name=value
 * access, text and delimited conversion, streaming) from a few primitives a subclass supplies:
 * Get, Put, Insert, Delete, Clear and GetCount. TStringList supplies them over a vector of
 * string/object pairs and brackets each single edit with Changing and Changed, which fire
 * OnChanging and OnChange only while the update count is zero. Compound operations hold a
 * TUpdateGuard for their whole run, and BeginUpdate/EndUpdate turn the nesting into one
 * SetUpdateState call at each end. A sorted TStringList keeps its vector in CompareStrings order,
 * which lets Find binary-search it.
 */
#include "platform/core/strings.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "platform/core/filer.h"
#include "platform/core/streams.h"
#include "platform/core/text.h"
#include "platform/core/update_guard.h"

IMPLEMENT_ABSTRACT(TStrings, TPersistent, nullptr);
IMPLEMENT_OBJECT(TStringList, TStrings, nullptr);

namespace {

// Blanks end an unquoted item; the NUL that ends a C string does not.
bool IsItemBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// Any byte up to space, the quote or the delimiter forces quoting; bytes of 0x80 and above do not,
// so UTF-8 letters stay unquoted.
bool NeedsQuotes(std::string_view s, char Delim, char Quote) {
  return std::any_of(s.begin(), s.end(), [&](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == Quote || c == Delim;
  });
}

// Each quote inside is doubled: he"llo becomes "he""llo".
std::string Quoted(std::string_view s, char Quote) {
  std::string out(1, Quote);
  for (char c : s) {
    out += c;
    if (c == Quote) out += Quote;
  }
  out += Quote;
  return out;
}

// Reads a quoted string starting at the opening quote at `pos`: doubled
// quotes stand for one; an unclosed string runs to the end. Leaves `pos`
// after the closing quote.
std::string ExtractQuoted(std::string_view text, size_t& pos, char Quote) {
  std::string out;
  // Steps over the opening quote.
  ++pos;
  while (pos < text.size()) {
    char c = text[pos++];
    if (c != Quote) {
      out += c;
    } else if (pos < text.size() && text[pos] == Quote) {
      out += Quote;
      ++pos;
    } else {
      break;
    }
  }
  return out;
}

void SkipBlanks(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsItemBlank(text[pos])) ++pos;
}

}  // namespace

// TStrings

void TStrings::IndexError(int Index) {
  throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

int TStrings::Add(const std::string& S) {
  int index = GetCount();
  Insert(index, S);
  return index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int index = Add(S);
  PutObject(index, AObject);
  return index;
}

// The source's count is read once, so AddStrings(this) doubles the list instead of chasing its own
// growth.
void TStrings::AddStrings(TStrings* Strings) {
  TUpdateGuard guard(this);
  int count = Strings->Count();
  for (int i = 0; i < count; ++i) AddObject(Strings->Strings(i), Strings->Objects(i));
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  TUpdateGuard guard(this);
  Insert(Index, S);
  PutObject(Index, AObject);
}

// The object is read before Delete removes it, so it can be put back on the new string. A subclass
// needs only Delete and InsertObject for Put to work.
void TStrings::Put(int Index, const std::string& S) {
  TObject* object = GetObject(Index);
  TUpdateGuard guard(this);
  Delete(Index);
  InsertObject(Index, S, object);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  // Get runs before anything changes, so in TStringList a bad CurIndex raises while the list is
  // intact. After the Delete the list is one shorter, yet NewIndex stays a valid insert position:
  // with three items, Move(0, 2) deletes item 0 and inserts at 2, the new end.
  std::string s = Get(CurIndex);
  // Checked before the delete, so a bad target loses nothing.
  if (NewIndex < 0 || NewIndex >= GetCount()) IndexError(NewIndex);
  TObject* object = GetObject(CurIndex);
  TUpdateGuard guard(this);
  Delete(CurIndex);
  InsertObject(NewIndex, s, object);
}

void TStrings::Exchange(int Index1, int Index2) {
  // Both strings and both objects are read before any write, because the first Put replaces what
  // the second pair needs.
  std::string s1 = Get(Index1), s2 = Get(Index2);
  TObject* o1 = GetObject(Index1);
  TObject* o2 = GetObject(Index2);
  TUpdateGuard guard(this);
  Put(Index1, s2);
  PutObject(Index1, o2);
  Put(Index2, s1);
  PutObject(Index2, o1);
}

void TStrings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStrings*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning a list to itself would Clear the source before copying it, so it stops here.
  if (source == this) return;
  TUpdateGuard guard(this);
  Clear();
  AddStrings(source);
}

void TStrings::DefineProperties(TFiler* Filer) {
  auto readData = [this](TReader* Reader) {
    Reader->ReadListBegin();
    TUpdateGuard guard(this);
    Clear();
    while (!Reader->EndOfList()) Add(Reader->ReadString());
    Reader->ReadListEnd();
  };
  auto writeData = [this](TWriter* Writer) {
    Writer->WriteListBegin();
    for (int i = 0; i < GetCount(); ++i) Writer->WriteString(Get(i));
    Writer->WriteListEnd();
  };
  Filer->DefineProperty("Strings", readData, writeData, GetCount() > 0);
}

// Uses exact string equality, not CompareStrings, so case always matters here.
bool TStrings::Equals(TStrings* Strings) const {
  int count = GetCount();
  if (count != Strings->Count()) return false;
  for (int i = 0; i < count; ++i)
    if (Get(i) != Strings->Strings(i)) return false;
  return true;
}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const {
  return AnsiCompareText(S1, S2);
}

int TStrings::IndexOf(const std::string& S) const {
  int count = GetCount();
  for (int i = 0; i < count; ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

// Compares the part before each line's first separator through CompareStrings, so by default
// "KEY=1" matches Name "key". Lines without a separator never match.
int TStrings::IndexOfName(const std::string& Name) const {
  int count = GetCount();
  for (int i = 0; i < count; ++i) {
    std::string s = Get(i);
    size_t sep = s.find(FNameValueSeparator);
    if (sep != std::string::npos && CompareStrings(s.substr(0, sep), Name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  int count = GetCount();
  for (int i = 0; i < count; ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

std::string TStrings::Names(int Index) const {
  std::string s = Get(Index);
  size_t sep = s.find(FNameValueSeparator);
  return sep == std::string::npos ? std::string() : s.substr(0, sep);
}

// A negative index answers "" instead of raising. The value is everything after the first
// separator: "a=b=c" gives "b=c".
std::string TStrings::ValueFromIndex(int Index) const {
  if (Index < 0) return {};
  std::string s = Get(Index);
  size_t sep = s.find(FNameValueSeparator);
  return sep == std::string::npos ? std::string() : s.substr(sep + 1);
}

std::string TStrings::Values(const std::string& Name) const {
  int index = IndexOfName(Name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

// An empty Value removes the first matching line, or does nothing when none matches; otherwise the
// line is replaced in place or appended. The name is written as given, so SetValues("Key", "2")
// over "key=1" leaves "Key=2".
void TStrings::SetValues(const std::string& Name, const std::string& Value) {
  int index = IndexOfName(Name);
  if (!Value.empty()) {
    std::string line = Name + FNameValueSeparator + Value;
    if (index < 0)
      Add(line);
    else
      Put(index, line);
  } else if (index >= 0) {
    Delete(index);
  }
}

// A negative index appends a line with an empty name, "=Value"; a real index keeps that line's
// name.
void TStrings::SetValueFromIndex(int Index, const std::string& Value) {
  if (!Value.empty()) {
    if (Index < 0)
      Add(FNameValueSeparator + Value);
    else
      Put(Index, Names(Index) + FNameValueSeparator + Value);
  } else if (Index >= 0) {
    Delete(Index);
  }
}

// Every line, the last included, ends with CR LF, so an empty list gives "" and a list of one
// empty string gives "\r\n".
std::string TStrings::GetTextStr() const {
  std::string text;
  int count = GetCount();
  for (int i = 0; i < count; ++i) {
    text += Get(i);
    text += "\r\n";
  }
  return text;
}

// A break is one CR, one LF, or CR followed by LF, and a break at the very end adds no empty last
// line. "a\r\nb\r\n" gives a and b; "a\n\rb" gives a, an empty line and b, since LF then CR counts
// as two breaks.
void TStrings::SetTextStr(const std::string& Value) {
  TUpdateGuard guard(this);
  Clear();
  size_t pos = 0;
  while (pos < Value.size()) {
    size_t end = Value.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = Value.size();
    Add(Value.substr(pos, end - pos));
    pos = end;
    if (pos < Value.size() && Value[pos] == '\r') ++pos;
    if (pos < Value.size() && Value[pos] == '\n') ++pos;
  }
}

std::string TStrings::JoinDelimited(char Delim, char Quote) const {
  int count = GetCount();
  // A lone empty string is written as two quote characters; written bare it would be "", which
  // reads back as an empty list. Empty items among others stay bare: a and an empty string give
  // "a,", which splits back into two items.
  if (count == 1 && Get(0).empty()) return std::string(2, Quote);
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string s = Get(i);
    if (i > 0) text += Delim;
    text += NeedsQuotes(s, Delim, Quote) ? Quoted(s, Quote) : s;
  }
  return text;
}

void TStrings::SplitDelimited(const std::string& Value, char Delim, char Quote) {
  TUpdateGuard guard(this);
  Clear();
  // A NUL ends the text, as it always has for this format.
  std::string_view text(Value.c_str());
  size_t pos = 0;
  SkipBlanks(text, pos);
  while (pos < text.size()) {
    if (text[pos] == Quote) {
      Add(ExtractQuoted(text, pos, Quote));
    } else {
      // An item ends at a blank as well as at the delimiter, so "a b,c" gives a, b and c. A
      // delimiter at the start yields an empty first item. Text right after a closing quote starts
      // a new item.
      size_t start = pos;
      while (pos < text.size() && !IsItemBlank(text[pos]) && text[pos] != Delim) ++pos;
      Add(std::string(text.substr(start, pos - start)));
    }
    SkipBlanks(text, pos);
    // Only a delimiter that is the very last character adds a trailing empty item; "a, " gives
    // just a.
    if (pos < text.size() && text[pos] == Delim) {
      if (pos + 1 == text.size()) Add("");
      ++pos;
      SkipBlanks(text, pos);
    }
  }
}

std::string TStrings::DelimitedText() const { return JoinDelimited(FDelimiter, FQuoteChar); }

void TStrings::SetDelimitedText(const std::string& Value) {
  SplitDelimited(Value, FDelimiter, FQuoteChar);
}

std::string TStrings::CommaText() const { return JoinDelimited(',', '"'); }

void TStrings::SetCommaText(const std::string& Value) { SplitDelimited(Value, ',', '"'); }

// SetUpdateState(true) runs while the count is still 0, and SetUpdateState(false) in EndUpdate
// after it falls back to 0, so TStringList's Changing and Changed fire once for the outermost
// bracket. An unmatched EndUpdate is ignored.
void TStrings::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream* Stream) {
  TUpdateGuard guard(this);
  // Reads from the current position, not the start, and cuts the string to what Read delivered. A
  // position at or past the end reads nothing and leaves the list empty.
  std::string text(size_t(std::max<int64_t>(Stream->Size() - Stream->Position(), 0)), '\0');
  text.resize(size_t(Stream->Read(text.data(), int64_t(text.size()))));
  SetTextStr(text);
}

void TStrings::SaveToStream(TStream* Stream) const {
  std::string text = GetTextStr();
  Stream->WriteBuffer(text.data(), int64_t(text.size()));
}

void TStrings::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&file);
}

void TStrings::SaveToFile(const std::string& FileName) const {
  TFileStream file(FileName, fmCreate);
  SaveToStream(&file);
}

// TStringList

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
}

void TStringList::CheckNotSorted() const {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
}

// Silent inside an update bracket; SetUpdateState calls these at the moments the count is 0.
void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

// Case-sensitive comparison is byte order normalised to -1, 0 or 1.
int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const {
  if (!FCaseSensitive) return TStrings::CompareStrings(S1, S2);
  int c = S1.compare(S2);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)].FString;
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)].FObject;
}

void TStringList::Put(int Index, const std::string& S) {
  // A sorted list refuses Put, as a new string could break the order Find relies on; PutObject has
  // no such check, as objects take no part in the order.
  CheckNotSorted();
  CheckIndex(Index);
  Changing();
  FList[size_t(Index)].FString = S;
  Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FList[size_t(Index)].FObject = AObject;
  Changed();
}

// No bounds check here: Insert and AddObject settle a valid index first.
void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  FList.insert(FList.begin() + Index, TStringItem{S, AObject});
  Changed();
}

int TStringList::Add(const std::string& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int index = GetCount();
  // On an unsorted list Find is skipped and the string goes to the end. On a sorted one Find gives
  // the insert position; with dupAccept that is the first equal string, so the new one goes in
  // front of its equals.
  if (FSorted && Find(S, index)) {
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::Insert(int Index, const std::string& S) {
  CheckNotSorted();
  // Index may equal the count, which appends.
  if (Index < 0 || Index > GetCount()) IndexError(Index);
  InsertItem(Index, S, nullptr);
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

// Clearing an empty list fires no events.
void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  CheckNotSorted();
  TStrings::Move(CurIndex, NewIndex);
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  // Swaps whole items, so each object moves with its string, under one Changing/Changed pair.
  std::swap(FList[size_t(Index1)], FList[size_t(Index2)]);
  Changed();
}

int TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int index = 0;
  return Find(S, index) ? index : -1;
}

// low ends at the first item not below S. On a match dupAccept keeps searching left for the first
// equal; otherwise low = mid together with high = mid - 1 ends the loop at that match. For a, b,
// b, c and S "b" under dupAccept: mid 1 matches, high becomes 0; mid 0 is below, low becomes 1;
// Index is 1.
bool TStringList::Find(const std::string& S, int& Index) const {
  bool found = false;
  int low = 0, high = GetCount() - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    int c = CompareStrings(FList[size_t(mid)].FString, S);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) {
        found = true;
        if (FDuplicates != dupAccept) low = mid;
      }
    }
  }
  Index = low;
  return found;
}

void TStringList::SortItems(const TStringListSortCompare& Compare) {
  // Fewer than two items: nothing to order and no events.
  if (GetCount() < 2) return;
  Changing();
  // The comparison looks items up by index, so the list stays put while the
  // order is worked out.
  std::vector<int> order(FList.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps equal items in their present order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
  std::vector<TStringItem> sorted;
  sorted.reserve(FList.size());
  for (int i : order) sorted.push_back(std::move(FList[size_t(i)]));
  FList = std::move(sorted);
  Changed();
}

void TStringList::Sort() {
  if (FSorted) return;
  SortItems([](TStringList* List, int Index1, int Index2) {
    return List->CompareStrings(List->FList[size_t(Index1)].FString, List->FList[size_t(Index2)].FString);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (FSorted) return;
  SortItems(Compare);
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Sort runs before FSorted is set, because Sort returns at once on a sorted list. Turning Sorted
  // off keeps the current order.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // Find relies on the order, so a sorted list follows the new rule at once.
  if (FSorted) {
    // FSorted is dropped for a moment because Sort does nothing on a sorted list.
    FSorted = false;
    Sort();
    FSorted = true;
  }
}
