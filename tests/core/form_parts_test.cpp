/*
 * Checks the lookup of a named part of a form. FindPart and FindStoredPart both match the name
 * whatever its case, and both give null for a missing name or a null form. They differ only when
 * the part found is not of the class asked for: FindPart raises EInvalidCast, while FindStoredPart
 * gives null.
 */
#include "platform/core/form_parts.h"

#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/core/object.h"

namespace {

class TPartA : public TComponent {
public:
  using TComponent::TComponent;
};

class TPartB : public TComponent {
public:
  using TComponent::TComponent;
};

class FormPartsTest : public ::testing::Test {
protected:
  // Alpha is created with Form as its owner, and that is how both lookups find it by name.
  FormPartsTest() {
    A = new TPartA(Form.get());
    A->SetName("Alpha");
  }
  TOwned<TComponent> Form{new TComponent(nullptr)};
  TPartA* A = nullptr;
};

TEST_F(FormPartsTest, APartIsFoundByNameWhateverItsCase) {
  EXPECT_EQ(FindPart<TPartA>(Form.get(), "ALPHA"), A);
  EXPECT_EQ(FindStoredPart<TPartA>(Form.get(), "alpha"), A);
  EXPECT_EQ(FindPart<TComponent>(Form.get(), "Alpha"), A);
}

TEST_F(FormPartsTest, AMissingPartOrFormIsNull) {
  EXPECT_EQ(FindPart<TPartA>(Form.get(), "Beta"), nullptr);
  EXPECT_EQ(FindStoredPart<TPartA>(Form.get(), "Beta"), nullptr);
  EXPECT_EQ(FindPart<TPartA>(nullptr, "Alpha"), nullptr);
  EXPECT_EQ(FindStoredPart<TPartA>(nullptr, "Alpha"), nullptr);
}

// The form's own code expecting another class is a fault; a stored
// description naming one is outside input.
TEST_F(FormPartsTest, APartOfAnotherClassRaisesUnlessStored) {
  EXPECT_THROW(FindPart<TPartB>(Form.get(), "Alpha"), EInvalidCast);
  EXPECT_EQ(FindStoredPart<TPartB>(Form.get(), "Alpha"), nullptr);
}

}  // namespace
