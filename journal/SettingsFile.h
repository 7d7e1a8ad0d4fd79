// One value of a settings file in the INI form that the desktop's own
// programs write:
//
//   [journal]
//   folder=/srv/Результаты 5А, 5Б
//
// A value is read as one text, whatever it holds: the rest of its line after
// "=", without the spaces and tabs around it and without a pair of double
// quotes around the whole. Commas, semicolons, "#" and backslashes in it are
// the value's own. Sections and keys are compared exactly, spaces around them
// aside. Lines whose first character (spaces aside) is ";" or "#" are
// comments; lines end with LF, CR LF or CR; a UTF-8 byte order mark at the
// start is skipped. Where a key is given more than once in its section, the
// last one counts.
#pragma once

#include <string>
#include <string_view>

namespace journal {

// The value of `key` in `section` of the settings file's text, or an empty
// text when it is not there.
std::string SettingsValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace journal
