/*
 * Describes three start settings to the shared parameter page and handles Enter itself. An Enter
 * commit first notes the old set values and change marks, then runs the page's OK; a later cancel
 * of the group uses those notes to undo it.
 */
#include "Page0710.h"

#include "M380Doc.h"
#include "StringIds.h"

#include "ui_Page0710.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
std::vector<PageRow> RowTable()
{
    return {
        IntegerRow(10, 0x070A, 1034, 0, 20).Unsigned().Exchange(0, 20).NoRun(),
        DecimalRow(11, 0x070B, 1035, 1, 25.5, 0.0, 25.5).NoRun(),
        ListRow(12, 0x070C, 1025, Items(IDS_SPEED_SEARCH_ITEMS, 2)).NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.validates = false;
    rules.readsVersion = true;
    return rules;
}
} // namespace

CPage0710::CPage0710()
    : CParamPage(7, RowTable(), Rules())
{
}

void CPage0710::SetupTemplate()
{
    Ui::CPage0710 ui;
    ui.setupUi(this);
}

bool CPage0710::PreTranslateMessage(QObject* watched, QEvent* event)
{
    // Other events are left alone, and the base page's handler is not called from here.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // A held key does not repeat a write or a commit.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
        auto* button = qobject_cast<QPushButton*>(watched);
        bool onCodeButton = false;
        for (int r = 0; r < kRows && button; ++r)
            onCodeButton = onCodeButton || button == CodeButton(r);
        if (onCodeButton)
            button->click();
        else
            CommitOnEnter();
    }
    // Releases and repeats of Enter are consumed too, so they reach no default button.
    return true;
}

void CPage0710::CommitOnEnter()
{
    CM380Doc* doc = Document();
    if (!doc)
        return;
    std::array<int, kRows> marksBefore{};
    for (int r = 0; r < kRows; ++r) {
        const int param = m_rows[size_t(r)].param;
        marksBefore[size_t(r)] = doc->m_changed[Group()][param];
        // Only the first commit saves the values. With 5 stored, Enter on 7 and then on 9 still
        // leaves 5 as the value a cancel restores.
        if (!m_enterCommitted) {
            const ParamEntry* entry = doc->Entry(Group(), param);
            m_setValueBefore[size_t(r)] = entry ? entry->setValue : QString();
        }
    }
    m_enterCommitted = true;
    OnOK();
    for (int r = 0; r < kRows; ++r) {
        // A mark counts as raised here only if it was clear just before OnOK, so a cancel keeps
        // marks that were already set. The flags add up over several commits.
        if (!marksBefore[size_t(r)] && doc->m_changed[Group()][m_rows[size_t(r)].param])
            m_markRaised[size_t(r)] = true;
    }
}

void CPage0710::OnGroupCancel()
{
    CM380Doc* doc = Document();
    if (!m_enterCommitted || !doc)
        return;
    for (int r = 0; r < kRows; ++r) {
        const int param = m_rows[size_t(r)].param;
        if (ParamEntry* entry = doc->Entry(Group(), param))
            entry->setValue = m_setValueBefore[size_t(r)];
        if (m_markRaised[size_t(r)])
            doc->m_changed[Group()][param] = 0;
    }
    // Cleared so that the next Enter commit takes fresh notes.
    m_enterCommitted = false;
    m_markRaised = {};
}
