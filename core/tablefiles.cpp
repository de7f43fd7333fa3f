#include "core/tablefiles.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/numbertext.h"

namespace tessora {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
// Rows between two progress reports: often enough for a cancel to answer at once, rarely
// enough to cost nothing.
constexpr std::int32_t kProgressRows = 16384;

bool Report(const WorkProgress& progress, std::int64_t done, std::int64_t total) {
  return !progress || progress(done, total);
}

// Bytes of the UTF-8 sequence a lead byte starts (1 for a stray continuation byte).
int SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The end-of-central-directory record of a zip file without a comment: its last 22 bytes.
bool EndsWithZipEnd(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char record[4] = {};
  const bool read = std::fseek(file, -22, SEEK_END) == 0 && std::fread(record, 1, 4, file) == 4;
  std::fclose(file);
  return read && std::string_view(record, 4) == std::string_view("PK\x05\x06", 4);
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

bool WriteTableCsv(const BatchTable& table, const std::function<bool(std::string_view)>& write,
                   const WorkProgress& progress) {
  const std::int32_t cols = table.ColCount();
  const std::int32_t rows = table.RowCount() - 1;
  std::string out;
  out.reserve(kChunkBytes + 4096);
  out += kUtf8Bom;
  for (std::int32_t col = 1; col < cols; ++col) {
    if (col > 1) out += ',';
    AppendCsvField(out, table.Header(col));
  }
  out += "\r\n";
  if (!Report(progress, 0, rows)) return false;
  for (std::int32_t row = 1; row <= rows; ++row) {
    for (std::int32_t col = 1; col < cols; ++col) {
      if (col > 1) out += ',';
      AppendCsvField(out, table.Cell(col, row));
    }
    out += "\r\n";
    if (out.size() >= kChunkBytes) {
      if (!write(out)) return false;
      out.clear();
    }
    if (row % kProgressRows == 0 && !Report(progress, row, rows)) return false;
  }
  if (!out.empty() && !write(out)) return false;
  return Report(progress, rows, rows);
}

std::optional<double> SheetNumber(std::string_view text) {
  // RealToText writes at most 15 digits, a point, "E", a sign and four exponent digits; the
  // cheap checks first keep the conversion off most texts that cannot be numbers.
  if (text.empty() || text.size() > 24) return std::nullopt;
  const char first = text.front();
  if (!(first >= '0' && first <= '9') && first != '-') return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // The double must give back the very text: that rules out digits it cannot hold, values
  // beyond its range, and forms a spreadsheet would show otherwise ("007", "3.0").
  if (RealToText(static_cast<long double>(value)) != text) return std::nullopt;
  return value;
}

int SheetTextWidth(std::string_view utf8) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const int length = SequenceLength(static_cast<unsigned char>(utf8[i]));
    width += length >= 3 ? 2 : 1;
    i += static_cast<std::size_t>(length);
  }
  return width;
}

XlsxOutcome WriteTablesXlsx(const std::string& path, const std::vector<SheetSource>& sheets,
                            const WorkProgress& progress, const std::string& scratchFolder) {
  XlsxOutcome outcome;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  std::string scratch = scratchFolder;
  if (!scratch.empty()) options.tmpdir = scratch.data();
  struct Closer {
    void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
  };
  std::unique_ptr<lxw_workbook, Closer> book(workbook_new_opt(path.c_str(), &options));
  if (!book) {
    outcome.error = "cannot create the workbook";
    return outcome;
  }
  lxw_format* bold = workbook_add_format(book.get());
  format_set_bold(bold);

  std::int64_t total = 0;
  for (const SheetSource& sheet : sheets) total += sheet.table->RowCount() - 1;
  std::int64_t done = 0;
  if (!Report(progress, 0, total)) {
    outcome.cancelled = true;
    return outcome;
  }
  const auto failed = [&](lxw_error error) {
    outcome.error = lxw_strerror(error);
    return outcome;
  };

  for (const SheetSource& sheet : sheets) {
    const BatchTable& table = *sheet.table;
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), sheet.name.c_str());
    if (ws == nullptr) {
      outcome.error = "cannot add the sheet " + sheet.name;
      return outcome;
    }
    const std::int32_t cols = table.ColCount();
    const std::int32_t rows = table.RowCount() - 1;
    // Widths go before the first row in constant-memory mode, so the texts are measured first.
    for (std::int32_t col = 1; col < cols; ++col) {
      int widest = SheetTextWidth(table.Header(col));
      for (std::int32_t row = 1; row <= rows; ++row) {
        const std::string& text = table.Cell(col, row);
        // No text is wider than twice its bytes; most are narrower than the widest so far.
        if (static_cast<int>(text.size()) > widest / 2) {
          widest = std::max(widest, SheetTextWidth(text));
        }
      }
      const auto at = static_cast<lxw_col_t>(col - 1);
      worksheet_set_column(ws, at, at, std::min(widest, 250) + 2, nullptr);
    }
    for (std::int32_t col = 1; col < cols; ++col) {
      const lxw_error error =
          worksheet_write_string(ws, 0, static_cast<lxw_col_t>(col - 1), table.Header(col).c_str(), bold);
      if (error != LXW_NO_ERROR) return failed(error);
    }
    for (std::int32_t row = 1; row <= rows; ++row) {
      for (std::int32_t col = 1; col < cols; ++col) {
        const std::string& text = table.Cell(col, row);
        if (text.empty()) continue;
        const auto r = static_cast<lxw_row_t>(row);
        const auto c = static_cast<lxw_col_t>(col - 1);
        const std::optional<double> number = SheetNumber(text);
        const lxw_error error = number ? worksheet_write_number(ws, r, c, *number, nullptr)
                                       : worksheet_write_string(ws, r, c, text.c_str(), nullptr);
        if (error != LXW_NO_ERROR) return failed(error);
      }
      if (row % kProgressRows == 0 && !Report(progress, done + row, total)) {
        outcome.cancelled = true;
        return outcome;
      }
    }
    done += rows;
  }
  const lxw_error error = workbook_close(book.release());
  if (error != LXW_NO_ERROR) return failed(error);
  // The library does not check every write it makes: a disk that fills up can leave a file
  // cut short behind a success. A whole workbook ends with the zip's end record.
  if (!EndsWithZipEnd(path)) {
    outcome.error = "the workbook was not written whole";
    return outcome;
  }
  Report(progress, total, total);
  return outcome;
}

}  // namespace tessora
