#pragma once

#include <QCompleter>

class QComboBox;

namespace quarnel {

// Finds the items of an editable list by any of the words of their search role, wherever the
// typed text stands in them ("deu" and "German" both find "Deutsch"), and shows the chosen
// item by its name, not by those words. Choosing a match makes it the list's current item.
class CSearchCompleter : public QCompleter {
    Q_OBJECT

public:
    CSearchCompleter(QComboBox& list, int searchRole);

    QString pathFromIndex(const QModelIndex& index) const override;
};

}  // namespace quarnel
