/*
 * Edits the station, display items and scale limits that its caller places in the public members.
 * exec calls OnInitDialog, which fills the lists and copies the limits into the edits; typing then
 * passes through OnChangeLimit, and OnOK reads everything back, checks the limits and closes.
 * Station index and limit texts already change while the user edits, so the members are settled
 * only once OnOK has reached accept().
 */
#include "CurveSetDlg.h"

#include "CNumber.h"
#include "DisplayItems.h"
#include "FrameState.h"
#include "LeadingNumber.h"
#include "LimitTyping.h"
#include "MessageService.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_CurveSetDlg.h"

namespace {
// The first entry that begins with the text, letters compared without regard to case, searched
// from the second entry on and wrapping round to the first; -1 when none does.
int FindEntryStartingWith(const QComboBox& list, const QString& text)
{
    const int count = list.count();
    // With three entries the order is 1, 2, 0. An empty list skips the loop and gives -1.
    for (int k = 1; k <= count; ++k) {
        const int i = k % count;
        if (list.itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
} // namespace

CCurveSetDlg::CCurveSetDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CCurveSetDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CCurveSetDlg::OnOK);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // activated reports only the user's choice, so filling the list in OnInitDialog does not reach
    // OnSelchangeStation and m_stationIndex keeps the caller's value.
    connect(m_ui->stationCombo, qOverload<int>(&QComboBox::activated), this, &CCurveSetDlg::OnSelchangeStation);
    for (int c = 0; c < 4; ++c) {
        // textEdited is not emitted by setText, so neither UpdateData nor the correction in
        // OnChangeLimit calls the filter again.
        connect(MaxEdit(c), &QLineEdit::textEdited, this, [this, c] { OnChangeLimit(c, true); });
        connect(MinEdit(c), &QLineEdit::textEdited, this, [this, c] { OnChangeLimit(c, false); });
    }
}

CCurveSetDlg::~CCurveSetDlg() = default;

QComboBox* CCurveSetDlg::StationList() const
{
    return m_ui->stationCombo;
}

QComboBox* CCurveSetDlg::ItemList(int curve) const
{
    QComboBox* lists[4] = {m_ui->yellowItem, m_ui->greenItem, m_ui->redItem, m_ui->blueItem};
    return lists[curve];
}

QLineEdit* CCurveSetDlg::MaxEdit(int curve) const
{
    QLineEdit* edits[4] = {m_ui->yellowMax, m_ui->greenMax, m_ui->redMax, m_ui->blueMax};
    return edits[curve];
}

QLineEdit* CCurveSetDlg::MinEdit(int curve) const
{
    QLineEdit* edits[4] = {m_ui->yellowMin, m_ui->greenMin, m_ui->redMin, m_ui->blueMin};
    return edits[curve];
}

void CCurveSetDlg::OnInitDialog()
{
    QComboBox* stations = StationList();
    stations->clear();
    if (const CFrameState* frame = FrameState())
        for (int station : frame->m_stations)
            stations->addItem(QString::asprintf("%d", station));
    // An index out of range shows no selection but stays in m_stationIndex; OnOK tests the range
    // again and then leaves m_station alone.
    stations->setCurrentIndex(m_stationIndex >= 0 && m_stationIndex < stations->count() ? m_stationIndex : -1);
    for (int c = 0; c < 4; ++c) {
        QComboBox* list = ItemList(c);
        list->clear();
        for (int item = 0; item < kDisplayItemCount; ++item)
            list->addItem(DisplayItemName(item));
        // The name decides the selection, and the index the caller left in m_itemIndex is
        // replaced. A name that no entry begins with gives -1.
        m_itemIndex[c] = FindEntryStartingWith(*list, m_itemName[c]);
        list->setCurrentIndex(m_itemIndex[c]);
    }
    UpdateData(false);
}

void CCurveSetDlg::OnSelchangeStation(int index)
{
    m_stationIndex = index;
}

void CCurveSetDlg::UpdateData(bool saveAndValidate)
{
    for (int c = 0; c < 4; ++c) {
        if (saveAndValidate) {
            m_maxText[c] = MaxEdit(c)->text();
            m_minText[c] = MinEdit(c)->text();
        } else {
            MaxEdit(c)->setText(m_maxText[c]);
            MinEdit(c)->setText(m_minText[c]);
        }
    }
}

void CCurveSetDlg::OnChangeLimit(int curve, bool isMax)
{
    QString& member = isMax ? m_maxText[curve] : m_minText[curve];
    QLineEdit* edit = isMax ? MaxEdit(curve) : MinEdit(curve);
    const QString kept = edit->text();
    // The member still holds the text from before this keystroke, so the filter can compare old
    // and new. This relies on UpdateData(false) having brought members and edits into step.
    member = LimitTextAfterTyping(member, kept);
    // The edit is written only when the filter changed the text, because setText moves the cursor
    // to the end.
    if (member != kept)
        edit->setText(member);
}

void CCurveSetDlg::OnOK()
{
    UpdateData(true);
    const QComboBox* stations = StationList();
    // The number comes from the entry's text, as the index is only a position in the list.
    if (m_stationIndex >= 0 && m_stationIndex < stations->count())
        m_station = LeadingInt(stations->itemText(m_stationIndex));
    for (int c = 0; c < 4; ++c) {
        const QComboBox* list = ItemList(c);
        m_itemIndex[c] = list->currentIndex();
        if (m_itemIndex[c] >= 0)
            m_itemName[c] = list->itemText(m_itemIndex[c]);
    }
    for (int c = 0; c < 4; ++c) {
        const double maximum = CAtof(m_maxText[c]);
        const double minimum = CAtof(m_minText[c]);
        // Equal limits are refused, and so are two empty edits, since both read as 0. Written as a
        // negation, the test also refuses a NaN, for which every comparison is false.
        if (!(maximum > minimum)) {
            QLineEdit* edit = MaxEdit(c);
            edit->setFocus();
            edit->selectAll();
            ShowMessage(LoadString(IDS_MAX_NOT_ABOVE_MIN_TEXT));
            // The dialog stays open at the first failing curve, with its maximum selected for
            // retyping; later curves are not checked until the next OK.
            return;
        }
        m_maxText[c] = QString::asprintf("%.2f", maximum);
        m_minText[c] = QString::asprintf("%.2f", minimum);
    }
    // Puts the texts in their two-decimal form back into the edits: "50" has become "50.00".
    UpdateData(false);
    accept();
}

int CCurveSetDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
