#pragma once
// The machinery of every parameter page of the group dialog.
//
// A page shows up to ten parameters of one group as rows: code button 1005 + r, name label
// 1015 + r (a CRowLabel), a value control (combos from 1025, edits from 1034) and a range text.
// The machinery loads the rows from the project, runs the typing filters, the data exchange with
// its prompts, the range check, the commit with its change marks and the code-button write.
//
// How to add a page (CPage0400 and CPage1200 are the worked examples):
//  1. A template PageNNNN.ui beside the class: a QWidget whose controls are named by role and id
//     ("code1005", "label1015" promoted to CRowLabel, "combo1025", "edit1034", "range1075"),
//     placed in dialog units (x 1.75 px, y 2 px). scripts/page-template prints one from the
//     rows' controls (Page0400.ui is its output).
//  2. A class deriving from CParamPage that passes the group, the rows and the code-button rules
//     to the constructor and sets up its form in SetupTemplate. The rows are one table:
//        ListRow(param, register, combo, Items(firstStringId, count))
//        IntegerRow(param, register, edit, lo, hi)            typing filter lo..hi
//        DecimalRow(param, register, edit, places, maximum, checkMin, checkMax)
//        DigitsRow(param, register, {combos}, base)          bit rows (base 2), octal digits
//        TextRow(param, register, edit)                      disabled edit, text as stored
//        ResetCodeRow(param, register, combo, firstStringId)  the parameter reset codes
//     refined with .NoRun() (refused while the drive runs), .ReadOnly(), .RangeText(static, text),
//     .Exchange(lo, hi) (bounds of the data exchange), .Unsigned(), .WriteCheck(min, max),
//     .TypingPlaces(n) (decimals the typing filter keeps, when they differ from the display).
//     List item texts live in the resource sets (pages.tsv) in the id range of the group.
//  3. Override a hook only where the page adds a rule: OnInitPage (run-time range texts, bounds
//     by model), LoadRow / RowText / RegisterValue (a special value form), CommitsRow,
//     TransmitText (a row the group transmit sends in another form),
//     ValidatePage (integer rows in the check), FilterMaximum (a dependent maximum),
//     CheckWrite / BeforeSend (the code button's own checks, see there), TypingRefused (a row
//     whose form changes at run time), RowEntry (which record a row binds), PreTranslateMessage
//     (its own Enter or click handling).
//  4. An entry in the group's page set (GroupPageSets.cpp).
//
// m_focusParam holds the parameter number to highlight (the group dialog turns the list
// position into it), so the lit label is always the row that shows the clicked parameter.
#include "PageRows.h"

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class CM380Doc;
struct ParamEntry;
class CRowLabel;
class QComboBox;
class QLineEdit;
class QPushButton;

// Where a page tests its read-only rows in the code button, and which drive reads it makes.
struct CodeButtonRules {
    enum class ReadOnlyTest { First, AfterExchange };
    ReadOnlyTest readOnlyTest = ReadOnlyTest::First;
    bool validates = true;      // runs ValidatePage before the station choice
    bool readsRunning = true;   // reads the running state (for the rows marked NoRun)
    bool readsVersion = false;  // reads the software version into the document
    bool delayedSend = true;    // 10 ms pause before the transaction
};

class CParamPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 10;
    static constexpr int kFirstCodeButton = 1005;
    static constexpr int kFirstLabel = 1015;

    ~CParamPage() override;

    // The page window inside the group dialog's tab control: the template, then OnInitDialog.
    void Create(QWidget* tabControl);

    int Group() const { return m_group; }
    const std::vector<PageRow>& Rows() const { return m_rows; }
    // The row that shows the parameter, -1 for none.
    int RowOfParam(int param) const;

    // The parameter to light, or -1; repaints the labels.
    void SetFocusParam(int param);
    int m_focusParam = -1;

    // The data exchange: false puts the members into the edits; true reads them back, checks
    // integers and their exchange bounds and stops at the first failure with its prompt, that
    // edit focused and selected (members before it keep their new values).
    bool UpdateData(bool saveAndValidate = true);
    // The range check of the decimal rows (and of rows a page adds); the first failure focuses
    // and selects its edit and shows "Beyond the range!".
    virtual bool ValidatePage();
    // The commit of every row into the project (the caller has run UpdateData(true)).
    void OnOK();
    // Escape: a page is never closed.
    void OnCancel() {}
    // The group dialog closed without its OK: a page that changed the project on its own (not
    // through the dialog's commit) puts that change back.
    virtual void OnGroupCancel() {}
    // The single write of the row of a code button.
    void OnCodeButton(int id);
    // Builds and sends the write request of a row; false after its message.
    bool WriteParam(int buttonId, const QString& text, quint8 station);

    // The text that the commit and the transmit take from a row's control or member.
    virtual QString RowText(int row) const;
    // The text that the group transmit sends for a row: RowText unless the page holds it back.
    virtual QString TransmitText(int row) const;
    // Whether the commit stores the row.
    virtual bool CommitsRow(int row) const;

    QComboBox* Combo(int id) const;
    QLineEdit* Edit(int id) const;
    QPushButton* CodeButton(int row) const;
    CRowLabel* Label(int row) const;

    std::array<QString, kMaxRows> m_writtenText;
    std::array<bool, kMaxRows> m_written{};

    // Value members of the edit rows, by row: int for integer rows, text for decimal and text rows.
    std::array<int, kMaxRows> m_intValue{};
    std::array<QString, kMaxRows> m_textValue;

protected:
    CParamPage(int group, std::vector<PageRow> rows, CodeButtonRules rules);

    // Sets up the page's form on this widget (Ui::CPageNNNN::setupUi).
    virtual void SetupTemplate() = 0;
    // After the labels and before the values: range texts and bounds fixed at run time.
    virtual void OnInitPage() {}
    // Puts a row's set value into its control or member.
    virtual void LoadRow(int row, const QString& setValue);
    // The register value of a row's text.
    virtual quint16 RegisterValue(int row, const QString& text) const;
    // The maximum of a decimal row's typing filter.
    virtual double FilterMaximum(int row) const;
    // The code button's check of a row, once the drive's password, running state and version
    // reads have passed and before the row's text is formed and becomes its written text. The
    // default re-checks a decimal row with its write bounds and puts a passing value into its
    // display form. A page checks the drive before calling it (whatever the value) and the
    // value against the drive after it (in its display form). False ends the write after its
    // message; nothing is written.
    virtual bool CheckWrite(int row, quint8 station);
    // The last check inside WriteParam, on the text about to be sent (the code button has made
    // it the written text already); false: nothing is sent, after its message.
    virtual bool BeforeSend(int row, const QString& text, quint8 station);
    // Whether a decimal row's typing filter sets the typed text back.
    virtual bool TypingRefused(int row, const QString& text) const;
    // The project record that a row shows and commits; null when there is none, and then the row
    // loads empty and its commit and its change mark leave the project alone.
    virtual ParamEntry* RowEntry(int row) const;
    // Every key and mouse event of the page's controls passes here first; true consumes it.
    // The default swallows Enter, so that it never presses a button or commits the page.
    virtual bool PreTranslateMessage(QObject* watched, QEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Focus, select and show "Beyond the range!" for a row's edit.
    void ReportBeyondRange(int row);
    // Range test of a decimal row with its stored bounds (widened by 0.000001).
    static bool InRange(double value, double minimum, double maximum);

    CM380Doc* Document() const;

    std::vector<PageRow> m_rows;
    CodeButtonRules m_rules;

private:
    void OnInitDialog();
    void BindFilters();
    void OnChangeValue(int row);
    void IntegerFilter(int row);
    void DecimalFilter(int row);
    // The text of a decimal row in its display form.
    QString DecimalText(int row, double value) const;
    bool ReadMember(int row, QLineEdit* edit);
    void FailExchange(QLineEdit* edit, const QString& prompt);

    int m_group;
    bool m_exchanging = false;
    // The set value each row was loaded from: a list row whose value names no item keeps it.
    std::array<QString, kMaxRows> m_loadedText;
    // The reset-code rows whose code the user chose in this opening.
    std::array<bool, kMaxRows> m_resetChosen{};
};
