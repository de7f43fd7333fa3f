#include "core/tablefiles.h"

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/gb18030.h"
#include "core/numbertext.h"
#include "core/rowops.h"
#include "core/tabletext.h"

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
// The stream takes the path as it is, wide on Windows, so any folder name works.
bool EndsWithZipEnd(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.seekg(-22, std::ios::end)) return false;
  char record[4] = {};
  return file.read(record, 4) && std::string_view(record, 4) == std::string_view("PK\x05\x06", 4);
}

// The name the library opens a file by. It takes UTF-8: on Windows the build of it made for
// this program opens files through the system's wide functions (scripts/lib/windows.sh), and
// elsewhere a name is the bytes it has, which u8string() leaves as they are. Nothing where the
// name cannot be spelled so.
std::optional<std::string> LibraryFileName(const std::filesystem::path& path) {
  try {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Characters of a UTF-8 text, as the spreadsheet's cell limit counts them.
std::size_t Utf8Chars(std::string_view text) {
  std::size_t chars = 0;
  for (const char ch : text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
  return chars;
}

// The library keeps a scratch file open for each sheet until it writes the workbook, and
// closes them only there; a workbook given up before that, or whose writing failed, would keep
// them, deleted but open, and their room on the disk, until the program ends.
class SheetScratchFiles {
 public:
  void Add(lxw_worksheet* sheet) {
    if (sheet == nullptr || sheet->optimize_tmpfile == nullptr) return;
    Entry entry{sheet->optimize_tmpfile, -1, {}};
    entry.fd = fileno(entry.file);
    if (fstat(entry.fd, &entry.stat) != 0) entry.fd = -1;
    entries_.push_back(entry);
  }
  // Before the workbook is closed: every file is still the library's and open.
  void CloseAll(lxw_workbook* book) {
    lxw_worksheet* sheet = nullptr;
    LXW_FOREACH_WORKSHEET(sheet, book) {
      if (sheet->optimize_tmpfile != nullptr) std::fclose(sheet->optimize_tmpfile);
      sheet->optimize_tmpfile = nullptr;
      sheet->file = nullptr;
    }
    entries_.clear();
  }
  // After a failed close, which freed the workbook: a file whose descriptor still refers to
  // its own scratch file was not reached. Where the system names no file by number (inode 0),
  // nothing can be told apart and nothing is closed.
  void CloseUnreached() {
    for (const Entry& entry : entries_) {
      struct stat now {};
      if (entry.fd < 0 || entry.stat.st_ino == 0 || fstat(entry.fd, &now) != 0) continue;
      if (now.st_ino == entry.stat.st_ino && now.st_dev == entry.stat.st_dev) {
        std::fclose(entry.file);
      }
    }
    entries_.clear();
  }

 private:
  struct Entry {
    std::FILE* file;
    int fd;
    struct stat stat;
  };
  std::vector<Entry> entries_;
};

// A cell text a spreadsheet would run as a formula or data-exchange command when it opens the
// CSV: one that begins with "=", "+", "-", "@", a tab or a carriage return. Numbers ("-2") are
// not: they stay numbers.
bool RunnableByASpreadsheet(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  if (first != '=' && first != '+' && first != '-' && first != '@' && first != '\t' &&
      first != '\r') {
    return false;
  }
  std::string number;
  return AppendImportedCell(text, number) != CellJudgement::Taken;
}

// A text RealToText writes for the double nearest to it, told without converting back (most
// cells of a big table are such): at most 15 significant digits, which a double holds; no
// leading zero but the one before the point; no trailing zero after it; at least 0.0001, below
// which RealToText switches to the exponent form.
bool PlainShownForm(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (whole.empty() || whole.size() > 15) return false;
  for (const char ch : whole) {
    if (ch < '0' || ch > '9') return false;
  }
  if (whole.size() > 1 && whole.front() == '0') return false;
  if (point == std::string_view::npos) return true;
  const std::string_view fraction = text.substr(point + 1);
  if (fraction.empty() || fraction.back() == '0') return false;
  for (const char ch : fraction) {
    if (ch < '0' || ch > '9') return false;
  }
  std::size_t significant = whole.size() + fraction.size();
  if (whole == "0") {
    const std::size_t zeros = fraction.find_first_not_of('0');
    if (zeros > 3) return false;
    significant = fraction.size() - zeros;
  }
  return significant <= 15;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
  const bool guard = RunnableByASpreadsheet(text);
  const bool quote = guard || text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  // The apostrophe makes the spreadsheet take the cell as text; the import refuses it, naming
  // the cell, as it refuses any text that is not a number.
  if (guard) out += '\'';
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
  if (error == std::errc() && end == text.data() + text.size() && PlainShownForm(text)) {
    return value;
  }
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // The double must give back the very text: that rules out digits it cannot hold, values
  // beyond its range, and forms a spreadsheet would show otherwise ("007", "3.0").
  if (RealToText(Extended(value)) != text) return std::nullopt;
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

std::string FileErrorReason(int error) {
  switch (error) {
    case ENOSPC:
      return "磁盘已满";
#ifdef EDQUOT
    case EDQUOT:
      return "超出了磁盘配额";
#endif
    case EROFS:
      return "只读的文件系统";
    case EACCES:
    case EPERM:
      return "没有写入的权限";
    case ENAMETOOLONG:
      return "文件名太长";
    case ENOENT:
      return "文件夹不存在";
    case ENOTDIR:
      return "路径中有一部分不是文件夹";
    case EISDIR:
      return "这是一个文件夹";
    case EFBIG:
      return "文件超过了允许的大小";
    case EIO:
      return "磁盘读写出错";
    case EMFILE:
    case ENFILE:
      return "打开的文件太多";
    default:
      return {};
  }
}

namespace {

// The library's failure in the user's words: the system's reason where the library failed on
// a file, its own words otherwise.
std::string XlsxFailure(lxw_error error, int systemError) {
  std::string reason = FileErrorReason(systemError);
  if (!reason.empty()) return reason;
  return std::string("写入xlsx文件时出错：") + lxw_strerror(error);
}

// Why the workbook's file could not be made. Windows' wide file functions, which the library
// and the C++ streams open files with there, need not leave errno set; the folder then tells
// what the reason would have said.
std::string CreationFailure(const std::filesystem::path& path, int systemError) {
  std::string reason = FileErrorReason(systemError);
  if (!reason.empty()) return reason;
  std::error_code probe;
  if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), probe)) {
    return FileErrorReason(std::filesystem::exists(path.parent_path(), probe) ? ENOTDIR : ENOENT);
  }
  return XlsxFailure(LXW_ERROR_CREATING_XLSX_FILE, systemError);
}

}  // namespace

XlsxOutcome WriteTablesXlsx(const std::filesystem::path& path,
                            const std::vector<SheetSource>& sheets, const WorkProgress& progress,
                            const std::filesystem::path& scratchFolder) {
  XlsxOutcome outcome;
  // A cell the spreadsheet cannot hold is refused before anything is written.
  for (const SheetSource& sheet : sheets) {
    const BatchTable& table = *sheet.table;
    for (std::int32_t col = 1; col < table.ColCount(); ++col) {
      for (std::int32_t row = 1; row < table.RowCount(); ++row) {
        const std::string& text = table.Cell(col, row);
        if (text.size() <= kMaxSheetCellChars) continue;
        const std::size_t chars = Utf8Chars(text);
        if (chars <= kMaxSheetCellChars) continue;
        outcome.error = "表格“" + table.ChoiceName() + "”第" + std::to_string(row) + "行“" +
                        table.Header(col) + "”列的单元格有" + std::to_string(chars) +
                        "个字符，超过了xlsx工作表每个单元格" + std::to_string(kMaxSheetCellChars) +
                        "个字符的上限。CSV文件没有这个上限";
        return outcome;
      }
    }
  }
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  const std::optional<std::string> folderName =
      scratchFolder.empty() ? std::optional<std::string>("") : LibraryFileName(scratchFolder);
  const std::optional<std::string> fileName = LibraryFileName(path);
  if (!folderName || !fileName) {
    outcome.error = "文件夹的名称中有系统不能用于这个文件的字符";
    return outcome;
  }
  std::string scratch = *folderName;
  if (!scratch.empty()) options.tmpdir = scratch.data();
  SheetScratchFiles scratchFiles;
  struct Closer {
    SheetScratchFiles* files;
    void operator()(lxw_workbook* book) const {
      files->CloseAll(book);
      lxw_workbook_free(book);
    }
  };
  errno = 0;
  std::unique_ptr<lxw_workbook, Closer> book(workbook_new_opt(fileName->c_str(), &options),
                                             Closer{&scratchFiles});
  if (!book) {
    outcome.error = XlsxFailure(LXW_ERROR_MEMORY_MALLOC_FAILED, errno);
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
    outcome.error = XlsxFailure(error, errno);
    return outcome;
  };

  for (const SheetSource& sheet : sheets) {
    const BatchTable& table = *sheet.table;
    errno = 0;
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), sheet.name.c_str());
    if (ws == nullptr) {
      const std::string reason = FileErrorReason(errno);
      outcome.error =
          "无法建立工作表“" + sheet.name + "”" + (reason.empty() ? std::string() : "：" + reason);
      return outcome;
    }
    scratchFiles.Add(ws);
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
      const lxw_error error = worksheet_write_string(ws, 0, static_cast<lxw_col_t>(col - 1),
                                                     table.Header(col).c_str(), bold);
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
  // The library makes the workbook's file only as it closes the workbook. One that cannot be
  // made is found first, while every scratch file is still the program's to close: after a
  // failed close, Windows leaves no way to tell which of them the library had reached.
  {
    errno = 0;
    std::ofstream made(path, std::ios::binary | std::ios::app);
    if (!made) {
      outcome.error = CreationFailure(path, errno);
      return outcome;
    }
  }
  errno = 0;
  const lxw_error error = workbook_close(book.release());
  const int closeErrno = errno;
  if (error != LXW_NO_ERROR) {
    scratchFiles.CloseUnreached();
    outcome.error = error == LXW_ERROR_CREATING_XLSX_FILE ? CreationFailure(path, closeErrno)
                                                          : XlsxFailure(error, closeErrno);
    return outcome;
  }
  // The library does not check every write it makes: a disk that fills up can leave a file
  // cut short behind a success. A whole workbook ends with the zip's end record.
  if (!EndsWithZipEnd(path)) {
    outcome.error = "xlsx文件没有完整写入，磁盘可能已满";
    return outcome;
  }
  Report(progress, total, total);
  return outcome;
}

}  // namespace tessora

namespace tessora {
namespace {

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// Control characters no text table holds; tab, line feed, carriage return and form feed pass.
bool HasBinaryBytes(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') return true;
  }
  return false;
}

const char* const kBinaryRefusal =
    "这个文件不是文本表格（其中有二进制数据），不能导入。请选择CSV文件或以制表符分隔的文本文件。";

std::string LineWarning(std::int64_t line, const std::string& what) {
  return "文件第" + std::to_string(line) + "行" + what;
}

std::string NotNumberWarning(std::int64_t line, std::int64_t col, std::string_view cell) {
  return LineWarning(line,
                     "第" + std::to_string(col) + "列的" + QuotedCellText(cell) +
                         "不是数字，不能导入。导入的内容只能是由数字和最多一个小数点组成的数，"
                         "可以带负号和指数（如-2、1.5E-7）。");
}

std::string OutOfRangeWarning(std::int64_t line, std::int64_t col, std::string_view cell) {
  return LineWarning(line, "第" + std::to_string(col) + "列的" + QuotedCellText(cell) +
                               "超出了数的范围，不能导入。");
}

// The file as a block of tab-separated lines, and the cell count of each line.
struct Block {
  std::string text;
  std::vector<std::int32_t> cells;  // per line
  std::int64_t lines = 0;           // lines up to the last one with any content
  std::string refusal;
};

// Rewrites the text into the block where it lies: no field grows (quotes go, a doubled quote
// becomes one, a separator a tab, a line break one line feed), so the block needs no second
// copy of a file of hundreds of megabytes.
Block ToBlock(std::string text) {
  Block block;
  const std::size_t firstBreak = text.find_first_of("\r\n");
  const std::string_view firstLine = std::string_view(text).substr(0, firstBreak);
  const char separator = firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
  // The bytes that end an unquoted field, or should not be in one; looked up, not searched
  // for one by one, since most of a big file is the inside of fields.
  bool stops[256] = {};
  for (const unsigned char stop :
       {static_cast<unsigned char>(separator), static_cast<unsigned char>('\r'),
        static_cast<unsigned char>('\n'), static_cast<unsigned char>('"')}) {
    stops[stop] = true;
  }
  char* const data = text.data();
  const std::string_view in(text);
  std::size_t out = 0;  // where the block's next byte goes; never past the one read next
  const auto put = [&](std::size_t from, std::size_t count) {
    if (out != from) std::memmove(data + out, data + from, count);
    out += count;
  };
  std::int64_t line = 1;
  std::int32_t cell = 0;
  bool lineHasContent = false;
  const auto endLine = [&] {
    block.cells.push_back(cell + 1);
    if (lineHasContent) block.lines = line;
    ++line;
    cell = 0;
    lineHasContent = false;
  };
  const auto refuse = [&](std::string why) {
    block.refusal = std::move(why);
    block.cells.clear();
    return std::move(block);
  };
  std::size_t i = 0;
  const std::size_t n = in.size();
  while (i < n) {
    // One field, from its first character.
    if (in[i] == '"') {
      lineHasContent = true;
      const std::size_t start = out;
      ++i;
      for (;;) {
        const std::size_t quote = in.find('"', i);
        if (quote == std::string_view::npos)
          return refuse(LineWarning(line, "的引号没有结束，不能导入。"));
        put(i, quote - i);
        i = quote + 1;
        if (i < n && in[i] == '"') {
          data[out++] = '"';
          ++i;
          continue;
        }
        break;
      }
      const std::string_view field(data + start, out - start);
      // A cell with a line break or a tab in it is no number; it is refused here, where its
      // line in the file is still known.
      if (field.find_first_of("\t\r\n") != std::string_view::npos) {
        return refuse(NotNumberWarning(line, cell + 1, field));
      }
      if (i < n && in[i] != separator && in[i] != '\r' && in[i] != '\n') {
        return refuse(LineWarning(line, "的引号位置不对：引号后面还有文字，不能导入。"));
      }
    } else {
      std::size_t end = i;
      while (end < n && !stops[static_cast<unsigned char>(in[end])]) ++end;
      if (end < n && in[end] == '"') {
        return refuse(LineWarning(line, "的引号位置不对：引号只能包住整个单元格，不能导入。"));
      }
      if (end > i) lineHasContent = true;
      put(i, end - i);
      i = end;
    }
    if (i >= n) break;
    if (in[i] == separator) {
      data[out++] = '\t';
      lineHasContent = true;
      ++cell;
      ++i;
      if (i >= n) break;
      continue;
    }
    // A line break: CR LF, LF or CR.
    if (in[i] == '\r' && i + 1 < n && in[i + 1] == '\n') ++i;
    ++i;
    data[out++] = '\n';
    endLine();
  }
  if (n > 0 && in.back() != '\n' && in.back() != '\r') endLine();
  text.resize(out);
  block.text = std::move(text);
  return block;
}

// Names for the encodings a table file may come in but the import does not read, told by the
// pattern of zero bytes that ASCII characters leave in them; empty for none of them.
std::string UnreadEncoding(std::string_view bytes) {
  if (bytes.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ||
      bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) {
    return "UTF-32";
  }
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return {};
  const std::size_t sample = std::min<std::size_t>(bytes.size() / 4 * 4, 4096);
  if (sample == 0) return {};
  std::size_t zeros[4] = {};
  for (std::size_t i = 0; i < sample; ++i) zeros[i % 4] += bytes[i] == '\0' ? 1 : 0;
  const auto high = [&](int k) { return zeros[k] * 8 >= sample / 4 * 5; };  // most of them
  const auto low = [&](int k) { return zeros[k] * 16 <= sample / 4; };      // hardly any
  if ((high(1) && high(2) && high(3) && low(0)) || (high(0) && high(1) && high(2) && low(3))) {
    return "UTF-32";
  }
  if ((high(1) && high(3) && low(0) && low(2)) || (high(0) && high(2) && low(1) && low(3))) {
    return "没有字节顺序标记（BOM）的UTF-16";
  }
  return {};
}

}  // namespace

std::string CheckImportSize(std::int64_t bytes) {
  if (bytes <= kMaxImportBytes) return {};
  return "文件有" + std::to_string(bytes >> 20) + " MB，超过了导入文件" +
         std::to_string(kMaxImportBytes >> 20) + " MB的上限，不能导入。";
}

DecodedText DecodeTableText(std::string bytes) {
  DecodedText decoded;
  const auto startsWith = [&](std::string_view mark) {
    return std::string_view(bytes).substr(0, mark.size()) == mark;
  };
  std::optional<std::string> text;
  if (const std::string unread = UnreadEncoding(bytes);
      !unread.empty() && (unread == "UTF-32" || HasBinaryBytes(bytes))) {
    decoded.refusal =
        "这个文件的文字编码是" + unread +
        "，本程序不能读取，不能导入。请把它保存为UTF-8、GB18030（GBK）或带字节顺序标记的"
        "UTF-16编码的CSV文件后再导入。";
    return decoded;
  }
  if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
    const bool little = bytes[0] == '\xFF';
    decoded.encoding = little ? "UTF-16LE" : "UTF-16BE";
    text = Utf16ToUtf8(std::string_view(bytes).substr(2), little);
    std::string().swap(bytes);
    if (!text || HasBinaryBytes(*text)) {
      decoded.refusal = kBinaryRefusal;
      return decoded;
    }
    decoded.text = std::move(*text);
    return decoded;
  }
  if (HasBinaryBytes(bytes)) {
    decoded.refusal = kBinaryRefusal;
    return decoded;
  }
  if (startsWith(kUtf8Bom)) bytes.erase(0, kUtf8Bom.size());
  if (ValidUtf8(bytes)) {
    decoded.encoding = "UTF-8";
    decoded.text = std::move(bytes);
    return decoded;
  }
  text = Gb18030ToUtf8(bytes);
  std::string().swap(bytes);
  if (!text) {
    decoded.refusal =
        "这个文件的文字编码无法识别，不能导入。请把它保存为UTF-"
        "8或GB18030（GBK）编码的CSV文件后再导入。";
    return decoded;
  }
  decoded.encoding = "GB18030";
  decoded.text = std::move(*text);
  return decoded;
}

ImportResult ReadTableFile(const BatchTable& table, std::string bytes,
                           const WorkProgress& progress) {
  ImportResult result;
  const auto refuse = [&](std::string why) {
    result.refusal = std::move(why);
    return std::move(result);
  };
  const auto cancel = [&] {
    result.cancelled = true;
    return std::move(result);
  };
  if (!Report(progress, 0, 1)) return cancel();
  DecodedText decoded = DecodeTableText(std::move(bytes));
  if (!decoded.refusal.empty()) return refuse(decoded.refusal);
  Block block = ToBlock(std::move(decoded.text));
  if (!block.refusal.empty()) return refuse(block.refusal);
  if (block.lines == 0) return refuse("文件是空的，没有可导入的内容。");
  const auto tooMany = [&] {
    return refuse("文件中的数据超过" + std::to_string(kMaxDataRows) + "行，表格最多只能有" +
                  std::to_string(kMaxDataRows) + "行，不能导入。");
  };
  // One line more than the limit may still be a header.
  if (block.lines > std::int64_t{kMaxDataRows} + 1) return tooMany();
  if (!Report(progress, 0, block.lines)) return cancel();

  auto staging =
      std::make_unique<BatchTable>(table.EmptyCopy(static_cast<std::int32_t>(block.lines) + 1));
  PastePlan plan = PlanFileBlock(*staging, block.text, true);
  // The plan holds every cell that goes into the table: the block is done with.
  std::string().swap(block.text);
  const std::int64_t dataLines = static_cast<std::int64_t>(plan.lines.size());
  const std::int64_t firstDataLine = plan.headerSkipped ? 2 : 1;
  if (plan.refusal == PastePlan::Refusal::Empty)
    return refuse("文件中只有表头，没有可导入的数据。");
  if (plan.refusal == PastePlan::Refusal::None && dataLines > kMaxDataRows) return tooMany();
  // A header names the columns the file has; without one, a line holds the input columns and
  // may hold the result column, which the row rule fills in again, as a paste leaves it.
  const std::int32_t inputCols = table.ResultCol() - 1;
  const std::int32_t allowed = plan.headerSkipped ? block.cells.front() : inputCols + 1;
  const bool bad = plan.refusal == PastePlan::Refusal::NotNumber ||
                   plan.refusal == PastePlan::Refusal::OutOfRange;
  const std::int64_t badLine = bad ? firstDataLine + plan.badLine : block.lines + 1;
  for (std::int64_t line = firstDataLine; line <= std::min(block.lines, badLine); ++line) {
    const std::int32_t cells = block.cells[static_cast<std::size_t>(line - 1)];
    if (cells <= allowed) continue;
    const std::string limit =
        plan.headerSkipped ? "第1行表头的" + std::to_string(allowed) + "列"
                           : "表格“" + table.ChoiceName() + "”的" + std::to_string(allowed) +
                                 "列（" + std::to_string(inputCols) + "个输入列和1个结果列）";
    return refuse(
        LineWarning(line, "有" + std::to_string(cells) + "列，多于" + limit + "，不能导入。"));
  }
  if (bad) {
    const std::int64_t col = plan.badCol + (plan.numbered ? 1 : 0);
    return refuse(plan.refusal == PastePlan::Refusal::OutOfRange
                      ? OutOfRangeWarning(badLine, col, plan.badCell)
                      : NotNumberWarning(badLine, col, plan.badCell));
  }
  if (plan.refusal != PastePlan::Refusal::None) return refuse(plan.warning);
  std::vector<std::int32_t>().swap(block.cells);

  staging->SetRowCount(static_cast<std::int32_t>(dataLines) + 1);
  // Written in parts, so that the progress is heard and a cancel comes soon.
  constexpr std::int64_t kPart = 65536;
  PastePlan part;
  part.col = plan.col;
  part.cells = std::move(plan.cells);
  for (std::int64_t first = 0; first < dataLines; first += kPart) {
    const std::int64_t last = std::min(dataLines, first + kPart);
    part.row = static_cast<std::int32_t>(1 + first);
    part.lines.assign(plan.lines.begin() + first, plan.lines.begin() + last);
    try {
      ApplyPaste(*staging, part);
    } catch (const ConversionError&) {
      if (!result.failure) result.failure = std::current_exception();
    } catch (const FloatingPointError&) {
      if (!result.failure) result.failure = std::current_exception();
    }
    if (!Report(progress, last, dataLines)) return cancel();
  }
  result.table = std::move(staging);
  return result;
}

}  // namespace tessora
