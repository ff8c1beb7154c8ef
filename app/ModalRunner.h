#pragma once
// Every modal dialog runs through RunModal, so tests can fill and answer a dialog instead of
// showing it. Dialogs keep their logic in plain members and methods (OnInitDialog, OnOK).
#include <QDialog>
#include <functional>

using ModalHandler = std::function<int(QDialog& dialog)>;

// Runs the dialog and returns QDialog::Accepted or QDialog::Rejected.
int RunModal(QDialog& dialog);
// Replaces how dialogs are run (tests); returns the previous handler. Null restores exec().
ModalHandler SetModalHandler(ModalHandler handler);
