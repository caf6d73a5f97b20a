#include "ScriptFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace quarnel {

namespace {

// The Noto family made for the script: one of the CJK families, whose Han characters take
// the forms of their language, or "Noto Sans" followed by the script's name as QLocale gives
// it ("Noto Sans Arabic", "Noto Sans Devanagari"), which is how the Noto families are named.
QString FamilyForScript(QLocale::Script script) {
    switch (script) {
        case QLocale::JapaneseScript:
            return "Noto Sans CJK JP";
        case QLocale::KoreanScript:
        case QLocale::HangulScript:
            return "Noto Sans CJK KR";
        case QLocale::TraditionalHanScript:
            return "Noto Sans CJK TC";
        case QLocale::SimplifiedHanScript:
        case QLocale::HanScript:
            return "Noto Sans CJK SC";
        case QLocale::LatinScript:
        case QLocale::CyrillicScript:
        case QLocale::GreekScript:
            return "Noto Sans";
        default:
            return "Noto Sans " + QLocale::scriptToString(script);
    }
}

// The Debian package whose fonts cover the script: the Han forms and Hangul come in their
// own package, the other scripts of the languages CLDR knows in the core one.
const char* PackageForScript(QLocale::Script script) {
    switch (script) {
        case QLocale::JapaneseScript:
        case QLocale::KoreanScript:
        case QLocale::HangulScript:
        case QLocale::TraditionalHanScript:
        case QLocale::SimplifiedHanScript:
        case QLocale::HanScript:
            return "fonts-noto-cjk";
        default:
            return "fonts-noto-core";
    }
}

}  // namespace

CScriptFonts::CScriptFonts(const std::string& languageTag)
    : m_locale(QString::fromStdString(languageTag)) {
    // Without Qt's graphical part there is no font database to ask; Write says so.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {FamilyForScript(m_locale.script()), QString("Noto Sans"), QString("DejaVu Sans")}) {
        if (installed.contains(family) && !m_families.contains(family)) {
            m_families << family;
        }
    }
    if (m_families.isEmpty()) {
        m_families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
}

QFont CScriptFonts::Font(double pointSize, bool bold) const {
    QFont font;
    font.setFamilies(m_families);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    // Hinting moves glyphs to a screen's pixels, of which paper has none.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::optional<std::string> CScriptFonts::Uncovered(const std::u32string& characters) const {
    if (m_families.isEmpty()) {
        return std::nullopt;
    }
    const QFontMetricsF metrics(Font(12));
    for (const char32_t character : characters) {
        if (QChar::isSpace(character) || QChar::category(character) == QChar::Other_Format) {
            continue;
        }
        if (!metrics.inFontUcs4(character)) {
            return "no installed font has the " +
                   QLocale::scriptToString(m_locale.script()).toStdString() +
                   " script of the language " + m_locale.bcp47Name().toStdString() +
                   "; the PDF shows what the installed fonts have, and the package " +
                   PackageForScript(m_locale.script()) + " would cover it";
        }
    }
    return std::nullopt;
}

}  // namespace quarnel
