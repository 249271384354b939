#pragma once
// The operating-system version the controls were written against. The bar
// and editor code chooses between the Windows 9x and NT behaviours by these
// numbers; this layer always behaves as the NT family at version 5.1, so the
// 9x fix-ups never run and the version-5 record sizes apply.

constexpr int VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr int VER_PLATFORM_WIN32_NT = 2;

struct TOSVersionInfo {
  int PlatformId;
  int MajorVersion;
  int MinorVersion;
  int BuildNumber;
};

constexpr TOSVersionInfo GetVersionEx() { return {VER_PLATFORM_WIN32_NT, 5, 1, 2600}; }

constexpr int Win32Platform = GetVersionEx().PlatformId;
constexpr int Win32MajorVersion = GetVersionEx().MajorVersion;
constexpr int Win32MinorVersion = GetVersionEx().MinorVersion;
// The controls' new-style look (three-dimensional edges, the system font).
constexpr bool NewStyleControls = true;
