/*
 * Edits the three title texts on copies held in the dialog's members. exec fills them from the
 * active document and then shows them, validators on the edits watch the byte limits while the
 * user types, and OK reads the edits back before it accepts. Nothing here writes to the document:
 * after an accepted run the new texts are in the members.
 */
#include "PrintTitleDlg.h"

#include "LegacyCodec.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_PrintTitleDlg.h"

#include <QPushButton>
#include <QValidator>

namespace {
// Counts bytes after conversion, not characters. Where a character takes two bytes, twelve of them
// make 24 and fit the name limit of 25, while thirteen make 26 and do not.
int LegacyLength(const QString& text)
{
    return int(ToLegacy(text).size());
}

// No typing or pasting beyond the limit in bytes. A longer text that came from a project file
// stays whole and may only get shorter, so the user can see it and cut it down.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(QLineEdit* edit, int limit)
        : QValidator(edit)
        , m_edit(edit)
        , m_limit(limit)
    {
    }

    State validate(QString& input, int&) const override
    {
        const int length = LegacyLength(input);
        if (length <= m_limit || length < LegacyLength(m_edit->text()))
            return Acceptable;
        return Invalid;
    }

private:
    QLineEdit* m_edit;
    int m_limit;
};

// The text of the edit, or false after the length message with the edit focused.
bool TakeText(QLineEdit* edit, int limit, QString* text)
{
    const QString value = edit->text();
    // The limit is checked again because setText is not held back by a validator, so an overlong
    // text from the document can still be in the edit.
    if (LegacyLength(value) > limit) {
        ShowMessage(QString(LoadString(IDS_LENGTH_LIMIT)).replace(QLatin1String("%d"), QString::number(limit)),
                    MB_OK, MB_ICONWARNING);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    *text = value;
    return true;
}
} // namespace

CPrintTitleDlg::CPrintTitleDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::CPrintTitleDlg)
{
    m_ui->setupUi(this);
    // Each validator has its edit as parent and is deleted with it.
    m_ui->titleEdit->setValidator(new ByteLimitValidator(m_ui->titleEdit, kTitleLimit));
    m_ui->nameEdit->setValidator(new ByteLimitValidator(m_ui->nameEdit, kNameLimit));
    m_ui->departmentEdit->setValidator(new ByteLimitValidator(m_ui->departmentEdit, kDepartmentLimit));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CPrintTitleDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CPrintTitleDlg::~CPrintTitleDlg()
{
    delete m_ui;
}

QLineEdit* CPrintTitleDlg::TitleEdit() const
{
    return m_ui->titleEdit;
}

QLineEdit* CPrintTitleDlg::NameEdit() const
{
    return m_ui->nameEdit;
}

QLineEdit* CPrintTitleDlg::DepartmentEdit() const
{
    return m_ui->departmentEdit;
}

// With a document open, values put into the members before this call are replaced by the
// document's.
int CPrintTitleDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CPrintTitleDlg::OnInitDialog()
{
    CMainFrame* frame = MainFrame();
    if (const CM380Doc* document = frame ? frame->GetActiveDocument() : nullptr) {
        m_department = document->m_printDepartment;
        m_title = document->m_printTitle;
        m_name = document->m_printName;
    }
    UpdateData(false);
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setFocus();
}

bool CPrintTitleDlg::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        m_ui->departmentEdit->setText(m_department);
        m_ui->nameEdit->setText(m_name);
        m_ui->titleEdit->setText(m_title);
        return true;
    }
    // The chain stops at the first overlong text, so one edit gets the length message and the
    // focus. Members taken before it already hold their new text, even if the user then cancels.
    return TakeText(m_ui->departmentEdit, kDepartmentLimit, &m_department)
           && TakeText(m_ui->nameEdit, kNameLimit, &m_name) && TakeText(m_ui->titleEdit, kTitleLimit, &m_title);
}

void CPrintTitleDlg::OnOK()
{
    // TakeText has shown the limit by now; this second message follows it.
    if (!UpdateData(true)) {
        ShowMessage(LoadString(IDS_TITLE_TOO_LONG), MB_OK);
        return;
    }
    QDialog::accept();
}
