#pragma once

#include <QStringList>

class QMimeData;

namespace quarnel {

// The local iCalendar files among dropped items, as absolute paths; folders, other files and
// remote items are left out, as the open prompt would not offer them.
QStringList DroppedCalendars(const QMimeData* data);

}  // namespace quarnel
