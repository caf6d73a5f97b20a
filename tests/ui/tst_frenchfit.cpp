/*
 * Shows the program's dialogs under a French locale and fails when a text has less room than it
 * needs. The locale and translations are set up once, before the first test builds a dialog, so
 * that the dialogs are made with French texts. A fit test then shows its dialog through a helper,
 * which walks the visible child widgets and returns one line of text for each misfit; an empty
 * list is a pass. One test checks the language itself.
 */
#include "DialogFixture.h"

#include "texts/ProgramLanguage.h"
#include "ui/AboutDlg.h"
#include "ui/ColorsDlg.h"
#include "ui/EventsDlg.h"
#include "ui/PageOptionsDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

using namespace quarnel;
using quarnel::test::CDialogFixture;

namespace {

// For a failure line, such as "QLabel title"; a widget without an object name leaves the class
// name and a trailing space.
QString Name(const QWidget* widget) {
    return QLatin1String(widget->metaObject()->className()) + QLatin1Char(' ') +
           widget->objectName();
}

// Every control of a shown window whose words are cut off: a label, button, check box or radio
// button smaller than its text needs, a list narrower than its longest item, a group box or a
// column heading narrower than its title.
QStringList CutTexts(const QWidget& window) {
    QStringList cut;
    // One dimension short is enough to fail: 95x20 needed in 80x20 is reported. A needed size of 0
    // switches that dimension off, since no widget is smaller.
    const auto check = [&cut](const QWidget* widget, QSize needed, const QString& text) {
        if (needed.width() > widget->width() || needed.height() > widget->height()) {
            cut << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                       .arg(Name(widget), text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(widget->width())
                       .arg(widget->height());
        }
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Children of a window that was never shown are not visible either, so the window must be
        // on screen first or the walk finds nothing to complain of.
        if (!widget->isVisible()) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty()) {
                continue;
            }
            QSize needed = label->sizeHint();
            // A wrapping label may be narrower than its size hint and use more lines instead, so
            // only the height at its present width counts.
            if (label->wordWrap()) {
                needed = {0, label->heightForWidth(label->width())};
            }
            check(label, needed, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // The size hint includes the frame or the tick mark, not the words alone.
            if (!button->text().isEmpty()) {
                check(button, button->sizeHint(), button->text());
            }
        } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
            // Each item is measured, not just the current one. With a text of 100 pixels and a
            // line height of 16, the list must be 132 wide.
            for (int i = 0; i < list->count(); ++i) {
                // The frame and the arrow take about two lines' height of the width.
                const int text = list->fontMetrics().horizontalAdvance(list->itemText(i)) +
                                 2 * list->fontMetrics().height();
                check(list, {text, 0}, list->itemText(i));
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            check(group, {group->fontMetrics().horizontalAdvance(group->title()), 0},
                  group->title());
        } else if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            const QHeaderView* header = tree->header();
            for (int column = 0; column < tree->columnCount(); ++column) {
                const QString title = tree->headerItem()->text(column);
                // As the style lays a heading out: its text between two header margins.
                const int margin =
                    header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                const int needed = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
                // A column is a section of the header and no widget of its own, so the check above
                // cannot take it. A title of 60 with margins of 4 needs 68.
                if (needed > header->sectionSize(column)) {
                    cut << QStringLiteral("column \"%1\": needs %2, has %3")
                               .arg(title)
                               .arg(needed)
                               .arg(header->sectionSize(column));
                }
            }
        }
    }
    return cut;
}

QStringList ShownAndCut(QWidget& window) {
    window.show();
    // A window that never appears has to give a non-empty list; an empty one would read as
    // "everything fits".
    if (!QTest::qWaitForWindowExposed(&window)) {
        return {QStringLiteral("the window was never shown")};
    }
    QStringList cut = CutTexts(window);
    window.hide();
    return cut;
}

}  // namespace

// The French interface, as a French user starts the program: its texts and Qt's own.
class TestFrenchFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        strings::InstallTranslations(QLocale(QLocale::French, QLocale::France));
    }

    // Backs up the fit tests: had the translations failed to load, shorter English texts could fit
    // and prove nothing about the French ones.
    void theDialogsSpeakFrench() {
        CDialogFixture f;
        QCOMPARE(f.Find<QPushButton>("generate").text(), QStringLiteral("&Générer"));
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Quarnel"));
        CColorsDlg colors(f.store, f.prompts);
        QCOMPARE(colors.windowTitle(), QStringLiteral("Choisir un jeu de couleurs"));
        const QString qtbase =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
        // The skip comes after the program's own texts are compared, so these are tested even
        // where Qt's file is absent.
        if (!QFileInfo::exists(qtbase)) {
            QSKIP(
                "Qt's own French is not installed (qt6-translations-l10n); run tools/install-deps");
        }
        // The colour chooser and the save prompt are Qt's, and speak Qt's French.
        QCOMPARE(QCoreApplication::translate("QColorDialog", "&Red:"), QStringLiteral("&Rouge :"));
    }

    void theMainDialogFitsItsFrenchTexts() {
        CDialogFixture f;
        const QStringList cut = ShownAndCut(f.dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void theColourDialogFitsItsFrenchTexts() {
        CDialogFixture f;
        CColorsDlg colors(f.store, f.prompts);
        const QStringList cut = ShownAndCut(colors);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // No child widget holds the window title, so it is measured apart, in the title font, with
        // two line heights to spare: a title of 150 at height 18 asks for a width of 186.
        const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        QVERIFY(colors.width() >=
                title.horizontalAdvance(colors.windowTitle()) + 2 * title.height());
    }

    void theEventsDialogFitsItsFrenchTexts() {
        CDialogFixture f;
        CEventsDlg events(f.store, f.prompts);
        const QStringList cut = ShownAndCut(events);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void thePageOptionsFitTheirFrenchTexts() {
        CPageOptionsDlg options;
        // The French title shows that the translation reached this dialog before its sizes are
        // judged.
        QCOMPARE(options.windowTitle(), QStringLiteral("Options des pages"));
        const QStringList cut = ShownAndCut(options);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void theAboutBoxFitsItsFrenchTexts() {
        CAboutDlg about;
        const QStringList cut = ShownAndCut(about);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

// Makes the QApplication that widgets need and runs the slots. The moc file must follow, as the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFrenchFit)
#include "tst_frenchfit.moc"
