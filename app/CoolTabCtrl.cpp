/*
 * Paints a strip of tabs and keeps the page of the active tab visible. AddItem stores a page
 * hidden, so UpdateTabs has to follow to place the tabs and activate one. LayoutTabs writes the
 * rectangle of each tab, which painting and mouse hits then read, so it must run again after a
 * change of items, style, border or size. GetPageRect gives the area within which the frame is
 * drawn and the pages are laid.
 */
#include "CoolTabCtrl.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// A rectangle given by its edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    // QRect's two-point constructor includes the second point, hence the minus one: Edges(0, 0,
    // 10, 5) is 10 wide and 5 high.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The 23 in GetPageRect is this band plus one pixel, so the two have to change together.
constexpr int kTabBand = 22;
constexpr int kMaxCuts = 10;
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
} // namespace

CCoolTabCtrl::CCoolTabCtrl(QWidget* parent)
    : QWidget(parent)
{
}

CCoolTabCtrl::~CCoolTabCtrl() = default;

bool CCoolTabCtrl::Create(int style, const QRect& rect, QWidget* parent, int id)
{
    // The mask comes before the zero test, so a style such as 0x50 still gets TabsTop.
    m_style = style & 0x0F;
    if (m_style == 0)
        m_style = TabsTop;
    setParent(parent);
    setObjectName(QStringLiteral("tabCtrl%1").arg(id));
    setGeometry(rect);
    // A small face for the strip that also has the Chinese characters.
    m_font = QFont();
    m_font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Liberation Sans")});
    // LayoutTabs measures and DrawTab draws with this same font, so the computed widths match the
    // painted labels.
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Normal);
    setFont(m_font);
    return true;
}

void CCoolTabCtrl::AddItem(QWidget* page, const QString& label)
{
    auto item = std::make_unique<TabItem>();
    item->page = page;
    item->label = label;
    if (page) {
        // The strip becomes the page's Qt parent and deletes it with itself. A null page is
        // allowed and makes a tab with a label alone.
        page->setParent(this);
        page->setGeometry(GetPageRect());
        page->hide();
    }
    m_items.push_back(std::move(item));
}

void CCoolTabCtrl::UpdateTabs()
{
    LayoutTabs();
    SetActiveTab(m_nActive < 0 ? 0 : m_nActive);
    update();
}

// Repainting is left to the caller: UpdateTabs and mousePressEvent both call update() afterwards.
void CCoolTabCtrl::SetActiveTab(int index)
{
    if (index == m_nActive)
        return;
    // At first m_nActive is -1, for which GetTabItem returns null, so nothing is hidden.
    if (const TabItem* old = GetTabItem(m_nActive); old && old->page)
        old->page->hide();
    const TabItem* item = GetTabItem(index);
    if (!item)
        return;
    m_nActive = index;
    if (item->page)
        item->page->show();
}

const TabItem* CCoolTabCtrl::GetTabItem(int index) const
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

QRect CCoolTabCtrl::GetPageRect() const
{
    const int w = width();
    const int h = height();
    // The bottom bit wins when both position bits are set, as in LayoutTabs and DrawTab. A 200 by
    // 300 strip with bottom tabs has a page area of 196 by 275.
    if (m_style & TabsBottom)
        return Edges(2, 2, w - 2, h - 23);
    if (m_style & TabsTop)
        return Edges(2, 23, w - 2, h - 2);
    return Edges(0, 0, w, h);
}

int CCoolTabCtrl::GetTabWidth(const QFontMetrics& metrics, const TabItem& item) const
{
    // DrawTab starts the label 5 pixels in and ends it 2 before the right edge, and the gap
    // between tabs takes 1; 9 leaves a pixel to spare.
    return metrics.horizontalAdvance(item.label) + 9;
}

void CCoolTabCtrl::LayoutTabs()
{
    // A resize can come before the first AddItem, and the division by the tab count below needs at
    // least one tab.
    if (m_items.empty())
        return;
    // Keeps the pages off the lines of DrawFrame: 2 pixels for a single frame, 3 for a double one.
    const int inset = 1 + m_nBorder;
    const QRect page = GetPageRect().adjusted(inset, inset, -inset, -inset);

    int left = 2;
    int top = 0;
    int bottom = kTabBand + 1;
    const int right = width() - 6;
    if (m_style & TabsBottom) {
        left = 6;
        bottom = height() - 1;
        top = bottom - kTabBand;
    }
    const QFontMetrics metrics(m_font);
    const int count = GetTabCount();
    const int equalWidth = (right - left) / count;
    int x = left;
    int lastWidth = 0;
    for (const auto& item : m_items) {
        const int w = (m_style & EqualWidth) ? equalWidth : GetTabWidth(metrics, *item);
        // The rectangle ends one pixel before the next tab; DrawTab paints the black right edge in
        // that column.
        item->rect = Edges(x, top, x + w - 1, bottom);
        x += w;
        lastWidth = w;
        if (item->page)
            item->page->setGeometry(page);
    }
    // Tabs that do not fit share the band; a tab narrower than the one before keeps its width.
    if (!(m_style & EqualWidth) && x - left > right - left) {
        x = left;
        // The first tab is compared with the last one's width, later tabs with the width just
        // given. With 194 pixels of room and widths 60, 90 and 70 the share is 64: 60 keeps its
        // width, 90 becomes 64, and 70 exceeds that 64 and becomes 64 too.
        int previous = lastWidth;
        for (const auto& item : m_items) {
            const int tabWidth = GetTabWidth(metrics, *item);
            const int w = tabWidth <= previous ? tabWidth : (right - left) / count;
            item->rect = Edges(x, top, x + w, bottom);
            x += w + 1;
            previous = w;
        }
    }
}

QString CCoolTabCtrl::FitTabLabel(QString label, int space, const std::function<int(const QString&)>& textWidth)
{
    int cuts = 0;
    while (textWidth(label) > space && cuts < kMaxCuts) {
        label.chop(2);
        ++cuts;
    }
    // The extra two characters make room for the dots. At 6 pixels a character and a space of 45,
    // "Parameters" is cut to 8, then 6 characters, and ends as "Para...".
    if (cuts > 0) {
        label.chop(2);
        label += QStringLiteral("...");
    }
    return label;
}

void CCoolTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setFont(m_font);
    // The frame comes before the tabs because the active tab paints over part of it.
    DrawFrame(painter);
    for (int i = 0; i < GetTabCount(); ++i)
        DrawTab(painter, *m_items[static_cast<size_t>(i)], i == m_nActive);
}

void CCoolTabCtrl::DrawFrame(QPainter& painter) const
{
    if (m_nBorder != 1 && m_nBorder != 2)
        return;
    // Raised: light top and left edges, dark bottom and right edges.
    const auto draw3d = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        // The light lines stop one pixel short, which leaves the top right and bottom left corners
        // to the dark colour.
        painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        painter.setPen(bottomRight);
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    };
    const QRect area = GetPageRect();
    draw3d(area, kWhite, kBlack);
    if (m_nBorder == 2)
        draw3d(area.adjusted(1, 1, -1, -1), palette().color(QPalette::Button), palette().color(QPalette::Dark));
}

void CCoolTabCtrl::DrawTab(QPainter& painter, const TabItem& item, bool active) const
{
    const QColor face = palette().color(QPalette::Button);
    const QColor shadow = palette().color(QPalette::Dark);
    const int l = item.rect.left();
    const int r = item.rect.right() + 1;
    int t = item.rect.top();
    int b = item.rect.bottom() + 1;
    const auto line = [&painter](const QColor& colour, std::initializer_list<QPoint> points) {
        painter.setPen(colour);
        const QPoint* previous = nullptr;
        for (const QPoint& p : points) {
            if (previous)
                painter.drawLine(*previous, p);
            previous = &p;
        }
    };
    int contentTop = t;
    if (m_style & TabsBottom) {
        if (active) {
            // Starting two rows higher wipes the frame's bottom lines above the tab, so the active
            // tab and its page look joined. The top style does the same with one extra row below.
            painter.fillRect(Edges(l, t - 2, r, b), face);
            t -= 1;
        } else {
            b -= 1;
        }
        painter.fillRect(item.rect, face);
        line(kWhite, {{l, t}, {l, b - 1}});
        line(shadow, {{l + 1, b - 2}, {l + 1, b - 1}, {r - 1, b - 1}});
        line(shadow, {{r - 2, b - 2}, {r - 1, b - 2}, {r - 1, t - 1}});
        line(kBlack, {{l + 2, b}, {r - 2, b}, {r, b - 2}});
        line(kBlack, {{r, t}, {r, b - 1}});
        contentTop = t - 1;
    } else if (m_style & TabsTop) {
        if (active) {
            painter.fillRect(Edges(l, t, r, b + 1), face);
        } else {
            // Inactive tabs start two pixels lower, and contentTop moves their labels with them.
            t += 2;
            painter.fillRect(Edges(l, t, r, b), face);
        }
        line(kWhite, {{l, b}, {l, t + 2}, {l + 2, t}, {r, t}});
        line(shadow, {{r - 1, t}, {r - 1, b}});
        line(kBlack, {{r, t + 1}, {r, b}});
        contentTop = t;
    }
    if (item.label.isEmpty())
        return;
    const int left = l + 5;
    const int right = r - 2;
    const QFontMetrics metrics(m_font);
    const QString label = FitTabLabel(item.label, right - left,
                                      [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    painter.setPen(palette().color(QPalette::ButtonText));
    // Without Qt::TextDontClip the text is clipped to this rectangle, so a label still too wide
    // stays inside its tab.
    painter.drawText(Edges(left, contentTop + 5, right, b), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);
}

void CCoolTabCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        for (int i = 0; i < GetTabCount(); ++i) {
            if (m_items[static_cast<size_t>(i)]->rect.contains(event->pos())) {
                SetActiveTab(i);
                update();
                break;
            }
        }
    }
    QWidget::mousePressEvent(event);
}

void CCoolTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Bottom tabs hang from the height and equal widths from the width; the pages also get their
    // new size here.
    LayoutTabs();
    update();
}
