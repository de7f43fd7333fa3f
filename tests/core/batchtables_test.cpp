/*
 * Checks the batch tables from construction through cell storage and change reports to the row
 * rules that fill a result cell. Tables come from a fresh MakeBatchTables set and are picked by
 * position, so the order of that set matters throughout. Row 0 holds the headers and is included
 * in the row count, so a count of 9 means data rows 1 to 8. Rule tests write a row's cells and
 * then call EvaluateRow, while listener tests compare the complete event list of a
 * RecordingListener. For long tables, RecomputeRows is held against a reference evaluated row by
 * row.
 */
#include "core/batchtables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/numbertext.h"

namespace tessora {
namespace {

// Records what a grid showing the table would be told, in order.
class RecordingListener : public BatchTableListener {
 public:
  // Both ends are inclusive, so a write to row 2 alone is recorded as "written 2-2".
  void RowsWritten(std::int32_t first, std::int32_t last) override {
    events.push_back("written " + std::to_string(first) + "-" + std::to_string(last));
  }
  void RowCountChanged(std::int32_t oldCount, std::int32_t newCount) override {
    events.push_back("count " + std::to_string(oldCount) + "->" + std::to_string(newCount));
  }
  // Both callbacks append to this one list, so a test can also check whether a write report came
  // before a count change.
  std::vector<std::string> events;
};

// Other tests pick tables by index, such as 3 for the triangle check, so a changed order would
// break them too.
TEST(MakeBatchTables, BuildsTheSixTablesInOrder) {
  struct Expected {
    const char* grid;
    const char* choice;
    const char* fill;
    std::vector<std::string> headers;
    std::vector<int> widths;
  };
  const Expected expected[] = {
      {"Agougucalxian",
       "已知勾和股，计算弦",
       "已知勾和股，计算弦",
       {"", "勾", "股", "弦"},
       {30, 60, 60, 108}},
      {"Bgouxiancalgu",
       "已知勾和弦，计算股",
       "已知勾和弦，计算股",
       {"", "勾", "弦", "股"},
       {30, 60, 60, 108}},
      {"Cguxiancalgou",
       "已知股和弦，计算勾",
       "已知股和弦，计算勾",
       {"", "股", "弦", "勾"},
       {30, 60, 60, 108}},
      {"Dsjxcheck",
       "直角三角形判定",
       "直角三角形判定",
       {"", "勾", "股", "弦", "判定"},
       {30, 80, 80, 80, 72}},
      {"Ecalsqr", "平方运算", "平方计算", {"", "底数", "幂"}, {30, 60, 105}},
      {"Fcalsqrt", "平方根运算", "平方根计算", {"", "被开方数", "根指数"}, {30, 60, 105}},
  };
  BatchTables tables = MakeBatchTables();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const BatchTable& table = tables[i];
    const Expected& want = expected[i];
    // The checks below do not name the table, so the trace adds the grid name to each failure.
    SCOPED_TRACE(want.grid);
    EXPECT_EQ(table.GridName(), want.grid);
    EXPECT_EQ(table.ChoiceName(), want.choice);
    EXPECT_EQ(table.FillName(), want.fill);
    // This must stop the test on a mismatch, because the loop below indexes the expected headers
    // and widths up to ColCount() and would read past them.
    ASSERT_EQ(table.ColCount(), static_cast<std::int32_t>(want.headers.size()));
    EXPECT_EQ(table.ResultCol(), table.ColCount() - 1);
    for (std::int32_t col = 0; col < table.ColCount(); ++col) {
      EXPECT_EQ(table.Header(col), want.headers[col]);
      // Row 0 of the cells is the header row, so both ways of reading a header must agree.
      EXPECT_EQ(table.Cell(col, 0), want.headers[col]);
      EXPECT_EQ(table.Width(col), want.widths[col]);
    }
    EXPECT_EQ(table.RowCount(), 9);
    for (std::int32_t row = 1; row <= 8; ++row) {
      EXPECT_EQ(table.Cell(0, row), std::to_string(row));
      // Only column 0 has text of its own in a new table; the inputs and the result start empty.
      for (std::int32_t col = 1; col < table.ColCount(); ++col) EXPECT_EQ(table.Cell(col, row), "");
    }
    EXPECT_EQ(table.Cell(0, 9), "") << "a row above the count has no number";
  }
}

// The references are checked only after later reads and a write. If number texts shared one
// buffer, all three would read "3" by then.
TEST(BatchTable, CellReferencesStayValidAndDistinct) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[0];
  const std::string& one = table.Cell(0, 1);
  const std::string& two = table.Cell(0, 2);
  table.SetCell(1, 1, "3");
  const std::string& three = table.Cell(0, 3);
  EXPECT_EQ(one, "1");
  EXPECT_EQ(two, "2");
  EXPECT_EQ(three, "3");
  // The addresses are compared, not the texts: reading an unwritten cell must not create a string
  // for it.
  EXPECT_EQ(&table.Cell(1, 5), &table.Cell(2, 7)) << "unwritten cells share one empty text";
}

TEST(BatchTable, RowsCutOffByALowerCountNeverComeBack) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[3];
  for (std::int32_t col = 1; col <= 4; ++col) table.SetCell(col, 8, "old");
  table.SetCell(1, 2, "kept");
  // A count of 3 leaves rows 0 to 2, so "kept" in row 2 survives and "old" in row 8 is cut.
  // Growing again must show empty cells, which fails if lowering the count only hides the stored
  // texts.
  table.SetRowCount(3);
  table.SetRowCount(9);
  for (std::int32_t col = 1; col <= 4; ++col) EXPECT_EQ(table.Cell(col, 8), "") << col;
  // The number is derived from the row, so it comes back with the row although written texts do
  // not.
  EXPECT_EQ(table.Cell(0, 8), "8");
  EXPECT_EQ(table.Cell(1, 2), "kept");
}

// With three widths and two headers, the number column gets an empty header in front; with three
// headers nothing is added. Both tables must come out alike.
TEST(BatchTable, HeadersMayIncludeTheNumberColumn) {
  const BatchTable without(TableId::Ecalsqr, "Ecalsqr", "平方运算", "平方计算", {"底数", "幂"},
                           {30, 60, 105});
  const BatchTable with(TableId::Ecalsqr, "Ecalsqr", "平方运算", "平方计算", {"", "底数", "幂"},
                        {30, 60, 105});
  for (const BatchTable* table : {&without, &with}) {
    ASSERT_EQ(table->ColCount(), 3);
    EXPECT_EQ(table->Header(0), "");
    EXPECT_EQ(table->Header(2), "幂");
  }
  // Four widths fit neither two headers nor two headers plus the number column, so the constructor
  // refuses them.
  EXPECT_THROW(BatchTable(TableId::Ecalsqr, "Ecalsqr", "", "", {"底数", "幂"}, {30, 60, 105, 1}),
               std::invalid_argument);
}

TEST(BatchTable, RefusesCellsOutsideTheTable) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[4];
  // This table has 9 rows and 3 columns, so the last row is 8 and the last column is 2. Row 9 and
  // column 3 are the first values past each end.
  EXPECT_THROW(table.SetCell(1, 9, "5"), std::out_of_range);
  EXPECT_THROW(table.SetCell(3, 1, "5"), std::out_of_range);
  EXPECT_THROW(table.SetCell(1, -1, "5"), std::out_of_range);
  EXPECT_THROW((void)table.Cell(-1, 1), std::out_of_range);
  // The count includes the header row, so it cannot drop to 0.
  EXPECT_THROW(table.SetRowCount(0), std::out_of_range);
  // Reading past the last row gives empty text, unlike writing there, which throws.
  EXPECT_EQ(table.Cell(1, 1000), "");
}

TEST(BatchTable, NumberColumnFollowsTheRowUnlessOverwritten) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[0];
  table.SetCell(0, 2, "x");
  // Empty text counts as an overwrite here: it hides the automatic number instead of restoring it.
  table.SetCell(0, 3, "");
  EXPECT_EQ(table.Cell(0, 2), "x");
  EXPECT_EQ(table.Cell(0, 3), "");
  table.SetRowCount(20);
  EXPECT_EQ(table.Cell(0, 19), "19");
  // Puts the row number back into column 0, over both the "x" and the empty text.
  NumberRows(table);
  EXPECT_EQ(table.Cell(0, 2), "2");
  EXPECT_EQ(table.Cell(0, 3), "3");
}

TEST(BatchTable, ListenerHearsEachWriteOutsideAScopeAndSkipsNoOps) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[0];
  RecordingListener listener;
  table.SetListener(&listener);
  table.SetCell(1, 2, "3");
  // Writing the text a cell already holds is a no-op, and so is emptying an empty cell as in the
  // next line. Emptying a filled cell is a change, so four writes give just two reports.
  table.SetCell(1, 2, "3");
  table.SetCell(2, 5, "");
  table.SetCell(1, 2, "");
  table.SetRowCount(12);
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"written 2-2", "written 2-2", "count 9->12"}));
  // After the listener is detached, the write below still changes the table but must leave the
  // list at three events.
  table.SetListener(nullptr);
  table.SetCell(1, 1, "4");
  EXPECT_EQ(listener.events.size(), 3u);
}

TEST(BatchTable, UpdateScopeReportsOnceAndFlushesBeforeACountChange) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[0];
  RecordingListener listener;
  table.SetListener(&listener);
  {
    BatchTable::UpdateScope outer(table);
    // The touched rows are 6, 3 and 7, and the scope merges them into the single span 3-7, even
    // though rows 4 and 5 were not written.
    table.SetCell(1, 6, "1");
    {
      BatchTable::UpdateScope inner(table);
      table.SetCell(2, 3, "1");
      table.SetCell(3, 7, "1");
    }
    EXPECT_TRUE(listener.events.empty()) << "an inner scope must not report";
  }
  EXPECT_EQ(listener.events, (std::vector<std::string>{"written 3-7"}));

  listener.events.clear();
  {
    BatchTable::UpdateScope scope(table);
    // Rows 6 and 7 still hold text from the first block but row 8 is empty, so the report covers
    // 6-7 and not 6-8.
    table.EmptyRows(6, 8);
    // The pending span must go out before the count change, since with a count of 6 the last row
    // is 5 and a listener could no longer look up rows 6 and 7. The write to row 1 then starts a
    // new span, reported when the scope ends.
    table.SetRowCount(6);
    table.SetCell(1, 1, "2");
  }
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"written 6-7", "count 9->6", "written 1-1"}));
}

// One row of a table before an edit: the texts of columns 1 ... n (the result included).
struct RowCase {
  // Becomes part of the test name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  int table;  // index into MakeBatchTables()
  std::vector<std::string> cells;
  bool filledEdit;  // the edited cell now holds text
  std::string result;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failure would dump the raw
// bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class EvaluateRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(EvaluateRowTest, SetsTheResultCell) {
  const RowCase& c = GetParam();
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[c.table];
  // Every data column must be given, the result included, or a case would silently leave a cell at
  // its default.
  ASSERT_EQ(c.cells.size(), static_cast<std::size_t>(table.DataColCount()));
  for (std::size_t i = 0; i < c.cells.size(); ++i) table.SetCell(i + 1, 4, c.cells[i]);
  // Only whether the new text is empty matters to these cases. The sides are read from the cells:
  // with "3" and "4" stored, the result is 5 even though "1" is passed.
  EvaluateRow(table, 4, c.filledEdit ? "1" : "");
  EXPECT_EQ(table.Cell(table.ResultCol(), 4), c.result);
  for (std::int32_t col = 1; col < table.ResultCol(); ++col) {
    EXPECT_EQ(table.Cell(col, 4), c.cells[col - 1]) << "inputs are never written";
  }
}

// The rules write this text into the result cell in place of a length when the first leg is longer
// than the second. Equal legs do not trigger it.
const std::string kGouAboveGu = "勾大于股";

// The leg tables work in two steps. For GouHyp_4_5, step one writes the root of 25 - 16, which is
// 3; step two reads it back, finds 4 above 3 and puts the flag there. If the hypotenuse is not the
// longer side, step one empties the result and nothing is left to compare. An empty input keeps
// the old result after a filled edit but clears it after an emptying one. The triangle check
// compares exact squares, so the rounded root 1.4142135623731 does not pass for legs 1 and 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, EvaluateRowTest,
    testing::Values(
        RowCase{"Hyp_3_4", 0, {"3", "4", ""}, true, "5"},
        RowCase{"Hyp_4_3", 0, {"4", "3", ""}, true, kGouAboveGu},
        RowCase{"Hyp_EqualLegs", 0, {"5", "5", ""}, true, "7.07106781186548"},
        RowCase{"Hyp_1_1", 0, {"1", "1", ""}, true, "1.4142135623731"},
        RowCase{"Hyp_2_2", 0, {"2", "2", ""}, true, "2.82842712474619"},
        RowCase{"Hyp_OneInputEmptyKeepsResult", 0, {"3", "", "9"}, true, "9"},
        RowCase{"Hyp_EmptyingAnInputEmptiesResult", 0, {"3", "", "9"}, false, ""},
        RowCase{"Hyp_EmptiedResultStaysEmpty", 0, {"3", "4", ""}, false, ""},
        RowCase{"Hyp_TypedResultIsRecomputed", 0, {"3", "4", "77"}, true, "5"},
        RowCase{"GouHyp_3_5", 1, {"3", "5", ""}, true, "4"},
        RowCase{"GouHyp_4_5_StepTwoFlags", 1, {"4", "5", ""}, true, kGouAboveGu},
        RowCase{"GouHyp_EqualEmptiesStaleResult", 1, {"5", "5", "7"}, true, ""},
        RowCase{"GouHyp_HypShrunkEmptiesStaleResult", 1, {"3", "2", "4"}, true, ""},
        RowCase{"GouHyp_GouGrownEmptiesStaleResult", 1, {"30", "5", "4"}, true, ""},
        RowCase{"GouHyp_StaleFlagEmptied", 1, {"40", "5", kGouAboveGu}, true, ""},
        RowCase{"GouHyp_TypedResultCheckedWhileHypEmpty", 1, {"3", "", "2"}, true, kGouAboveGu},
        RowCase{"GouHyp_TypedResultEqualToGouStays", 1, {"3", "", "3"}, true, "3"},
        RowCase{"GouHyp_EmptiedHypEmptiesResult", 1, {"3", "", "4"}, false, ""},
        RowCase{"GouHyp_EmptyEditStillChecksOldResult", 1, {"3", "5", "2"}, false, kGouAboveGu},
        RowCase{"GuHyp_4_5", 2, {"4", "5", ""}, true, "3"},
        RowCase{"GuHyp_3_5_StepTwoFlags", 2, {"3", "5", ""}, true, kGouAboveGu},
        RowCase{"GuHyp_HypShrunkEmptiesStaleResult", 2, {"5", "4", "3"}, true, ""},
        RowCase{"GuHyp_TypedResultAboveGu", 2, {"4", "", "9"}, true, kGouAboveGu},
        RowCase{"Check_3_4_5", 3, {"3", "4", "5", ""}, true, "是"},
        RowCase{"Check_6_8_10", 3, {"6", "8", "10", ""}, true, "是"},
        RowCase{"Check_ExactDecimals", 3, {"0.6", "0.8", "1", ""}, true, "是"},
        RowCase{"Check_RoundedRootIsNotRight", 3, {"1", "1", "1.4142135623731", ""}, true, "不是"},
        RowCase{"Check_GouAboveGu", 3, {"4", "3", "5", "是"}, true, ""},
        RowCase{"Check_GuAboveHyp", 3, {"3", "5", "4", "是"}, true, ""},
        RowCase{"Check_AllReversed", 3, {"5", "4", "3", "是"}, true, ""},
        RowCase{"Check_SideEmptyKeepsVerdict", 3, {"3", "", "5", "是"}, true, "是"},
        RowCase{"Check_SideEmptiedClearsVerdict", 3, {"3", "", "5", "是"}, false, ""},
        RowCase{"Square_1_5", 4, {"1.5", ""}, true, "2.25"},
        RowCase{"Square_EmptyEditEmptiesResult", 4, {"1.5", "2.25"}, false, ""},
        RowCase{"Square_InputEmptyKeepsTypedResult", 4, {"", "8"}, true, "8"},
        RowCase{"Root_2", 5, {"2", ""}, true, "1.4142135623731"},
        RowCase{"Root_0", 5, {"0", "5"}, true, "0"}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  int table;
  std::vector<std::string> cells;
  // The complete error text, which also tells which of several bad cells was converted first.
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class EvaluateRowFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(EvaluateRowFailureTest, ThrowsAndChangesNoCell) {
  const FailureCase& c = GetParam();
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[c.table];
  for (std::size_t i = 0; i < c.cells.size(); ++i) table.SetCell(i + 1, 2, c.cells[i]);
  // Only the two expected error types are caught; any other exception escapes and fails the test.
  try {
    EvaluateRow(table, 2, "1");
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.what(), c.message);
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.what(), c.message);
  }
  // The cells include the old result, so this also shows that the error is raised before the
  // result is written.
  for (std::size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(table.Cell(i + 1, 2), c.cells[i]);
}

// 1e3000 itself converts, but its square, 1e6000, lies beyond the extended range, which ends near
// 1.2e4932. In NegativeUnderTheRoot, -5 is below 3 and passes the order check, yet 9 - 25 gives
// -16 under the root. OldResultReadBack has no hypotenuse, so the bad text is met only when step
// two reads the result cell.
INSTANTIATE_TEST_SUITE_P(
    Rules, EvaluateRowFailureTest,
    testing::Values(
        FailureCase{"FirstBadTextIsNamed",
                    0,
                    {"1.2.3", "x", "5"},
                    "'1.2.3' is not a valid floating point value"},
        FailureCase{"SecondInput", 0, {"3", "4a", "5"}, "'4a' is not a valid floating point value"},
        FailureCase{"SquareOverflows", 0, {"1e3000", "1e3000", "5"}, "Floating point overflow"},
        FailureCase{
            "NegativeUnderTheRoot", 1, {"-5", "3", "7"}, "Invalid floating point operation"},
        FailureCase{"OldResultReadBack",
                    1,
                    {"3", "", "1.2.3"},
                    "'1.2.3' is not a valid floating point value"},
        FailureCase{"CheckSquaresOverflow",
                    3,
                    {"1e3000", "1e3000", "1e3000", "是"},
                    "Floating point overflow"},
        FailureCase{"CheckNamesHypLast",
                    3,
                    {"3", "4", "5x", "是"},
                    "'5x' is not a valid floating point value"},
        FailureCase{"NegativeRoot", 5, {"-4", "2"}, "Invalid floating point operation"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(EvaluateRow, CheckStopsAtTheFirstOrderFailureBeforeReadingTheHypotenuse) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[3];
  table.SetCell(1, 1, "4");
  table.SetCell(2, 1, "3");
  // Since 4 is above 3, the order check has already failed and the verdict is emptied; converting
  // this text would throw instead.
  table.SetCell(3, 1, "not a number");
  table.SetCell(4, 1, "是");
  EvaluateRow(table, 1, "4");
  EXPECT_EQ(table.Cell(4, 1), "");
}

TEST(EvaluateRow, NewTextMayBeACellOfTheRow) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[4];
  table.SetCell(1, 3, "3");
  table.SetCell(2, 3, "x");
  // The argument is the result cell itself, which the call overwrites, so the rule must not depend
  // on that text once it has written.
  EvaluateRow(table, 3, table.Cell(2, 3));
  EXPECT_EQ(table.Cell(2, 3), "9");
}

TEST(EvaluateRow, ReportsOnlyTheEditedRow) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[0];
  table.SetCell(1, 5, "3");
  table.SetCell(2, 5, "4");
  RecordingListener listener;
  table.SetListener(&listener);
  EvaluateRow(table, 5, "4");
  // The second call computes the same 5 again, so nothing changes and no second event appears.
  EvaluateRow(table, 5, "4");
  EXPECT_EQ(listener.events, (std::vector<std::string>{"written 5-5"}));
  EXPECT_THROW(EvaluateRow(table, 9, "4"), std::out_of_range);
}

// A long recompute is worked out on several threads and in batches; whatever the split, the
// table must end as a row-by-row pass leaves it: rows before the first failing row evaluated,
// that row's error raised, later rows untouched.
TEST(RecomputeRows, LongTableEndsAsARowByRowPass) {
  constexpr std::int32_t kRows = 70000;  // more than one batch
  struct Scenario {
    std::vector<std::pair<std::int32_t, const char*>> bad;
    std::int32_t firstBad;  // 0: none
    const char* message;
  };
  const std::vector<Scenario> scenarios = {
      {{}, 0, ""},
      // A failure late in the first batch and one in the second.
      {{{40000, "x"}, {68000, "-1"}}, 40000, "'x' is not a valid floating point value"},
      // A failure early, and a later one that another thread may meet first.
      {{{20000, "-1"}, {40000, "x"}}, 20000, "Invalid floating point operation"},
      {{{68000, "-1"}}, 68000, "Invalid floating point operation"},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.firstBad);
    BatchTables tables = MakeBatchTables();
    BatchTables reference = MakeBatchTables();
    for (BatchTables* set : {&tables, &reference}) {
      BatchTable& table = (*set)[5];
      // One more than the last data row, because the count includes the header row.
      table.SetRowCount(kRows + 1);
      for (std::int32_t row = 1; row <= kRows; ++row) {
        // Every 97th row has no input, so its result is emptied.
        if (row % 97 != 0) table.SetCell(1, row, IntToText(row) + ".5");
        // Marks a row as not yet evaluated, so rows after a failure can be told from rows that
        // were computed.
        table.SetCell(2, row, "old");
      }
      for (const auto& [row, text] : scenario.bad) table.SetCell(1, row, text);
    }
    BatchTable& ref = reference[5];
    std::string refMessage;
    // Stops at the first error, which leaves the later rows of the reference at "old".
    for (std::int32_t row = 1; row <= kRows && refMessage.empty(); ++row) {
      try {
        if (ref.Cell(1, row).empty()) {
          ref.SetCell(2, row, "");
        } else {
          EvaluateRow(ref, row, ref.Cell(1, row));
        }
      } catch (const std::exception& error) {
        refMessage = error.what();
      }
    }
    // Checks the reference itself first, so that two equally wrong tables cannot agree unnoticed.
    EXPECT_EQ(refMessage, scenario.message);

    BatchTable& table = tables[5];
    RecordingListener listener;
    table.SetListener(&listener);
    std::string message;
    try {
      // The scope sits inside the try block, so it closes during unwinding and reports its rows
      // before the catch body runs. A failed recompute therefore still yields its one event.
      BatchTable::UpdateScope scope(table);
      RecomputeRows(table, 1, kRows);
    } catch (const std::exception& error) {
      message = error.what();
    }
    EXPECT_EQ(message, scenario.message);
    // With the first bad row at 40000, rows 1 to 39999 are written and the event reads "written
    // 1-39999".
    const std::int32_t lastWritten = scenario.firstBad == 0 ? kRows : scenario.firstBad - 1;
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"written 1-" + std::to_string(lastWritten)}));
    std::int32_t mismatches = 0;
    for (std::int32_t row = 1; row <= kRows; ++row) {
      // Only the first five differences are printed, since one wrong batch could otherwise flood
      // the log with thousands of rows.
      if (table.Cell(2, row) != ref.Cell(2, row) && mismatches++ < 5) {
        ADD_FAILURE() << "row " << row << ": " << table.Cell(2, row) << " against "
                      << ref.Cell(2, row);
      }
    }
    // Row 1 holds 1.5, whose root is 1.22474487139159; this ties the comparison to a known value.
    EXPECT_EQ(table.Cell(2, 1), "1.22474487139159");
  }
}

// Cells live in blocks of rows; writes and erasures across block edges, and ranges over a
// long sparse table, must keep every other cell and the count of filled cells right.
TEST(BatchTable, CellsAcrossBlocksOfALongTable) {
  BatchTables tables = MakeBatchTables();
  BatchTable& table = tables[4];
  table.SetRowCount(1000001);
  // The rows sit on both sides of multiples of 256, such as 255 and 256 or 511 and 512, with a few
  // far apart in the sparse part.
  const std::vector<std::int32_t> rows = {1, 255, 256, 257, 511, 512, 70000, 999999, 1000000};
  for (const std::int32_t row : rows) table.SetCell(1, row, IntToText(row));
  EXPECT_EQ(table.FilledCells(1), rows.size());
  RecordingListener listener;
  table.SetListener(&listener);
  table.EmptyRows(256, 511);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"written 256-511"}));
  // Rows 256, 257 and 511 were filled, so nine cells become six.
  EXPECT_EQ(table.FilledCells(1), 6u);
  for (const std::int32_t row : rows) {
    EXPECT_EQ(table.Cell(1, row), row >= 256 && row <= 511 ? "" : IntToText(row)) << row;
  }
  table.SetCell(1, 70000, "");
  // Emptying the cell twice must lower the count once only, from 6 to 5.
  table.SetCell(1, 70000, "");
  EXPECT_EQ(table.FilledCells(1), 5u);
  table.SetRowCount(1000000);  // cuts row 1000000
  EXPECT_EQ(table.FilledCells(1), 4u);
  table.SetRowCount(1000001);
  EXPECT_EQ(table.Cell(1, 1000000), "");
  EXPECT_EQ(table.Cell(1, 999999), "999999");
  table.EmptyRows(1, 1000000);
  EXPECT_EQ(table.FilledCells(1), 0u);
  EXPECT_EQ(table.Cell(1, 1), "");
  // A range that was emptied must accept new cells again.
  table.SetCell(1, 300, "3");
  EXPECT_EQ(table.Cell(1, 300), "3");
}

}  // namespace
}  // namespace tessora
