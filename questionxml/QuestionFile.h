// A file of questions of any format the import reads, told by its content
// (FormatDetection.h): the project's own text format as before, or a bank
// of another program with what it holds and what it skips.
#pragma once

#include "FormatDetection.h"
#include "QuestionBank.h"
#include "QuestionImport.h"

#include <string>
#include <string_view>

namespace questionxml {

struct QuestionFile {
    questionimport::QuestionFormat format = questionimport::QuestionFormat::Own;
    questionimport::ImportedQuestions own;  // the project's own format
    questionimport::QuestionBank bank;      // every other
};

// Raises ImportError for a refused file, as ImportQuestions does.
QuestionFile ReadQuestionBytes(std::string_view fileBytes, std::string_view extension);

// The file at `path`, read as ImportQuestionFile reads it (at most
// MaxImportBytes, a link read through, never waited on).
QuestionFile ReadQuestionFile(const std::string& path);

}  // namespace questionxml
