#include "platform/core/string_table.h"

#include <gtest/gtest.h>

#include "platform/core/resources.h"

// The program's own tables first: no part may take another's number. Then
// planted tables that clash, inside one file and across two.
TEST(StringTable, NumbersStandOnceAcrossAllTables) {
  EXPECT_EQ(StringTableClashes(), std::vector<std::string>{});
  static const unsigned char first[] = "# planted\n999001=One\n999002=Two\n999001=Again\n";
  static const unsigned char second[] = "999002=Other\r\n999003=Three\n";
  RegisterResource("strings/zz_planted_a.txt", first, sizeof first - 1);
  RegisterResource("strings/zz_planted_b.txt", second, sizeof second - 1);
  EXPECT_EQ(StringTableClashes(), (std::vector<std::string>{
                                      "999001 in strings/zz_planted_a.txt and strings/zz_planted_a.txt",
                                      "999002 in strings/zz_planted_a.txt and strings/zz_planted_b.txt",
                                  }));
}
