#pragma once
// TStrings, the abstract list of strings each with an object slot, and
// TStringList, the list that stores them. Comparisons (IndexOf, Find, Sorted,
// IndexOfName) go through CompareStrings: by default without case, code point
// by code point; TStringList.CaseSensitive switches to exact comparison.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/persistent.h"

class TStream;

class TStrings : public TPersistent {
  DECLARE_CLASS(TStrings, TPersistent)
public:
  int Count() const { return GetCount(); }
  std::string Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const std::string& S) { Put(Index, S); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

  virtual int Add(const std::string& S);
  virtual int AddObject(const std::string& S, TObject* AObject);
  void Append(const std::string& S) { Add(S); }
  void AddStrings(TStrings* Strings);
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void InsertObject(int Index, const std::string& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  // Delete followed by InsertObject, so overrides of either see a move.
  virtual void Move(int CurIndex, int NewIndex);
  virtual void Exchange(int Index1, int Index2);
  void Assign(TPersistent* Source) override;
  // Form descriptions hold the lines as the list property "Strings".
  void DefineProperties(TFiler* Filer) override;
  // Same strings in the same order, compared exactly.
  bool Equals(TStrings* Strings) const;

  virtual int IndexOf(const std::string& S) const;
  int IndexOfName(const std::string& Name) const;
  int IndexOfObject(TObject* AObject) const;

  // "Name=Value" lines. Names is "" for a line without the separator;
  // setting an empty value deletes the line.
  std::string Names(int Index) const;
  std::string Values(const std::string& Name) const;
  void SetValues(const std::string& Name, const std::string& Value);
  std::string ValueFromIndex(int Index) const;
  void SetValueFromIndex(int Index, const std::string& Value);
  char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(char Value) { FNameValueSeparator = Value; }

  // Each line followed by CR LF; reading splits at CR, LF or CR LF.
  std::string Text() const { return GetTextStr(); }
  void SetText(const std::string& Value) { SetTextStr(Value); }
  // The lines joined by Delimiter, each quoted with QuoteChar when it holds a
  // blank, a control character, the delimiter or the quote character.
  std::string DelimitedText() const;
  void SetDelimitedText(const std::string& Value);
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char Value) { FDelimiter = Value; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char Value) { FQuoteChar = Value; }
  // DelimitedText with ',' and '"', whatever Delimiter and QuoteChar hold.
  std::string CommaText() const;
  void SetCommaText(const std::string& Value);

  // Nested: SetUpdateState(true) on the first BeginUpdate, SetUpdateState(false)
  // on the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;

protected:
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual TObject* GetObject(int Index) const { return nullptr; }
  virtual void PutObject(int Index, TObject* AObject) {}
  virtual int GetCount() const = 0;
  virtual std::string GetTextStr() const;
  virtual void SetTextStr(const std::string& Value);
  virtual void SetUpdateState(bool Updating) {}
  virtual int CompareStrings(const std::string& S1, const std::string& S2) const;
  int UpdateCount() const { return FUpdateCount; }
  // Raises EStringListError "List index out of bounds (Index)".
  [[noreturn]] static void IndexError(int Index);

private:
  std::string JoinDelimited(char Delim, char Quote) const;
  void SplitDelimited(const std::string& Value, char Delim, char Quote);

  int FUpdateCount = 0;
  char FDelimiter = ',';
  char FQuoteChar = '"';
  char FNameValueSeparator = '=';
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// < 0 when the string at Index1 goes before the one at Index2, 0, or > 0.
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
  DECLARE_CLASS(TStringList, TStrings)
public:
  // On a sorted list Add and AddObject insert in order; an equal string is
  // then ignored (the index of the one present is answered), accepted, or
  // refused with EStringListError, as Duplicates says.
  int Add(const std::string& S) override;
  int AddObject(const std::string& S, TObject* AObject) override;
  // Insert, Put and Move raise EStringListError on a sorted list.
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  void Move(int CurIndex, int NewIndex) override;
  void Exchange(int Index1, int Index2) override;
  int IndexOf(const std::string& S) const override;
  // Binary search of a sorted list: whether S is present, and in Index its
  // first position or the position it would be inserted at.
  bool Find(const std::string& S, int& Index) const;
  // Both leave a sorted list as it is: it is already in its order.
  void Sort();
  void CustomSort(const TStringListSortCompare& Compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

  // Both fire only outside BeginUpdate/EndUpdate, which fire them once each.
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  int GetCount() const override { return int(FList.size()); }
  void SetUpdateState(bool Updating) override;
  int CompareStrings(const std::string& S1, const std::string& S2) const override;
  virtual void Changing();
  virtual void Changed();
  virtual void InsertItem(int Index, const std::string& S, TObject* AObject);

private:
  struct TStringItem {
    std::string FString;
    TObject* FObject = nullptr;
  };

  void CheckIndex(int Index) const;
  void CheckNotSorted() const;
  void SortItems(const TStringListSortCompare& Compare);

  std::vector<TStringItem> FList;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
};
