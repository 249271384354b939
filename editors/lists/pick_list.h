#pragma once
// The list a pick editor opens: a popup list box with type-ahead. Typed
// characters gather into a search text, started afresh after a pause of
// more than two seconds, and the first item beginning with it is selected.
// Unit qvExEdtr.

#include <string>

#include "editors/framework/popup_list.h"

class TqvPopupPickListBox : public TCustomqvPopupListBox {
  DECLARE_CLASS(TqvPopupPickListBox, TCustomqvPopupListBox)
public:
  explicit TqvPopupPickListBox(TComponent* AOwner);

  static constexpr DWORD SearchPause = 2000;
  static constexpr size_t MaxSearchLength = 32;

  const std::string& SearchText() const { return FSearchText; }

protected:
  void KeyPress(char32_t& Key) override;

private:
  void Search(char32_t Ch);

  std::string FSearchText;
  DWORD FLastKeyTime = 0;
};
