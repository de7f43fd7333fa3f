/*
 * Drives ApplyRowCommand over the six batch tables the way a menu would: a command text is placed
 * in the shared state, a choice text names one table or all of them (全部), and the returned warning
 * is empty unless the command is refused. A table starts with a heading row, which RowCount
 * includes, and eight numbered data rows. The tests look at what remains in the cells, the
 * numbering in column 0, the limits on row counts, and the order in which a listener hears of
 * changes. CheckRowCount, which vets the typed count, is tested on its own.
 */
#include "core/rowops.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace tessora {
namespace {

// Positions in the table array, which must match the choice texts used below: 0 for 已知勾和股，计算弦, 3
// for 直角三角形判定 and 4 for 平方运算.
constexpr int kA = 0, kD = 3, kE = 4;

class RowCommandTest : public testing::Test {
 protected:
  // Queues the command and applies it. The count and its command are set only for the two
  // multi-row commands, so the others run with whatever an earlier call left there. The check
  // after the call also covers refused and unknown commands: none may stay pending.
  std::string Apply(const std::string& command, const std::string& choice, std::int32_t count = 0) {
    if (command == "增加多行" || command == "删除多行") {
      state.PendingCountCommand = command;
      state.PendingCount = count;
    }
    state.PendingCommand = command;
    std::string warning = ApplyRowCommand(state, tables, choice);
    EXPECT_EQ(state.PendingCommand, "") << "the pending command is always used up";
    return warning;
  }

  std::array<std::int32_t, 6> DataRows() const {
    std::array<std::int32_t, 6> rows{};
    for (std::size_t i = 0; i < tables.size(); ++i) rows[i] = tables[i].RowCount() - 1;
    return rows;
  }

  // Every data cell of every row up to `rows`, in one text, to see that nothing changed.
  std::string Snapshot(std::int32_t rows = 12) const {
    std::string all;
    for (const BatchTable& table : tables) {
      all += std::to_string(table.RowCount()) + "|";
      for (std::int32_t row = 1; row <= rows; ++row) {
        for (std::int32_t col = 0; col < table.ColCount(); ++col) all += table.Cell(col, row) + ",";
      }
    }
    return all;
  }

  // Leaves out column 0, which holds the row numbers; RowEmpty skips it for the same reason.
  void FillAll(const std::string& text) {
    for (BatchTable& table : tables) {
      for (std::int32_t row = 1; row < table.RowCount(); ++row) {
        for (std::int32_t col = 1; col < table.ColCount(); ++col) table.SetCell(col, row, text);
      }
    }
  }

  static bool RowEmpty(const BatchTable& table, std::int32_t row) {
    for (std::int32_t col = 1; col < table.ColCount(); ++col) {
      if (!table.Cell(col, row).empty()) return false;
    }
    return true;
  }

  RowCommandState state;
  BatchTables tables = MakeBatchTables();
};

// The row-count dialog's check: refusals in their order, and the count it passes on.
TEST(CheckRowCount, RefusesEmptyZeroAndBelowOneElseGivesTheCount) {
  // "+0" is zero in value but gets the general warning, while "000" gets the one for zero, so the
  // zero refusal is not a plain test of the number. The count of a refused row is a filler and is
  // not compared.
  const struct {
    const char* text;
    const char* warning;
    std::int32_t count;
  } cases[] = {
      {"", "行数不能为空！", 0},
      {"0", "行数不能为0！", 0},
      {"000", "行数不能为0！", 0},
      {"-3", kRowCountWarning, 0},
      {"+0", kRowCountWarning, 0},
      {"007", "", 7},
      {"1", "", 1},
  };
  for (const auto& c : cases) {
    const RowCountCheck check = CheckRowCount(c.text);
    EXPECT_EQ(check.warning, c.warning) << c.text;
    if (check.warning.empty()) EXPECT_EQ(check.count, c.count) << c.text;
  }
}

TEST_F(RowCommandTest, AddOneRowOnAllGivesEachTableANumberedEmptyRow) {
  FillAll("7");
  EXPECT_EQ(Apply("添加一行", "全部"), "");
  for (const BatchTable& table : tables) {
    EXPECT_EQ(table.RowCount(), 10);
    EXPECT_EQ(table.Cell(0, 9), "9");
    EXPECT_TRUE(RowEmpty(table, 9));
    EXPECT_EQ(table.Cell(1, 8), "7");
  }
}

// Text from a deleted row must not reappear when the table grows again. The first half tries this
// with one row of one table; the second removes seven of eight rows everywhere and adds seven
// back, so rows 2 to 8 must be blank while row 1 keeps its 7.
TEST_F(RowCommandTest, DeletedRowsComeBackEmpty) {
  BatchTable& check = tables[kD];
  for (std::int32_t col = 1; col <= 3; ++col) check.SetCell(col, 8, std::to_string(col + 2));
  check.SetCell(4, 8, "是");
  Apply("删除一行", "直角三角形判定");
  EXPECT_EQ(check.RowCount(), 8);
  Apply("添加一行", "直角三角形判定");
  EXPECT_EQ(check.Cell(0, 8), "8");
  EXPECT_TRUE(RowEmpty(check, 8));

  FillAll("7");
  Apply("删除多行", "全部", 7);
  Apply("增加多行", "全部", 7);
  for (const BatchTable& table : tables) {
    EXPECT_EQ(table.Cell(1, 1), "7");
    for (std::int32_t row = 2; row <= 8; ++row) EXPECT_TRUE(RowEmpty(table, row)) << row;
  }
}

TEST_F(RowCommandTest, DeleteOneRowOnASingleRowTableEmptiesIt) {
  FillAll("7");
  Apply("删除所有行", "全部");
  // Deleting all rows has just emptied the remaining one, so it is filled again; otherwise the
  // check that 删除一行 empties it would pass without any work done.
  FillAll("7");
  Apply("删除一行", "平方运算");
  const BatchTable& square = tables[kE];
  EXPECT_EQ(square.RowCount(), 2);
  EXPECT_EQ(square.Cell(0, 1), "1");
  EXPECT_TRUE(RowEmpty(square, 1));
  EXPECT_EQ(tables[kA].Cell(1, 1), "7") << "other tables untouched";
}

TEST_F(RowCommandTest, DeleteRowsLimitsTheCountPerTable) {
  Apply("删除所有行", "已知勾和股，计算弦");
  EXPECT_EQ(Apply("删除多行", "全部", 5), "");
  // The first table was already down to its single row and stays there, while the others go from 8
  // to 8 - 5 = 3.
  EXPECT_EQ(DataRows(), (std::array<std::int32_t, 6>{1, 3, 3, 3, 3, 3}));
}

TEST_F(RowCommandTest, DeleteRowsOfAtLeastTheRowCountLeavesRowOne) {
  // 7 is the largest count that fits eight rows, the others exceed it, and the int32 maximum would
  // overflow if another number were added to it. Row 1 keeps its text here, whereas 删除所有行 empties
  // it.
  for (std::int32_t count : {7, 8, 100, std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(count);
    // The rounds share one fixture object, so each needs new tables.
    tables = MakeBatchTables();
    FillAll("7");
    Apply("删除多行", "已知勾和股，计算弦", count);
    const BatchTable& table = tables[kA];
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Cell(1, 1), "7");
    Apply("增加多行", "已知勾和股，计算弦", 7);
    for (std::int32_t row = 2; row <= 8; ++row) EXPECT_TRUE(RowEmpty(table, row));
  }
}

TEST_F(RowCommandTest, DeleteAllAndClear) {
  FillAll("7");
  Apply("清除", "已知勾和股，计算弦");
  EXPECT_EQ(tables[kA].RowCount(), 9);
  for (std::int32_t row = 1; row <= 8; ++row) {
    EXPECT_TRUE(RowEmpty(tables[kA], row));
    EXPECT_EQ(tables[kA].Cell(0, row), std::to_string(row));
  }
  EXPECT_EQ(tables[kD].Cell(4, 8), "7");

  // One empty row is left, so adding one makes two data rows and a RowCount of 3 with the heading.
  Apply("删除所有行", "全部");
  Apply("添加一行", "全部");
  for (const BatchTable& table : tables) {
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(0, 1), "1");
    EXPECT_TRUE(RowEmpty(table, 1));
    EXPECT_TRUE(RowEmpty(table, 2));
  }
}

TEST_F(RowCommandTest, AddRowsNumbersTheNewRows) {
  Apply("增加多行", "平方运算", 3);
  const BatchTable& square = tables[kE];
  EXPECT_EQ(square.RowCount(), 12);
  for (std::int32_t row = 1; row <= 11; ++row) EXPECT_EQ(square.Cell(0, row), std::to_string(row));
  EXPECT_EQ(DataRows(), (std::array<std::int32_t, 6>{8, 8, 8, 8, 11, 8}));
}

// Choices are matched exactly: a trailing space or a shortened name selects nothing. Such calls
// also return no warning, so the snapshot is what proves that they did nothing.
TEST_F(RowCommandTest, UnknownChoiceOrCommandChangesNothing) {
  FillAll("7");
  const std::string before = Snapshot();
  for (const char* choice : {"已知勾和股", "", "全部 "}) {
    EXPECT_EQ(Apply("删除所有行", choice), "");
  }
  EXPECT_EQ(Apply("添加多行", "全部", 3), "") << "the menu text is not the command text";
  EXPECT_EQ(Apply("", "全部"), "");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RowCommandTest, CountBelowOneIsRefused) {
  FillAll("7");
  const std::string before = Snapshot();
  for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(Apply("增加多行", "全部", count), kRowCountWarning);
    EXPECT_EQ(Apply("删除多行", "平方运算", count), kRowCountWarning);
  }
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RowCommandTest, AddsStopAtTheRowLimitAsAWhole) {
  // Eight rows plus kMaxDataRows - 9 stops one short of the limit, leaving room for exactly one
  // more.
  Apply("增加多行", "已知勾和弦，计算股", kMaxDataRows - 9);
  EXPECT_EQ(tables[1].RowCount() - 1, kMaxDataRows - 1);
  EXPECT_EQ(Apply("添加一行", "全部"), "");
  EXPECT_EQ(tables[1].RowCount() - 1, kMaxDataRows);
  EXPECT_EQ(tables[1].Cell(0, kMaxDataRows), std::to_string(kMaxDataRows));

  const auto before = DataRows();
  EXPECT_EQ(Apply("添加一行", "全部"), kRowLimitWarning);
  EXPECT_EQ(Apply("增加多行", "全部", 1), kRowLimitWarning);
  EXPECT_EQ(Apply("添加一行", "已知勾和弦，计算股"), kRowLimitWarning);
  EXPECT_EQ(DataRows(), before) << "no table grows when one would pass the limit";

  // Eight or nine rows plus the int32 maximum does not fit in int32, so the limit check has to
  // avoid that sum.
  EXPECT_EQ(Apply("增加多行", "平方运算", std::numeric_limits<std::int32_t>::max()),
            kRowLimitWarning);
  // The earlier 添加一行 on all tables left this one with 9 rows, so this count ends one past the
  // limit and the next one exactly on it.
  EXPECT_EQ(Apply("增加多行", "平方运算", kMaxDataRows - 9 + 1), kRowLimitWarning);
  EXPECT_EQ(Apply("增加多行", "平方运算", kMaxDataRows - 9), "");
  EXPECT_EQ(tables[kE].RowCount() - 1, kMaxDataRows);
  EXPECT_EQ(Apply("删除多行", "全部", kMaxDataRows), "") << "deletes are never limited";
  for (const BatchTable& table : tables) EXPECT_EQ(table.RowCount(), 2);
}

TEST_F(RowCommandTest, GridHearsTheEmptiedRowBeforeItGoes) {
  // Both callbacks write to one list, so the comparison also checks their order relative to each
  // other.
  struct Listener : BatchTableListener {
    void RowsWritten(std::int32_t first, std::int32_t last) override {
      events.push_back("written " + std::to_string(first) + "-" + std::to_string(last));
    }
    void RowCountChanged(std::int32_t oldCount, std::int32_t newCount) override {
      events.push_back("count " + std::to_string(oldCount) + "->" + std::to_string(newCount));
    }
    std::vector<std::string> events;
  } listener;
  FillAll("7");
  // Attached after FillAll, so the filling is not recorded, and to one table only, so commands on
  // all tables give a single series of events.
  tables[kA].SetListener(&listener);
  Apply("删除多行", "全部", 3);
  Apply("清除", "全部");
  Apply("添加一行", "全部");
  // Deleting 3 of 8 rows reports rows 6 to 8 as written while they still exist, and only then the
  // count going from 9 to 6. Clearing keeps the count and reports rows 1 to 5, and adding a row
  // reports just the new count.
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"written 6-8", "count 9->6", "written 1-5", "count 6->7"}));
}

}  // namespace
}  // namespace tessora
