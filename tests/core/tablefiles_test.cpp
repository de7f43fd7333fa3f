#include "core/tablefiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/numbertext.h"

namespace tessora {
namespace {

BatchTable& Get(BatchTables& tables, TableId id) { return tables[static_cast<int>(id)]; }

// Types a row's inputs the way the grid reports them: store, then the row rule.
void Type(BatchTable& table, std::int32_t row, const std::vector<std::string>& inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const auto col = static_cast<std::int32_t>(i + 1);
    table.SetCell(col, row, inputs[i]);
    EvaluateRow(table, row, inputs[i]);
  }
}

std::string Csv(const BatchTable& table, const WorkProgress& progress = {}) {
  std::string out;
  WriteTableCsv(
      table,
      [&](std::string_view piece) {
        out += piece;
        return true;
      },
      progress);
  return out;
}

TEST(TableFiles, CsvFieldsAreQuotedOnlyWhereTheyMustBe) {
  const struct {
    std::string text, written;
  } cases[] = {
      {"3", "3"},
      {"", ""},
      {"勾大于股", "勾大于股"},
      {"1.5E-7", "1.5E-7"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\nonly", "\"lf\nonly\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendCsvField(out, c.text);
    EXPECT_EQ(out, c.written) << c.text;
  }
}

TEST(TableFiles, CsvHasTheMarkTheHeadersAndTheShownTextsInCrLfLines) {
  BatchTables tables = MakeBatchTables();
  BatchTable& a = Get(tables, TableId::Agougucalxian);
  Type(a, 1, {"3", "4"});
  Type(a, 2, {"4", "3"});
  Type(a, 3, {"1", "1"});
  a.SetRowCount(5);
  EXPECT_EQ(Csv(a),
            "\xEF\xBB\xBF"
            "勾,股,弦\r\n"
            "3,4,5\r\n"
            "4,3,勾大于股\r\n"
            "1,1,1.4142135623731\r\n"
            ",,\r\n");

  BatchTable& d = Get(tables, TableId::Dsjxcheck);
  d.SetRowCount(2);
  Type(d, 1, {"3", "4", "5"});
  EXPECT_EQ(Csv(d), "\xEF\xBB\xBF勾,股,弦,判定\r\n3,4,5,是\r\n");
  // A header that needs quoting gets it too.
  d.SetCell(4, 0, "判定,结果");
  EXPECT_EQ(Csv(d), "\xEF\xBB\xBF勾,股,弦,\"判定,结果\"\r\n3,4,5,是\r\n");
}

TEST(TableFiles, CsvWritingStopsWhenTheWriterOrTheProgressSaysSo) {
  BatchTables tables = MakeBatchTables();
  BatchTable& e = Get(tables, TableId::Ecalsqr);
  e.SetRowCount(200'001);
  for (std::int32_t row = 1; row < e.RowCount(); ++row) e.SetCell(1, row, IntToText(row));

  std::int64_t lastDone = -1, calls = 0;
  const std::string whole = Csv(e, [&](std::int64_t done, std::int64_t total) {
    EXPECT_EQ(total, 200'000);
    EXPECT_GE(done, lastDone);
    lastDone = done;
    ++calls;
    return true;
  });
  EXPECT_EQ(lastDone, 200'000);
  EXPECT_GT(calls, 3);
  EXPECT_TRUE(whole.ends_with("\r\n199999,\r\n200000,\r\n"));

  int pieces = 0;
  EXPECT_FALSE(WriteTableCsv(e, [&](std::string_view) { return ++pieces < 2; }));
  EXPECT_EQ(pieces, 2);
  int reports = 0;
  EXPECT_FALSE(WriteTableCsv(
      e, [](std::string_view) { return true; },
      [&](std::int64_t, std::int64_t) { return ++reports < 3; }));
  EXPECT_EQ(reports, 3);
}

TEST(TableFiles, ANumberCellOnlyForTheNumbersOwnShownForm) {
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"3", true, 3},
      {"0.5", true, 0.5},
      {"1.4142135623731", true, 1.4142135623731},
      {"123456789012345", true, 123456789012345.0},
      {"1.5E-7", true, 1.5e-7},
      {"1E15", true, 1e15},
      {"2.5E300", true, 2.5e300},
      {"0", true, 0},
      // Forms a spreadsheet would show otherwise, or digits a double does not hold.
      {"007", false, 0},
      {"3.0", false, 0},
      {"3.", false, 0},
      {".5", false, 0},
      {"1e15", false, 0},
      {"1000000000000000", false, 0},
      {"3.14159265358979323846", false, 0},
      {"1E400", false, 0},
      {"1E-400", false, 0},
      {"勾大于股", false, 0},
      {"是", false, 0},
      {"", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {" 3", false, 0},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = SheetNumber(c.text);
    EXPECT_EQ(got.has_value(), c.number) << c.text;
    if (got && c.number) {
      EXPECT_EQ(*got, c.value) << c.text;
    }
  }
}

TEST(TableFiles, SheetWidthsCountWideCharactersTwice) {
  EXPECT_EQ(SheetTextWidth(""), 0);
  EXPECT_EQ(SheetTextWidth("1.4142135623731"), 15);
  EXPECT_EQ(SheetTextWidth("勾大于股"), 8);
  EXPECT_EQ(SheetTextWidth("被开方数"), 8);
}

TEST(TableFiles, XlsxIsAZipWorkbookWithOneSheetPerTable) {
  BatchTables tables = MakeBatchTables();
  Type(Get(tables, TableId::Agougucalxian), 1, {"3", "4"});
  std::vector<SheetSource> sheets;
  for (const BatchTable& table : tables) sheets.push_back({&table, table.ChoiceName()});
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "tessora_tablefiles_test.xlsx";
  std::filesystem::remove(path);
  const XlsxOutcome outcome = WriteTablesXlsx(path.string(), sheets);
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_EQ(outcome.error, "");
  std::ifstream in(path, std::ios::binary);
  std::string magic(4, '\0');
  in.read(magic.data(), 4);
  EXPECT_EQ(magic, std::string("PK\x03\x04", 4));
  std::filesystem::remove(path);

  // A cancel writes nothing at all; the library only writes when the workbook is closed.
  const XlsxOutcome cancelled =
      WriteTablesXlsx(path.string(), sheets, [](std::int64_t, std::int64_t) { return false; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(std::filesystem::exists(path));

  // A folder that does not exist is reported, not thrown.
  const XlsxOutcome failed = WriteTablesXlsx("/nonexistent-folder/x.xlsx", sheets);
  EXPECT_NE(failed.error, "");
}

}  // namespace
}  // namespace tessora
