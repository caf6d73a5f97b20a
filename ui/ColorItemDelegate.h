#pragma once

#include <QStyledItemDelegate>

namespace quarnel {

class CColorCombo;

// Paints the dropped list of a colour picker with the picker's own item drawing.
class CColorItemDelegate : public QStyledItemDelegate {
public:
    CColorItemDelegate(const CColorCombo& combo, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CColorCombo& m_combo;
};

}  // namespace quarnel
