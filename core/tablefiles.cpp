#include "core/tablefiles.h"

// The MinGW runtime has no iconv: the Windows build reads UTF-8 tables only until the core
// converts GB18030 and UTF-16 itself.
#if __has_include(<iconv.h>)
#include <iconv.h>
#define TESSORA_HAVE_ICONV 1
#endif
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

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
bool EndsWithZipEnd(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char record[4] = {};
  const bool read = std::fseek(file, -22, SEEK_END) == 0 && std::fread(record, 1, 4, file) == 4;
  std::fclose(file);
  return read && std::string_view(record, 4) == std::string_view("PK\x05\x06", 4);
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

// The text in `from` as UTF-8, or nothing when it is not valid in that encoding.
std::optional<std::string> ToUtf8(const char* from, std::string_view bytes) {
#ifndef TESSORA_HAVE_ICONV
  (void)from;
  (void)bytes;
  return std::nullopt;
#else
  const iconv_t converter = iconv_open("UTF-8", from);
  // iconv_open reports a failure as the handle (iconv_t)-1.
  if (reinterpret_cast<std::intptr_t>(converter) == -1) return std::nullopt;
  std::string out(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::size_t done = 0;
  bool ok = true;
  while (inLeft > 0) {
    char* outAt = out.data() + done;
    std::size_t outLeft = out.size() - done;
    const std::size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    done = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // EILSEQ or EINVAL: not this encoding, or cut off
    break;
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  out.resize(done);
  return out;
#endif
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
  return LineWarning(line, "第" + std::to_string(col) + "列的" + QuotedCellText(cell) +
                               "不是数字，不能导入。导入的内容只能由数字和最多一个小数点组成。");
}

// The file as a block of tab-separated lines, and the cell count of each line.
struct Block {
  std::string text;
  std::vector<std::int32_t> cells;  // per line
  std::int64_t lines = 0;           // lines up to the last one with any content
  std::string refusal;
};

Block ToBlock(std::string_view text) {
  Block block;
  const std::size_t firstBreak = text.find_first_of("\r\n");
  const std::string_view firstLine = text.substr(0, firstBreak);
  const char separator = firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
  block.text.reserve(text.size());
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
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // One field, from its first character.
    if (text[i] == '"') {
      lineHasContent = true;
      const std::size_t start = block.text.size();
      ++i;
      for (;;) {
        const std::size_t quote = text.find('"', i);
        if (quote == std::string_view::npos) {
          block.refusal = LineWarning(line, "的引号没有结束，不能导入。");
          return block;
        }
        block.text.append(text.substr(i, quote - i));
        i = quote + 1;
        if (i < n && text[i] == '"') {
          block.text += '"';
          ++i;
          continue;
        }
        break;
      }
      const std::string_view field = std::string_view(block.text).substr(start);
      // A cell with a line break or a tab in it is no number; it is refused here, where its
      // line in the file is still known.
      if (field.find_first_of("\t\r\n") != std::string_view::npos) {
        block.refusal = NotNumberWarning(line, cell + 1, field);
        return block;
      }
      if (i < n && text[i] != separator && text[i] != '\r' && text[i] != '\n') {
        block.refusal = LineWarning(line, "的引号位置不对：引号后面还有文字，不能导入。");
        return block;
      }
    } else {
      const std::size_t end =
          std::min(text.find_first_of(separator == '\t' ? "\t\r\n" : ",\r\n", i), n);
      const std::string_view field = text.substr(i, end - i);
      if (field.find('"') != std::string_view::npos) {
        block.refusal = LineWarning(line, "的引号位置不对：引号只能包住整个单元格，不能导入。");
        return block;
      }
      if (!field.empty()) lineHasContent = true;
      block.text.append(field);
      i = end;
    }
    if (i >= n) break;
    if (text[i] == separator) {
      block.text += '\t';
      lineHasContent = true;
      ++cell;
      ++i;
      if (i >= n) break;
      continue;
    }
    // A line break: CR LF, LF or CR.
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    ++i;
    block.text += '\n';
    endLine();
  }
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') endLine();
  return block;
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
  if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
    const bool little = bytes[0] == '\xFF';
    decoded.encoding = little ? "UTF-16LE" : "UTF-16BE";
    text = ToUtf8(decoded.encoding.c_str(), std::string_view(bytes).substr(2));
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
  text = ToUtf8("GB18030", bytes);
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
  Block block = ToBlock(decoded.text);
  std::string().swap(decoded.text);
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
  PastePlan plan = PlanPaste(*staging, 1, 1, block.text);
  const std::int64_t dataLines = static_cast<std::int64_t>(plan.lines.size());
  const std::int64_t firstDataLine = plan.headerSkipped ? 2 : 1;
  if (plan.refusal == PastePlan::Refusal::Empty)
    return refuse("文件中只有表头，没有可导入的数据。");
  if (plan.refusal == PastePlan::Refusal::None && dataLines > kMaxDataRows) return tooMany();
  // A header names the columns the file has; without one, a file holds the input columns only.
  const std::int32_t inputCols = table.ResultCol() - 1;
  const std::int32_t allowed = plan.headerSkipped ? block.cells.front() : inputCols;
  for (std::int64_t line = firstDataLine; line <= block.lines; ++line) {
    const std::int32_t cells = block.cells[static_cast<std::size_t>(line - 1)];
    if (cells > allowed) {
      return refuse(LineWarning(line, "有" + std::to_string(cells) + "列，多于表格“" +
                                          table.ChoiceName() + "”的" + std::to_string(inputCols) +
                                          "个输入列，不能导入。"));
    }
  }
  if (plan.refusal == PastePlan::Refusal::NotNumber) {
    return refuse(NotNumberWarning(firstDataLine + plan.badLine,
                                   plan.badCol + (plan.numbered ? 1 : 0), plan.badCell));
  }
  if (plan.refusal != PastePlan::Refusal::None) return refuse(plan.warning);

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
