#include "core/tablefiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <string>
#include <vector>

#include "core/numbertext.h"
#include "core/rowops.h"
#include "core/tabletext.h"
#include "core/valuefill.h"
#include "xlsxcells.h"

namespace tessora {
namespace {

// The numeric value of the id is the table's index. The reference points into the caller's tables
// and lives only as long as they do.
BatchTable& Get(BatchTables& tables, TableId id) { return tables[static_cast<int>(id)]; }

// Types a row's inputs the way the grid reports them: store, then the row rule.
void Type(BatchTable& table, std::int32_t row, const std::vector<std::string>& inputs) {
  // Input i goes to column i+1 because column 0 holds the row number. The row is evaluated after
  // every stored cell, so the rule also runs while later inputs are still empty.
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const auto col = static_cast<std::int32_t>(i + 1);
    table.SetCell(col, row, inputs[i]);
    EvaluateRow(table, row, inputs[i]);
  }
}

// Gathers the pieces handed to the writer into one string. The writer callback accepts everything,
// so only the progress callback can end the export early, and the text then holds just what was
// written up to that point.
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
      // What a spreadsheet would run is made text; numbers stay numbers.
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"+1", "\"'+1\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"-", "\"'-\""},
      {"-2+3", "\"'-2+3\""},
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"-1", "-1"},
      {"-1.5E-7", "-1.5E-7"},
      {"-.5", "-.5"},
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
  // The row count includes the header row, so 5 means four data rows. Row 4 was never typed and
  // comes out as two bare commas.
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
  // One header row plus 200,000 data rows; the progress total below counts the data rows only.
  e.SetRowCount(200'001);
  // Only the input column is stored and no row is evaluated, so each line ends right after its
  // comma, as the tail checked below expects.
  for (std::int32_t row = 1; row < e.RowCount(); ++row) e.SetCell(1, row, IntToText(row));

  std::int64_t lastDone = -1, calls = 0;
  // Progress may repeat a value but must not go back, and it has to finish exactly at the total.
  const std::string whole = Csv(e, [&](std::int64_t done, std::int64_t total) {
    EXPECT_EQ(total, 200'000);
    EXPECT_GE(done, lastDone);
    lastDone = done;
    ++calls;
    return true;
  });
  EXPECT_EQ(lastDone, 200'000);
  // More than three reports are needed for the cancel at the third report, further down, to fall
  // inside the work.
  EXPECT_GT(calls, 3);
  EXPECT_TRUE(whole.ends_with("\r\n199999,\r\n200000,\r\n"));

  // The writer refuses its second piece. The count must stay at exactly 2, which proves that
  // nothing is offered after a refusal.
  int pieces = 0;
  EXPECT_FALSE(WriteTableCsv(e, [&](std::string_view) { return ++pieces < 2; }));
  EXPECT_EQ(pieces, 2);
  // The same for progress: the third report answers false, the export returns false and no fourth
  // report follows.
  int reports = 0;
  EXPECT_FALSE(WriteTableCsv(
      e, [](std::string_view) { return true; },
      [&](std::int64_t, std::int64_t) { return ++reports < 3; }));
  EXPECT_EQ(reports, 3);
}

TEST(TableFiles, ANumberCellOnlyForTheNumbersOwnShownForm) {
  // A text becomes a number only if that number would be shown as the very same text.
  // 123456789012345 has fifteen digits and qualifies, while 1000000000000000 does not, because its
  // shown form is 1E15. 1E400 and 1E-400 lie outside the range of a double. Whatever fails stays
  // text, so the sheet shows what the table shows.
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
    // The value is read only when there is one and one was expected; a wrong has_value() has
    // already been reported above.
    if (got && c.number) {
      EXPECT_EQ(*got, c.value) << c.text;
    }
  }
}

// Width goes by character and not by byte: four Chinese characters take twelve bytes in UTF-8 but
// count as 8.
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
  EXPECT_EQ(failed.error, "文件夹不存在");
}

// Descriptors of this process open on files in the folder, deleted ones included.
int OpenFilesIn(const std::filesystem::path& folder) {
  int open = 0;
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    if (!error && target.rfind(folder.string(), 0) == 0) ++open;
  }
  return open;
}

TEST(TableFiles, AnXlsxGivenUpOrFailedKeepsNoScratchFileOpen) {
  if (!std::filesystem::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc to count descriptors";
  BatchTables tables = MakeBatchTables();
  for (BatchTable& table : tables) {
    table.SetRowCount(40'001);
    for (std::int32_t row = 1; row <= 40'000; ++row) table.SetCell(1, row, IntToText(row));
  }
  std::vector<SheetSource> sheets;
  for (const BatchTable& table : tables) sheets.push_back({&table, table.GridName()});
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "tessora_xlsx_scratch_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const int before = OpenFilesIn(folder);
  // Cancelled in the third sheet, and failed when the workbook is written.
  int calls = 0;
  const XlsxOutcome cancelled = WriteTablesXlsx(
      folder / "c.xlsx", sheets, [&](std::int64_t, std::int64_t) { return ++calls < 6; }, folder);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(OpenFilesIn(folder), before);
  const XlsxOutcome failed = WriteTablesXlsx(folder / "none" / "f.xlsx", sheets, {}, folder);
  EXPECT_EQ(failed.error, "文件夹不存在");
  EXPECT_EQ(OpenFilesIn(folder), before);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

TEST(TableFiles, AnXlsxCellPastTheSpreadsheetsLimitIsNamed) {
  BatchTables tables = MakeBatchTables();
  BatchTable& b = Get(tables, TableId::Bgouxiancalgu);
  b.SetCell(2, 3, std::string(kMaxSheetCellChars, '7'));
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "tessora_xlsx_limit_test.xlsx";
  std::filesystem::remove(path);
  EXPECT_EQ(WriteTablesXlsx(path, {{&b, "b"}}).error, "");
  std::filesystem::remove(path);
  // Characters are counted, not bytes: 32,767 Chinese characters still fit.
  b.SetCell(2, 3, "勾" + std::string(kMaxSheetCellChars, '7'));
  EXPECT_EQ(WriteTablesXlsx(path, {{&b, "b"}}).error,
            "表格“已知勾和弦，计算股”第3行“弦”列的单元格有32768个字符，超过了xlsx工作表每个单元格"
            "32767个字符的上限。CSV文件没有这个上限");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TableFiles, SystemErrorsInTheUsersWords) {
  const std::pair<int, std::string> cases[] = {
      {ENOSPC, "磁盘已满"},          {EROFS, "只读的文件系统"},     {EACCES, "没有写入的权限"},
      {ENAMETOOLONG, "文件名太长"}, {ENOENT, "文件夹不存在"},      {EFBIG, "文件超过了允许的大小"},
      {0, ""},                      {EINTR, ""},
  };
  for (const auto& [error, reason] : cases) EXPECT_EQ(FileErrorReason(error), reason) << error;
}

}  // namespace
}  // namespace tessora

namespace tessora {
namespace {

// Row 0 and column 0 are included, so a comparison covers the headers and row numbers as well as
// the data.
std::vector<std::string> Texts(const BatchTable& table) {
  std::vector<std::string> texts;
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table.ColCount(); ++col) texts.push_back(table.Cell(col, row));
  }
  return texts;
}

// Reads the file into a fresh copy of the table and returns what the table then holds.
BatchTable Imported(const BatchTable& like, const std::string& bytes) {
  // The copy starts with the header and one empty data row and then takes over the contents that
  // were read. If the import was refused, the failure is recorded here and the nearly empty table
  // is returned, so the caller's comparisons fail too.
  ImportResult result = ReadTableFile(like, bytes);
  EXPECT_EQ(result.refusal, "");
  EXPECT_FALSE(result.cancelled);
  BatchTable table = like.EmptyCopy(2);
  if (result.table) table.TakeContents(*result.table);
  return table;
}

// The headers in GB18030, as a spreadsheet saves them; every other character is ASCII.
std::string Gb18030(std::string text) {
  const struct {
    std::string_view utf8, gb;
  } headers[] = {{"勾", "\xB9\xB4"}, {"股", "\xB9\xC9"}, {"弦", "\xCF\xD2"}};
  for (const auto& h : headers) {
    for (std::size_t at; (at = text.find(h.utf8)) != std::string::npos;) {
      text.replace(at, h.utf8.size(), h.gb);
    }
  }
  return text;
}

TEST(TableFiles, EveryTableComesBackFromItsCsvWithTheSameTexts) {
  BatchTables tables = MakeBatchTables();
  // The rows leave gaps on purpose (row 3 here stays empty), since empty rows must keep their
  // place. Texts such as 007, 1.50 and the long decimal must come back as typed and not as
  // normalized numbers.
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
  // Eighteen or so rows after the last typed one are empty, and they have to survive the round
  // trip too.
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

// A file typed with a Chinese input method on: its full-width digits and points are the plain
// ones, as where they are typed or pasted; a letter among them is still no number.
TEST(TableFiles, InputMethodDigitsAndPointsImportAsPlainOnes) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& a = Get(tables, TableId::Agougucalxian);
  const BatchTable back = Imported(a, "勾,股\r\n３。５,１２\r\n．５,12\r\n");
  EXPECT_EQ(back.Cell(1, 1), "3.5");
  EXPECT_EQ(back.Cell(2, 1), "12");
  EXPECT_EQ(back.Cell(3, 1), "12.5");
  EXPECT_EQ(back.Cell(1, 2), ".5");
  EXPECT_EQ(back.Cell(3, 2), "12.0104121494643");
  const ImportResult refused = ReadTableFile(a, "３ｘ,4\r\n");
  EXPECT_NE(refused.refusal.find("第1行第1列"), std::string::npos) << refused.refusal;
}

TEST(TableFiles, BadFilesAreRefusedWithTheirLineAndColumn) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& a = Get(tables, TableId::Agougucalxian);
  const std::string binaryRefusal =
      "这个文件不是文本表格（其中有二进制数据），不能导入。请选择CSV文件或以制表符分隔的文本文件。";
  const std::string kOnlyNumbers =
      "导入的内容只能是由数字和最多一个小数点组成的数，可以带负号和指数（如-2、1.5E-7）。";
  const std::string kReadable =
      "请把它保存为UTF-8、GB18030（GBK）或带字节顺序标记的UTF-16编码的CSV文件后再导入。";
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
       "文件第2行第1列的“5\n6”不是数字，不能导入。" + kOnlyNumbers},
      {"four cells without a header", "3,4\r\n5,12,13,14\r\n",
       "文件第2行有4列，多于表格“已知勾和股，计算弦”的3列（2个输入列和1个结果列），不能导入。"},
      {"four cells under three headers", "勾,股,弦\r\n3,4,5\r\n5,12,13,x\r\n",
       "文件第3行有4列，多于第1行表头的3列，不能导入。"},
      {"two cells under one header", "勾\r\n3,4\r\n", "文件第2行有2列，多于第1行表头的1列，不能导入。"},
      // A first line that is not the headers in their order is data, and not numbers.
      {"headers in another order", "股,勾,弦\r\n3,4\r\n",
       "文件第1行第1列的“股”不是数字，不能导入。" + kOnlyNumbers},
      {"headers and a trailing comma", "勾,股,\r\n3,4\r\n",
       "文件第1行第1列的“勾”不是数字，不能导入。" + kOnlyNumbers},
      {"a text a cell editor's paste can leave", "勾,股,弦\r\n12-5e3abc,4,\r\n",
       "文件第2行第1列的“12-5e3abc”不是数字，不能导入。" + kOnlyNumbers},
      {"signs and exponents out of place", "3,4\r\n--1,5\r\n",
       "文件第2行第1列的“--1”不是数字，不能导入。" + kOnlyNumbers},
      {"a lone minus", "-,5\r\n", "文件第1行第1列的“-”不是数字，不能导入。" + kOnlyNumbers},
      {"an exponent without digits", "1E,5\r\n",
       "文件第1行第1列的“1E”不是数字，不能导入。" + kOnlyNumbers},
      {"an exponent alone", "E5,5\r\n", "文件第1行第1列的“E5”不是数字，不能导入。" + kOnlyNumbers},
      {"a plus", "+1,5\r\n", "文件第1行第1列的“+1”不是数字，不能导入。" + kOnlyNumbers},
      // An exponent reaches past the range in a few characters; TextToReal reads no exponent
      // digit after the value 500, so "1E71733" is no number to it either.
      {"an exponent past the range", "3,1E5000\r\n",
       "文件第1行第2列的“1E5000”超出了数的范围，不能导入。"},
      {"an exponent TextToReal stops reading", "3,1E71733\r\n",
       "文件第1行第2列的“1E71733”超出了数的范围，不能导入。"},
      // Under the headers a result is kept, so it must be one the rules write.
      {"a result no rule writes", "勾,股,弦\r\n3,4,5\r\n6,5,-\r\n",
       "文件第3行第3列的“-”不是数字，不能导入。" + kOnlyNumbers},
      // Digits past the extended range, however many, are refused at once and quoted short.
      {"a 50 MB cell of digits", std::string(50 << 20, '9') + ",4",
       "文件第1行第1列的“" + std::string(40, '9') + "…”超出了数的范围，不能导入。"},
      {"UTF-16 without the mark", std::string("3\0,\0" "4\0\r\0\n\0" "5\0,\0" "6\0", 16),
       "这个文件的文字编码是没有字节顺序标记（BOM）的UTF-16，本程序不能读取，不能导入。" + kReadable},
      {"UTF-16BE without the mark", std::string("\0" "3\0,\0" "4\0\r\0\n\0" "5\0,\0" "6", 16),
       "这个文件的文字编码是没有字节顺序标记（BOM）的UTF-16，本程序不能读取，不能导入。" + kReadable},
      {"UTF-32 with the mark", std::string("\xFF\xFE\0\0" "3\0\0\0" ",\0\0\0" "4\0\0\0", 16),
       "这个文件的文字编码是UTF-32，本程序不能读取，不能导入。" + kReadable},
      {"UTF-32 without the mark", std::string("3\0\0\0" ",\0\0\0" "4\0\0\0" "\n\0\0\0", 16),
       "这个文件的文字编码是UTF-32，本程序不能读取，不能导入。" + kReadable},
      {"a letter", "勾,股\r\n3,4\r\n5,1x2\r\n",
       "文件第3行第2列的“1x2”不是数字，不能导入。" + kOnlyNumbers},
      {"numbered, a letter", ",勾,股,弦\r\n1,3,4,5\r\n2,a,4,\r\n",
       "文件第3行第2列的“a”不是数字，不能导入。" + kOnlyNumbers},
      {"headers in the wrong place", "股,弦\r\n3,4\r\n",
       "文件第1行第1列的“股”不是数字，不能导入。" + kOnlyNumbers},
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

TEST(TableFiles, ResultsAsTheRowRulesLeaveThem) {
  BatchTables tables = MakeBatchTables();
  // Without a header the result column is left out, as a paste leaves it, and recomputed.
  const BatchTable a = Imported(Get(tables, TableId::Agougucalxian), "3,4,99\r\n5,12\r\n");
  EXPECT_EQ(a.Cell(3, 1), "5");
  EXPECT_EQ(a.Cell(3, 2), "13");
  // Under the table's headers the result column is recomputed too.
  const BatchTable b = Imported(Get(tables, TableId::Bgouxiancalgu),
                                "勾,弦,股\r\n5,3,勾大于股\r\n3,5,99\r\n");
  EXPECT_EQ(b.Cell(3, 1), "");
  EXPECT_EQ(b.Cell(3, 2), "4");
  // Where the rule fails, the file's result stays, as the rule left it in the table exported,
  // and the failure is reported as after a paste.
  const ImportResult f =
      ReadTableFile(Get(tables, TableId::Fcalsqrt), "被开方数,根指数\r\n-4,2\r\n9,3\r\n");
  ASSERT_TRUE(f.table);
  EXPECT_TRUE(f.failure);
  EXPECT_EQ(f.table->Cell(2, 1), "2");
  EXPECT_EQ(f.table->Cell(2, 2), "3");
  const BatchTable d = Imported(Get(tables, TableId::Dsjxcheck), "勾,股,弦,判定\r\n3,4,5,是\r\n");
  EXPECT_EQ(d.Cell(4, 1), "是");
  // Numbers as the fills write them.
  const BatchTable e = Imported(Get(tables, TableId::Ecalsqr), "-2\r\n1.5E-7\r\n-1E15\r\n");
  EXPECT_EQ(e.Cell(2, 1), "4");
  EXPECT_EQ(e.Cell(2, 2), "2.25E-14");
  EXPECT_EQ(e.Cell(2, 3), "1E30");
}

TEST(TableFiles, QuotedFieldsAndTheRowNumbersOfAWholeTableCopy) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& d = Get(tables, TableId::Dsjxcheck);
  // The empty first header marks a row-number column, so the fields after it land from column 1.
  // The second line has a number but no data and still becomes a row.
  const BatchTable back = Imported(d, ",勾,股,弦,判定\r\n1,\"3\",\"4\",5,是\r\n2,,,,\r\n");
  EXPECT_EQ(back.RowCount(), 3);
  EXPECT_EQ(back.Cell(4, 1), "是");
  EXPECT_EQ(back.Cell(1, 2), "");
}

TEST(TableFiles, ACancelledImportGivesNothing) {
  BatchTables tables = MakeBatchTables();
  const BatchTable& e = Get(tables, TableId::Ecalsqr);
  std::string bytes;
  // Enough lines for the import to report progress at least three times; the third report cancels
  // it.
  for (int i = 1; i <= 200'000; ++i) bytes += std::to_string(i) + "\n";
  int calls = 0;
  const ImportResult result =
      ReadTableFile(e, bytes, [&](std::int64_t, std::int64_t) { return ++calls < 3; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.table);
}

}  // namespace
}  // namespace tessora

namespace tessora {
namespace {

// Random tables built by the program's own commands: typing into the input cells, both fills
// counting up and down past zero, rows added, deleted and cleared, and now and then a text that
// only a cell editor's own paste can put into a cell.
class RandomTables {
 public:
  explicit RandomTables(std::uint32_t seed) : random_(seed) {}

  BatchTables Make() {
    BatchTables tables = MakeBatchTables();
    failedFill_.assign(tables.size(), false);
    for (std::size_t t = 0; t < tables.size(); ++t) {
      BatchTable& table = tables[t];
      AddRows(table, Pick(0, 12));
      const int commands = Pick(0, 25);
      for (int k = 0; k < commands; ++k) Command(tables, table, t);
    }
    return tables;
  }
  // A fill whose recompute failed at a row left the results of the rows after it as they were,
  // no longer those of their inputs; an import computes them again.
  bool FailedFill(std::size_t table) const { return failedFill_[table]; }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Digits(int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += static_cast<char>('0' + Pick(0, 9));
    return out;
  }

  // What the key rule lets a user type into a cell or a fill's value box.
  std::string Typed() {
    switch (Pick(0, 9)) {
      case 0: return "";
      case 1: return ".";
      case 2: return Digits(Pick(1, 3)) + ".";
      case 3: return "." + Digits(Pick(1, 4));
      case 4: return Digits(Pick(16, 40));
      case 5: return "0" + Digits(Pick(1, 3));
      case 6: return Digits(Pick(1, 6)) + "." + Digits(Pick(1, 12));
      default: return Digits(Pick(1, 4));
    }
  }

  std::string RowText(const BatchTable& table) {
    return IntToText(Pick(1, std::max(1, table.RowCount() - 1)));
  }

  void Command(BatchTables& tables, BatchTable& table, std::size_t index) {
    bool fill = false;
    const int what = Pick(0, 19);
    const std::int32_t rows = table.RowCount() - 1;
    const auto column = [&] {
      const std::optional<ColumnChoice> choice = ColumnChoices(table.FillName());
      return choice->columns[static_cast<std::size_t>(Pick(0, static_cast<int>(choice->columns.size()) - 1))];
    };
    try {
      if (what < 11) {
        const std::int32_t row = Pick(1, rows), col = Pick(1, table.ResultCol() - 1);
        const std::string text = Typed();
        table.SetCell(col, row, text);
        EvaluateRow(table, row, text);
      } else if (what < 13) {
        fill = true;
        ConstantFill(tables, Typed(), RowText(table), RowText(table), table.FillName(), column());
      } else if (what < 17) {
        static const char* const kOperators[] = {"+", "-", "-", "×", "÷"};
        const std::string op = kOperators[Pick(0, 4)];
        const std::string step = op == "×" || op == "÷" ? std::vector<std::string>{"2", "0.5", "10", "1.5"}[Pick(0, 3)] : Typed();
        fill = true;
        ProgressionFill(tables, Typed(), op, step, RowText(table), RowText(table), table.FillName(),
                        column());
      } else if (what == 17) {
        AddOneRow(table);
      } else if (what == 18) {
        DeleteOneRow(table);
      } else if (Pick(0, 3) == 0) {
        // The cell editor's own paste: any text at all.
        static const char* const kPasted[] = {"12-5e3abc", "=1+1", "勾大于股", " 7", "1,5", "\"q\""};
        const std::int32_t row = Pick(1, rows), col = Pick(1, table.ResultCol() - 1);
        table.SetCell(col, row, kPasted[Pick(0, 5)]);
        EvaluateRow(table, row, table.Cell(col, row));
      } else {
        ClearTableData(table);
      }
    } catch (const ConversionError&) {
      // Shown in the error box; the table keeps what the command did before it.
      if (fill) failedFill_[index] = true;
    } catch (const FloatingPointError&) {
      if (fill) failedFill_[index] = true;
    }
  }

  std::mt19937 random_;
  std::vector<bool> failedFill_;
};

// The first input cell of the table that the import does not take, as the file names it.
std::optional<std::pair<std::int32_t, std::int32_t>> FirstUnimportable(const BatchTable& table) {
  for (std::int32_t row = 1; row < table.RowCount(); ++row) {
    for (std::int32_t col = 1; col < table.ResultCol(); ++col) {
      std::string out;
      if (AppendImportedCell(table.Cell(col, row), out) != CellJudgement::Taken) {
        return std::make_pair(row + 1, col);
      }
    }
  }
  return std::nullopt;
}

// A CSV with the cells as a spreadsheet shows the workbook's: a number cell by the text of its
// value, which is the cell's own text when the export made it a number.
std::string CsvOfSheet(const BatchTable& table, const testing::SheetCells& cells) {
  std::string out(kUtf8Bom);
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 1; col < table.ColCount(); ++col) {
      if (col > 1) out += ',';
      const auto cell = cells.find({row, col - 1});
      if (cell == cells.end()) continue;
      AppendCsvField(out, cell->second.number
                              ? RealToText(Extended(std::strtod(cell->second.text.c_str(), nullptr)))
                              : cell->second.text);
    }
    out += "\r\n";
  }
  return out;
}

// Every table the commands build comes back from its CSV and from the workbook with the very
// texts it had; one with a text no command but a paste into a cell editor writes is refused,
// naming that cell. TESSORA_ROUNDTRIP_TABLES sets how many tables (bench/roundtrip runs 10^5).
TEST(TableFiles, RandomTablesComeBackFromCsvAndXlsx) {
  const char* const wanted = std::getenv("TESSORA_ROUNDTRIP_TABLES");
  const std::int64_t tablesWanted = wanted != nullptr ? std::atoll(wanted) : 600;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("tessora_roundtrip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xlsx");
  std::int64_t tables = 0, refused = 0, inputsOnly = 0, failures = 0;
  for (std::uint32_t seed = 1; tables < tablesWanted && failures < 5; ++seed) {
    RandomTables maker(seed);
    const BatchTables made = maker.Make();
    std::vector<SheetSource> sheets;
    for (const BatchTable& table : made) sheets.push_back({&table, table.GridName()});
    std::filesystem::remove(path);
    const XlsxOutcome written = WriteTablesXlsx(path, sheets);
    ASSERT_EQ(written.error, "") << "seed " << seed;
    const std::optional<std::vector<testing::SheetCells>> book = testing::ReadWorkbookCells(path);
    ASSERT_TRUE(book && book->size() == made.size()) << "seed " << seed;
    for (std::size_t t = 0; t < made.size(); ++t, ++tables) {
      const BatchTable& table = made[t];
      const auto unimportable = FirstUnimportable(table);
      for (const bool fromXlsx : {false, true}) {
        const std::string bytes = fromXlsx ? CsvOfSheet(table, (*book)[t]) : Csv(table);
        ImportResult result = ReadTableFile(table, bytes);
        const std::string where = "seed " + std::to_string(seed) + ", " + table.GridName() +
                                  (fromXlsx ? ", xlsx" : ", csv");
        if (unimportable) {
          const std::string place = "文件第" + std::to_string(unimportable->first) + "行第" +
                                    std::to_string(unimportable->second) + "列";
          if (result.refusal.rfind(place, 0) != 0 && ++failures) {
            ADD_FAILURE() << where << ": " << result.refusal << " instead of " << place;
          }
          refused += fromXlsx ? 0 : 1;
          continue;
        }
        if (!result.refusal.empty() || !result.table) {
          ++failures;
          ADD_FAILURE() << where << ": refused: " << result.refusal;
          continue;
        }
        BatchTable back = table.EmptyCopy(2);
        back.TakeContents(*result.table);
        if (maker.FailedFill(t)) {
          ++inputsOnly;
          for (std::int32_t row = 0; row < table.RowCount(); ++row) back.SetCell(table.ResultCol(), row, table.Cell(table.ResultCol(), row));
        }
        if (back.RowCount() != table.RowCount() || Texts(back) != Texts(table)) {
          ++failures;
          EXPECT_EQ(Texts(back), Texts(table)) << where;
        }
      }
    }
  }
  std::filesystem::remove(path);
  EXPECT_EQ(failures, 0);
  // The property holds for tables with and without the pasted texts.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, tables / 2);
  std::printf("%lld tables, %lld refused for a pasted text, %lld compared by their inputs\n",
              static_cast<long long>(tables), static_cast<long long>(refused),
              static_cast<long long>(inputsOnly / 2));
}

}  // namespace
}  // namespace tessora
