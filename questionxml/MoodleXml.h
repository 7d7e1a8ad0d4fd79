// Moodle XML, the question bank format of Moodle, read into a question bank
// and written from a task, through Qt's XML stream reader and writer (Qt Core
// alone: the XML is read as the standard says, its own declaration choosing
// the encoding, and no external entity is ever fetched).
//
//   <quiz>
//     <question type="multichoice">       a test question: <single>true,
//       <questiontext format="html">      four answers, one of fraction 100
//         <text>…</text>                  and the others 0
//       </questiontext>
//       <single>true</single>
//       <answer fraction="100"><text>…</text></answer> …
//     </question>
//     <question type="shortanswer">        a typed answer: the answers of
//       … <usecase>0</usecase>             fraction 100, compared without
//       <answer fraction="100">…           case unless usecase is 1
//     </question>
//   </quiz>
//
// Texts in "html" and "moodle_auto_format" are made plain, "markdown" too;
// "plain_text" is taken as written, and so are a short answer's answers,
// which Moodle compares as typed. Names, feedback, categories and every
// other element are dropped; every other question is skipped with its reason
// (QuestionBank.h). XML that is not well-formed, a root other than <quiz>
// or elements nested deeper than MaxXmlDepth refuse the file with
// ImportError at the reader's line, with its own message.
#pragma once

#include "QuestionBank.h"
#include "TaskExport.h"

#include <string>
#include <string_view>

namespace questionxml {

// Moodle's own files nest six deep.
constexpr int MaxXmlDepth = 64;

questionimport::QuestionBank ReadMoodleXml(std::string_view fileBytes);

// The task in Moodle XML, UTF-8: "multichoice" questions with single true,
// fractions 100 and 0, answernumbering "abc" and shuffleanswers from the
// task's options, or "shortanswer" ones with usecase 0 when the answers are
// lenient and 1 when not; texts as "plain_text", named "Вопрос N".
std::string WriteMoodleXml(const questionimport::ExportedTask& task);

}  // namespace questionxml
