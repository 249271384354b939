#pragma once
// The owner form's stored description read again, for resetting bars and
// usage data to the design: a temporary form with the form's size and the
// manager's own block, its event assignments left out.
// Unit qvBar.

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/form.h"

// True while a stored form is being read for a reset: managers read then
// load no stored layout.
bool IsReadingStoredForm();

class TqvBarTempForm : public TForm {
  DECLARE_CLASS(TqvBarTempForm, TForm)
public:
  explicit TqvBarTempForm(TComponent* AOwner);
};

// The lines of a form description kept for the temporary form: the first
// two size lines and the block of the object ManagerName: ManagerClass
// without the lines that assign events, framed as the temporary form.
// Empty when the manager's block is not there.
std::string StoredFormText(const std::string& Description, const std::string& ManagerName,
                           const std::string& ManagerClass);
