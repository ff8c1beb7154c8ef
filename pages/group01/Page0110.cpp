/*
 * Describes the nine rows 01-10 to 01-18 to the shared parameter page, which does the loading,
 * checking and writing. Initialising hands the edits to the click tracker, and each event the base
 * page leaves over then goes to that tracker.
 */
#include "Page0110.h"

#include "ui_Page0110.h"

#include <QLineEdit>

namespace {
std::vector<PageRow> RowTable()
{
    return {
        DecimalRow(10, 0x010A, 1034, 1, 10.0, 0.0, 10.0),
        DecimalRow(11, 0x010B, 1035, 2, 10.0, 0.0, 10.0).NoRun(),
        DecimalRow(12, 0x010C, 1036, 1, 200.0, 0.0, 200.0).NoRun(),
        IntegerRow(13, 0x010D, 1037, 1, 8192).NoRun(),
        IntegerRow(14, 0x010E, 1038, 0, 100).NoRun(),
        DecimalRow(15, 0x010F, 1039, 1, 100.0, 0.0, 100.0).NoRun(),
        DecimalRow(16, 0x0110, 1040, 1, 1000.0, 0.1, 1000.0).NoRun(),
        IntegerRow(17, 0x0111, 1041, 0, 100).NoRun(),
        DecimalRow(18, 0x0112, 1042, 2, 5.0, 1.3, 5.0).NoRun(),
    };
}
} // namespace

CPage0110::CPage0110()
    : CParamPage(1, RowTable(), CodeButtonRules())
{
}

void CPage0110::SetupTemplate()
{
    Ui::CPage0110 ui;
    ui.setupUi(this);
}

void CPage0110::OnInitPage()
{
    std::vector<QLineEdit*> edits;
    // The ids must rise, as the tracker expects its edits in id order; a new edit outside 1034 to
    // 1042 has to be added here.
    for (int id = 1034; id <= 1042; ++id)
        edits.push_back(Edit(id));
    m_tracker.SetEdits(edits);
    installEventFilter(this);
}

bool CPage0110::PreTranslateMessage(QObject* watched, QEvent* event)
{
    if (CParamPage::PreTranslateMessage(watched, event))
        return true;
    m_tracker.Track(event);
    return false;
}
