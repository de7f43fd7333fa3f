// PasteBlock on any text, as UTF-8 or as a clipboard's UTF-16, any table and start cell, against
// a small model: the block's lines
// (trailing empty lines dropped), the header rule, the refusals in their order with their
// texts, and the cells written. A refused block changes nothing; an accepted one writes every
// cell the model lands on input columns and nothing else but the results of the rows it wrote,
// so a block is never applied in part.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/batchtables.h"
#include "core/numbertext.h"
#include "core/tabletext.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tessora::BatchTable;
using Lines = std::vector<std::vector<std::string>>;

std::vector<std::string> Snapshot(const BatchTable& table) {
  std::vector<std::string> cells{std::to_string(table.RowCount())};
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table.ColCount(); ++col) cells.push_back(table.Cell(col, row));
  }
  return cells;
}

// Every break ends a line, so a break at the end leaves an empty last line, which goes with
// the other empty lines at the end.
Lines ModelLines(const std::string& text) {
  Lines lines(1, std::vector<std::string>(1));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back(1);
    } else if (text[i] == '\t') {
      lines.back().emplace_back();
    } else {
      lines.back().back() += text[i];
    }
  }
  while (!lines.empty() && lines.back() == std::vector<std::string>(1)) lines.pop_back();
  return lines;
}

bool ModelNumber(const std::string& text) {
  int dots = 0;
  for (const char ch : text) {
    if (ch == '.') {
      ++dots;
    } else if (ch < '0' || ch > '9') {
      return false;
    }
  }
  return dots <= 1;
}

// The first 40 characters; a character starts at any byte that does not continue one.
std::string ModelQuoted(const std::string& text) {
  std::size_t starts = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (++starts == 41) {
        cut = i;
        break;
      }
    }
  }
  return "“" + text.substr(0, cut) + (cut < text.size() ? "…" : "") + "”";
}

struct Expected {
  std::string warning;
  Lines lines;              // the block's lines after a skipped header
  std::size_t dropped = 0;  // leading cells of each line that land nowhere
};

Expected Model(const BatchTable& table, std::int32_t col, std::int32_t row,
               const std::string& text) {
  Expected e;
  e.lines = ModelLines(text);
  bool wrongHeader = false;
  if (!e.lines.empty()) {
    const std::vector<std::string>& first = e.lines.front();
    for (std::int32_t start = 0; start < table.ColCount(); ++start) {
      if (first.size() > static_cast<std::size_t>(table.ColCount() - start)) continue;
      bool same = true, anyText = false;
      for (std::size_t i = 0; i < first.size(); ++i) {
        same = same && first[i] == table.Header(start + static_cast<std::int32_t>(i));
        anyText = anyText || !first[i].empty();
      }
      if (!same || !anyText) continue;
      if (start == col || (start == 0 && col == 1)) {
        e.lines.erase(e.lines.begin());
        e.dropped = start == 0 ? 1 : 0;
      } else {
        wrongHeader = true;
      }
      break;
    }
  }
  if (e.lines.empty()) return {"剪贴板中没有可粘贴的内容。", {}, 0};
  if (col >= table.ResultCol()) {
    return {"当前单元格在结果列，结果由计算得出，不能粘贴。请先选择输入列中的单元格。", {}, 0};
  }
  const std::int64_t below = table.RowCount() - row;
  if (static_cast<std::int64_t>(e.lines.size()) > below) {
    e.warning = "要粘贴的内容有" + std::to_string(e.lines.size()) + "行，从当前单元格起表格只有" +
                std::to_string(below) + "行，不能粘贴。请先添加行，或从靠上的单元格开始粘贴。";
    return e;
  }
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    for (std::size_t j = 0; j < e.lines[i].size(); ++j) {
      const std::int64_t target = col + static_cast<std::int64_t>(j) - e.dropped;
      const bool lands = j >= e.dropped && target < table.ResultCol();
      if (!lands && !(i == 0 && wrongHeader)) continue;
      const std::string where = "（第" + std::to_string(row + static_cast<std::int64_t>(i)) + "行" +
                                ModelQuoted(table.Header(static_cast<std::int32_t>(target))) + "列）";
      if (!ModelNumber(e.lines[i][j])) {
        e.warning = ModelQuoted(e.lines[i][j]) + "不是数字" + where +
                    "，不能粘贴。粘贴的内容只能由数字和最多一个小数点组成。";
        return e;
      }
      // A number past the range TextToReal converts is refused before anything is written.
      try {
        if (!e.lines[i][j].empty()) tessora::TextToReal(e.lines[i][j]);
      } catch (const tessora::ConversionError&) {
        e.warning = ModelQuoted(e.lines[i][j]) + "超出了数的范围" + where + "，不能粘贴。";
        return e;
      }
    }
  }
  return e;
}

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for U+FFFD.
std::vector<char32_t> Decode(const std::string& text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    char32_t code = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    bool ok = n > 0 && i + n <= text.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && code >= least[n] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    codes.push_back(ok ? code : 0xFFFD);
    i += ok ? n : 1;
  }
  return codes;
}

std::string Encode8(const std::vector<char32_t>& codes) {
  std::string out;
  for (const char32_t c : codes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

// The header names of all tables, reached by one byte each: 0x10 ... 0x17.
const std::array<const char*, 8> kNames = {"勾",   "股", "弦",       "判定",
                                           "底数", "幂", "被开方数", "根指数"};

}  // namespace

// Bytes: the table and its row count, the start column (its top bit: paste the text as UTF-16),
// the start row, a seed for the cells already there, then the block's text, in which the bytes
// 0x10 ... 0x17 stand for header names and, in UTF-16, 0x18 for a surrogate without its partner.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  if (size < 4) return -1;
  const bool utf16 = (data[1] & 0x80) != 0;
  std::string text;
  std::u16string text16;
  std::vector<char32_t> codes;
  const auto flush = [&] {
    // Whatever the UTF-16 holds, the model reads as the UTF-8 it stands for.
    for (const char32_t c : Decode(text)) {
      codes.push_back(c);
      if (c >= 0x10000) {
        text16 += {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                   static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
      } else {
        text16 += static_cast<char16_t>(c);
      }
    }
    text.clear();
  };
  for (std::size_t i = 4; i < size; ++i) {
    if (data[i] >= 0x10 && data[i] <= 0x17) {
      text += kNames[data[i] - 0x10];
    } else if (utf16 && data[i] == 0x18) {
      flush();
      text16 += static_cast<char16_t>(0xD800);
      codes.push_back(0xFFFD);
    } else {
      text += static_cast<char>(data[i]);
    }
  }
  if (utf16) {
    flush();
    text = Encode8(codes);
  }

  // Two copies of the same tables: one pasted into, one the model writes into.
  BatchTables pastedTables = MakeBatchTables(), modelTables = MakeBatchTables();
  const std::size_t index = data[0] % pastedTables.size();
  BatchTable& pasted = pastedTables[index];
  BatchTable& model = modelTables[index];
  const std::array<const char*, 8> samples = {"", "3", "4", "5", "12", "0.5", "", "x"};
  std::uint32_t seed = data[3] * 2654435761U + 1;
  for (BatchTable* table : {&pasted, &model}) {
    table->SetRowCount(2 + (data[0] / 6) % 9);
    std::uint32_t s = seed;
    for (std::int32_t row = 1; row < table->RowCount(); ++row) {
      for (std::int32_t col = 1; col < table->ColCount(); ++col) {
        s = s * 1103515245U + 12345U;
        table->SetCell(col, row, col == table->ResultCol() ? "old" : samples[(s >> 16) % 8]);
      }
    }
  }
  const std::int32_t col = 1 + (data[1] & 0x7F) % (pasted.ColCount() - 1);
  const std::int32_t row = 1 + data[2] % (pasted.RowCount() - 1);
  const std::string detail = std::string(utf16 ? "UTF-16 " : "") + pasted.GridName() + " (" +
                             std::to_string(col) + ", " + std::to_string(row) + ") [" + text + "]";

  const Expected e = Model(pasted, col, row, text);
  const std::vector<std::string> before = Snapshot(pasted);
  PasteOutcome outcome;
  const std::type_info* failure = nullptr;
  try {
    outcome = utf16 ? PasteBlock(pasted, col, row, text16) : PasteBlock(pasted, col, row, text);
  } catch (const ConversionError&) {
    failure = &typeid(ConversionError);
  } catch (const FloatingPointError&) {
    failure = &typeid(FloatingPointError);
  }
  if (!e.warning.empty()) {
    fuzz::Require(failure == nullptr && outcome.warning == e.warning, "not the refusal expected",
                  detail + " got [" + outcome.warning + "] expected [" + e.warning + "]");
    fuzz::Require(outcome.firstRow > outcome.lastRow, "a refusal names written rows", detail);
    fuzz::Require(Snapshot(pasted) == before, "a refused block changed the table", detail);
    return 0;
  }
  fuzz::Require(outcome.warning.empty(), "a block the model takes was refused",
                detail + " [" + outcome.warning + "]");

  // The model's writes: each landing cell typed, then the row rule once with the text typed
  // last, or with an empty text when any cell was emptied.
  const std::type_info* modelFailure = nullptr;
  std::int32_t firstRow = 0, lastRow = -1;
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    const auto target = static_cast<std::int32_t>(row + static_cast<std::int64_t>(i));
    bool wrote = false, emptied = false;
    std::string last;
    for (std::size_t j = e.dropped; j < e.lines[i].size(); ++j) {
      const std::int64_t c = col + static_cast<std::int64_t>(j) - e.dropped;
      if (c >= model.ResultCol()) break;
      model.SetCell(static_cast<std::int32_t>(c), target, e.lines[i][j]);
      wrote = true;
      emptied = emptied || e.lines[i][j].empty();
      last = e.lines[i][j];
    }
    if (!wrote) continue;
    try {
      EvaluateRow(model, target, emptied ? std::string() : last);
    } catch (const ConversionError&) {
      if (modelFailure == nullptr) modelFailure = &typeid(ConversionError);
    } catch (const FloatingPointError&) {
      if (modelFailure == nullptr) modelFailure = &typeid(FloatingPointError);
    }
    if (firstRow > lastRow) firstRow = target;
    lastRow = target;
  }
  fuzz::Require(failure == modelFailure, "not the failure the rows call for", detail);
  if (failure == nullptr) {
    fuzz::Require(outcome.firstRow == firstRow && outcome.lastRow == lastRow,
                  "not the rows written", detail);
  }
  fuzz::Require(Snapshot(pasted) == Snapshot(model), "the table differs from the model", detail);
  return 0;
}
