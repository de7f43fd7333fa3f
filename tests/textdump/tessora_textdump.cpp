// Runs a list of requests through the core and prints every text it gives back, so that builds
// for different processors can be compared byte for byte (scripts/test-arm64).
//
//   tessora_textdump REQUESTS        answers the requests of a file ("-": standard input)
//   tessora_textdump --generate N S  prints N requests drawn with seed S, most of them at the
//                                    edges of the number ranges
//
// A request is one line of tab-separated fields (an empty field is an empty text); lines
// starting with "#" and empty lines are skipped:
//   xian A B | gu A C | gou B C | check A B C | square X | root X    the basic-mode calculations
//   row TABLE TEXT...          a fresh table's row 1 given its input texts, then its row rule
//   fill TABLE COLUMN VALUE FIRST LAST ROWS
//   progression TABLE COLUMN BASE OPERATOR STEP FIRST LAST ROWS
//                              a fill of a fresh table with ROWS data rows, then the whole table
//   triples AMIN AMAX BMIN BMAX the triple search, then the whole result
// TABLE is a table's grid name (Agougucalxian ... Fcalsqrt), COLUMN a header of its inputs.
//
// The generator uses its own arithmetic only, so the same seed gives the same list everywhere.

#include <cstdint>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "core/rowops.h"
#include "core/singlecalc.h"
#include "core/tabletext.h"
#include "core/triples.h"
#include "core/valuefill.h"

namespace {

using tessora::BatchTable;
using tessora::BatchTables;

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

void PrintOutcome(std::ostream& out, const tessora::CalcOutcome& outcome) {
  if (!outcome.warning.empty()) out << "warning: " << outcome.warning << '\n';
  for (const auto& [name, text] : outcome.outputs) out << name << ": " << text << '\n';
}

BatchTable& TableNamed(BatchTables& tables, const std::string& gridName) {
  for (BatchTable& table : tables) {
    if (table.GridName() == gridName) return table;
  }
  throw std::invalid_argument("no table named " + gridName);
}

void SetDataRows(BatchTable& table, const std::string& rowsText) {
  const std::int32_t rows = std::stoi(rowsText);
  if (rows < 1 || rows > tessora::kMaxDataRows) throw std::invalid_argument("bad row count");
  table.SetRowCount(rows + 1);
  tessora::NumberRows(table);
}

void Need(const std::vector<std::string>& f, std::size_t count) {
  if (f.size() != count) throw std::invalid_argument("wrong number of fields");
}

void Answer(std::ostream& out, const std::vector<std::string>& f) {
  const std::string& kind = f[0];
  if (kind == "xian" || kind == "gu" || kind == "gou") {
    Need(f, 3);
    PrintOutcome(out, kind == "xian" ? tessora::CalcXian(f[1], f[2])
                      : kind == "gu" ? tessora::CalcGu(f[1], f[2])
                                     : tessora::CalcGou(f[1], f[2]));
  } else if (kind == "check") {
    Need(f, 4);
    PrintOutcome(out, tessora::CheckRight(f[1], f[2], f[3]));
  } else if (kind == "square" || kind == "root") {
    Need(f, 2);
    PrintOutcome(out, kind == "square" ? tessora::CalcSquare(f[1]) : tessora::CalcRoot(f[1]));
  } else if (kind == "row") {
    if (f.size() < 3) throw std::invalid_argument("wrong number of fields");
    BatchTables tables = tessora::MakeBatchTables();
    BatchTable& table = TableNamed(tables, f[1]);
    if (f.size() - 2 != static_cast<std::size_t>(table.ResultCol() - 1)) {
      throw std::invalid_argument("wrong number of inputs");
    }
    // Typed one cell after the other, each edit running the row rule as the grid does.
    for (std::int32_t col = 1; col < table.ResultCol(); ++col) {
      const std::string& text = f[static_cast<std::size_t>(col) + 1];
      table.SetCell(col, 1, text);
      tessora::EvaluateRow(table, 1, text);
    }
    out << "result: " << table.Cell(table.ResultCol(), 1) << '\n';
  } else if (kind == "fill" || kind == "progression") {
    Need(f, kind == "fill" ? 7 : 9);
    BatchTables tables = tessora::MakeBatchTables();
    BatchTable& table = TableNamed(tables, f[1]);
    SetDataRows(table, f.back());
    const tessora::FillResult result =
        kind == "fill"
            ? tessora::ConstantFill(tables, f[3], f[4], f[5], table.FillName(), f[2])
            : tessora::ProgressionFill(tables, f[3], f[4], f[5], f[6], f[7], table.FillName(),
                                       f[2]);
    if (!result.filled) out << "warning: " << result.warning << '\n';
    out << tessora::WholeTableText(table);
  } else if (kind == "triples") {
    Need(f, 5);
    const tessora::TripleCheck check = tessora::CheckTripleRange(f[1], f[2], f[3], f[4]);
    if (!check.warning.empty()) {
      out << "warning: " << check.warning << '\n';
      return;
    }
    const tessora::TripleSearchResult found = tessora::FindTriples(check.bounds);
    if (found.status == tessora::TripleSearchStatus::TooMany) {
      out << "warning: " << tessora::kTooManyTriplesWarning << '\n';
      return;
    }
    out << tessora::TripleCountText(found.rows.size()) << '\n' << tessora::WholeTripleText(found.rows);
  } else {
    throw std::invalid_argument("unknown request " + kind);
  }
}

int AnswerAll(std::istream& in) {
  std::string line;
  int bad = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::cout << "> " << line << '\n';
    std::ostringstream out;
    try {
      Answer(out, SplitFields(line));
      std::cout << out.str();
    } catch (const tessora::ConversionError& e) {
      std::cout << out.str() << "ConversionError: " << e.what() << '\n';
    } catch (const tessora::FloatingPointError& e) {
      std::cout << out.str() << "FloatingPointError: " << e.what() << '\n';
    } catch (const std::invalid_argument& e) {
      // A malformed request line, not an answer of the core.
      std::cerr << "tessora_textdump: " << e.what() << ": " << line << '\n';
      ++bad;
    }
  }
  return bad == 0 ? 0 : 2;
}

// splitmix64: fixed integer arithmetic, the same sequence on every processor and library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 ... n - 1
  std::int64_t Below(std::int64_t n) { return static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(n)); }
  std::int64_t Between(std::int64_t low, std::int64_t high) { return low + Below(high - low + 1); }

 private:
  std::uint64_t state_;
};

std::string Digits(Draw& draw, int count) {
  std::string digits(1, static_cast<char>('1' + draw.Below(9)));
  while (static_cast<int>(digits.size()) < count) digits += static_cast<char>('0' + draw.Below(10));
  return digits;
}

// A positive decimal text of `count` significant digits whose value is about 10^exponent10,
// written with an exponent or, where that is short enough, as plain digits.
std::string Number(Draw& draw, int count, int exponent10) {
  const std::string digits = Digits(draw, count);
  // value = d.ddd × 10^exponent10
  if (exponent10 >= 0 && exponent10 < 30 && draw.Below(4) != 0) {
    if (exponent10 + 1 >= count) return digits + std::string(static_cast<std::size_t>(exponent10 + 1 - count), '0');
    return digits.substr(0, static_cast<std::size_t>(exponent10) + 1) + "." +
           digits.substr(static_cast<std::size_t>(exponent10) + 1);
  }
  if (exponent10 < 0 && exponent10 > -30 && draw.Below(4) != 0) {
    return "0." + std::string(static_cast<std::size_t>(-exponent10 - 1), '0') + digits;
  }
  std::string text = digits.substr(0, 1);
  if (count > 1) text += "." + digits.substr(1);
  return text + (draw.Below(2) ? "E" : "e") + std::to_string(exponent10);
}

// Where the ranges end: the 80-bit extended type (largest about 1.19E4932, smallest normal
// about 3.36E-4932, smallest subnormal about 3.65E-4951; below it nothing has an encoding),
// squares leaving it (about 1.09E2466 and 1.9E-2476), and the 64-bit double the single
// calculations store their inputs in (about 1.8E308, 2.2E-308, 4.9E-324).
constexpr int kEdges[] = {4932, -4932, -4951, -4966, 2466, -2466, -2476, 308, -308, -324, 154, -162};

std::string Operand(Draw& draw) {
  const int digits = draw.Below(3) == 0 ? static_cast<int>(draw.Between(18, 24))
                                        : static_cast<int>(draw.Between(1, 21));
  switch (draw.Below(5)) {
    case 0:
    case 1:
      return Number(draw, digits, static_cast<int>(draw.Between(-6, 16)));
    case 2:
      return Number(draw, digits,
                    kEdges[draw.Below(std::size(kEdges))] + static_cast<int>(draw.Between(-3, 3)));
    case 3:
      return std::to_string(draw.Between(1, 100000));
    default:
      return Number(draw, digits, static_cast<int>(draw.Between(-40, 40)));
  }
}

// Two sides where the first is at most the second most of the time, so the calculations run
// instead of warning.
void Sides(Draw& draw, std::string& small, std::string& large) {
  small = Operand(draw);
  large = Operand(draw);
  try {
    if (draw.Below(8) != 0 && tessora::RealTextAbove(small, large)) std::swap(small, large);
  } catch (const std::exception&) {
    // Beyond the ranges: the pair stays as drawn.
  }
}

int Generate(long count, std::uint64_t seed) {
  Draw draw(seed);
  static const char* const kTables[] = {"Agougucalxian", "Bgouxiancalgu", "Cguxiancalgou",
                                        "Dsjxcheck",     "Ecalsqr",       "Fcalsqrt"};
  for (long i = 0; i < count; ++i) {
    std::string a, b, c;
    switch (draw.Below(12)) {
      case 0:
        Sides(draw, a, b);
        std::cout << "xian\t" << a << '\t' << b << '\n';
        break;
      case 1:
        Sides(draw, a, c);
        std::cout << "gu\t" << a << '\t' << c << '\n';
        break;
      case 2:
        Sides(draw, b, c);
        std::cout << "gou\t" << b << '\t' << c << '\n';
        break;
      case 3:
        Sides(draw, a, b);
        c = Operand(draw);
        std::cout << "check\t" << a << '\t' << b << '\t' << c << '\n';
        break;
      case 4:
        std::cout << "square\t" << Operand(draw) << '\n';
        break;
      case 5:
        std::cout << "root\t" << Operand(draw) << '\n';
        break;
      default: {
        const std::int64_t t = draw.Below(6);
        std::cout << "row\t" << kTables[t];
        if (t <= 2) {
          Sides(draw, a, b);
          std::cout << '\t' << a << '\t' << b;
        } else if (t == 3) {
          Sides(draw, a, b);
          std::cout << '\t' << a << '\t' << b << '\t' << Operand(draw);
        } else {
          std::cout << '\t' << Operand(draw);
        }
        std::cout << '\n';
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The texts are compared byte for byte: no CR before each line feed.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--generate") {
      return Generate(std::stol(args[1]), std::stoull(args[2]));
    }
    if (args.size() != 1) {
      std::cerr << "usage: tessora_textdump REQUESTS | tessora_textdump --generate N SEED\n";
      return 2;
    }
    if (args[0] == "-") return AnswerAll(std::cin);
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
      std::cerr << "tessora_textdump: cannot read " << args[0] << '\n';
      return 2;
    }
    return AnswerAll(in);
  } catch (const std::exception& e) {
    std::cerr << "tessora_textdump: " << e.what() << '\n';
    return 1;
  }
}
