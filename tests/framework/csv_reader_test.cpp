/*
 * Checks how semicolon-separated text turns into rows keyed by the header line, or into plain key
 * and value pairs. The readers differ in how they treat blanks: some end a row at one, and there a
 * blank inside a value has to be written as `|`.
 */
#include "framework/csv_reader.h"

#include "engine/core/files.h"
#include "frame_fixture.h"

namespace sashay {
namespace {

using Row = CSVReader::Row;
using testing::ElementsAre;

TEST(CSVReader, ReadsRowsUnderTheirHeaders) {
  const std::string text = "id;name;price\r\n1;\"Red|Hat\";10\n;skipped;0\n2;Bag\n\"3\"";
  // Quotes and the carriage return are dropped, a row with an empty first field is skipped, and a
  // short row simply lacks its last columns.
  EXPECT_THAT(CSVReader::Read(&text), ElementsAre(Row{{"id", "1"}, {"name", "Red|Hat"}, {"price", "10"}},
                                                  Row{{"id", "2"}, {"name", "Bag"}}, Row{{"id", "3"}}));
  EXPECT_THAT(CSVReader::ReadStringDataType(text)[0],
              testing::Contains(std::pair<const std::string, std::string>("name", "Red Hat")));
  const std::string headerOnly = "id;name\n";
  EXPECT_TRUE(CSVReader::Read(&headerOnly).empty());
  EXPECT_TRUE(CSVReader::Read(static_cast<const std::string*>(nullptr)).empty());
  EXPECT_TRUE(CSVReader::ReadStringDataType("").empty());
}

TEST(CSVReader, ABlankEndsARowWhereBlanksAreMarked) {
  // The blank after Red starts a new row, so Hat lands under id.
  EXPECT_THAT(CSVReader::ReadStringData("id;name\n1;Red Hat;x"),
              ElementsAre(Row{{"id", "1"}, {"name", "Red"}}, Row{{"id", "Hat"}, {"name", "x"}}));
  EXPECT_THAT(CSVReader::ReadStringData("id;name\n1;Red|Hat"), ElementsAre(Row{{"id", "1"}, {"name", "Red Hat"}}));
}

TEST(CSVReader, KeyValues) {
  const std::string text = "key;value\ngold;\"100\"\nlonely\n;orphan\ntitle;Star|Queen\ngold;200";
  // The header line gives no pair, nor does a line without a value or a key. For a repeated key
  // the last value wins, here 200.
  EXPECT_THAT(CSVReader::ReadKeyValue(text),
              ElementsAre(std::pair<const std::string, std::string>("gold", "200"),
                          std::pair<const std::string, std::string>("title", "Star Queen")));
  EXPECT_THAT(CSVReader::ReadKeyValueType("key;value\na;1 b;2"),
              ElementsAre(std::pair<const std::string, std::string>("a", "1"),
                          std::pair<const std::string, std::string>("b", "2")));
  EXPECT_TRUE(CSVReader::ReadKeyValue("").empty());
}

class CSVReaderFiles : public FrameTest {};

TEST_F(CSVReaderFiles, ReadsAFileOfTheContent) {
  ReplaceFile(Folder() / "content" / "tables" / "items.csv", "id;name\n1;Hat");
  // The path is taken relative to the content folder, and a missing file gives no rows.
  EXPECT_THAT(CSVReader::Read(Path("tables/items.csv")), ElementsAre(Row{{"id", "1"}, {"name", "Hat"}}));
  EXPECT_TRUE(CSVReader::Read(Path("tables/missing.csv")).empty());
}

}  // namespace
}  // namespace sashay
