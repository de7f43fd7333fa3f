// Every calculation that converts two texts converts the first-listed one first, so with two
// unconvertible texts the error names that one, whatever order a compiler would choose for the
// operands of a comparison. (Square and square root, in both modes, convert one text only.)

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "core/singlecalc.h"
#include "core/triples.h"
#include "core/valuefill.h"

namespace tessora {
namespace {

constexpr int kHypTable = 0, kGouHypTable = 1, kGuHypTable = 2, kCheckTable = 3;

// Sets the cells of data row 1 (columns 1 ... n) and runs the row rule after a filled edit.
std::function<void()> FilledRow(int tableIndex, std::vector<std::string> cells) {
  return [tableIndex, cells] {
    BatchTables tables = MakeBatchTables();
    BatchTable& table = tables[tableIndex];
    for (std::size_t i = 0; i < cells.size(); ++i) table.SetCell(i + 1, 1, cells[i]);
    EvaluateRow(table, 1, "1");
  };
}

struct OrderCase {
  const char* name;
  std::function<void()> run;
  std::string named;  // the text the error must name
};

std::string ConversionMessage(const std::function<void()>& run) {
  try {
    run();
  } catch (const ConversionError& e) {
    return e.what();
  }
  return "(no conversion error)";
}

TEST(ConversionOrder, TheFirstListedUnconvertibleTextIsNamed) {
  const std::string real = "' is not a valid floating point value";
  const std::string integer = "' is not a valid integer value";
  BatchTables tables = MakeBatchTables();
  const std::vector<OrderCase> cases = {
      {"hypotenuse: a before b", [] { CalcXian("1a", "2b"); }, "'1a" + real},
      {"long leg: a before c", [] { CalcGu("1a", "2b"); }, "'1a" + real},
      {"short leg: b before c", [] { CalcGou("1a", "2b"); }, "'1a" + real},
      {"check: a before b and c", [] { CheckRight("1a", "2b", "3c"); }, "'1a" + real},
      {"hypotenuse table: column 1 before 2", FilledRow(kHypTable, {"1a", "2b", ""}), "'1a" + real},
      {"勾/弦 table step 1: column 1 before 2", FilledRow(kGouHypTable, {"1a", "2b", ""}),
       "'1a" + real},
      {"股/弦 table step 1: column 1 before 2", FilledRow(kGuHypTable, {"1a", "2b", ""}),
       "'1a" + real},
      // Step 2 reads the result back before the given leg.
      {"勾/弦 table step 2: column 3 before 1", FilledRow(kGouHypTable, {"1a", "", "3c"}),
       "'3c" + real},
      {"股/弦 table step 2: column 3 before 1", FilledRow(kGuHypTable, {"1a", "", "3c"}),
       "'3c" + real},
      {"check table: column 1 before 2 and 3", FilledRow(kCheckTable, {"1a", "2b", "3c", ""}),
       "'1a" + real},
      {"constant fill: start row before end row",
       [&] { ConstantFill(tables, "3", "1a", "2b", "已知勾和股，计算弦", "勾"); }, "'1a" + real},
      {"progression fill: start row before end row",
       [&] { ProgressionFill(tables, "1", "+", "1", "1a", "2b", "平方计算", "底数"); },
       "'1a" + real},
      {"progression fill: base before step",
       [&] { ProgressionFill(tables, "1a", "+", "2b", "1", "2", "平方计算", "底数"); },
       "'1a" + real},
      {"constant fill recompute: column 1 of the row before the filled column 2",
       [] {
         BatchTables filled = MakeBatchTables();
         filled[kHypTable].SetCell(1, 1, "1a");
         ConstantFill(filled, "2b", "1", "1", "已知勾和股，计算弦", "股");
       },
       "'1a" + real},
      {"triple search: 勾 minimum before 股 minimum",
       [] { CheckTripleRange("1a", "5", "2b", "9"); }, "'1a" + integer},
      {"triple search: 勾 maximum before 股 maximum",
       [] { CheckTripleRange("1", "1a", "2", "2b"); }, "'1a" + integer},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConversionMessage(c.run), c.named);
  }
}

}  // namespace
}  // namespace tessora
