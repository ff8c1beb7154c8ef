#pragma once
// Installs the window side of the message and file-chooser services.
#include <QString>

void InstallDialogHandlers();

// The file chooser's filters from "description|patterns|" pairs, one filter per pair:
// "Project File(*.kf7)|*.kf7||" reads "Project File(*.kf7)", "Text|*.txt;*.log||" reads
// "Text (*.txt *.log)".
QString NameFilterFromPairs(const QString& pairs);
