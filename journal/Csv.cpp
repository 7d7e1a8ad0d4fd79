/*
 * Turns rows of fields into semicolon-separated bytes and back. Writing goes from CsvBytes through
 * AppendCsvRow to AppendField, which decides about quotes field by field; ParseCsv undoes it in
 * one forward pass over a single index. Neither side touches apostrophes: a caller has to apply
 * GuardedText before writing and Unguarded after reading.
 */
#include "Csv.h"

namespace journal {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr char Separator = ';';
constexpr char Quote = '"';

constexpr char Apostrophe = '\'';
// The apostrophe is in the list so that guarding can be undone: "'x" is written as "''x" and read
// back as "'x".
constexpr std::string_view FormulaStarts = "=+-@\t\r'";

void AppendField(std::string& out, std::string_view field)
{
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += Quote;
    for (const char c : field) {
        if (c == Quote)
            out += Quote;
        out += c;
    }
    out += Quote;
}

}  // namespace

void AppendCsvRow(std::string& out, const CsvRow& row)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            out += Separator;
        AppendField(out, row[i]);
    }
    out += LineEnd;
}

std::string CsvBytes(const std::vector<CsvRow>& rows)
{
    std::string out(CsvByteOrderMark);
    for (const CsvRow& row : rows)
        AppendCsvRow(out, row);
    return out;
}

std::optional<std::vector<CsvRow>> ParseCsv(std::string_view bytes)
{
    if (bytes.starts_with(CsvByteOrderMark))
        bytes.remove_prefix(CsvByteOrderMark.size());
    std::vector<CsvRow> rows;
    std::size_t i = 0;
    // A final line end leaves the index at the end, so no empty row follows it. A blank line does
    // give a row, of one empty field.
    while (i < bytes.size()) {
        CsvRow row;
        for (;;) {
            std::string field;
            if (i < bytes.size() && bytes[i] == Quote) {
                ++i;
                for (;;) {
                    if (i >= bytes.size())
                        return std::nullopt;
                    if (bytes[i] == Quote) {
                        // Two quotes in a row are one quote of the text, a single one closes the
                        // field: "a""b" reads as a"b.
                        if (i + 1 < bytes.size() && bytes[i + 1] == Quote) {
                            field += Quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += bytes[i++];
                }
            } else {
                const std::size_t end = bytes.find_first_of(";\"\r\n", i);
                const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
                if (stop < bytes.size() && bytes[stop] == Quote)
                    return std::nullopt;
                field.assign(bytes.substr(i, stop - i));
                i = stop;
            }
            row.push_back(std::move(field));
            if (i >= bytes.size())
                break;
            // The loop goes on even at the end of the bytes, so "a;" gives two fields, the second
            // empty.
            if (bytes[i] == Separator) {
                ++i;
                continue;
            }
            if (bytes.substr(i, 2) == LineEnd) {
                i += 2;
                break;
            }
            if (bytes[i] == '\n') {
                ++i;
                break;
            }
            // Reached by text after a closing quote and by a CR without its LF.
            return std::nullopt;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string GuardedText(std::string_view field)
{
    if (!field.empty() && FormulaStarts.find(field.front()) != std::string_view::npos)
        return Apostrophe + std::string(field);
    return std::string(field);
}

std::string Unguarded(std::string_view field)
{
    // A lone apostrophe is kept, since GuardedText would have written it as two.
    if (field.size() >= 2 && field[0] == Apostrophe
        && FormulaStarts.find(field[1]) != std::string_view::npos)
        field.remove_prefix(1);
    return std::string(field);
}

}  // namespace journal
