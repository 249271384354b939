#pragma once
// A headless screen and a fresh Application for each test, the program's
// services with message boxes recorded instead of shown; TearDown puts back
// the former application, services and fonts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/application.h"
#include "platform/gfx/text.h"
#include "platform/services/scoped_services.h"
#include "platform/win/headless/headless_backend.h"

class HeadlessAppTest : public ::testing::Test {
protected:
  // Fonts: whether text is measured with the deterministic fonts.
  explicit HeadlessAppTest(TSize Screen = {1024, 768}, bool Fonts = true) : FScreen(Screen), FFonts(Fonts) {}

  void SetUp() override {
    Headless = &THeadlessBackend::Install(FScreen);
    FFontsWereDeterministic = DeterministicFonts();
    if (FFonts) SetDeterministicFonts(true);
    FFormerApplication = Application;
    Application = new TApplication(nullptr);
    FServices.emplace([this](TServices& Record) {
      Record = TServices();
      Record.MessageBox = [this](const std::string& Text, const std::string&, UINT) {
        Boxes.push_back(Text);
        return BoxAnswer;
      };
    });
  }

  void TearDown() override {
    Application->Free();
    Application = FFormerApplication;
    FServices.reset();
    DoneWindowSystem();
    if (FFonts) SetDeterministicFonts(FFontsWereDeterministic);
  }

  THeadlessBackend* Headless = nullptr;
  std::vector<std::string> Boxes;  // texts of the message boxes shown
  UINT BoxAnswer = IDOK;           // what every message box answers

private:
  TSize FScreen;
  bool FFonts;
  bool FFontsWereDeterministic = false;
  TApplication* FFormerApplication = nullptr;
  std::optional<TScopedServices> FServices;
};
