// The keypad's geometry as tables: where a drag takes the knob and its frequency, where a
// frequency places the knob, what the LED display draws of a text and which key a click hits.
#include "KeypadGeometry.h"

#include <gtest/gtest.h>

using namespace Keypad;

namespace {
// Checks the keypad's pure geometry against tables of points, with no window. A drag turns a
// cursor position into a frequency text and a pointer of three corners, and placement goes the
// other way, from a frequency to a point. Limits and frequencies are whole hundredths, so 5000 is
// 50.00. Further tables cover the LED glyphs and the areas of the keys. Text() writes the corners
// in their order, so a changed order fails as well.
std::string Text(const Pointer& p)
{
    std::string text;
    for (const QPoint& corner : p)
        text += "(" + std::to_string(corner.x()) + "," + std::to_string(corner.y()) + ")";
    return text;
}
} // namespace

TEST(KeypadKnob, DragsAlongTheScaleOfLimits0To5000)
{
    struct Case {
        QPoint cursor;
        const char* text;
        const char* pointer;
    };
    // The scale runs over 270 degrees round (232,193), from 45 degrees below the left horizontal
    // to 45 below the right. The left horizontal is thus 45 / 270 of 50.00 = 8.33. Past either end
    // the text stays at the limit.
    const Case cases[] = {
        {{200, 193}, "8.33", "(210,193)(219,188)(219,198)"},    // the left horizontal
        {{231, 120}, "24.85", "(232,171)(237,180)(227,180)"},   // just left of straight up: nearly 25.00
        {{260, 193}, "41.67", "(254,193)(245,198)(245,188)"},   // the right horizontal
        {{240, 260}, "50.00", "(250,206)(240,205)(246,197)"},   // right of and steeply below the centre
        {{225, 260}, "0.00", "(216,209)(219,199)(226,206)"},    // left of and steeply below it
    };
    for (const Case& c : cases) {
        const Drag drag = DragTo(c.cursor, 0, 5000);
        EXPECT_EQ(drag.effect, Drag::Turn) << c.text;
        EXPECT_EQ(drag.text.toStdString(), c.text);
        EXPECT_EQ(Text(drag.pointer), c.pointer) << c.text;
    }
}

TEST(KeypadKnob, OnTheVerticalAndBelowTheFloor)
{
    // Straight above the centre there is no slope to work with, so the drag has an effect of its
    // own. Its base corners come in the opposite order to those of a turn.
    const Drag up = DragTo({232, 150}, 0, 5000);
    EXPECT_EQ(up.effect, Drag::PointerUp);
    EXPECT_EQ(Text(up.pointer), "(232,171)(227,180)(237,180)");
    // At the centre or straight below it no direction can be told, and nothing changes.
    EXPECT_EQ(DragTo({232, 200}, 0, 5000).effect, Drag::None);
    EXPECT_EQ(DragTo({232, 193}, 0, 5000).effect, Drag::None);
    // y = 265 is the last row that still turns the knob.
    EXPECT_EQ(DragTo({240, 266}, 0, 5000).effect, Drag::Repaint);
    EXPECT_EQ(DragTo({240, 265}, 0, 5000).effect, Drag::Turn);
}

TEST(KeypadKnob, NeverLeavesTheLimitsAndNeverDividesByZero)
{
    EXPECT_EQ(DragTo({200, 193}, 1000, 1000).text, QStringLiteral("10.00")) << "equal limits give the limit";
    EXPECT_EQ(DragTo({240, 260}, 1000, 1000).text, QStringLiteral("10.00"));
    // With the limits crossed, the first argument wins even though it is the larger.
    EXPECT_EQ(DragTo({240, 260}, 3000, 1000).text, QStringLiteral("30.00")) << "crossed limits give the lower";
    EXPECT_EQ(DragTo({240, 260}, 0, 65535).text, QStringLiteral("655.35"));
    // Steps of 7 from 160 pass x = 230 and 237 and so miss the vertical at 232, and y ends at 265,
    // the last row that turns.
    for (int x = 160; x <= 300; x += 7)
        for (int y = 120; y <= 265; y += 5) {
            const Drag drag = DragTo({x, y}, 1500, 4000);
            if (drag.effect != Drag::Turn)
                continue;
            const double hz = drag.text.toDouble();
            EXPECT_GE(hz, 15.0) << x << "," << y;
            EXPECT_LE(hz, 40.0) << x << "," << y;
        }
    EXPECT_EQ(PlacementPoint(2500, 1000, 1000), QPoint(210, 214)) << "equal limits: the lower end";
}

TEST(KeypadKnob, PlacementPointsOfFrequencies)
{
    struct Case {
        int v;
        QPoint point;
        const char* text;   // what the drag rule makes of the point
    };
    // Points are whole pixels, so the way back is not exact. For 0 the point lies 22 left of and
    // 21 below the centre, about 43.7 degrees instead of 45, and the missing 1.3 of 270 degrees
    // make 0.25.
    const Case cases[] = {
        {833, {202, 193}, "8.33"}, {4167, {261, 193}, "41.67"}, {5000, {253, 214}, "50.00"},
        {0, {210, 214}, "0.25"},   {6000, {253, 214}, "50.00"},  // above the upper limit: its end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacementPoint(c.v, 0, 5000), c.point) << c.v;
        EXPECT_EQ(DragTo(c.point, 0, 5000).text.toStdString(), c.text) << c.v;
    }
    // Kept out of the table because a drag to this point gives PointerUp and not a turn.
    EXPECT_EQ(PlacementPoint(2500, 0, 5000), QPoint(232, 163)) << "25.00 is straight up";
    EXPECT_EQ(DragTo(QPoint(232, 163), 0, 5000).effect, Drag::PointerUp);
}

TEST(KeypadLed, DigitsRightAlignedAndThePointRule)
{
    struct Case {
        const char* text;
        const char* glyphs;   // glyph@x,y from the rightmost
    };
    // Digits stand 35 apart, leftwards from x = 205. The point takes no place of its own but sits
    // 10 left of the digit drawn before it: 170 - 10 = 160 in "50.00". Only five digits fit, so
    // "123456" loses its 1.
    const Case cases[] = {
        {"50.00", "0@205,59 0@170,59 .@160,85 0@135,59 5@100,59"},
        {"123456", "6@205,59 5@170,59 4@135,59 3@100,59 2@65,59"},
        {"6553.5", "5@205,59 .@195,85 3@170,59 5@135,59 5@100,59 6@65,59"},
        {"1234.56", "6@205,59 5@170,59 .@160,85 4@135,59 3@100,59 2@65,59"},
        {"311", "1@205,59 1@170,59 3@135,59"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const LedGlyph& g : LedGlyphs(QString::fromLatin1(c.text)))
            text += (text.empty() ? "" : " ") + std::string(1, char(g.glyph.unicode())) + "@" + std::to_string(g.at.x())
                    + "," + std::to_string(g.at.y());
        EXPECT_EQ(text, c.glyphs) << c.text;
    }
}

TEST(KeypadKeys, HitAreas)
{
    struct Case {
        QPoint point;
        Key key;
    };
    // Edges belong to the keys: Run covers x = 43 to 110, StopReset begins at 112, and the single
    // column 111 between them hits neither.
    const Case cases[] = {
        {{43, 253}, Key::Run},        {{110, 295}, Key::Run},       {{111, 270}, Key::None},
        {{112, 253}, Key::StopReset}, {{179, 295}, Key::StopReset}, {{180, 270}, Key::None},
        {{43, 137}, Key::Up},         {{110, 179}, Key::Up},        {{70, 185}, Key::None},
        {{43, 195}, Key::Down},       {{110, 237}, Key::Down},      {{150, 150}, Key::None},   // MODE
        {{150, 215}, Key::None},                                                                // ENT
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyAt(c.point), c.key) << c.point.x() << "," << c.point.y();
    EXPECT_TRUE(OnKnob({232, 193}));
    EXPECT_TRUE(OnKnob({207, 190}));
    EXPECT_FALSE(OnKnob({206, 168}));
    EXPECT_FALSE(OnKnob({254, 212}));
    EXPECT_EQ(KeyAt({232, 193}), Key::None);
}
