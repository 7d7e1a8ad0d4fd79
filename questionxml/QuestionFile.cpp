/*
 * Chooses a reader for a file of questions and returns its result together with the format found.
 * ReadQuestionFile loads the bytes and cuts out the extension, then ReadQuestionBytes fills either
 * own or bank; the caller must look at format to know which.
 */
#include "QuestionFile.h"

#include "Aiken.h"
#include "Gift.h"
#include "MoodleXml.h"

namespace questionxml {

using namespace questionimport;

QuestionFile ReadQuestionBytes(std::string_view fileBytes, std::string_view extension)
{
    QuestionFile file;
    file.format = DetectFormat(fileBytes, extension);
    switch (file.format) {
    case QuestionFormat::Own:
        file.own = ImportQuestions(fileBytes);
        break;
    case QuestionFormat::Gift:
        file.bank = ReadGift(fileBytes);
        break;
    case QuestionFormat::Aiken:
        file.bank = ReadAiken(fileBytes);
        break;
    case QuestionFormat::MoodleXml:
        file.bank = ReadMoodleXml(fileBytes);
        break;
    }
    return file;
}

QuestionFile ReadQuestionFile(const std::string& path)
{
    // The folder part goes first so that its dots are not mistaken for an extension: "/a.b/quiz"
    // gives an empty one, "/a/quiz.old.xml" gives "xml".
    const std::size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    return ReadQuestionBytes(ReadImportFile(path), extension);
}

}  // namespace questionxml
