/*
 * Presents a colour picker to assistive technology as a combo box with one child, its dropped
 * list. Qt calls Create through the installed factory, and the overrides then answer from the live
 * picker, passing what they do not handle to QAccessibleWidget.
 */
#include "ColorComboAccessible.h"

#include "ColorCombo.h"

#include <QAbstractItemView>

namespace quarnel {

CColorComboAccessible::CColorComboAccessible(CColorCombo* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QAccessibleInterface* CColorComboAccessible::Create(const QString& className, QObject* object) {
    auto* combo = qobject_cast<CColorCombo*>(object);
    // Qt offers a factory the class names up an object's inheritance chain; only the picker's own
    // name is answered, and null leaves the others to other factories.
    if (combo == nullptr || className != QLatin1String(CColorCombo::staticMetaObject.className())) {
        return nullptr;
    }
    return new CColorComboAccessible(combo);
}

QString CColorComboAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Combo()->ColorName();
    }
    return QAccessibleWidget::text(t);
}

// The one child is the dropped list, whose items carry the colours' names.
int CColorComboAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* CColorComboAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
}

// The inverse of child: the view gives 0, and a null or foreign interface gives -1.
int CColorComboAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == Combo()->view() ? 0 : -1;
}

// The menu action is put in front of the inherited ones; doAction has to handle it itself, as it
// does by opening the list.
QStringList CColorComboAccessible::actionNames() const {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void CColorComboAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction()) {
        Combo()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

CColorCombo* CColorComboAccessible::Combo() const {
    return static_cast<CColorCombo*>(widget());
}

}  // namespace quarnel
