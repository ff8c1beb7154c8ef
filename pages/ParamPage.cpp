// A page's rows: loading from the project, the highlight, the commit and the controls by id.
#include "ParamPage.h"

#include "LabelColumn.h"
#include "LeadingNumber.h"
#include "M380Doc.h"
#include "ResetCodes.h"
#include "ResourceSet.h"
#include "RowLabel.h"
#include "ValueForms.h"
#include "WindowServices.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {
constexpr int kCodeBitmap = 152;
} // namespace

// A page may pass at most kMaxRows rows, because the per-row arrays are indexed by row number
// without a bounds check.
CParamPage::CParamPage(int group, std::vector<PageRow> rows, CodeButtonRules rules)
    : m_rows(std::move(rows))
    , m_rules(rules)
    , m_group(group)
{
}

CParamPage::~CParamPage() = default;

CM380Doc* CParamPage::Document() const
{
    return ActiveProject();
}

// The template has to be set up before OnInitDialog, which finds the controls by their object
// names. The page stays hidden until the group dialog shows its tab.
void CParamPage::Create(QWidget* tabControl)
{
    setParent(tabControl);
    SetupTemplate();
    hide();
    OnInitDialog();
}

ParamEntry* CParamPage::RowEntry(int row) const
{
    CM380Doc* doc = Document();
    return doc ? doc->Entry(m_group, m_rows[size_t(row)].param) : nullptr;
}

// The order matters: combos are filled before values select in them, and OnInitPage runs before
// the range texts and values it may influence. Controls that a template lacks are skipped.
void CParamPage::OnInitDialog()
{
    // Read once for the program: a new icon at every opening of a group dialog would put its
    // pixmaps into the pixmap cache again under keys of their own, and the cache keeps them.
    static const QIcon codeFace(ResourceSet::BitmapPath(kCodeBitmap));
    std::vector<CRowLabel*> labels;
    m_resetChosen.fill(false);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (QPushButton* button = CodeButton(r)) {
            button->setIcon(codeFace);
            // Push buttons in a dialog are auto-default otherwise, and Enter could press one.
            button->setAutoDefault(false);
            // The handler gets the control id, not the row: row 2 passes 1007.
            connect(button, &QPushButton::clicked, this, [this, r] { OnCodeButton(kFirstCodeButton + r); });
        }
        if (CRowLabel* label = Label(r)) {
            const ParamEntry* entry = RowEntry(r);
            label->setText(entry ? entry->codeAndName : QString());
            labels.push_back(label);
        }
        const PageRow& row = m_rows[size_t(r)];
        for (int id : row.controls) {
            QComboBox* combo = Combo(id);
            if (!combo)
                continue;
            combo->clear();
            if (row.kind == RowKind::Digits) {
                // Items 0 to base - 1 in order make the item index equal the digit, which LoadRow
                // and RowText rely on.
                for (int digit = 0; digit < row.base; ++digit)
                    combo->addItem(QString::number(digit));
            } else {
                for (unsigned item : row.items)
                    combo->addItem(LoadString(item));
            }
        }
        if (row.kind == RowKind::Text) {
            if (QLineEdit* edit = Edit(row.Control()))
                edit->setEnabled(false);
        }
        if (row.kind == RowKind::ResetCode) {
            // activated is emitted for a choice by the user and not for setCurrentIndex, so
            // loading the stored code does not count as choosing it.
            if (QComboBox* combo = Combo(row.Control()))
                connect(combo, &QComboBox::activated, this, [this, r] { m_resetChosen[size_t(r)] = true; });
        }
    }
    FitLabelColumn(*this, labels);
    OnInitPage();
    for (const PageRow& row : m_rows) {
        if (row.rangeStatic && row.rangeText) {
            if (auto* text = findChild<QLabel*>(QStringLiteral("range%1").arg(row.rangeStatic)))
                text->setText(QString::fromLatin1(row.rangeText));
        }
    }
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const ParamEntry* entry = RowEntry(r);
        LoadRow(r, entry ? entry->setValue : QString());
    }
    // LoadRow has set only the members of the edit rows; this puts them into the edits.
    UpdateData(false);
    // The page's own controls only: the open list of a combo is a window of its own, in which
    // Enter chooses an item.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isWindow() && child->window() == window())
            child->installEventFilter(this);
    }
    BindFilters();
    SetFocusParam(m_focusParam);
}

void CParamPage::LoadRow(int row, const QString& setValue)
{
    const PageRow& r = m_rows[size_t(row)];
    switch (r.kind) {
    case RowKind::List:
        if (QComboBox* combo = Combo(r.Control())) {
            const int index = LeadingInt(setValue);
            // An index outside the items selects nothing, and RowText then falls back to the
            // loaded text.
            combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        }
        break;
    case RowKind::Digits:
        for (int k = 0; k < int(r.controls.size()); ++k) {
            QComboBox* combo = Combo(r.controls[size_t(k)]);
            if (!combo)
                continue;
            // Each combo takes the character at its own position, counted from the left: "1011" in
            // four combos gives 1, 0, 1, 1. Combos past the end of the text, or an empty value,
            // get 0.
            const int digit = k < setValue.size() ? LeadingInt(setValue.mid(k, 1)) : 0;
            combo->setCurrentIndex(digit >= 0 && digit < combo->count() ? digit : -1);
        }
        break;
    case RowKind::Integer:
        m_intValue[size_t(row)] = LeadingInt(setValue);
        break;
    case RowKind::Decimal:
        // Brought into display form at once, so that "12.50" in a row with one place becomes
        // "12.5".
        m_textValue[size_t(row)] = DecimalText(row, LeadingDecimal(setValue.toLatin1()));
        break;
    case RowKind::Text:
        m_textValue[size_t(row)] = setValue;
        break;
    case RowKind::ResetCode:
        if (QComboBox* combo = Combo(r.Control()))
            combo->setCurrentIndex(ResetCodePosition(setValue));
        break;
    }
    m_loadedText[size_t(row)] = setValue;
}

// Combo rows are read from their controls as they stand, edit rows from the members, so typed text
// counts only after UpdateData(true).
QString CParamPage::RowText(int row) const
{
    const PageRow& r = m_rows[size_t(row)];
    switch (r.kind) {
    case RowKind::List: {
        const QComboBox* combo = Combo(r.Control());
        const int index = combo ? combo->currentIndex() : -1;
        // A set value that names no item stays as the project holds it.
        return index < 0 ? m_loadedText[size_t(row)] : QString::asprintf("%d", index);
    }
    case RowKind::Digits: {
        QString text;
        for (int id : r.controls) {
            const QComboBox* combo = Combo(id);
            const int digit = combo ? combo->currentIndex() : -1;
            // One combo without a selection makes the whole row keep its loaded text, so no partly
            // joined value is returned.
            if (digit < 0)
                return m_loadedText[size_t(row)];
            text += QString::asprintf("%d", digit);
        }
        return text;
    }
    case RowKind::Integer:
        return QString::asprintf("%d", m_intValue[size_t(row)]);
    case RowKind::Decimal:
        return DecimalText(row, LeadingDecimal(m_textValue[size_t(row)].toLatin1()));
    case RowKind::Text:
        return m_textValue[size_t(row)];
    case RowKind::ResetCode: {
        const QComboBox* combo = Combo(r.Control());
        return ResetCodeText(combo ? combo->currentIndex() : 0);
    }
    }
    return QString();
}

// A reset code that was merely loaded from the project is replaced by the code at position 0, so
// it does not go out again with the group. The commit uses RowText and still keeps it.
QString CParamPage::TransmitText(int row) const
{
    if (m_rows[size_t(row)].kind == RowKind::ResetCode && !m_resetChosen[size_t(row)])
        return ResetCodeText(0);
    return RowText(row);
}

// One decimal for places 1, two for any other number of places.
QString CParamPage::DecimalText(int row, double value) const
{
    return m_rows[size_t(row)].places == 1 ? QString::asprintf("%.1f", value) : QString::asprintf("%.2f", value);
}

bool CParamPage::CommitsRow(int) const
{
    return true;
}

// Marks a row as changed when its text differs from what was last written, or from the stored
// value if the row is not flagged as written. With "5" stored and "7" written, a text of "7" is
// stored without a new mark. Marks are only set here, not cleared.
void CParamPage::OnOK()
{
    CM380Doc* doc = Document();
    if (!doc)
        return;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (!CommitsRow(r))
            continue;
        ParamEntry* entry = RowEntry(r);
        if (!entry)
            continue;
        const QString text = RowText(r);
        // This can refer to the stored value itself, so the comparison has to come before the
        // assignment below.
        const QString& old = m_written[size_t(r)] ? m_writtenText[size_t(r)] : entry->setValue;
        if (text != old)
            doc->m_changed[m_group][m_rows[size_t(r)].param] = 1;
        entry->setValue = text;
    }
}

int CParamPage::RowOfParam(int param) const
{
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_rows[size_t(r)].param == param)
            return r;
    }
    return -1;
}

// A negative number, or a parameter this page does not show, leaves every label unlit. The number
// is kept, so a call before the labels exist takes effect in OnInitDialog.
void CParamPage::SetFocusParam(int param)
{
    m_focusParam = param;
    const int lit = param < 0 ? -1 : RowOfParam(param);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (CRowLabel* label = Label(r))
            label->PaintLabel(r == lit ? 1 : 0);
    }
}

// Null when the form has no control of that name, as for an edit's id; callers have to test the
// result.
QComboBox* CParamPage::Combo(int id) const
{
    return findChild<QComboBox*>(QStringLiteral("combo%1").arg(id));
}

QLineEdit* CParamPage::Edit(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

QPushButton* CParamPage::CodeButton(int row) const
{
    return findChild<QPushButton*>(QStringLiteral("code%1").arg(kFirstCodeButton + row));
}

CRowLabel* CParamPage::Label(int row) const
{
    return findChild<CRowLabel*>(QStringLiteral("label%1").arg(kFirstLabel + row));
}

// The release is consumed together with the press, so that a control never sees half of an Enter
// stroke; Return and the keypad's Enter count alike.
bool CParamPage::PreTranslateMessage(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool CParamPage::eventFilter(QObject* watched, QEvent* event)
{
    if (PreTranslateMessage(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// For keys that reach the page itself, such as when it has the focus. An ignored key would pass on
// to the parent dialog, where Escape closes it and Enter presses the default button, so both are
// accepted here.
void CParamPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        OnCancel();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
