// Enter in the windows that command a running drive: in the control panel's frequency field it
// does what Set does; anywhere else in the control panel, the keypad, the status monitor and the
// graph watch it presses no button and sends nothing.
#include "KeyPadDlg.h"
#include "MonitorControlDlg.h"
#include "MonitorStatusDlg.h"
#include "MonitorTestEnv.h"
#include "graph/GraphDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The requests in the log that change something in the drive.
QStringList Writes(const QStringList& requests)
{
    QStringList writes;
    for (const QString& line : requests)
        if (!line.startsWith(QLatin1String("03 ")))
            writes << line;
    return writes;
}

// The window and its controls that take the focus, in its focus chain.
QList<QWidget*> FocusChain(QWidget* window)
{
    QList<QWidget*> chain{window};
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == window)
            chain << w;
    return chain;
}
} // namespace

class TestEnterKey : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<MonitorTestEnv>();
        QVERIFY(m_env->Open());
    }
    void cleanup() { m_env.reset(); }

    void enterInThePanelsFrequencyFieldSetsTheFrequencyOnly()
    {
        m_env->m_sim.SetRegister(1, 0x000C, 6000);
        CMonitorControlDlg panel;
        panel.OnInitDialog();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* field = static_cast<QLineEdit*>(panel.Control(CMonitorControlDlg::IDC_FREQUENCY));
        field->setFocus();
        field->selectAll();
        m_env->m_sim.ClearLog();
        MessageRecorder messages;
        QTest::keyClicks(field, QStringLiteral("30"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(Writes(m_env->Requests()), QStringList{"06 2502 0BB8"});
        QCOMPARE(m_env->m_sim.Register(1, 0x2501), quint16(0));
        QVERIFY(messages.Texts().isEmpty());
        QVERIFY(panel.isVisible());
    }

    // Every control of each window has the focus in turn and gets Enter.
    void enterElsewhereSendsNothing_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"control panel", "keypad", "status monitor", "graph watch"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void enterElsewhereSendsNothing()
    {
        QFETCH(QString, window);
        MessageRecorder messages;
        std::unique_ptr<QDialog> dialog;
        QWidget* skip = nullptr;
        if (window == QLatin1String("control panel")) {
            auto* panel = new CMonitorControlDlg;
            panel->OnInitDialog();
            skip = panel->Control(CMonitorControlDlg::IDC_FREQUENCY);
            dialog.reset(panel);
        } else if (window == QLatin1String("keypad")) {
            auto* keypad = new CKeyPadDlg;
            keypad->OnInitDialog();
            dialog.reset(keypad);
        } else if (window == QLatin1String("status monitor")) {
            auto* monitor = new CMonitorStatusDlg;
            monitor->OnInitDialog();
            dialog.reset(monitor);
        } else {
            auto* graph = new CGraphDlg;
            graph->OnInitDialog();
            dialog.reset(graph);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
        m_env->m_sim.ClearLog();
        const QList<QWidget*> chain = FocusChain(dialog.get());
        for (QWidget* control : chain) {
            if (control == skip)
                continue;
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY2(Writes(m_env->Requests()).isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(dialog->isVisible(), qPrintable(control->objectName()));
        }
        if (auto* monitor = qobject_cast<CMonitorStatusDlg*>(dialog.get()))
            QVERIFY(!monitor->m_statusPage.IsPolling() && !monitor->m_terminalPage.IsPolling());
    }

private:
    std::unique_ptr<MonitorTestEnv> m_env;
};

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
