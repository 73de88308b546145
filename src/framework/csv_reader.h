#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

namespace sashay {

// Semicolon-separated tables: a header line, then one row per line. Cells lose the double quotes at their ends
// and are not unquoted further; a semicolon inside quotes still separates. Lines end at every line feed and
// every carriage return. Rows whose first cell is empty are skipped. Missing input gives an empty result; the
// locale plays no part.
class CSVReader {
 public:
  using Row = std::map<std::string, std::string>;

  static constexpr char SPLIT_RE = ';';
  static constexpr char TRIM_CHARS = '"';
  // Stands for a blank inside a cell, where a blank would end the row.
  static constexpr char space = '|';

  // The text of a text asset, or none. Each row maps header j to cell j, for the cells that have a header.
  static std::vector<Row> Read(const std::string* data);
  // The file at that path in the app's content; none there gives an empty list.
  static std::vector<Row> Read(const Path& file);
  // As Read, with each '|' turned into a blank.
  static std::vector<Row> ReadStringDataType(std::string_view data);
  // As ReadStringDataType, but a blank ends a row too.
  static std::vector<Row> ReadStringData(std::string_view data);
  // The first cell of each line after the header as key, the second as value, with '|' turned into a blank. A
  // line without a second cell is skipped; a later key overwrites.
  static std::map<std::string, std::string> ReadKeyValue(std::string_view data);
  // As ReadKeyValue, but a blank ends a line too.
  static std::map<std::string, std::string> ReadKeyValueType(std::string_view data);
};

}  // namespace sashay
