/*
 * Answers message and file-chooser requests with modal Qt dialogs over the active window.
 * InstallDialogHandlers registers ShowBox and ShowFileDialog, which have internal linkage and are
 * reached through that registration. Both translate the request's values into Qt's and the outcome
 * back, with NameFilterFromPairs converting the file filters.
 */
#include "DialogHandlers.h"

#include "CaptionWidth.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "ResourceSet.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QStringList>

namespace {
// A box as narrow as its text would cut its caption in the title bar; the layout gets a strut
// as wide as the caption needs.
void FitCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // The new last row has no height and spans the columns, so it can widen the box without adding
    // to its height. The layout owns the spacer.
    grid->addItem(new QSpacerItem(CaptionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int ShowBox(const QString& text, int buttons, int icon)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(LoadString(57344));
    box.setText(text);
    switch (icon) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    // Other icon values leave the box without an icon, just as unknown button values below give a
    // single OK.
    default: break;
    }
    switch (buttons) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // Runs once the title, text and buttons are set, because the box is measured as it stands.
    FitCaption(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
    }
}

// Returns false on Cancel or an empty selection and then leaves *path untouched.
bool ShowFileDialog(const FileDialogRequest& request, QString* path)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setNameFilter(NameFilterFromPairs(request.filter));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString ext = request.defaultExtension;
    // Qt wants the bare suffix, so "*.kf7" becomes "kf7"; it is added to a typed name that has
    // none.
    ext.remove(QLatin1String("*."));
    dialog.setDefaultSuffix(ext);
    if (!request.promptOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(request.startFolder);
    // The folder is set first, so a bare file name is looked up there.
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *path = dialog.selectedFiles().first();
    return true;
}
} // namespace

QString NameFilterFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    // A description without patterns is ignored: "Text|*.txt|All" gives one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Qt separates patterns with spaces. The copy is needed because replace() changes the
        // string in place.
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already ends with its patterns in brackets reads as it stands.
        const QString description = parts[i].trimmed();
        const bool named = description.endsWith(QLatin1Char(')'))
                           && description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'));
        filters << (named ? description : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters.join(QLatin1String(";;"));
}

void InstallDialogHandlers()
{
    SetMessageHandler(ShowBox);
    SetFileDialogHandler(ShowFileDialog);
}
