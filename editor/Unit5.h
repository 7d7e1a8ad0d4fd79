// The knowledge-check authoring window.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

class QPushButton;

namespace editor {

class EditorProgram;


class TForm5 : public platform::Form {
public:
    explicit TForm5(EditorProgram& program);

    platform::HiddenLabel Label1;  // the password holder
    QPushButton* Button4;          // hidden: writes the task file

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
