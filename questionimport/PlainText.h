// The texts of other programs' question banks made plain, as a task file
// holds them: HTML (Moodle's and GIFT's "[html]") and Markdown. UTF-8 in,
// UTF-8 out, rows joined by "\n"; one pass over the text, whatever it holds.
#pragma once

#include <string>
#include <string_view>

namespace questionimport {

enum class Breaks {
    Collapse,  // HTML: a line end in the source is a space, as a browser shows it
    Keep,      // Moodle's own format: a line end is a line break
};

// Tags removed, <br> and the blocks (<p>, <div>, <li>, …) turned into line
// breaks, entities decoded (named ones such as &nbsp; &laquo; &mdash;, and
// numeric ones); runs of spaces become one, rows lose the spaces at their
// ends, and empty rows go. "&nbsp;" becomes a plain space: a typed answer
// is typed with one. An entity the table does not know stays as written.
std::string HtmlToPlain(std::string_view html, Breaks breaks);

// Markdown as its reader would show it, without the marks: "**", "__" and
// "`" go, headings lose their "#", a link keeps its text; then as HTML with
// line ends kept.
std::string MarkdownToPlain(std::string_view markdown);

// Whether a text shows a picture or an embedded file: an <img>, <object>,
// <embed>, <video>, <audio> or <iframe>, a Markdown picture "![", or a file
// of Moodle's own ("@@PLUGINFILE@@").
bool HasPicture(std::string_view text);

}  // namespace questionimport
