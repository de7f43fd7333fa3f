/*
 * Reads a workbook file whole into memory, unpacks its zip members through the central directory
 * and scans the sheet XML by plain text search into maps of cells. ReadWorkbookCells drives the
 * rest: Unzip yields the members by name, then ParseSheet turns each sheet's XML into cells,
 * placing them with CellRef and decoding their text with Unescape. A zip that fails a check comes
 * back as nullopt, not as an exception.
 */
#pragma once
// The cells of a workbook the export wrote, read back as a spreadsheet would show them: just
// enough of zip and of the sheet XML for the library's own output, for tests only.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessora::testing {

// A sheet's cells by (row, column), both from 0; a number cell as its <v> text, marked.
struct SheetCell {
  std::string text;
  // Set when the cell has a <v>, whatever its type attribute says; the text stays unconverted, so
  // digits compare exactly as written.
  bool number = false;
};
using SheetCells = std::map<std::pair<int, int>, SheetCell>;

namespace detail {

// Reads a little-endian field of up to four bytes from its last byte down: bytes 34 12 give 0x12,
// then 0x1234.
inline std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  }
  return value;
}

// The zip's members by name, inflated.
inline std::optional<std::map<std::string, std::string>> Unzip(std::string_view zip) {
  // The end record is 22 bytes only when the archive comment is empty, so a zip with a trailing
  // comment is refused here.
  if (zip.size() < 22 || zip.substr(zip.size() - 22, 4) != std::string_view("PK\x05\x06", 4)) {
    return std::nullopt;
  }
  const std::size_t end = zip.size() - 22;
  const std::uint32_t entries = Le(zip, end + 10, 2);
  std::size_t at = Le(zip, end + 16, 4);
  std::map<std::string, std::string> members;
  for (std::uint32_t i = 0; i < entries; ++i) {
    if (at + 46 > zip.size() || zip.substr(at, 4) != std::string_view("PK\x01\x02", 4)) {
      return std::nullopt;
    }
    const std::uint32_t method = Le(zip, at + 10, 2), packed = Le(zip, at + 20, 4),
                        size = Le(zip, at + 24, 4), nameLength = Le(zip, at + 28, 2),
                        extra = Le(zip, at + 30, 2), comment = Le(zip, at + 32, 2),
                        local = Le(zip, at + 42, 4);
    const std::string name(zip.substr(at + 46, nameLength));
    at += 46 + nameLength + extra + comment;
    // The local header's own name and extra lengths are used because its extra field may differ in
    // length from the central one.
    const std::size_t data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
    std::string out(size, '\0');
    if (method == 0) {
      out.assign(zip.substr(data, size));
    } else {
      z_stream stream{};
      // Negative window bits select raw deflate, since zip members carry no zlib header or
      // checksum.
      if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
      stream.avail_in = packed;
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = size;
      // The output buffer already has the full size, so one Z_FINISH call must reach the stream's
      // end; any other status rejects the whole zip.
      const int status = inflate(&stream, Z_FINISH);
      inflateEnd(&stream);
      if (status != Z_STREAM_END) return std::nullopt;
    }
    members.emplace(name, std::move(out));
  }
  return members;
}

inline std::string Unescape(std::string_view xml) {
  std::string out;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] != '&') {
      out += xml[i];
      continue;
    }
    const std::size_t semi = xml.find(';', i);
    const std::string_view entity = xml.substr(i + 1, semi - i - 1);
    if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "amp") out += '&';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    // Stops on the semicolon, so the loop's increment moves on to the character after the entity.
    i = semi;
  }
  return out;
}

// "B12" as (11, 1).
inline std::pair<int, int> CellRef(std::string_view ref) {
  int col = 0;
  std::size_t i = 0;
  // Letters count as base 26 digits from 1 to 26, without a zero: "AA1" gives 1, then 27, hence
  // (0, 26).
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) col = col * 26 + (ref[i] - 'A' + 1);
  return {std::atoi(std::string(ref.substr(i)).c_str()) - 1, col - 1};
}

inline SheetCells ParseSheet(std::string_view xml) {
  SheetCells cells;
  for (std::size_t at = xml.find("<c r=\""); at != std::string_view::npos;
       at = xml.find("<c r=\"", at + 1)) {
    const std::size_t refEnd = xml.find('"', at + 6);
    const auto ref = CellRef(xml.substr(at + 6, refEnd - at - 6));
    const std::size_t close = xml.find("</c>", at);
    const std::string_view cell = xml.substr(at, close - at);
    SheetCell value;
    // A <v> wins over inline text; a cell with neither is still recorded, with empty text.
    if (const std::size_t v = cell.find("<v>"); v != std::string_view::npos) {
      value.number = true;
      value.text = std::string(cell.substr(v + 3, cell.find("</v>") - v - 3));
    } else if (const std::size_t t = cell.find("<t"); t != std::string_view::npos) {
      // Searching for the closing bracket skips any attributes on the <t> tag.
      const std::size_t start = cell.find('>', t) + 1;
      value.text = Unescape(cell.substr(start, cell.find("</t>") - start));
    }
    cells[ref] = value;
  }
  return cells;
}

}  // namespace detail

// Every sheet's cells, in sheet order; nothing when the file is no zip of sheets.
inline std::optional<std::vector<SheetCells>> ReadWorkbookCells(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto members = detail::Unzip(zip);
  if (!members) return std::nullopt;
  std::vector<SheetCells> sheets;
  // Sheets are numbered from 1 and the first gap ends the list, so a zip without sheet1.xml gives
  // an empty vector, not nullopt.
  for (int n = 1;; ++n) {
    const auto sheet = members->find("xl/worksheets/sheet" + std::to_string(n) + ".xml");
    if (sheet == members->end()) break;
    sheets.push_back(detail::ParseSheet(sheet->second));
  }
  return sheets;
}

}  // namespace tessora::testing
