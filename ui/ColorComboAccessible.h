#pragma once

#include <QAccessibleWidget>

namespace quarnel {

class CColorCombo;

// What a screen reader learns of a colour picker: its role's name, and as its value the name
// of the colour it shows. Qt's own interface for a list box reads the value from the items'
// texts, which the swatches do not have.
class CColorComboAccessible : public QAccessibleWidget {
public:
    explicit CColorComboAccessible(CColorCombo* combo);

    // For QAccessible::installFactory: this interface for the colour pickers, none for the rest.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    CColorCombo* Combo() const;
};

}  // namespace quarnel
