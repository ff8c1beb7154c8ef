#pragma once
// Parameter Set: the station that the graph samples and, for each curve, its display item and
// the maximum and minimum of its scale. Curves 0 to 3 are yellow, green, red and blue.
#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class CCurveSetDlg;
}

class CCurveSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCurveSetDlg(QWidget* parent = nullptr);
    ~CCurveSetDlg() override;

    // Fills the station list from the connected stations and the item lists with the display
    // items, and selects the given station index and item names.
    void OnInitDialog();
    void OnSelchangeStation(int index);
    // The typing filter of a maximum (isMax) or minimum edit.
    void OnChangeLimit(int curve, bool isMax);
    // Closes with OK when every curve's maximum lies above its minimum; both then as "%.2f".
    void OnOK();
    int exec() override;
    // Members to the edits (false) or the edits to the members (true).
    void UpdateData(bool saveAndValidate);

    QComboBox* StationList() const;
    QComboBox* ItemList(int curve) const;
    QLineEdit* MaxEdit(int curve) const;
    QLineEdit* MinEdit(int curve) const;

    // Kept when the station list has no selection at OK.
    int m_station = 0;
    int m_stationIndex = 0;
    // A curve whose list has no selection at OK keeps its name, with index -1.
    QString m_itemName[4];
    int m_itemIndex[4] = {0, 0, 0, 0};
    QString m_maxText[4];
    QString m_minText[4];

private:
    std::unique_ptr<Ui::CCurveSetDlg> m_ui;
};
