// The password window in front of a re-opened task file that has a password.
// For now an empty window: nothing opens it yet.
#pragma once

#include "Form.h"

namespace editor {

class EditorProgram;

class TForm8 : public platform::Form {
public:
    explicit TForm8(EditorProgram& program);

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
