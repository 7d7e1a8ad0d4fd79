// The line editor: the lines of a re-opened task file as plain text.
// For now an empty window: nothing opens it yet.
#pragma once

#include "Form.h"

namespace editor {

class EditorProgram;

class TForm6 : public platform::Form {
public:
    explicit TForm6(EditorProgram& program);

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
