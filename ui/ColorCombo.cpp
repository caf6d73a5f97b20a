/*
 * Fills a combo box with sixteen textless swatches and a custom item whose colour can be replaced.
 * Each change of item, and each new custom colour while that item is current, ends in
 * ColorChanged, which also raises the screen reader event. Painting, naming and reporting all
 * start from an item's index, so they agree on what is shown.
 */
#include "ColorCombo.h"

#include "ColorComboAccessible.h"
#include "ColorItemDelegate.h"
#include "PackedColor.h"
#include "ui/Prompts.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace quarnel {

namespace {

// The palette's names for assistive technology, in the palette's order.
constexpr std::array<const char*, kPaletteSize> kPaletteNames = {
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "black"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "dark red"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "dark green"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "dark yellow"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "dark blue"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "dark magenta"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "dark cyan"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "light grey"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "dark grey"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "red"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "green"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "yellow"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "blue"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "magenta"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "cyan"),
    QT_TRANSLATE_NOOP("quarnel::CColorCombo", "white"),
};

constexpr int kSwatchInset = 2;
// The label's colour compares the packed 0x00BBGGRR number, not a brightness, so blue
// weighs most: yellow gets a white label, blue a black one.
constexpr COLORREF kBlackLabelFrom = 0x00808080;

const char* const kCustomText = QT_TRANSLATE_NOOP("quarnel::CColorCombo", "Custom");

// The swatches have no display text, so the name goes to the tooltip and to the role that
// ColorName reads back.
void NameItem(QComboBox& combo, int index, const QString& name) {
    combo.setItemData(index, name, Qt::ToolTipRole);
    combo.setItemData(index, name, Qt::AccessibleTextRole);
}

}  // namespace

CColorCombo::CColorCombo(QWidget* parent) : QComboBox(parent), m_palette(kPalette) {
    // A static's initialiser runs once, so the first picker installs the factory for all later
    // ones.
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(&CColorComboAccessible::Create), true);
    for (int i = 0; i < kPaletteSize; ++i) {
        addItem(QString());
        NameItem(*this, i, tr(kPaletteNames[static_cast<std::size_t>(i)]));
    }
    addItem(tr(kCustomText));
    // The item has to exist by now: setItemData on an index past the end of the list changes
    // nothing.
    NameCustomItem();
    // Runs before the connections below, so building a picker emits no ColorChanged.
    setCurrentIndex(0);
    setItemDelegate(new CColorItemDelegate(*this, this));
    // Only a user's choice reports `activated`; a choice made from code opens no chooser.
    connect(this, &QComboBox::activated, this, &CColorCombo::OnActivated);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit ColorChanged(GetColor()); });
    connect(this, &CColorCombo::ColorChanged, this, &CColorCombo::AnnounceColor);
}

// The new colour is stored and named before the signal goes out, because AnnounceColor reads the
// name back from the item. While a swatch is chosen nothing is emitted, as GetColor's answer stays
// the same.
void CColorCombo::SetCustomColor(COLORREF color) {
    m_customColor = color;
    NameCustomItem();
    update();
    if (currentIndex() == kCustomItem) {
        emit ColorChanged(color);
    }
}

COLORREF CColorCombo::GetColor() const {
    return ColorOfItem(currentIndex());
}

QString CColorCombo::GetHexColor() const {
    return HexText(GetColor());
}

QString CColorCombo::ColorName() const {
    // With no item chosen (index -1) the name is white's, matching the colour that ColorOfItem
    // gives.
    return itemData(currentIndex() >= 0 ? currentIndex() : kWhiteIndex, Qt::AccessibleTextRole)
        .toString();
}

void CColorCombo::DrawItem(QPainter& painter, const QRect& itemRect, int index) const {
    const QRect swatch =
        itemRect.adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset);
    painter.save();
    painter.fillRect(swatch, ToQColor(ColorOfItem(index)));
    if (index == kCustomItem) {
        painter.setPen(m_customColor >= kBlackLabelFrom ? Qt::black : Qt::white);
        painter.setFont(font());
        painter.drawText(swatch, Qt::AlignTop | Qt::AlignHCenter | Qt::TextSingleLine,
                         tr(kCustomText));
    }
    qDrawPlainRect(&painter, swatch, Qt::black, 1);
    painter.restore();
}

// The style draws the frame and arrow, then the swatch goes into the edit field. An index of -1
// paints plain white with no label.
void CColorCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, field, currentIndex());
}

// Qt has already made the item current when this runs, so cancelling the chooser leaves the custom
// item chosen with its former colour. Picking the item again while it is current opens the chooser
// too, since `activated` needs no change of index.
void CColorCombo::OnActivated(int index) {
    if (count() - index != 1 || m_prompts == nullptr) {
        return;
    }
    if (const std::optional<COLORREF> chosen = m_prompts->ChooseColor(this, m_customColor)) {
        SetCustomColor(*chosen);
    }
}

void CColorCombo::AnnounceColor() {
    QAccessibleValueChangeEvent event(this, ColorName());
    QAccessible::updateAccessibility(&event);
}

void CColorCombo::NameCustomItem() {
    // Packed 0x000080FF is named "Custom FF8000": red comes first in the digits but last in the
    // number.
    NameItem(*this, kCustomItem, tr(kCustomText) + QLatin1Char(' ') + HexText(m_customColor));
}

COLORREF CColorCombo::ColorOfItem(int index) const {
    // Tested first because the custom item's index, 16, lies past the palette and would otherwise
    // fall to white.
    if (index == kCustomItem) {
        return m_customColor;
    }
    // No item chosen, or an item that is not in the list: the list's default, white.
    if (index < 0 || index >= kPaletteSize) {
        return m_palette[kWhiteIndex];
    }
    return m_palette[static_cast<std::size_t>(index)];
}

}  // namespace quarnel
