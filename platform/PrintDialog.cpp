/*
 * Asks for print settings through the hook when one is set, otherwise through Qt's modal dialog,
 * which works on the caller's own printer.
 */
#include "PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {
PrintDialogHook& Hook()
{
    static PrintDialogHook hook;
    return hook;
}
}  // namespace

void SetPrintDialogHook(PrintDialogHook hook) { Hook() = std::move(hook); }

bool ExecutePrintDialog(QPrinter& printer, QWidget* parent)
{
    if (Hook())
        return Hook()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
