#pragma once
// The tab strip of the project window: each tab shows one page window in the page area, and the
// tabs are drawn by the strip itself (at the bottom or the top, each as wide as its label or all of
// equal width) with a 3-D frame around the page area.
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

struct TabItem {
    QWidget* page = nullptr;
    QString label;
    QRect rect;   // in the strip's client coordinates
};

class CCoolTabCtrl : public QWidget {
    Q_OBJECT
public:
    // Style bits of Create.
    enum { TabsTop = 1, TabsBottom = 2, EqualWidth = 4 };

    explicit CCoolTabCtrl(QWidget* parent = nullptr);
    ~CCoolTabCtrl() override;

    // The low bits of style choose the tabs (no position bit: tabs at the top). The strip takes the
    // rectangle inside parent and makes its font.
    bool Create(int style, const QRect& rect, QWidget* parent, int id);

    // Appends a tab for the page; the page moves into the page area and shows once its tab is
    // active.
    void AddItem(QWidget* page, const QString& label);
    // Lays the tabs out, activates the active tab (the first when none is) and repaints.
    void UpdateTabs();
    // Hides the old active page and shows the new one; an index already active does nothing, one
    // beyond the last tab leaves no page shown.
    void SetActiveTab(int index);
    int GetActiveTab() const { return m_nActive; }
    const TabItem* GetTabItem(int index) const;
    int GetTabCount() const { return static_cast<int>(m_items.size()); }

    // The client area less the tab band.
    QRect GetPageRect() const;
    // The label's width plus the tab's margins.
    int GetTabWidth(const QFontMetrics& metrics, const TabItem& item) const;
    void LayoutTabs();

    // A label cut to fit space: two characters at a time, at most ten times, then two more
    // dropped and "..." appended.
    static QString FitTabLabel(QString label, int space, const std::function<int(const QString&)>& textWidth);

    int m_style = TabsBottom;
    int m_nBorder = 1;   // 1 single 3-D frame, 2 double, other values none

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawFrame(QPainter& painter) const;
    void DrawTab(QPainter& painter, const TabItem& item, bool active) const;

    QFont m_font;
    int m_nActive = -1;
    std::vector<std::unique_ptr<TabItem>> m_items;
};
