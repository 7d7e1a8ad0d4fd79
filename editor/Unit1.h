// The editor's main window.
#pragma once

#include "Form.h"

class TForm1 : public platform::Form {
public:
    TForm1();
};
