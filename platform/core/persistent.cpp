/*
 * Implements the Assign/AssignTo handoff: Assign passes the copy to Source->AssignTo, and the base
 * AssignTo raises EConvertError naming both classes.
 */
#include "platform/core/persistent.h"

IMPLEMENT_ABSTRACT(TPersistent, TObject, nullptr);

namespace {
[[noreturn]] void AssignError(const TPersistent* source, const TPersistent* dest) {
  std::string from = source ? source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + from + " to a " + dest->ClassName());
}
}  // namespace

void TPersistent::Assign(TPersistent* Source) {
  // A null Source is reported as "nil" and is not dereferenced.
  if (!Source) AssignError(nullptr, this);
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) { AssignError(this, Dest); }

std::string TPersistent::GetNamePath() const { return ClassName(); }
