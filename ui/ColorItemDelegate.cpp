#include "ColorItemDelegate.h"

#include "ColorCombo.h"

#include <QApplication>
#include <QPainter>

namespace quarnel {

namespace {

// Two pixels of margin and a one-pixel frame on either side of the label's line.
constexpr int kSwatchChrome = 2 * (2 + 1);

}  // namespace

CColorItemDelegate::CColorItemDelegate(const CColorCombo& combo, QObject* parent)
    : QStyledItemDelegate(parent), m_combo(combo) {}

void CColorItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    // The list's own highlight shows only in the margin around the swatch, so that a
    // keyboard user still sees which item is current.
    const QStyle* style = panel.widget != nullptr ? panel.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, panel.widget);
    m_combo.DrawItem(*painter, option.rect, index.row());
}

QSize CColorItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_combo.fontMetrics().height() + kSwatchChrome);
    return size;
}

}  // namespace quarnel
