/*
 * Picks out calendar files from a drag's URLs in their given order; null data gives an empty list.
 */
#include "DroppedCalendars.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quarnel {

QStringList DroppedCalendars(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        const QFileInfo file(url.toLocalFile());
        // The suffix is compared without regard to case, so "Work.ICS" passes, while a folder
        // named "old.ics" fails isFile.
        if (url.isLocalFile() && file.isFile() &&
            file.suffix().compare(QLatin1String("ics"), Qt::CaseInsensitive) == 0) {
            paths.append(file.absoluteFilePath());
        }
    }
    return paths;
}

}  // namespace quarnel
