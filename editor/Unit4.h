// The test authoring window.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"

namespace editor {

class EditorProgram;

class TForm4 : public platform::Form {
public:
    explicit TForm4(EditorProgram& program);

    platform::HiddenLabel Label7;  // the password holder

protected:
    void FormClose() override;

private:
    EditorProgram& program_;
};

}  // namespace editor
