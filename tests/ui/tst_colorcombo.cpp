/*
 * Drives the colour picker as code and as a user would, and checks the colours it reports and the
 * pixels it paints. Items 0 to 15 are fixed swatches and item 16 is the custom colour. A user's
 * move onto item 16 must ask the prompts for a colour, while a choice made by code must not; the
 * scripted prompts supply the answers and record the colour each chooser started from. Painting is
 * checked twice, in the dropped list through its delegate and in the closed field through a grab
 * of the widget.
 */
#include "tests/support/ScriptedPrompts.h"
#include "ui/ColorCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <optional>

using quarnel::CColorCombo;
using quarnel::COLORREF;
using quarnel::test::CScriptedPrompts;

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;

// The colour a COLORREF (0x00BBGGRR) stands for, worked out apart from the picker.
QColor Rgb(COLORREF color) {
    // Red is the low byte, so 0x00123456 gives red 0x56, green 0x34 and blue 0x12. The high byte
    // is ignored.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// The closed field's item rectangle is the style's edit field of the combo box.
class CProbeCombo : public CColorCombo {
public:
    using CColorCombo::CColorCombo;

    // initStyleOption is protected, which is why this needs a subclass. The rectangle follows the
    // current size of the widget, so ask for it after the last resize.
    QRect FieldRect() const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                       this);
    }
};

// Large, bold glyphs, so that the label has pixels of its full colour.
QFont LabelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not change with the resolution of the screen.
    font.setPixelSize(20);
    font.setBold(true);
    return font;
}

// The three channels must each be within the tolerance. It allows for smoothed glyph edges yet
// keeps label and fill apart: white on 0x0080807F still differs by at least 127 in each channel.
bool Near(QColor a, QColor b) {
    constexpr int kTolerance = 24;
    return std::abs(a.red() - b.red()) <= kTolerance &&
           std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

// The pixels of `area` close to `color`.
std::vector<QPoint> PixelsNear(const QImage& image, const QRect& area, QColor color) {
    std::vector<QPoint> found;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= here
    // and in FrameFault.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Near(image.pixelColor(x, y), color)) {
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

// Where the edge of `swatch` is not black, or an empty text.
QString FrameFault(const QImage& image, const QRect& swatch) {
    // The frame is one pixel wide and must be exactly black, with no tolerance. The first loop
    // takes the top and bottom rows, the second the left and right columns.
    for (int x = swatch.left(); x <= swatch.right(); ++x) {
        for (int y : {swatch.top(), swatch.bottom()}) {
            if (image.pixelColor(x, y) != QColor(Qt::black)) {
                return QStringLiteral("frame not black at %1,%2").arg(x).arg(y);
            }
        }
    }
    for (int y = swatch.top(); y <= swatch.bottom(); ++y) {
        for (int x : {swatch.left(), swatch.right()}) {
            if (image.pixelColor(x, y) != QColor(Qt::black)) {
                return QStringLiteral("frame not black at %1,%2").arg(x).arg(y);
            }
        }
    }
    return QString();
}

// Paints item `index` of the dropped list into a known rectangle over a known background.
QImage PaintListItem(const CColorCombo& combo, int index, const QRect& rect, QColor background,
                     QStyle::State state = QStyle::State_Enabled) {
    // Leaves some background to the right of and below the item, so the image is larger than what
    // should be painted: a rectangle at 5,7 of 80 by 20 gives an image of 94 by 36.
    QImage image(rect.right() + 10, rect.bottom() + 10, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // initFrom fills in the rectangle and state of the view itself, so it has to come before the
    // lines that set those of the item.
    option.initFrom(combo.view());
    option.rect = rect;
    option.state = state;
    option.font = combo.font();
    option.widget = combo.view();
    combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(index, 0));
    // Ended by hand because the return value is made before the painter goes out of scope.
    painter.end();
    return image;
}

// How a user can move onto an item of the list.
enum class UserChoice { KeyDown, KeyEnd, WheelDown, ReturnInDroppedList, ClickInDroppedList };

void ChooseAsUser(CColorCombo& combo, UserChoice how, int target) {
    switch (how) {
        // Starts one item above the target and lets the key make the last step, so the target must
        // be at least 1.
        case UserChoice::KeyDown:
            combo.setCurrentIndex(target - 1);
            QTest::keyClick(&combo, Qt::Key_Down);
            break;
        // End goes to the last item whatever the target says, so this way fits only item 16.
        case UserChoice::KeyEnd:
            QTest::keyClick(&combo, Qt::Key_End);
            break;
        case UserChoice::WheelDown: {
            combo.setCurrentIndex(target - 1);
            const QPointF centre = QRectF(combo.rect()).center();
            // A vertical angle of -120 is one notch of a common wheel, turned towards the user,
            // and moves the choice down by one item.
            QWheelEvent wheel(centre, combo.mapToGlobal(centre), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&combo, &wheel);
            break;
        }
        case UserChoice::ReturnInDroppedList:
            combo.showPopup();
            // Only highlights the item in the list; it is the Return key that makes it the choice
            // of the combo box.
            combo.view()->setCurrentIndex(combo.model()->index(target, 0));
            QTest::keyClick(combo.view(), Qt::Key_Return);
            break;
        case UserChoice::ClickInDroppedList: {
            combo.showPopup();
            // The list must be open before this, so that its items are laid out. visualRect
            // answers in coordinates of the viewport, and the mouse events are sent there too.
            const QPoint centre =
                combo.view()->visualRect(combo.model()->index(target, 0)).center();
            QTest::mouseMove(combo.view()->viewport(), centre);
            QTest::mouseClick(combo.view()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            break;
        }
    }
}

}  // namespace

// Lets the tables below hold a UserChoice in a column; it must stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(UserChoice)

class TestColorCombo : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each row of a table, so chooser starts recorded and answers left
    // over in one row do not reach the next.
    void init() { m_prompts = CScriptedPrompts(); }

    void aFreshPickerHasSeventeenItemsAndBlackChosen() {
        CColorCombo combo;
        QCOMPARE(combo.count(), 17);
        for (int i = 0; i < 16; ++i) {
            // A swatch has no text of its own; its colour name is found in the tool tip and
            // accessible text instead, as paletteItems checks.
            QVERIFY2(combo.itemText(i).isEmpty(), qPrintable(QString::number(i)));
        }
        QCOMPARE(combo.itemText(16), QStringLiteral("Custom"));
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.GetColor(), kBlack);
        QCOMPARE(combo.GetHexColor(), QStringLiteral("000000"));
        // Until a colour is set, the custom item stands for white.
        QCOMPARE(combo.itemData(16, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Custom FFFFFF"));
        // Choosing the item from code is enough to read its colour; no prompts are set in this
        // test.
        combo.setCurrentIndex(16);
        QCOMPARE(combo.GetColor(), kWhite);
    }

    // The hex text runs red, green, blue while the number holds red in its low byte, so the two
    // read in opposite order. Black, white and the greys look the same either way; red, 0x000000FF
    // and "FF0000", and blue are rows that would show a swap.
    void paletteItems_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<COLORREF>("color");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("name");
        QTest::newRow("black") << 0 << 0x00000000u << "000000"
                               << "black";
        QTest::newRow("dark red") << 1 << 0x00000080u << "800000"
                                  << "dark red";
        QTest::newRow("dark green") << 2 << 0x00008000u << "008000"
                                    << "dark green";
        QTest::newRow("dark yellow") << 3 << 0x00008080u << "808000"
                                     << "dark yellow";
        QTest::newRow("dark blue") << 4 << 0x00800000u << "000080"
                                   << "dark blue";
        QTest::newRow("dark magenta") << 5 << 0x00800080u << "800080"
                                      << "dark magenta";
        QTest::newRow("dark cyan") << 6 << 0x00808000u << "008080"
                                   << "dark cyan";
        QTest::newRow("light grey") << 7 << 0x00C0C0C0u << "C0C0C0"
                                    << "light grey";
        QTest::newRow("dark grey") << 8 << 0x00808080u << "808080"
                                   << "dark grey";
        QTest::newRow("red: red is the low byte") << 9 << 0x000000FFu << "FF0000"
                                                  << "red";
        QTest::newRow("green") << 10 << 0x0000FF00u << "00FF00"
                               << "green";
        QTest::newRow("yellow") << 11 << 0x0000FFFFu << "FFFF00"
                                << "yellow";
        QTest::newRow("blue: blue is the third byte") << 12 << 0x00FF0000u << "0000FF"
                                                      << "blue";
        QTest::newRow("magenta") << 13 << 0x00FF00FFu << "FF00FF"
                                 << "magenta";
        QTest::newRow("cyan") << 14 << 0x00FFFF00u << "00FFFF"
                              << "cyan";
        QTest::newRow("white") << 15 << 0x00FFFFFFu << "FFFFFF"
                               << "white";
    }

    void paletteItems() {
        QFETCH(int, item);
        QFETCH(COLORREF, color);
        QFETCH(QString, hex);
        QFETCH(QString, name);
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        // A custom colour that is none of the palette's must not leak into a swatch.
        combo.SetCustomColor(0x00123456);
        // Checks the palette entry itself first, so a wrong table is told apart from a wrong
        // lookup in GetColor.
        QCOMPARE(combo.m_palette[static_cast<std::size_t>(item)], color);
        combo.setCurrentIndex(item);
        QCOMPARE(combo.GetColor(), color);
        QCOMPARE(combo.GetHexColor(), hex);
        QCOMPARE(combo.itemData(item, Qt::ToolTipRole).toString(), name);
        QCOMPARE(combo.itemData(item, Qt::AccessibleTextRole).toString(), name);
        QVERIFY(m_prompts.chooserStarts.empty());
    }

    void customItem_data() {
        QTest::addColumn<COLORREF>("custom");
        QTest::addColumn<QString>("hex");
        // The low byte 56 comes first, then 34, then 12, which gives "563412".
        QTest::newRow("bytes come out red, green, blue") << 0x00123456u << "563412";
        // Only the text drops the high byte: GetColor must still return 0xFF123456 as it was set.
        QTest::newRow("the high byte is not part of the text") << 0xFF123456u << "563412";
        QTest::newRow("digits are capitals") << 0x00ABCDEFu << "EFCDAB";
    }

    void customItem() {
        QFETCH(COLORREF, custom);
        QFETCH(QString, hex);
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        combo.setCurrentIndex(5);
        combo.SetCustomColor(custom);
        // Setting the custom colour while another item is chosen must move neither the choice nor
        // the colour reported, which here is the dark magenta of item 5.
        QCOMPARE(combo.currentIndex(), 5);
        QCOMPARE(combo.GetColor(), 0x00800080u);

        combo.setCurrentIndex(16);
        QCOMPARE(combo.GetColor(), custom);
        QCOMPARE(combo.GetHexColor(), hex);
        QCOMPARE(combo.itemData(16, Qt::ToolTipRole).toString(), QStringLiteral("Custom ") + hex);
        QCOMPARE(combo.itemData(16, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Custom ") + hex);
        QVERIFY(m_prompts.chooserStarts.empty());
    }

    void aUserChoosingCustomOpensTheChooser_data() {
        QTest::addColumn<UserChoice>("how");
        QTest::newRow("arrow key onto Custom") << UserChoice::KeyDown;
        QTest::newRow("End key onto Custom") << UserChoice::KeyEnd;
        QTest::newRow("wheel onto Custom") << UserChoice::WheelDown;
        QTest::newRow("Return on Custom in the dropped list") << UserChoice::ReturnInDroppedList;
        QTest::newRow("click on Custom in the dropped list") << UserChoice::ClickInDroppedList;
    }

    void aUserChoosingCustomOpensTheChooser() {
        QFETCH(UserChoice, how);
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        // The wheel and mouse events are aimed at the centre of a rectangle, so the widget gets a
        // definite size and is shown first.
        combo.resize(120, combo.sizeHint().height());
        combo.show();
        combo.SetCustomColor(0x00123456);
        // The answer differs from the colour set just before, so the checks can tell the chooser's
        // start from its result.
        m_prompts.colorAnswers = {0x00ABCDEF};

        ChooseAsUser(combo, how, 16);

        // Exactly one entry: the chooser opened once, not again as the list closed, and started
        // from the custom colour held before the answer.
        QCOMPARE(m_prompts.chooserStarts, std::deque<COLORREF>{0x00123456});
        QCOMPARE(combo.currentIndex(), 16);
        QCOMPARE(combo.GetColor(), 0x00ABCDEFu);
        QCOMPARE(combo.GetHexColor(), QStringLiteral("EFCDAB"));
    }

    void cancellingTheChooserChangesNothing() {
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        combo.SetCustomColor(0x00123456);
        // An empty answer stands for a chooser closed without a colour.
        m_prompts.colorAnswers = {std::nullopt};

        ChooseAsUser(combo, UserChoice::KeyEnd, 16);

        QCOMPARE(m_prompts.chooserStarts.size(), std::size_t{1});
        // Cancelling leaves the custom item chosen with its earlier colour; the choice does not go
        // back to the item the user came from.
        QCOMPARE(combo.currentIndex(), 16);
        QCOMPARE(combo.GetColor(), 0x00123456u);
        QCOMPARE(combo.GetHexColor(), QStringLiteral("563412"));
    }

    void aFreshPickersChooserStartsWhite() {
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        // SetCustomColor is not called before this, so the chooser has to start from the white
        // that item 16 stands for at first.
        ChooseAsUser(combo, UserChoice::KeyEnd, 16);
        QCOMPARE(m_prompts.chooserStarts, std::deque<COLORREF>{kWhite});
    }

    void theChooserStaysShutOtherwise_data() {
        QTest::addColumn<UserChoice>("how");
        QTest::addColumn<int>("target");
        // From 14 down to 15, the last swatch, which stops just short of the custom item.
        QTest::newRow("arrow key onto a swatch") << UserChoice::KeyDown << 15;
        QTest::newRow("wheel onto a swatch") << UserChoice::WheelDown << 3;
        QTest::newRow("Return on a swatch in the dropped list")
            << UserChoice::ReturnInDroppedList << 9;
        QTest::newRow("click on a swatch in the dropped list")
            << UserChoice::ClickInDroppedList << 9;
    }

    void theChooserStaysShutOtherwise() {
        QFETCH(UserChoice, how);
        QFETCH(int, target);
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        combo.resize(120, combo.sizeHint().height());
        combo.show();
        ChooseAsUser(combo, how, target);
        QCOMPARE(combo.currentIndex(), target);
        QVERIFY(m_prompts.chooserStarts.empty());
    }

    void choosingCustomFromCodeOpensNoChooser() {
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        combo.setCurrentIndex(16);
        // Names the item that is already current, so choosing it again by its text must not open
        // the chooser either.
        combo.setCurrentText(QStringLiteral("Custom"));
        QCOMPARE(combo.currentIndex(), 16);
        QVERIFY(m_prompts.chooserStarts.empty());
    }

    void swatchesInTheDroppedList_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<COLORREF>("custom");
        QTest::addColumn<COLORREF>("fill");
        // The state travels as a plain number and is turned back into QStyle flags where the item
        // is painted.
        QTest::addColumn<uint>("state");
        QTest::newRow("red swatch") << 9 << kWhite << 0x000000FFu << uint(QStyle::State_Enabled);
        QTest::newRow("dark cyan swatch")
            << 6 << kWhite << 0x00808000u << uint(QStyle::State_Enabled);
        // The custom colour is black here, so a swatch painted by mistake in the custom colour
        // would not pass for white.
        QTest::newRow("white swatch") << 15 << kBlack << kWhite << uint(QStyle::State_Enabled);
        QTest::newRow("a chosen, focused item is not tinted")
            << 12 << kWhite << 0x00FF0000u
            << uint(QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus);
    }

    void swatchesInTheDroppedList() {
        QFETCH(int, item);
        QFETCH(COLORREF, custom);
        QFETCH(COLORREF, fill);
        QFETCH(uint, state);
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        combo.SetCustomColor(custom);
        // Not at the origin, so painting that ignores the position of the item fails.
        const QRect rect(5, 7, 80, 20);
        const QColor background(0x33, 0x66, 0x99);
        const QImage image =
            PaintListItem(combo, item, rect, background, QStyle::State::fromInt(state));

        // A margin of 2 pixels surrounds the swatch, and its frame takes 1 more on each side. The
        // item of 80 by 20 leaves a swatch of 76 by 16 and an inside of 74 by 14, so 1036 pixels
        // must have the fill colour.
        const QRect swatch = rect.adjusted(2, 2, -2, -2);
        const QString fault = FrameFault(image, swatch);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QRect inside = swatch.adjusted(1, 1, -1, -1);
        QCOMPARE(PixelsNear(image, inside, Rgb(fill)).size(),
                 static_cast<std::size_t>(inside.width() * inside.height()));
        // The margin is looked at only for items that are not selected; for a selected one the
        // test asks nothing of the pixels around the swatch.
        if ((state & QStyle::State_Selected) == 0) {
            QCOMPARE(image.pixelColor(rect.left(), rect.center().y()), background);
            QCOMPARE(image.pixelColor(rect.left() + 1, rect.top() + 1), background);
            QCOMPARE(image.pixelColor(rect.right() - 1, rect.bottom()), background);
        }
    }

    void swatchesInTheClosedField_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<COLORREF>("fill");
        QTest::newRow("red swatch") << 9 << 0x000000FFu;
        QTest::newRow("dark yellow swatch") << 3 << 0x00008080u;
        QTest::newRow("white swatch") << 15 << kWhite;
        QTest::newRow("custom swatch") << 16 << 0x00123456u;
    }

    void swatchesInTheClosedField() {
        QFETCH(int, item);
        QFETCH(COLORREF, fill);
        CProbeCombo combo;
        combo.SetPrompts(m_prompts);
        combo.SetCustomColor(0x00123456);
        combo.setCurrentIndex(item);
        combo.resize(160, combo.sizeHint().height());
        // grab paints the widget into an image without its having been shown.
        const QImage image = combo.grab().toImage();

        const QRect swatch = combo.FieldRect().adjusted(2, 2, -2, -2);
        // The frame takes two rows, and the corner checks below need separate rows inside it at
        // the top and at the bottom.
        QVERIFY(swatch.height() > 4);
        const QString fault = FrameFault(image, swatch);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The label of the custom item sits at the top centre; the corners stay free of it.
        for (const QPoint corner : {QPoint(swatch.left() + 1, swatch.bottom() - 1),
                                    QPoint(swatch.right() - 1, swatch.bottom() - 1),
                                    QPoint(swatch.left() + 1, swatch.top() + 1)}) {
            QCOMPARE(image.pixelColor(corner), Rgb(fill));
        }
    }

    // The rows follow the colour taken as one number: below 0x00808080 the label is white, from
    // there on black. Blue is the highest byte in use, so it weighs most: bright yellow,
    // 0x0000FFFF, is a small number and gets white, while blue, 0x00FF0000, gets black.
    void customLabelColour_data() {
        QTest::addColumn<COLORREF>("custom");
        QTest::addColumn<COLORREF>("label");
        QTest::newRow("a fresh picker's white: black") << kWhite << kBlack;
        QTest::newRow("just below 0x00808080: white") << 0x0080807Fu << kWhite;
        QTest::newRow("0x00808080 itself: black") << 0x00808080u << kBlack;
        QTest::newRow("yellow, blue byte zero: white") << 0x0000FFFFu << kWhite;
        QTest::newRow("blue, blue byte high: black") << 0x00FF0000u << kBlack;
        QTest::newRow("palette black: white") << 0x00000000u << kWhite;
        QTest::newRow("palette dark red: white") << 0x00000080u << kWhite;
        QTest::newRow("palette dark green: white") << 0x00008000u << kWhite;
        QTest::newRow("palette dark yellow: white") << 0x00008080u << kWhite;
        QTest::newRow("palette dark blue: white") << 0x00800000u << kWhite;
        QTest::newRow("palette dark magenta: white") << 0x00800080u << kWhite;
        QTest::newRow("palette dark cyan: white") << 0x00808000u << kWhite;
        QTest::newRow("palette light grey: black") << 0x00C0C0C0u << kBlack;
        QTest::newRow("palette dark grey: black") << 0x00808080u << kBlack;
        QTest::newRow("palette red: white") << 0x000000FFu << kWhite;
        QTest::newRow("palette green: white") << 0x0000FF00u << kWhite;
        QTest::newRow("palette yellow: white") << 0x0000FFFFu << kWhite;
        QTest::newRow("palette blue: black") << 0x00FF0000u << kBlack;
        QTest::newRow("palette magenta: black") << 0x00FF00FFu << kBlack;
        QTest::newRow("palette cyan: black") << 0x00FFFF00u << kBlack;
        QTest::newRow("palette white: black") << 0x00FFFFFFu << kBlack;
    }

    void customLabelColour() {
        QFETCH(COLORREF, custom);
        QFETCH(COLORREF, label);
        CProbeCombo combo;
        combo.SetPrompts(m_prompts);
        combo.setFont(LabelFont());
        combo.SetCustomColor(custom);

        // The dropped list, in an item taller than the label.
        const QRect rect(0, 0, 200, 80);
        const QRect swatch = rect.adjusted(2, 2, -2, -2);
        const QImage listImage = PaintListItem(combo, 16, rect, Qt::gray);
        // The search leaves out the frame, which is black and would otherwise be taken for a black
        // label.
        const std::vector<QPoint> glyphs =
            PixelsNear(listImage, swatch.adjusted(1, 1, -1, -1), Rgb(label));
        QVERIFY2(!glyphs.empty(), "no pixel of the label's colour in the dropped list");
        const int lineHeight = QFontMetrics(combo.font()).height();
        // Finds the leftmost and rightmost pixels of the label. Both may be dereferenced because
        // the check above has returned if there were none.
        const auto [left, right] = std::minmax_element(
            glyphs.begin(), glyphs.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
        const auto lowest = std::max_element(glyphs.begin(), glyphs.end(),
                                             [](QPoint a, QPoint b) { return a.y() < b.y(); });
        QVERIFY2(lowest->y() < swatch.top() + lineHeight, "the label is not at the top");
        // The middle of the label may lie up to 3 pixels from that of the swatch, as glyphs do not
        // fill their advance width evenly.
        QVERIFY2(std::abs((left->x() + right->x()) / 2 - swatch.center().x()) <= 3,
                 "the label is not centred across");
        QCOMPARE(listImage.pixelColor(swatch.left() + 1, swatch.bottom() - 1), Rgb(custom));

        // The closed field shows the chosen custom item the same way.
        combo.setCurrentIndex(16);
        // Resized after the font is set, so the height hint can take the larger label into
        // account.
        combo.resize(200, combo.sizeHint().height());
        const QImage fieldImage = combo.grab().toImage();
        const QRect fieldSwatch = combo.FieldRect().adjusted(2, 2, -2, -2);
        // In the closed field only the presence of the label is checked; its position was measured
        // in the list, where there is more room.
        QVERIFY2(!PixelsNear(fieldImage, fieldSwatch.adjusted(1, 1, -1, -1), Rgb(label)).empty(),
                 "no pixel of the label's colour in the closed field");
        QCOMPARE(fieldImage.pixelColor(fieldSwatch.left() + 1, fieldSwatch.bottom() - 1),
                 Rgb(custom));
    }

    void itemsLeaveRoomForTheLabel() {
        CColorCombo combo;
        combo.SetPrompts(m_prompts);
        combo.setFont(LabelFont());
        QStyleOptionViewItem option;
        option.initFrom(combo.view());
        const int height =
            combo.view()->itemDelegate()->sizeHint(option, combo.model()->index(0, 0)).height();
        // The 6 pixels are the margin of 2 and the frame of 1, each above and below. Item 0 has no
        // text, so even a plain swatch must be tall enough for the label.
        QVERIFY(height >= QFontMetrics(combo.font()).height() + 6);
    }

private:
    // The pickers work on this object, not on a copy: answers put in after SetPrompts reach them,
    // and their chooser starts are read back here. It outlives them, as each picker is local to
    // its test.
    CScriptedPrompts m_prompts;
};

// Widgets need a QApplication, which this creates.
QTEST_MAIN(TestColorCombo)
#include "tst_colorcombo.moc"
