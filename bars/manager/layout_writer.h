#pragma once
// Writing a manager's layout, the same values in the same order whether
// they go to the registry or to an ini file: the store says only how a
// section is named and how each kind of value is kept.
// Unit qvBar.

#include <string>
#include <vector>

class TBitmap;
class TqvBarManager;

class TqvBarLayoutWriter {
public:
  virtual ~TqvBarLayoutWriter() = default;
  // Makes the section current: {} the manager's own, {"Bar0"}, {"Bar0",
  // "ItemLink2"}, {"SubItem_Name"}...; false when it cannot be made.
  virtual bool OpenSection(const std::vector<std::string>& Path) = 0;
  virtual void WriteString(const std::string& Name, const std::string& Value) = 0;
  virtual void WriteInteger(const std::string& Name, int Value) = 0;
  virtual void WriteBool(const std::string& Name, bool Value) = 0;
  virtual void WriteUserDefine(unsigned char Value) = 0;
  virtual void WriteUserGlyph(TBitmap* Glyph) = 0;
};

void WriteBarLayout(TqvBarLayoutWriter& Writer, TqvBarManager* Manager);
