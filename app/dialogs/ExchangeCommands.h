#pragma once
// The File menu's Export and Import of the active project's parameter set. Export asks for the
// format and writes a workbook or a CSV file; Import reads the chosen file by its extension and,
// when the project took it, rebuilds the list and clears the change marks.
void OnExport();
void OnImport();

// Registers the two as the handlers of their commands; start-up calls it once.
void RegisterExchangeCommands();
