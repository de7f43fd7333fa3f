#pragma once
// Batch tables as files: CSV and xlsx out, CSV and tab-separated text in.
//
// A file holds the data columns of one table, 1 ... ColCount() - 1, under a line of their
// headers; the row numbers stay behind, a spreadsheet numbers its rows itself. Cell texts go
// out exactly as the table holds them.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batchtables.h"

namespace tessora {

// Told how far a long piece of work has come, now and then; false stops the work, which then
// leaves nothing behind.
using WorkProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// --- CSV out ---------------------------------------------------------------------------------

// Spreadsheets set to Chinese read a CSV without the byte-order mark as GBK.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The field as CSV writes it: in double quotes, inner quotes doubled, when it holds a comma, a
// quote or a line break, or starts or ends with a space; as it is otherwise. A text that is
// not a number and begins with "=", "+", "-", "@", a tab or a carriage return, which a
// spreadsheet would run as a formula, goes in quotes after an apostrophe, which makes it text.
void AppendCsvField(std::string& out, std::string_view text);

// The byte-order mark, the header line and one line per data row, fields joined by commas,
// lines ended by CR LF. The text goes to `write` in pieces of about a megabyte; false from
// `write` or `progress` stops it. Returns true when the whole table went out.
bool WriteTableCsv(const BatchTable& table, const std::function<bool(std::string_view)>& write,
                   const WorkProgress& progress = {});

// --- xlsx out --------------------------------------------------------------------------------

// The number a spreadsheet cell takes for a cell text: set when the text is the number's own
// shown form (what RealToText writes for it) and a double holds every digit it shows. "3",
// "0.5", "1.5E-7" are numbers; "007", "3.0", "1E400", "3.14159265358979323" and "勾大于股" are
// texts.
std::optional<double> SheetNumber(std::string_view text);

// Columns a text fills in a spreadsheet: two for a wide (CJK) character, one for any other.
int SheetTextWidth(std::string_view utf8);

struct SheetSource {
  const BatchTable* table = nullptr;
  // At most 31 characters, none of []:*?/\ ; spreadsheets refuse other names.
  std::string name;
};

struct XlsxOutcome {
  bool cancelled = false;
  // Not empty: the file could not be written, and why, in Chinese.
  std::string error;
};

// The most characters a spreadsheet cell holds.
inline constexpr std::size_t kMaxSheetCellChars = 32767;

// Why a file could not be written, for a system error number (errno), in the words the
// program's messages use: "磁盘已满", "只读的文件系统", ...; empty for a number it does not know.
std::string FileErrorReason(int error);

// Writes one sheet per table into a new workbook at `path` (the library's constant-memory
// mode: a row goes to its scratch files as soon as it is complete). Headers are bold, columns
// as wide as their longest text. The scratch files go into `scratchFolder` (empty: the
// system's); the library does not check its writes to them, so they belong on the disk the
// workbook goes to, where a lack of room also stops the workbook itself, which is checked.
// A cell longer than kMaxSheetCellChars is refused, naming it, before anything is written.
// A cancel writes nothing; a failure leaves whatever reached `path` to the caller. Either way
// the sheets' scratch files are closed and gone.
XlsxOutcome WriteTablesXlsx(const std::filesystem::path& path,
                            const std::vector<SheetSource>& sheets,
                            const WorkProgress& progress = {},
                            const std::filesystem::path& scratchFolder = {});

// --- CSV and tab-separated text in ----------------------------------------------------------

// The largest file an import reads. A million rows of the widest table, typed numbers of
// twenty digits each, take about 100 MB; anything far beyond is not a table of this program.
inline constexpr std::int64_t kMaxImportBytes = std::int64_t{256} << 20;

// The refusal of a file of `bytes` bytes before it is read, or empty.
std::string CheckImportSize(std::int64_t bytes);

// The file's text as UTF-8: UTF-8 with or without the byte-order mark, UTF-16 with it, or
// else GB18030 (which includes GBK), as Chinese spreadsheets save "CSV". The mark is dropped.
struct DecodedText {
  std::string text;
  std::string encoding;  // "UTF-8", "UTF-16LE", "UTF-16BE" or "GB18030"
  std::string refusal;   // not empty: binary data or no known encoding
};
DecodedText DecodeTableText(std::string bytes);

struct ImportResult {
  // Not empty: the file is refused and nothing may change; says why.
  std::string refusal;
  bool cancelled = false;
  // The table as the file leaves it, for BatchTable::TakeContents.
  std::unique_ptr<BatchTable> table;
  // The first row rule that failed (ConversionError, FloatingPointError); its row keeps an
  // empty result, the others are computed.
  std::exception_ptr failure;
};

// Reads a file's bytes into a copy of the table, as a paste of the whole file at the first
// input cell of a table with as many rows as the file has lines: comma- or tab-separated
// (whichever the first line uses), fields in double quotes where a spreadsheet put them; a
// first line naming the columns is skipped, and with it may come the result column, which is
// recomputed. Refused, in this order: a file that is binary or in no known encoding, broken
// quoting, a file with no lines, more data lines than kMaxDataRows, a line with more cells
// than the table has input columns (or the header names), a cell that is not a number by the
// key rule. Lines and columns in the warnings are those of the file.
ImportResult ReadTableFile(const BatchTable& table, std::string bytes,
                           const WorkProgress& progress = {});

}  // namespace tessora
