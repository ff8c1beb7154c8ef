/*
 * Lists motor parameters in a two-column table for the user to acknowledge. The constructor copies
 * the caller's vector, so that one may change or go afterwards, and exec builds the table anew
 * from the copy.
 */
#include "UnwrittenMotorParamDlg.h"

#include "ResourceSet.h"
#include "StringIds.h"
#include "ui_UnwrittenMotorParamDlg.h"

#include <QHeaderView>

namespace {
constexpr int kCodeColumnWidth = 50;
} // namespace

CUnwrittenMotorParamDlg::CUnwrittenMotorParamDlg(const std::vector<MotorParam>& motorParams, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CUnwrittenMotorParamDlg>())
    , m_motorParams(motorParams)
{
    m_ui->setupUi(this);
    m_list = m_ui->motorParamList;
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

CUnwrittenMotorParamDlg::~CUnwrittenMotorParamDlg() = default;

void CUnwrittenMotorParamDlg::OnInitDialog()
{
    // clear() drops the items and header labels but keeps the table's dimensions, so the rows are
    // removed separately and the labels set again below, once the two columns exist.
    m_list->clear();
    m_list->setRowCount(0);
    m_list->setColumnCount(2);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_list->setHorizontalHeaderLabels({LoadString(IDS_CODE), LoadString(IDS_PARAMETER_NAME)});
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->setColumnWidth(0, kCodeColumnWidth);
    // The name column takes the rest of the list's width.
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setRowCount(int(m_motorParams.size()));
    for (int row = 0; row < int(m_motorParams.size()); ++row) {
        const MotorParam& param = m_motorParams[size_t(row)];
        for (const auto& [column, text] : {std::pair{0, param.code}, std::pair{1, param.text}}) {
            auto* item = new QTableWidgetItem(text);
            // The text shows whole as a tip when the column is too narrow for it.
            item->setToolTip(text);
            // The table takes ownership of the item. The cell must already exist, hence
            // setRowCount before the loop.
            m_list->setItem(row, column, item);
        }
    }
}

int CUnwrittenMotorParamDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
