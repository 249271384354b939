#pragma once
// The rows' editor classes are declared with the editors' own macro, which
// also serves the lookup editor's subclass that lives among the editors.
// Unit qvInspRw.

#include "editors/framework/inspector_editor.h"
