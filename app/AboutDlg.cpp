/*
 * Builds the dialog from its form and sets the program icon from the resource set.
 */
#include "AboutDlg.h"

#include "ResourceSet.h"
#include "ui_AboutDlg.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::CAboutDlg)
{
    m_ui->setupUi(this);
    m_ui->programIcon->setPixmap(QPixmap(ResourceSet::BitmapPath(128)));
}

CAboutDlg::~CAboutDlg()
{
    delete m_ui;
}
