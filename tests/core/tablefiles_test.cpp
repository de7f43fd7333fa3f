#include "core/tablefiles.h"

#include <gtest/gtest.h>
#if __has_include(<iconv.h>)
#include <iconv.h>
#define TESSORA_HAVE_ICONV 1
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/numbertext.h"
#include "core/rowops.h"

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
  // Windows removes no file that is still open.
  in.close();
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

namespace tessora {
namespace {

std::vector<std::string> Texts(const BatchTable& table) {
  std::vector<std::string> texts;
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table.ColCount(); ++col) texts.push_back(table.Cell(col, row));
  }
  return texts;
}

// Reads the file into a fresh copy of the table and returns what the table then holds.
BatchTable Imported(const BatchTable& like, const std::string& bytes) {
  ImportResult result = ReadTableFile(like, bytes);
  EXPECT_EQ(result.refusal, "");
  EXPECT_FALSE(result.cancelled);
  BatchTable table = like.EmptyCopy(2);
  if (result.table) table.TakeContents(*result.table);
  return table;
}

std::string Gb18030(const std::string& utf8) {
#ifndef TESSORA_HAVE_ICONV
  return utf8;
#else
  std::string out;
  const iconv_t converter = iconv_open("GB18030", "UTF-8");
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  out.resize(utf8.size() * 2 + 8);
  char* at = out.data();
  std::size_t outLeft = out.size();
  iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
#endif
}

TEST(TableFiles, EveryTableComesBackFromItsCsvWithTheSameTexts) {
  BatchTables tables = MakeBatchTables();
  Type(Get(tables, TableId::Agougucalxian), 1, {"3", "4"});
  Type(Get(tables, TableId::Agougucalxian), 2, {"4", "3"});
  Type(Get(tables, TableId::Agougucalxian), 4, {"007", "1.50"});
  Type(Get(tables, TableId::Bgouxiancalgu), 1, {"3", "5"});
  Type(Get(tables, TableId::Bgouxiancalgu), 2, {"5", "3"});
  Type(Get(tables, TableId::Cguxiancalgou), 3, {"4", "5"});
  Type(Get(tables, TableId::Dsjxcheck), 1, {"3", "4", "5"});
  Type(Get(tables, TableId::Dsjxcheck), 2, {"0.6", "0.8", "1"});
  Type(Get(tables, TableId::Dsjxcheck), 3, {"1", "2", "3"});
  Type(Get(tables, TableId::Ecalsqr), 1, {"123456789"});
  Type(Get(tables, TableId::Ecalsqr), 8, {"0.00001"});
  Type(Get(tables, TableId::Fcalsqrt), 1, {"2"});
  Type(Get(tables, TableId::Fcalsqrt), 2, {"3.14159265358979323846264338327950288"});
  Get(tables, TableId::Fcalsqrt).SetRowCount(20);
  for (const BatchTable& table : tables) {
    const BatchTable back = Imported(table, Csv(table));
    EXPECT_EQ(Texts(back), Texts(table)) << table.GridName();
  }
}

// The million-row round trip runs in bench/tablefiles_bench.cpp, which checks the texts too.

TEST(TableFiles, FilesInTheEncodingsSpreadsheetsWrite) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& a = Get(tables, TableId::Agougucalxian);
  const std::string csv = "勾,股\r\n3,4\r\n5,12\r\n";
  const std::string utf16le = std::string("\xFF\xFE", 2) + [] {
    const std::u16string text = u"勾\t股\r\n3\t4\r\n5\t12\r\n";
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  }();
  const struct {
    const char* name;
    std::string bytes, encoding;
    bool converted = false;
  } cases[] = {
      {"UTF-8 with the mark", std::string(kUtf8Bom) + csv, "UTF-8"},
      {"UTF-8", csv, "UTF-8"},
      {"GB18030", Gb18030(csv), "GB18030", true},
      {"tab-separated GBK", Gb18030("勾\t股\n3\t4\n5\t12\n"), "GB18030", true},
      {"UTF-16 with the mark", utf16le, "UTF-16LE", true},
      {"no header, LF, no last break", "3,4\n5,12", "UTF-8"},
  };
  for (const auto& c : cases) {
#ifndef TESSORA_HAVE_ICONV
    // Built without iconv (Windows): only UTF-8 is read yet.
    if (c.converted) continue;
#endif
    EXPECT_EQ(DecodeTableText(c.bytes).encoding, c.encoding) << c.name;
    const BatchTable back = Imported(a, c.bytes);
    EXPECT_EQ(back.RowCount(), 3) << c.name;
    EXPECT_EQ(back.Cell(3, 1), "5") << c.name;
    EXPECT_EQ(back.Cell(3, 2), "13") << c.name;
  }
#ifdef TESSORA_HAVE_ICONV
  // GBK bytes happen to form valid UTF-8 only by chance; a text that is both is read as UTF-8.
  EXPECT_EQ(DecodeTableText(Gb18030("勾")).encoding, "GB18030");
#endif
}

TEST(TableFiles, BadFilesAreRefusedWithTheirLineAndColumn) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& a = Get(tables, TableId::Agougucalxian);
  const std::string binaryRefusal =
      "这个文件不是文本表格（其中有二进制数据），不能导入。请选择CSV文件或以制表符分隔的文本文件。";
  std::string tooManyRows = "勾,股\r\n";
  for (int i = 0; i <= kMaxDataRows; ++i) tooManyRows += "1,2\r\n";
  const struct {
    const char* name;
    std::string bytes, refusal;
  } cases[] = {
      {"png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), binaryRefusal},
      {"nul in text", std::string("3,4\n\0", 5), binaryRefusal},
      {"no known encoding", "3,4\n\xFF\xFF\xFF",
       "这个文件的文字编码无法识别，不能导入。请把它保存为UTF-"
       "8或GB18030（GBK）编码的CSV文件后再导入。"},
      {"empty", "", "文件是空的，没有可导入的内容。"},
      {"empty lines", "\r\n\r\n", "文件是空的，没有可导入的内容。"},
      {"the mark alone", std::string(kUtf8Bom), "文件是空的，没有可导入的内容。"},
      {"header alone", "勾,股,弦\r\n", "文件中只有表头，没有可导入的数据。"},
      {"unclosed quote", "3,4\r\n\"5,12\r\n", "文件第2行的引号没有结束，不能导入。"},
      {"text after a quote", "3,4\r\n\"5\"x,12\r\n",
       "文件第2行的引号位置不对：引号后面还有文字，不能导入。"},
      {"quote inside a cell", "3,4\r\n5\"5,12\r\n",
       "文件第2行的引号位置不对：引号只能包住整个单元格，不能导入。"},
      {"a line break in a cell", "3,4\r\n\"5\n6\",12\r\n",
       "文件第2行第1列的“5\n6”不是数字，不能导入。导入的内容只能由数字和最多一个小数点组成。"},
      {"three cells without a header", "3,4\r\n5,12,13\r\n",
       "文件第2行有3列，多于表格“已知勾和股，计算弦”的2个输入列，不能导入。"},
      {"four cells under three headers", "勾,股,弦\r\n3,4,5\r\n5,12,13,x\r\n",
       "文件第3行有4列，多于表格“已知勾和股，计算弦”的2个输入列，不能导入。"},
      {"a letter", "勾,股\r\n3,4\r\n5,1x2\r\n",
       "文件第3行第2列的“1x2”不是数字，不能导入。导入的内容只能由数字和最多一个小数点组成。"},
      {"a sign", "3,-4\r\n",
       "文件第1行第2列的“-4”不是数字，不能导入。导入的内容只能由数字和最多一个小数点组成。"},
      {"numbered, a letter", ",勾,股,弦\r\n1,3,4,5\r\n2,a,4,\r\n",
       "文件第3行第2列的“a”不是数字，不能导入。导入的内容只能由数字和最多一个小数点组成。"},
      {"headers in the wrong place", "股,弦\r\n3,4\r\n",
       "文件第1行第1列的“股”不是数字，不能导入。导入的内容只能由数字和最多一个小数点组成。"},
      {"a million and one rows", tooManyRows,
       "文件中的数据超过1000000行，表格最多只能有1000000行，不能导入。"},
  };
  for (const auto& c : cases) {
    const ImportResult result = ReadTableFile(a, c.bytes);
    EXPECT_EQ(result.refusal, c.refusal) << c.name;
    EXPECT_FALSE(result.table) << c.name;
  }
  EXPECT_EQ(CheckImportSize(kMaxImportBytes), "");
  EXPECT_EQ(CheckImportSize(std::int64_t{2} << 30),
            "文件有2048 MB，超过了导入文件256 MB的上限，不能导入。");
}

TEST(TableFiles, QuotedFieldsAndTheRowNumbersOfAWholeTableCopy) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& d = Get(tables, TableId::Dsjxcheck);
  const BatchTable back = Imported(d, ",勾,股,弦,判定\r\n1,\"3\",\"4\",5,是\r\n2,,,,\r\n");
  EXPECT_EQ(back.RowCount(), 3);
  EXPECT_EQ(back.Cell(4, 1), "是");
  EXPECT_EQ(back.Cell(1, 2), "");
}

TEST(TableFiles, ACancelledImportGivesNothing) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& e = Get(tables, TableId::Ecalsqr);
  std::string bytes;
  for (int i = 1; i <= 200'000; ++i) bytes += std::to_string(i) + "\n";
  int calls = 0;
  const ImportResult result =
      ReadTableFile(e, bytes, [&](std::int64_t, std::int64_t) { return ++calls < 3; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.table);
}

}  // namespace
}  // namespace tessora
