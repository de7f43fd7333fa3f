/*
 * Checks the text form in which tables travel through the clipboard: tab-separated cells in lines
 * ended by CR LF. Copies of ranges and whole tables are compared with exact texts, and pastes are
 * compared with the table that results. A paste is either refused with a warning and leaves the
 * table alone, or it stores its cells and evaluates the rows it touched. Typing cell by cell
 * serves as the reference for what a paste should produce.
 */
#include "core/tabletext.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/numbertext.h"

namespace tessora {
namespace {

// Uses the id's numeric value as the index and returns a reference into the caller's tables.
BatchTable& Get(BatchTables& tables, TableId id) { return tables[static_cast<int>(id)]; }

// Types a row's inputs the way the grid reports them: store, then the row rule.
void Type(BatchTable& table, std::int32_t row, const std::vector<std::string>& inputs) {
  // Each input is stored and the row evaluated straight away, so the result reflects the cells as
  // they stand after the last one. Column 0 is the row number and is skipped.
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const auto col = static_cast<std::int32_t>(i + 1);
    table.SetCell(col, row, inputs[i]);
    EvaluateRow(table, row, inputs[i]);
  }
}

// Leaves out the row number, so the last entry is the result column.
std::vector<std::string> RowCells(const BatchTable& table, std::int32_t row) {
  std::vector<std::string> cells;
  for (std::int32_t col = 1; col < table.ColCount(); ++col) cells.push_back(table.Cell(col, row));
  return cells;
}

TEST(TableText, RangesAndWholeTablesAreTabSeparatedCrLfLines) {
  BatchTables tables = MakeBatchTables();
  BatchTable& a = Get(tables, TableId::Agougucalxian);
  Type(a, 1, {"3", "4"});
  Type(a, 2, {"4", "3"});
  // Counts the header, so there are three data rows; the third has a number and empty cells.
  a.SetRowCount(4);

  EXPECT_EQ(WholeTableText(a),
            "\t勾\t股\t弦\r\n"
            "1\t3\t4\t5\r\n"
            "2\t4\t3\t勾大于股\r\n"
            "3\t\t\t\r\n");
  // The range reads left column, top row, right column, bottom row: here columns 2 to 3 of rows 1
  // to 2.
  EXPECT_EQ(TableRangeText(a, {2, 1, 3, 2}), "4\t5\r\n3\t勾大于股\r\n");
  // Even a single cell ends with a line break.
  EXPECT_EQ(TableRangeText(a, {1, 1, 1, 1}), "3\r\n");
  // A number column with a replaced number is read as it stands.
  a.SetCell(0, 2, "x");
  EXPECT_EQ(TableRangeText(a, {0, 1, 0, 3}), "1\r\nx\r\n3\r\n");
}

TEST(TableText, TriplesAsTheGridShowsThem) {
  // The last row sits at the limits: its legs are the largest signed 32-bit value, and its
  // hypotenuse is the largest unsigned one, which a signed 32-bit conversion could not hold.
  const std::vector<Triple> rows = {
      {3, 4, 5}, {5, 12, 13}, {2147483647u, 2147483647u, 4294967295u}};
  EXPECT_EQ(WholeTripleText(rows),
            "\t勾\t股\t弦\r\n"
            "1\t3\t4\t5\r\n"
            "2\t5\t12\t13\r\n"
            "3\t2147483647\t2147483647\t4294967295\r\n");
  // The grid writes a hypotenuse through RealToText and legs through IntToText.
  EXPECT_EQ(TripleRangeText(rows, {1, 3, 3, 3}), IntToText(2147483647) + "\t" +
                                                     IntToText(2147483647) + "\t" +
                                                     RealToText(4294967295.0) + "\r\n");
  // Rows past the result (the empty rows before a search) copy as empty cells.
  EXPECT_EQ(TripleRangeText(rows, {2, 3, 3, 4}), "2147483647\t4294967295\r\n\t\r\n");
  // Without rows the header line still comes out.
  EXPECT_EQ(WholeTripleText({}), "\t勾\t股\t弦\r\n");
}

TEST(TableText, SplitBlock) {
  using Lines = std::vector<std::vector<std::string>>;
  // CR LF, LF and CR alone each end a line, and a break at the very end opens no further line. So
  // "1\r\n\r\n" is two lines, the second with one empty cell, while an empty text has no lines at
  // all. Tabs at the end of a line do count and give empty cells.
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"7", {{"7"}}},
      {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
      {"1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
      {"1\r2\r", {{"1"}, {"2"}}},
      {"1\t\t\r\n", {{"1", "", ""}}},
      {"\r\n", {{""}}},
      {"1\r\n\r\n2", {{"1"}, {""}, {"2"}}},
      {"1\r\n\r\n", {{"1"}, {""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitBlock(c.text), c.lines) << c.text;
}

// The rule is ASCII digits with at most one point, anywhere. Empty text and a lone point pass,
// while signs, exponents, spaces and full-width digits do not.
TEST(TableText, TypableNumbersFollowTheCellKeyRule) {
  for (const char* text : {"", "12", "1.5", ".", "5.", ".5", "007"}) {
    EXPECT_TRUE(IsTypableNumber(text)) << text;
  }
  for (const char* text : {"1.2.3", "-1", "+1", "1e5", " 12", "12 ", "1,5", "１", "x", "\b"}) {
    EXPECT_FALSE(IsTypableNumber(text)) << text;
  }
}

TEST(PasteBlock, AWholeTableCopyPastesBackFromTheFirstCell) {
  for (const TableId id :
       {TableId::Agougucalxian, TableId::Bgouxiancalgu, TableId::Dsjxcheck, TableId::Fcalsqrt}) {
    BatchTables source = MakeBatchTables();
    BatchTable& from = Get(source, id);
    const std::vector<std::vector<std::string>> rows = {
        {"3", "4", "5"}, {"4", "3", "5"}, {"5", "12", "13"}, {"1.5", "", "2"}, {"2", "2", "2"}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Two columns are not inputs, the row number and the result, so a table with one input takes
      // just the first value of each row.
      std::vector<std::string> inputs(rows[r].begin(), rows[r].begin() + from.ColCount() - 2);
      Type(from, static_cast<std::int32_t>(r + 1), inputs);
    }
    const std::string text = WholeTableText(from);

    BatchTables target = MakeBatchTables();
    BatchTable& to = Get(target, id);
    // Old contents in a row that is empty in the copy: the pasted empty cells have to clear it, or
    // the final comparison fails.
    Type(to, 7, std::vector<std::string>(to.ColCount() - 2, "9"));
    const PasteOutcome outcome = PasteBlock(to, 1, 1, text);
    EXPECT_EQ(outcome.warning, "");
    EXPECT_EQ(outcome.firstRow, 1);
    // The copy covers all eight data rows, empty ones included, so the reported range runs to the
    // last row.
    EXPECT_EQ(outcome.lastRow, 8);
    EXPECT_EQ(WholeTableText(to), text) << from.GridName();
  }
}

TEST(PasteBlock, LandsFromTheCurrentCellLikeTypedCells) {
  BatchTables tables = MakeBatchTables();
  BatchTable& a = Get(tables, TableId::Agougucalxian);
  Type(a, 2, {"5", "12"});
  Type(a, 3, {"3", "4"});
  Type(a, 4, {"6", "8"});

  // Row numbers from the block's number column are dropped, its data starts at column 1.
  EXPECT_EQ(PasteBlock(a, 1, 2, "\t勾\t股\t弦\r\n7\t8\t15\t17\r\n").warning, "");
  EXPECT_EQ(RowCells(a, 2), (std::vector<std::string>{"8", "15", "17"}));

  // A block starting in column 2 puts its second column on the result column: left out.
  EXPECT_EQ(PasteBlock(a, 2, 3, "12\tnot a number\r\n").warning, "");
  EXPECT_EQ(RowCells(a, 3), (std::vector<std::string>{"3", "12", "12.369316876853"}));

  // An empty block cell empties its cell (and the result with it); a cell missing from a short
  // line leaves its cell alone.
  EXPECT_EQ(PasteBlock(a, 1, 3, "\t4\r\n9").warning, "");
  EXPECT_EQ(RowCells(a, 3), (std::vector<std::string>{"", "4", ""}));
  EXPECT_EQ(RowCells(a, 4), (std::vector<std::string>{"9", "8", "勾大于股"}));

  // The table's own headers from column 1 on are skipped too.
  BatchTable& e = Get(tables, TableId::Ecalsqr);
  EXPECT_EQ(PasteBlock(e, 1, 1, "底数\t幂\r\n1.5\t\r\n").warning, "");
  EXPECT_EQ(RowCells(e, 1), (std::vector<std::string>{"1.5", "2.25"}));
}

TEST(PasteBlock, RefusesWithAWarningAndChangesNothing) {
  // All cells are checked before the first is stored: in the 1.2.3 case the valid first line must
  // not be written either. Eight lines from row 2 do not fit, because only rows 2 to 8 are left.
  // The messages count rows in the table and not in the block, so a block pasted at row 5 names
  // row 5.
  const struct {
    TableId id;
    std::int32_t col, row;
    const char* text;
    const char* warning;
  } cases[] = {
      {TableId::Agougucalxian, 1, 1, "", "剪贴板中没有可粘贴的内容。"},
      {TableId::Agougucalxian, 1, 1, "\t勾\t股\t弦\r\n", "剪贴板中没有可粘贴的内容。"},
      {TableId::Agougucalxian, 3, 1, "1",
       "当前单元格在结果列，结果由计算得出，不能粘贴。请先选择输入列中的单元格。"},
      {TableId::Agougucalxian, 1, 2, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n",
       "要粘贴的内容有8行，从当前单元格起表格只有7行，不能粘贴。请先添加行，或从靠上的单元格开始粘"
       "贴。"},
      {TableId::Agougucalxian, 1, 1, "3\t4\r\n5\t1.2.3\r\n",
       "“1.2.3”不是数字（第2行“股”列），不能粘贴。粘贴的内容只能由数字和最多一个小数点组成。"},
      {TableId::Dsjxcheck, 2, 5, "3\t-4",
       "“-4”不是数字（第5行“弦”列），不能粘贴。粘贴的内容只能由数字和最多一个小数点组成。"},
      // Another table's headers are not skipped: they are texts that are not numbers.
      {TableId::Fcalsqrt, 1, 1, "底数\t幂\r\n2\r\n",
       "“底数”不是数字（第1行“被开方数”列），不能粘贴。粘贴的内容只能由数字和最多一个小数点组成。"},
  };
  for (const auto& c : cases) {
    BatchTables tables = MakeBatchTables();
    BatchTable& table = Get(tables, c.id);
    // Gives the table contents, so that an unwanted change would show in the comparison with the
    // earlier text.
    Type(table, 5, std::vector<std::string>(table.ColCount() - 2, "1"));
    const std::string before = WholeTableText(table);
    const PasteOutcome outcome = PasteBlock(table, c.col, c.row, c.text);
    EXPECT_EQ(outcome.warning, c.warning) << c.text;
    // A first row above the last row is an empty range, which tells the caller that no row
    // changed.
    EXPECT_GT(outcome.firstRow, outcome.lastRow);
    EXPECT_EQ(WholeTableText(table), before) << c.text;
  }
}

TEST(PasteBlock, AFailingRowKeepsItsResultAndTheOthersAreStillEvaluated) {
  BatchTables tables = MakeBatchTables();
  BatchTable& e = Get(tables, TableId::Ecalsqr);
  Type(e, 1, {"2"});
  // Typable, but far beyond the extended range.
  const std::string huge = "1" + std::string(5000, '0');
  // The error comes out only after the remaining rows are done. Row 1 already holds the new input
  // but still shows 4, the result for the earlier 2, while row 2 has its 9.
  EXPECT_THROW(PasteBlock(e, 1, 1, huge + "\r\n3\r\n"), ConversionError);
  EXPECT_EQ(RowCells(e, 1), (std::vector<std::string>{huge, "4"}));
  EXPECT_EQ(RowCells(e, 2), (std::vector<std::string>{"3", "9"}));

  BatchTable& a = Get(tables, TableId::Agougucalxian);
  // Unlike the value above, 10^3000 can be converted, but its square, 10^6000, is beyond the
  // extended range. The failure therefore comes from the calculation and has another exception
  // type. The row had no result before, so it stays empty.
  const std::string big = "1" + std::string(3000, '0');
  EXPECT_THROW(PasteBlock(a, 1, 1, "3\t4\r\n" + big + "\t" + big + "\r\n"), FloatingPointError);
  EXPECT_EQ(RowCells(a, 1), (std::vector<std::string>{"3", "4", "5"}));
  EXPECT_EQ(RowCells(a, 2), (std::vector<std::string>{big, big, ""}));
}

// For the rules whose outcome depends only on the final cells, one evaluation per row gives
// what typing the block cell by cell gives.
TEST(PasteBlock, MatchesTypingTheCellsOneByOne) {
  // The empty text is listed twice to make empty cells more frequent, at two in nine.
  const std::vector<std::string> values = {"", "", "3", "4", "5", "12", "13", "0", "2.5"};
  // A fixed seed gives the same blocks on every run, so a failure can be repeated.
  std::mt19937 random(12);
  auto pick = [&] { return values[random() % values.size()]; };
  for (const TableId id :
       {TableId::Agougucalxian, TableId::Dsjxcheck, TableId::Ecalsqr, TableId::Fcalsqrt}) {
    for (int round = 0; round < 300; ++round) {
      BatchTables typedTables = MakeBatchTables(), pastedTables = MakeBatchTables();
      BatchTable& typed = Get(typedTables, id);
      BatchTable& pasted = Get(pastedTables, id);
      const std::int32_t inputs = typed.ColCount() - 2;
      for (std::int32_t row = 1; row <= 3; ++row) {
        std::vector<std::string> before;
        for (std::int32_t col = 0; col < inputs; ++col) before.push_back(pick());
        // Both tables start from the same random contents, so cells the block does not reach must
        // also agree.
        Type(typed, row, before);
        Type(pasted, row, before);
      }
      const std::int32_t col = 1 + static_cast<std::int32_t>(random() % inputs);
      std::string block;
      for (std::int32_t row = 1; row <= 3; ++row) {
        std::vector<std::string> cells;
        // The block always runs through to the result column, so every round also covers the cells
        // a paste must leave out.
        for (std::int32_t c = col; c < typed.ColCount(); ++c) cells.push_back(pick());
        for (std::size_t i = 0; i < cells.size(); ++i) {
          block += (i ? "\t" : "") + cells[i];
          const auto target = col + static_cast<std::int32_t>(i);
          // Typing skips the result column just as the paste drops it, but the cell stays in the
          // block text.
          if (target >= typed.ResultCol()) continue;
          typed.SetCell(target, row, cells[i]);
          EvaluateRow(typed, row, cells[i]);
        }
        block += "\r\n";
      }
      ASSERT_EQ(PasteBlock(pasted, col, 1, block).warning, "");
      // Stops at the first difference and prints the block that caused it, instead of going on
      // through the remaining rounds.
      ASSERT_EQ(WholeTableText(pasted), WholeTableText(typed)) << typed.GridName() << "\n" << block;
    }
  }
}

}  // namespace
}  // namespace tessora
