#pragma once
// The program's forms on a copy of the sample table, on the headless
// screen, with message boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/options_form.h"
#include "orgchart/db_chart.h"
#include "platform/data/field.h"
#include "platform/data/table.h"
#include "platform/os/file_names.h"
#include "tests/support/node_table.h"
#include "tests/support/headless_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/units_environment.h"

using TRecord = std::map<std::string, std::string>;  // field name -> text, "null" for null

// Every record of the node table in Folder by its ID.
inline std::map<int, TRecord> ReadRecords(const std::string& Folder) {
  TTable table(nullptr);
  table.SetDatabaseName(Folder + "/");
  table.SetTableName("ZENDRIK.DB");
  table.Open();
  const TParadoxColumns columns = NodeColumns();
  std::map<int, TRecord> records;
  for (table.First(); !table.Eof(); table.Next()) {
    TRecord& record = records[table.FieldByName("ID")->AsInteger()];
    for (const TParadoxColumn& column : columns) {
      TField* field = table.FieldByName(column.Name);
      record[column.Name] = field->IsNull() ? "null" : field->AsString();
    }
  }
  return records;
}

class ProgramTest : public HeadlessAppTest {
protected:
  using HeadlessAppTest::HeadlessAppTest;

  void SetUp() override {
    HeadlessAppTest::SetUp();
    TMainForm::TableFolder = [this] { return Folder.Path() + "/"; };
  }

  void TearDown() override {
    HeadlessAppTest::TearDown();
    TMainForm::TableFolder = ExecutableFolder;
  }

  std::string TablePath() const { return Folder.File("ZENDRIK.DB"); }
  void CopySampleTable() { std::filesystem::copy_file(ExecutableFolder() + "ZENDRIK.DB", TablePath()); }

  // Creates the forms as the program's entry does and shows the main one.
  void StartProgram() {
    Form = Application->CreateForm<TMainForm>();
    Options = Application->CreateForm<TOptionsForm>();
    Form->Show();
    Application->ProcessMessages();
  }
  // Closes the main form and frees the forms, the dialog first, as the
  // program's end does.
  void CloseProgram() {
    Form->Close();
    Application->ProcessMessages();
    Options->Free();
    Form->Free();
  }

  TqvDbOcNode* Node(int Id) const { return Form->Tree->FindNode(Id); }

  TTempFolder Folder;
  TMainForm* Form = nullptr;
  TOptionsForm* Options = nullptr;
};
