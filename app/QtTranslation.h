#pragma once
// Qt's own dialogs (file choosers, the print dialog and its preview) speak the language of the
// resource set's translation, from the translations Qt installs beside itself.
#include <QString>
#include <QTranslator>

#include <memory>

// Installs Qt's translation for the language (for example "zh_CN") and hands it back; null, and
// Qt's own texts stay as they are, when there is none for that language.
std::unique_ptr<QTranslator> InstallQtTranslation(const QString& language);
