/*
 * Hands the shared parameter page a single list row for 04-15, with page validation and the
 * running-state read switched off.
 */
#include "Page0415.h"

#include "StringIds.h"
#include "ui_Page0415.h"

namespace {
CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.validates = false;
    rules.readsRunning = false;
    rules.readsVersion = true;
    return rules;
}
} // namespace

CPage0415::CPage0415()
    : CParamPage(4, {ListRow(15, 0x040F, 1025, Items(IDS_DIRECTION_ITEMS_04, 2))}, Rules())
{
}

void CPage0415::SetupTemplate()
{
    Ui::CPage0415 ui;
    ui.setupUi(this);
}
