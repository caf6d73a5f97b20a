/*
 * Loads translations into the application object and later answers from them. The translators
 * become the application's children, which is where the language tag is looked up, so installing
 * comes first.
 */
#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quarnel::strings {

namespace {

// Where the build puts the program's translations among its resources.
const char* const kTranslationsFolder = ":/i18n";

void Install(const QLocale& locale, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        // Otherwise the empty translator would stay a child of the application until it ends.
        delete translator;
    }
}

}  // namespace

void InstallTranslations(const QLocale& locale) {
    Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt searches the translator installed last first, so the program's own comes before Qt's.
    Install(locale, QStringLiteral("quarnel"), QString::fromLatin1(kTranslationsFolder));
}

std::string InterfaceLanguageTag() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr) {
        for (const QTranslator* translator : application->findChildren<QTranslator*>()) {
            // Qt's translator is a child too, so the file name tells them apart.
            if (QFileInfo(translator->filePath())
                    .fileName()
                    .startsWith(QStringLiteral("quarnel_"))) {
                // The loaded file's language, not the requested one: fr_CA served by a French file
                // gives "fr".
                return QLocale(translator->language()).bcp47Name().toStdString();
            }
        }
    }
    return "en";
}

std::string Translated(std::string_view text) {
    // The table's texts are literals, so a NUL follows their last byte, as translate() wants.
    return QCoreApplication::translate("quarnel::strings", text.data()).toStdString();
}

}  // namespace quarnel::strings
