#pragma once
// Installs the window side of the message and file-chooser services.
#include <QString>

void InstallDialogHandlers();

// "Project File(*.kf7)|*.kf7||" -> "Project File(*.kf7) (*.kf7)"; one Qt filter per pair.
QString QtFilterFromClassic(const QString& classic);
