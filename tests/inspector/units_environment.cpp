// The inspector's tests run with the units started, as the program runs them.

#include "tests/support/units_environment.h"
