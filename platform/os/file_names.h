#pragma once
// File names the program finds beside itself. Linux names are
// case-sensitive, while the names the program was written with (the node
// table's "ZENDRIK.DB") come from a system that was not.

#include <string>

// The running executable's folder, with a trailing "/".
std::string ExecutableFolder();

// Path itself when it exists; otherwise the one entry of its folder whose
// name equals its last part without case (the first in byte order when
// several do); otherwise Path unchanged.
std::string ResolveFileNameCase(const std::string& Path);
