#pragma once
// A form class for tests whose description the test gives. The form reader
// and the bars' stored form find a description under the form's class name,
// so each test names its own: TStoredTestForm<"TSessionForm">.

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/controls/form.h"
#include "platform/core/resources.h"

template <std::size_t N>
struct TFormClassName {
  constexpr TFormClassName(const char (&Text)[N]) { std::copy_n(Text, N, Chars); }
  char Chars[N];
};

template <TFormClassName ClassNameText>
class TStoredTestForm : public TForm {
  DECLARE_CLASS(TStoredTestForm, TForm)
public:
  explicit TStoredTestForm(TComponent* AOwner, TCreation Creation = TCreation::FromDescription)
      : TForm(AOwner, Creation) {}

  // Text, which must outlive the test, becomes "forms/<class name>.txt".
  static void StoreDescription(const char* Text) {
    const std::string resource = "forms/" + std::string(ClassNameText.Chars) + ".txt";
    RegisterResource(resource.c_str(), reinterpret_cast<const unsigned char*>(Text),
                     std::char_traits<char>::length(Text));
  }
};

template <TFormClassName ClassNameText>
const TMetaClass* TStoredTestForm<ClassNameText>::StaticClass() {
  static TMetaClass cls(ClassNameText.Chars, TForm::StaticClass(), &detail::CreateOwned<TStoredTestForm>, nullptr);
  [[maybe_unused]] static const bool registered = (RegisterClass(&cls), true);
  return &cls;
}
