/*
 * Turns semicolon-separated text into rows keyed by header, or into a map from first cell to
 * second. The public readers choose which characters end a line and whether '|' becomes a blank,
 * then hand over to Rows or Pairs. Both cut the text with Split, first into lines and then into
 * cells, and pass what they keep through Cell. The pieces are views into the caller's text, which
 * must last until the call returns; the results own their strings.
 */
#include "framework/csv_reader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/application.h"

namespace sashay {
namespace {

constexpr std::string_view kLineEnds = "\n\r";
constexpr std::string_view kLineEndsAndBlanks = "\n\r ";

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  for (;;) {
    // Each single separator ends a piece, so "a\r\nb" gives "a", "" and "b". The callers drop that
    // empty line by its empty first cell.
    const std::size_t end = text.find_first_of(separators);
    pieces.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::string Cell(std::string_view cell, bool isBlankMarked) {
  // An empty cell, or one made of quotes alone, finds no first character; substr at npos would
  // throw, so it becomes empty text.
  const std::size_t first = cell.find_first_not_of(CSVReader::TRIM_CHARS);
  cell =
      first == std::string_view::npos ? std::string_view() : cell.substr(first, cell.find_last_not_of('"') - first + 1);
  std::string text(cell);
  if (isBlankMarked) std::ranges::replace(text, CSVReader::space, ' ');
  return text;
}

std::vector<CSVReader::Row> Rows(std::string_view data, std::string_view lineEnds, bool isBlankMarked) {
  const std::vector<std::string_view> lines = Split(data, lineEnds);
  std::vector<CSVReader::Row> rows;
  if (lines.size() <= 1) return rows;
  // Header names become keys as they stand, since only cells go through Cell.
  const std::vector<std::string_view> headers = Split(lines[0], std::string_view(&CSVReader::SPLIT_RE, 1));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], std::string_view(&CSVReader::SPLIT_RE, 1));
    // Split returns at least one piece, so cells[0] exists even for an empty line. The test comes
    // before trimming, so a first cell of "" in quotes keeps its row.
    if (cells[0].empty()) continue;
    CSVReader::Row& row = rows.emplace_back();
    for (std::size_t j = 0; j < std::min(headers.size(), cells.size()); ++j) {
      row[std::string(headers[j])] = Cell(cells[j], isBlankMarked);
    }
  }
  return rows;
}

std::map<std::string, std::string> Pairs(std::string_view data, std::string_view lineEnds) {
  std::map<std::string, std::string> pairs;
  const std::vector<std::string_view> lines = Split(data, lineEnds);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], std::string_view(&CSVReader::SPLIT_RE, 1));
    if (cells[0].empty() || cells.size() < 2) continue;
    pairs[Cell(cells[0], true)] = Cell(cells[1], true);
  }
  return pairs;
}

}  // namespace

std::vector<CSVReader::Row> CSVReader::Read(const std::string* data) {
  return data ? Rows(*data, kLineEnds, false) : std::vector<Row>();
}

std::vector<CSVReader::Row> CSVReader::Read(const Path& file) {
  const Path path = Application::Get().contentDirectory / file;
  std::error_code missing;
  // With the error code, a path that cannot be queried counts as missing instead of throwing.
  if (!std::filesystem::is_regular_file(path, missing)) return {};
  const std::string text = ReadFile(path);
  return Read(&text);
}

std::vector<CSVReader::Row> CSVReader::ReadStringDataType(std::string_view data) { return Rows(data, kLineEnds, true); }

std::vector<CSVReader::Row> CSVReader::ReadStringData(std::string_view data) {
  return Rows(data, kLineEndsAndBlanks, true);
}

std::map<std::string, std::string> CSVReader::ReadKeyValue(std::string_view data) { return Pairs(data, kLineEnds); }

std::map<std::string, std::string> CSVReader::ReadKeyValueType(std::string_view data) {
  return Pairs(data, kLineEndsAndBlanks);
}

}  // namespace sashay
