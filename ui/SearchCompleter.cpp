/*
 * Completes from the combo box's own model, matching on one role and inserting another.
 */
#include "SearchCompleter.h"

#include <QComboBox>

namespace quarnel {

CSearchCompleter::CSearchCompleter(QComboBox& list, int searchRole)
    : QCompleter(list.model(), &list) {
    setCompletionRole(searchRole);
    setFilterMode(Qt::MatchContains);
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::PopupCompletion);
}

// Without this override QCompleter would put the completion role's search words into the edit
// field.
QString CSearchCompleter::pathFromIndex(const QModelIndex& index) const {
    return index.data(Qt::DisplayRole).toString();
}

}  // namespace quarnel
