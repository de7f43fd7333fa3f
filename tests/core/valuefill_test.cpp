/*
 * Tests the two fills that write a run of rows in an input column of a batch table, ConstantFill
 * with one text and ProgressionFill with a running value, and the recompute of the results, which
 * follows a finished fill and can be run alone with RecomputeTable. Each test builds its own
 * tables, so nothing carries over. Refused input comes back as a warning and must leave the tables
 * as they were, which Snapshot shows. Bad numbers and failing arithmetic come as exceptions
 * instead, and a progression that fails midway keeps the rows it wrote.
 */
#include "core/valuefill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbertext.h"
#include "core/rowops.h"

namespace tessora {
namespace {

// Positions of tables in BatchTables. Fills pick a table by name and the tests read it back by
// position, so the two must agree with MakeBatchTables: kHyp is at kA, kSquare at kE, kRoot at kF.
constexpr int kA = 0, kB = 1, kC = 2, kE = 4, kF = 5;
const std::string kHyp = "已知勾和股，计算弦";
const std::string kSquare = "平方计算";
const std::string kRoot = "平方根计算";

// Row 0 is left out, as data starts at row 1. A new table has eight data rows, hence the eight
// texts in the expected vectors.
std::vector<std::string> Column(const BatchTable& table, std::int32_t col) {
  std::vector<std::string> texts;
  for (std::int32_t row = 1; row < table.RowCount(); ++row) texts.push_back(table.Cell(col, row));
  return texts;
}

// Joins row counts and data cells into one string, so a single comparison catches a changed cell
// or an added row. The comma after each cell keeps positions apart: "1,," is not ",1,". Row 0 and
// column 0 are not covered.
std::string Snapshot(const BatchTables& tables) {
  std::string all;
  for (const BatchTable& table : tables) {
    all += std::to_string(table.RowCount()) + "|";
    for (std::int32_t row = 1; row < table.RowCount(); ++row) {
      for (std::int32_t col = 1; col < table.ColCount(); ++col) all += table.Cell(col, row) + ",";
    }
  }
  return all;
}

TEST(ColumnChoices, OffersTheInputColumnsOfTheNamedTable) {
  struct Case {
    std::string table;
    std::vector<std::string> columns;
    std::string text;
  };
  // A table with a single input column also gets that column as the text; with several the text
  // stays empty.
  const Case cases[] = {
      {"已知勾和股，计算弦", {"勾", "股"}, ""}, {"已知勾和弦，计算股", {"勾", "弦"}, ""},
      {"已知股和弦，计算勾", {"股", "弦"}, ""}, {"直角三角形判定", {"勾", "股", "弦"}, ""},
      {"平方计算", {"底数"}, "底数"},           {"平方根计算", {"被开方数"}, "被开方数"},
  };
  for (const Case& c : cases) {
    const auto choice = ColumnChoices(c.table);
    ASSERT_TRUE(choice.has_value()) << c.table;
    EXPECT_EQ(choice->columns, c.columns) << c.table;
    EXPECT_EQ(choice->text, c.text) << c.table;
  }
  for (const char* other : {"", "平方运算", "已知勾和股"})
    EXPECT_FALSE(ColumnChoices(other)) << other;
}

TEST(ConstantFill, WritesTheValueAndRecomputesEveryRow) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[kA];
  table.SetCell(2, 1, "4");
  table.SetCell(2, 2, "12");
  table.SetCell(3, 6, "99");  // typed by hand while the row's inputs were empty
  // Row 1 gives 5 from 3 and 4, row 2 the root of 9 + 144 = 153. Row 3 has no 股, so its result
  // stays empty. Row 6 lies outside the filled rows, yet its 99 is cleared, because the recompute
  // covers the whole table.
  const FillResult result = ConstantFill(tables, "3", "1", "3", kHyp, "勾");
  EXPECT_TRUE(result.filled);
  EXPECT_EQ(result.warning, "");
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"3", "3", "3", "", "", "", "", ""}));
  EXPECT_EQ(Column(table, 3),
            (std::vector<std::string>{"5", "12.369316876853", "", "", "", "", "", ""}));
}

TEST(ConstantFill, WritesTheTextAsTyped) {
  BatchTables tables = MakeBatchTables();
  // The constant goes into the cells unchanged, while the squares read "5." as 5, "." as 0 and
  // "007" as 7. ProgressionFill differs, as it formats its base.
  ASSERT_TRUE(ConstantFill(tables, "5.", "1", "1", kSquare, "底数").filled);
  ASSERT_TRUE(ConstantFill(tables, ".", "2", "2", kSquare, "底数").filled);
  ASSERT_TRUE(ConstantFill(tables, "007", "3", "3", kSquare, "底数").filled);
  const BatchTable& table = tables[kE];
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"5.", ".", "007", "", "", "", "", ""}));
  EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"25", "0", "49", "", "", "", "", ""}));
}

TEST(ConstantFill, LegOrderDecidesTheHypotenuseRows) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[kA];
  // Against a 勾 of 3 the three 股 are smaller, equal and larger. Only the smaller one gives the
  // message; equal legs are allowed and give the root of 18, shown with 15 significant digits.
  table.SetCell(2, 1, "2");
  table.SetCell(2, 2, "3");
  table.SetCell(2, 3, "4");
  ASSERT_TRUE(ConstantFill(tables, "3", "1", "3", kHyp, "勾").filled);
  EXPECT_EQ(table.Cell(3, 1), "勾大于股");
  EXPECT_EQ(table.Cell(3, 2), "4.24264068711929");
  EXPECT_EQ(table.Cell(3, 3), "5");
}

TEST(ConstantFill, FillsUpToTheLastRowOfAGrownTable) {
  BatchTables tables = MakeBatchTables();
  // The limit is the table's present row count, not the eight rows it starts with: 20 is accepted,
  // 21 refused.
  AddRows(tables[kE], 12);  // 20 data rows
  ASSERT_TRUE(ConstantFill(tables, "2", "20", "20", kSquare, "底数").filled);
  EXPECT_EQ(tables[kE].Cell(1, 20), "2");
  EXPECT_EQ(tables[kE].Cell(2, 20), "4");
  EXPECT_FALSE(ConstantFill(tables, "2", "1", "21", kSquare, "底数").filled);
}

// One refused call. args must be as long as the call that reads it: five texts for ConstantFill,
// seven for ProgressionFill, in the order base, operator, step, start, end, table, column.
struct Refusal {
  const char* name;
  std::vector<std::string> args;  // value, start, end, table, column
  std::string warning;
};

// GoogleTest finds this overload through the namespace of Refusal and prints the case name in
// messages; without it the parameter would show as raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class ConstantFillRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(ConstantFillRefusalTest, WarnsAndChangesNothing) {
  const Refusal& c = GetParam();
  BatchTables tables = MakeBatchTables();
  // With an input already present, the snapshot also shows a cell that was erased, not just one
  // that was written.
  tables[kA].SetCell(1, 1, "1");
  const std::string before = Snapshot(tables);
  const FillResult result =
      ConstantFill(tables, c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]);
  EXPECT_FALSE(result.filled);
  EXPECT_EQ(result.warning, c.warning);
  EXPECT_EQ(Snapshot(tables), before);
}

const std::string kRowsEmptyOrZero = "添加值的起始行和结束行均不能为空或0！";
const std::string kStartAfterEnd = "添加值的起始行不能大于结束行！";
const std::string kPastLastRow = "添加值的起始行和结束行均不能大于表格总行数！";
const std::string kNoSuchTarget = "要添加值的表格或列不存在！";

// The cases pin the order of the steps: value, empty or zero rows, start after end, table given,
// column given, table and column known, last row. The earlier warning wins, so
// UnknownTableBeforeRowCount reports the table although its end of 9 is also past the eight rows.
// The prompt text counts as an empty value. A result column is no target, so 弦 is refused in the
// table that computes it.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConstantFillRefusalTest,
    testing::Values(
        Refusal{"EmptyValue", {"", "1", "2", kHyp, "勾"}, "添加的值不能为空！"},
        Refusal{"PromptValue", {"请输入要添加的值", "1", "2", kHyp, "勾"}, "添加的值不能为空！"},
        Refusal{"EmptyValueBeforeRows", {"", "", "", "", ""}, "添加的值不能为空！"},
        Refusal{"EmptyStart", {"3", "", "2", kHyp, "勾"}, kRowsEmptyOrZero},
        Refusal{"ZeroStart", {"3", "0", "2", kHyp, "勾"}, kRowsEmptyOrZero},
        Refusal{"ZerosEnd", {"3", "1", "00", kHyp, "勾"}, kRowsEmptyOrZero},
        Refusal{"ZeroEndBeforeOrder", {"3", "5", "0", kHyp, "勾"}, kRowsEmptyOrZero},
        Refusal{"NegativeStart", {"3", "-3", "2", kHyp, "勾"}, kRowsEmptyOrZero},
        Refusal{"SpacedStart", {"3", " 2", "2", kHyp, "勾"}, kRowsEmptyOrZero},
        Refusal{"SignedEnd", {"3", "1", "+1", kHyp, "勾"}, kRowsEmptyOrZero},
        Refusal{"StartAfterEndWithoutTable", {"3", "3", "2", "", ""}, kStartAfterEnd},
        Refusal{"NoTable", {"3", "1", "2", "", "勾"}, "要添加值的表格不能为空！"},
        Refusal{"NoColumn", {"3", "1", "2", kHyp, ""}, "要添加值的列不能为空！"},
        Refusal{
            "HugeEndWithoutTable", {"3", "1", "99999999999", "", ""}, "要添加值的表格不能为空！"},
        Refusal{"EndPastLastRow", {"3", "1", "9", kHyp, "勾"}, kPastLastRow},
        Refusal{"StartPastLastRow", {"3", "9", "9", kHyp, "勾"}, kPastLastRow},
        Refusal{"UnknownTable", {"3", "1", "2", "平方运算", "底数"}, kNoSuchTarget},
        Refusal{"ResultColumn", {"3", "1", "2", kHyp, "弦"}, kNoSuchTarget},
        Refusal{"ColumnOfAnotherTable", {"3", "1", "2", kHyp, "底数"}, kNoSuchTarget},
        Refusal{"UnknownTableBeforeRowCount", {"3", "1", "9", "x", "勾"}, kNoSuchTarget}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(ConstantFill, RowBeyondTheIntegerRangeIsAConversionError) {
  BatchTables tables = MakeBatchTables();
  const std::string before = Snapshot(tables);
  try {
    // 2147483648 is one above the largest 32-bit integer. As a proper number not below the start
    // it gets by the first row checks, then the integer conversion throws, before the comparison
    // with the row count and before anything is written.
    ConstantFill(tables, "3", "1", "2147483648", kHyp, "勾");
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), "'2147483648' is not a valid integer value");
  }
  EXPECT_EQ(Snapshot(tables), before);
}

// Row texts that typing cannot produce but pasting can. A text that is no number fails at the
// real conversion that compares the rows, one that is no whole number at the integer
// conversion; only numbers with a sign or a space, and numbers below 1, get the row warning.
// The step order holds around them: the empty-or-zero check comes first, the table and column
// checks sit between the two conversions.
TEST(Fills, RowTextsThatAreNoRowNumbers) {
  const std::string notReal = "' is not a valid floating point value";
  const std::string notInt = "' is not a valid integer value";
  struct Case {
    const char* name;
    std::string start, end, table;
    std::string outcome;  // the warning, or the conversion error's message
  };
  // How far a text gets decides its outcome. 1e1 reads as the real 10, so it passes the comparison
  // of the rows and fails only as an integer. 1e-1 is 0.1, below 1, and gets the row warning, as
  // does a lone point, which reads as 0.
  const Case cases[] = {
      {"letters", "abc", "2", kSquare, "'abc" + notReal},
      {"letters before the table check", "1", "abc", "", "'abc" + notReal},
      {"letters after the zero check", "abc", "0", kSquare, kRowsEmptyOrZero},
      {"spaced letters are no number", " abc", "2", kSquare, "' abc" + notReal},
      {"decimal", "1.5", "2", kSquare, "'1.5" + notInt},
      {"decimal end", "1", "2.5", kSquare, "'2.5" + notInt},
      {"decimal after the table check", "1.5", "2", "", "要添加值的表格不能为空！"},
      {"exponent", "1e1", "1e1", kSquare, "'1e1" + notInt},
      {"beyond the real range", "1", "1e5000", kSquare, "'1e5000" + notReal},
      {"below 1", "0.5", "2", kSquare, kRowsEmptyOrZero},
      {"lone point", ".", "2", kSquare, kRowsEmptyOrZero},
      {"zero with a point", "1", "0.0", kSquare, kRowsEmptyOrZero},
      {"sign", "1", "+2", kSquare, kRowsEmptyOrZero},
      {"negative", "-1", "2", kSquare, kRowsEmptyOrZero},
      {"trailing space", "1", "2 ", kSquare, kRowsEmptyOrZero},
      {"signed exponent", "1e-1", "2", kSquare, kRowsEmptyOrZero},
  };
  for (const Case& c : cases) {
    // Both fills must treat row texts alike, so every case runs through each, with other arguments
    // that are valid and leave the rows to decide.
    for (const bool progression : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (progression ? " (progression)" : " (constant)"));
      BatchTables tables = MakeBatchTables();
      const std::string before = Snapshot(tables);
      std::string outcome;
      try {
        const FillResult result =
            progression ? ProgressionFill(tables, "1", "+", "1", c.start, c.end, c.table, "底数")
                        : ConstantFill(tables, "1", c.start, c.end, c.table, "底数");
        // Warnings and exception messages share one string for a single comparison. An accidental
        // success becomes "(filled)", which equals no expected outcome.
        outcome = result.filled ? "(filled)" : result.warning;
      } catch (const ConversionError& e) {
        outcome = e.what();
      }
      EXPECT_EQ(outcome, c.outcome);
      EXPECT_EQ(Snapshot(tables), before);
    }
  }
}

// One finished progression. index must be the position of the table that table names. inputs and
// results cover all eight rows, so the rows outside start to end are compared as well.
struct Progression {
  const char* name;
  std::string base, op, step, start, end;
  std::string table;
  std::string column;
  int index;
  std::vector<std::string> inputs, results;  // rows 1 ... 8
};

void PrintTo(const Progression& c, std::ostream* os) { *os << c.name; }

class ProgressionFillTest : public testing::TestWithParam<Progression> {};

TEST_P(ProgressionFillTest, WritesTheRunningValue) {
  const Progression& c = GetParam();
  BatchTables tables = MakeBatchTables();
  const FillResult result =
      ProgressionFill(tables, c.base, c.op, c.step, c.start, c.end, c.table, c.column);
  ASSERT_TRUE(result.filled) << result.warning;
  EXPECT_EQ(Column(tables[c.index], 1), c.inputs);
  EXPECT_EQ(Column(tables[c.index], tables[c.index].ResultCol()), c.results);
}

// Times writes 1.5, 3, 6, 12 into rows 2 to 5. Results come from the cell texts, not from the
// running value: the root of the text 0.333333333333333 is 0.577350269189625, while the root of an
// exact third would round to 0.577350269189626. The base is formatted as a number, so 007 becomes
// 7. An unknown operator such as ^ is no refusal: the first row gets the base, the rest stay empty
// and the fill counts as done.
INSTANTIATE_TEST_SUITE_P(Operators, ProgressionFillTest,
                         testing::Values(Progression{"Times",
                                                     "1.5",
                                                     "×",
                                                     "2",
                                                     "2",
                                                     "5",
                                                     kSquare,
                                                     "底数",
                                                     kE,
                                                     {"", "1.5", "3", "6", "12", "", "", ""},
                                                     {"", "2.25", "9", "36", "144", "", "", ""}},
                                         Progression{"DivideRootsTheCellTexts",
                                                     "1",
                                                     "÷",
                                                     "3",
                                                     "1",
                                                     "4",
                                                     kRoot,
                                                     "被开方数",
                                                     kF,
                                                     {"1", "0.333333333333333", "0.111111111111111",
                                                      "0.037037037037037", "", "", "", ""},
                                                     {"1", "0.577350269189625", "0.333333333333333",
                                                      "0.192450089729875", "", "", "", ""}},
                                         Progression{"MinusGoesNegative",
                                                     "2",
                                                     "-",
                                                     "1",
                                                     "1",
                                                     "4",
                                                     kSquare,
                                                     "底数",
                                                     kE,
                                                     {"2", "1", "0", "-1", "", "", "", ""},
                                                     {"4", "1", "0", "1", "", "", "", ""}},
                                         Progression{"PlusFormatsTheBase",
                                                     "007",
                                                     "+",
                                                     "0.5",
                                                     "7",
                                                     "8",
                                                     kSquare,
                                                     "底数",
                                                     kE,
                                                     {"", "", "", "", "", "", "7", "7.5"},
                                                     {"", "", "", "", "", "", "49", "56.25"}},
                                         Progression{"OneRowWritesTheBase",
                                                     "5.",
                                                     "+",
                                                     "1",
                                                     "3",
                                                     "3",
                                                     kSquare,
                                                     "底数",
                                                     kE,
                                                     {"", "", "5", "", "", "", "", ""},
                                                     {"", "", "25", "", "", "", "", ""}},
                                         Progression{"UnknownOperatorWritesOnlyTheBase",
                                                     "2.50",
                                                     "^",
                                                     "2",
                                                     "1",
                                                     "3",
                                                     kSquare,
                                                     "底数",
                                                     kE,
                                                     {"2.5", "", "", "", "", "", "", ""},
                                                     {"6.25", "", "", "", "", "", "", ""}}),
                         [](const testing::TestParamInfo<Progression>& info) {
                           // GoogleTest builds test names from this, so case names must be unique
                           // and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

class ProgressionFillRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(ProgressionFillRefusalTest, WarnsAndChangesNothing) {
  const Refusal& c = GetParam();
  BatchTables tables = MakeBatchTables();
  const std::string before = Snapshot(tables);
  const FillResult result = ProgressionFill(tables, c.args[0], c.args[1], c.args[2], c.args[3],
                                            c.args[4], c.args[5], c.args[6]);
  EXPECT_FALSE(result.filled);
  EXPECT_EQ(result.warning, c.warning);
  EXPECT_EQ(Snapshot(tables), before);
}

// Base, operator and step are judged first, in that order, then rows, table and column as for
// ConstantFill. Later arguments left empty show that those steps are not reached. The base is
// converted after all of them: 1.2.3 is no number, yet the warning about row 9 wins.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgressionFillRefusalTest,
    testing::Values(
        Refusal{"EmptyBase", {"", "", "", "", "", "", ""}, "添加的值的基数不能为空！"},
        Refusal{"PromptBase",
                {"请输入要添加的值的基数", "+", "1", "1", "2", kSquare, "底数"},
                "添加的值的基数不能为空！"},
        Refusal{"NoOperator", {"1", "", "", "", "", "", ""}, "请选择递增符号！"},
        Refusal{"NoStep", {"1", "+", "", "", "", "", ""}, "请输入递增值！"},
        Refusal{"ZeroStep", {"1", "+", "000", "", "", "", ""}, "递增值不能为0！"},
        Refusal{"ZeroRow", {"1", "+", "1", "0", "2", kSquare, "底数"}, kRowsEmptyOrZero},
        Refusal{"NegativeRow", {"1", "+", "1", "1", "-2", kSquare, "底数"}, kRowsEmptyOrZero},
        Refusal{"StartAfterEnd", {"1", "+", "1", "3", "2", "", ""}, kStartAfterEnd},
        Refusal{"NoTable", {"1", "+", "1", "1", "2", "", ""}, "要添加值的表格不能为空！"},
        Refusal{"NoColumn", {"1", "+", "1", "1", "2", kSquare, ""}, "要添加值的列不能为空！"},
        Refusal{"UnknownColumn", {"1", "+", "1", "1", "2", kSquare, "幂"}, kNoSuchTarget},
        Refusal{"PastLastRow", {"1", "+", "1", "8", "9", kSquare, "底数"}, kPastLastRow},
        Refusal{"BadBaseIsCheckedAfterRows",
                {"1.2.3", "+", "1", "8", "9", kSquare, "底数"},
                kPastLastRow}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(ProgressionFill, FailureKeepsTheRowsWrittenAndSkipsTheRecompute) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[kE];
  // A marker in the result column. A recompute would replace it, so finding it later shows that
  // the failed fill skipped that step.
  table.SetCell(2, 1, "stale");
  // The base is converted before the first row is written, so the input cell stays empty.
  EXPECT_THROW(ProgressionFill(tables, "1.2.3", "+", "1", "1", "3", kSquare, "底数"),
               ConversionError);
  EXPECT_EQ(table.Cell(1, 1), "");

  try {
    // Row 1 receives 1E300 before the first step, and 1e300 × 1e10 = 1e310 is beyond the largest
    // double, about 1.8e308. The written row is kept; rows 2 and 3 are never reached.
    ProgressionFill(tables, "1e300", "×", "1e10", "1", "3", kSquare, "底数");
    ADD_FAILURE() << "no error";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.kind(), FloatingPointErrorKind::Overflow);
  }
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"1E300", "", "", "", "", "", "", ""}));
  EXPECT_EQ(table.Cell(2, 1), "stale");

  try {
    // The text 0.0 is not refused as a zero step the way 000 is. It fails in the division, after
    // row 1 has received 4.
    ProgressionFill(tables, "4", "÷", "0.0", "1", "3", kSquare, "底数");
    ADD_FAILURE() << "no error";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.kind(), FloatingPointErrorKind::DivisionByZero);
  }
  EXPECT_EQ(table.Cell(1, 1), "4");
}

// Long progressions are written in batches with their texts made on several threads; the
// column must read as the plain row-by-row loop writes it, up to a failing step.
TEST(ProgressionFill, LongRunsMatchAPlainLoop) {
  struct Case {
    const char* base;
    const char* op;
    const char* step;
    std::int32_t rows;
    bool overflows;
  };
  // The second overflows after the first batch of rows.
  for (const Case& c :
       {Case{"1.5", "+", "0.25", 70000, false}, Case{"1.7e308", "+", "1e303", 100000, true},
        Case{"1", "÷", "1.0001", 70000, false}}) {
    SCOPED_TRACE(c.base);
    BatchTables tables = MakeBatchTables();
    BatchTable& table = tables[kE];
    table.SetRowCount(c.rows + 1);
    std::vector<std::string> expected;
    bool overflowed = false;
    // Base and step are kept as 64-bit reals, each step is taken in extended precision.
    Extended x = TextToReal(c.base).ToDouble();
    const Extended step = TextToReal(c.step).ToDouble();
    for (std::int32_t row = 1; row <= c.rows; ++row) {
      expected.push_back(RealToText(x));
      // No step follows the last row, so an overflow just after it would not count.
      if (row == c.rows) break;
      const Extended next = std::string(c.op) == "+" ? x + step : x / step;
      // Adding 1e303 to 1.7e308 passes the largest finite double at the 9770th step, so row 9770
      // is the last one written in that case.
      if (next.ToDouble() > 1.7976931348623157e308) {
        overflowed = true;
        break;
      }
      // Rounding to a double after every step lets rounding errors build up as they do in the
      // fill; carrying the extended value on could give other digits.
      x = next.ToDouble();
    }
    ASSERT_EQ(overflowed, c.overflows);
    // Rows after a failing step stay empty, so the expected column is padded with empty texts to
    // its full length.
    expected.resize(static_cast<std::size_t>(c.rows));
    if (c.overflows) {
      EXPECT_THROW(ProgressionFill(tables, c.base, c.op, c.step, "1", std::to_string(c.rows),
                                   kSquare, "底数"),
                   FloatingPointError);
    } else {
      EXPECT_TRUE(ProgressionFill(tables, c.base, c.op, c.step, "1", std::to_string(c.rows),
                                  kSquare, "底数")
                      .filled);
    }
    EXPECT_EQ(Column(table, 1), expected);
    // A failed fill skips the recompute; a finished one squares every row.
    EXPECT_EQ(table.Cell(2, 1), c.overflows ? "" : RealToText(RealPower(TextToReal(c.base), 2)));
  }
}

TEST(RecomputeTable, EmptiesRowsWithAnEmptyInputAndEvaluatesTheRest) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[kB];
  // The columns are 勾, 弦 and the resulting 股. Row 1 gives 4 from 25 - 9 = 16. In row 3 a 弦 of 2 is
  // shorter than the 勾 of 3, so there is no triangle and the old 4 goes. Row 4 gives 3, less than
  // its 勾 of 4, and gets the message. Row 5 has no inputs and loses its text.
  const std::vector<std::vector<std::string>> rows = {
      {"3", "5", ""},        // never evaluated
      {"3", "", "4"},        // input emptied later
      {"3", "2", "4"},       // 弦 shrunk below 勾: the old 股 is stale
      {"4", "5", ""},        // 3 is below the given 勾
      {"", "", "勾大于股"},  // typed by hand
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < 3; ++c) table.SetCell(c + 1, r + 1, rows[r][c]);
  }
  RecomputeTable(table);
  EXPECT_EQ(Column(table, 3), (std::vector<std::string>{"4", "", "", "勾大于股", "", "", "", ""}));

  BatchTable& gu = tables[kC];
  // A leg as long as the hypotenuse leaves 25 - 25 = 0 for the other leg, which is no triangle, so
  // the old 1 is cleared.
  gu.SetCell(1, 1, "5");
  gu.SetCell(2, 1, "5");
  gu.SetCell(3, 1, "1");
  RecomputeTable(gu);
  EXPECT_EQ(gu.Cell(3, 1), "");
}

TEST(RecomputeTable, StopsAtAFailingRowLeavingLaterRowsAlone) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[kF];
  table.SetCell(1, 1, "4");
  table.SetCell(1, 2, "-1");
  table.SetCell(2, 2, "old");
  table.SetCell(1, 3, "9");
  table.SetCell(2, 3, "old");
  // Row 1 is already computed when the root of -1 throws in row 2. Row 3 keeps its old text
  // although its 9 has the root 3.
  EXPECT_THROW(RecomputeTable(table), FloatingPointError);
  EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"2", "old", "old", "", "", "", "", ""}));
}

TEST(Fills, TellTheListenerOnce) {
  struct Listener : BatchTableListener {
    void RowsWritten(std::int32_t first, std::int32_t last) override {
      calls.push_back({first, last});
    }
    // Recorded as -1, -1, which matches no expected pair, so an unexpected change of the row count
    // fails the test.
    void RowCountChanged(std::int32_t, std::int32_t) override { calls.push_back({-1, -1}); }
    std::vector<std::pair<std::int32_t, std::int32_t>> calls;
  } listener;
  BatchTables tables = MakeBatchTables();
  // Set before the listener is attached, so this write is not recorded. The recompute clears the
  // text, as row 8 has no input.
  tables[kE].SetCell(2, 8, "stale");
  tables[kE].SetListener(&listener);
  ASSERT_TRUE(ProgressionFill(tables, "1", "+", "1", "2", "4", kSquare, "底数").filled);
  ASSERT_TRUE(ConstantFill(tables, "3", "1", "1", kSquare, "底数").filled);
  RecomputeTable(tables[kE]);
  using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;
  // The first fill writes rows 2 to 4 and its recompute clears row 8, reported together as 2 to 8.
  // The second touches row 1 alone. RecomputeTable then finds the results up to date and reports
  // nothing.
  EXPECT_EQ(listener.calls, (Calls{{2, 8}, {1, 1}}));
}

}  // namespace
}  // namespace tessora
