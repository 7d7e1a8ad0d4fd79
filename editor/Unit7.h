// The grading criteria window.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

namespace editor {

class EditorProgram;

class TForm7 : public platform::Form {
public:
    explicit TForm7(EditorProgram& program);

    platform::HiddenLabel Label8;  // the mode holder

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
