// CSV as spreadsheet programs under a Russian locale open it as it is: RFC
// 4180 with ";" between fields, UTF-8 with a byte order mark, CR LF after
// every line, a field holding ";", a quote, CR or LF enclosed in quotes
// with its quotes doubled. Every table the journal writes is made of it.
//
// A spreadsheet runs a cell that begins with "=", "+", "-", "@", a tab or
// CR as a formula, whatever the file's type. A text that must never do that
// is written behind an apostrophe (the spreadsheets' own mark of a text),
// and so is one that begins with an apostrophe itself, so that the reader
// takes exactly the one apostrophe the writer added away again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

using CsvRow = std::vector<std::string>;

// What every file written begins with.
inline constexpr std::string_view CsvByteOrderMark = "\xEF\xBB\xBF";

// `row` as one line at the end of `out`; the fields go as they are, no
// apostrophe added.
void AppendCsvRow(std::string& out, const CsvRow& row);

// A byte order mark and every row as one line.
std::string CsvBytes(const std::vector<CsvRow>& rows);

// The rows of CSV bytes, the byte order mark and the last line end being
// optional. CR LF or a bare LF ends a line outside quotes; a quote inside an
// unquoted field, text after a closing quote or an unclosed quote makes the
// bytes no CSV at all. No bytes are no rows.
std::optional<std::vector<CsvRow>> ParseCsv(std::string_view bytes);

// `field` as a table holds a text: behind an apostrophe when it begins as a
// formula or with an apostrophe.
std::string GuardedText(std::string_view field);
// The text a field read holds: without the one apostrophe GuardedText would
// have put before it, any other apostrophe kept.
std::string Unguarded(std::string_view field);

}  // namespace journal
