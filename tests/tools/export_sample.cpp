// Writes sample tables as the export writes them, for tests/tools/check_exports.py to read
// with spreadsheet readers: <dir>/sample.csv (one table), <dir>/sample.xlsx (all six) and
// <dir>/expected.json (every sheet's name, and each cell's text and whether it went in as a
// number).

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/batchtables.h"
#include "core/tablefiles.h"

namespace {

using tessora::BatchTable;

// Puts inputs[0] in column 1, inputs[1] in column 2 and so on; column 0 is never written. The row
// is evaluated after each cell, so for {"3", "4"} the first evaluation runs before the 4 is in
// place and the second sees both.
void Type(BatchTable& table, std::int32_t row, const std::vector<std::string>& inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    table.SetCell(static_cast<std::int32_t>(i + 1), row, inputs[i]);
    tessora::EvaluateRow(table, row, inputs[i]);
  }
}

// Only quotes and backslashes are escaped; other bytes, UTF-8 included, pass through unchanged.
// The text must therefore hold no control characters such as line breaks, which JSON forbids
// inside a string.
std::string Json(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_sample DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  tessora::BatchTables tables = tessora::MakeBatchTables();
  Type(tables[0], 1, {"3", "4"});
  Type(tables[0], 2, {"4", "3"});
  Type(tables[0], 3, {"1", "1"});
  // Row 4 is skipped, which leaves a row without inputs between filled ones. Both texts here have
  // zeros that a plain conversion to a number would lose.
  Type(tables[0], 5, {"1.50", "007"});
  Type(tables[0], 6, {"0.3", "0.4"});
  Type(tables[1], 1, {"3", "5"});
  Type(tables[2], 1, {"12", "13"});
  Type(tables[3], 1, {"3", "4", "5"});
  Type(tables[3], 2, {"1", "2", "3"});
  Type(tables[4], 1, {"123456789"});
  Type(tables[4], 2, {"0.00001"});
  Type(tables[4], 3, {"99999999"});
  Type(tables[5], 1, {"2"});
  Type(tables[5], 2, {"3.14159265358979323846"});

  std::vector<tessora::SheetSource> sheets;
  // Each sheet keeps a pointer into tables, so the loop must go by reference: the address of a
  // loop copy would dangle. tables must outlive sheets.
  for (const BatchTable& table : tables) sheets.push_back({&table, table.ChoiceName()});
  const tessora::XlsxOutcome outcome = tessora::WriteTablesXlsx(dir + "/sample.xlsx", sheets);
  // Returning here leaves the CSV and JSON unwritten.
  if (!outcome.error.empty()) {
    std::fprintf(stderr, "%s\n", outcome.error.c_str());
    return 1;
  }
  // Binary mode keeps line ends exactly as the writer produces them on every platform.
  std::ofstream csv(dir + "/sample.csv", std::ios::binary);
  tessora::WriteTableCsv(tables[0], [&](std::string_view piece) {
    csv.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    return bool(csv);
  });

  std::ofstream json(dir + "/expected.json", std::ios::binary);
  json << "[";
  for (std::size_t t = 0; t < sheets.size(); ++t) {
    const BatchTable& table = *sheets[t].table;
    json << (t ? "," : "") << "{\"name\":" << Json(sheets[t].name) << ",\"rows\":[";
    for (std::int32_t row = 0; row < table.RowCount(); ++row) {
      json << (row ? "," : "") << "[";
      // Column 0 is left out, so the first entry of a JSON row is column 1.
      for (std::int32_t col = 1; col < table.ColCount(); ++col) {
        const std::string& text = table.Cell(col, row);
        // Row 0 is expected as text whatever it contains.
        const bool number = row > 0 && tessora::SheetNumber(text).has_value();
        json << (col > 1 ? "," : "") << "[" << Json(text) << "," << (number ? "true" : "false")
             << "]";
      }
      json << "]";
    }
    json << "]}";
  }
  json << "]\n";
  return 0;
}
