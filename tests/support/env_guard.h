#pragma once
// Sets or unsets an environment variable for one test and puts the former
// value back.

#include <cstdlib>
#include <string>

class TEnvGuard {
public:
  TEnvGuard(const char* name, const std::string& value) : TEnvGuard(name) { ::setenv(name, value.c_str(), 1); }
  // Unsets it.
  explicit TEnvGuard(const char* name) : FName(name) {
    if (const char* former = std::getenv(name)) FFormer = former, FHadValue = true;
    ::unsetenv(name);
  }
  ~TEnvGuard() { FHadValue ? ::setenv(FName, FFormer.c_str(), 1) : ::unsetenv(FName); }
  TEnvGuard(const TEnvGuard&) = delete;
  TEnvGuard& operator=(const TEnvGuard&) = delete;

private:
  const char* FName;
  std::string FFormer;
  bool FHadValue = false;
};
