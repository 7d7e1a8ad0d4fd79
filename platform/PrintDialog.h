// The standard print dialog, with a seam for tests. In a library of its own,
// so that only the program that prints links Qt's print support.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace platform {

// Runs the print dialog on `printer`; true when the user chose to print.
bool ExecutePrintDialog(QPrinter& printer, QWidget* parent);

// Tests answer the dialog here: set up the printer (a PDF file, say) and
// return true to print, false for Cancel. An empty function restores the
// real dialog.
using PrintDialogHook = std::function<bool(QPrinter& printer)>;
void SetPrintDialogHook(PrintDialogHook hook);

}  // namespace platform
