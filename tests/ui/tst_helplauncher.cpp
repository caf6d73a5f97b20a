/*
 * Checks which address is opened when help is asked for from a given window, and what the user is
 * told when it can't be. Each test writes small pages into a temporary folder, hands the launcher
 * its candidate pages and a redirect folder, calls OpenFor, then reads the addresses and messages
 * held by the scripted prompts. Where a section is expected, the opened file is read back and its
 * refresh target followed. The language tests differ: they compare lists of page paths and write
 * no files.
 */
#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TemporarySettings.h"
#include "ui/AboutDlg.h"
#include "ui/ColorsDlg.h"
#include "ui/EventsDlg.h"
#include "ui/GeneratorDlg.h"
#include "ui/HelpLauncher.h"
#include "ui/PageOptionsDlg.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace quarnel;
using quarnel::test::CScriptedPrompts;
using quarnel::test::CTemporarySettings;

namespace {

const QString kHelpFailed = QStringLiteral("Failed to launch help.");

// True only if the file opened and at least one byte was written. QFile creates no folders, so the
// parent folder must exist already.
bool WritePage(const QString& path) {
    QFile page(path);
    return page.open(QIODevice::WriteOnly) && page.write("<html></html>\n") > 0;
}

// Where the page opened leads the browser: its refresh target, the address itself when it is
// no page of that kind.
QUrl Destination(const QUrl& opened) {
    // An address that isn't local gives an empty path here, so the open fails and the address
    // comes back unchanged.
    QFile page(opened.toLocalFile());
    if (!page.open(QIODevice::ReadOnly)) {
        return opened;
    }
    static const QRegularExpression refresh(
        QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=([^\"]*)\">"));
    const QRegularExpressionMatch match = refresh.match(QString::fromUtf8(page.readAll()));
    if (!match.hasMatch()) {
        return opened;
    }
    QString address = match.captured(1);
    // The address sits in an HTML attribute, where "a&b" is written "a&amp;b". This is the one
    // entity turned back.
    address.replace(QLatin1String("&amp;"), QLatin1String("&"));
    // Parsed as already encoded, so "my%20help" means a folder with a space and equals what
    // fromLocalFile builds from the plain path.
    return QUrl::fromEncoded(address.toUtf8());
}

}  // namespace

// QTest runs init before and cleanup after each test, and again for each row of a _data slot, so
// no row sees the dialogs or prompts of the one before.
class TestHelpLauncher : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sectionOfTheWindow_data();
    void sectionOfTheWindow();
    void aWindowWithoutSectionOpensThePage();
    void anUnwritableRedirectKeepsTheAnchor();
    void pagesForTheLanguage_data();
    void pagesForTheLanguage();
    void firstPageFound();
    void browserRefuses();
    void missingPage();

private:
    // In the test's folder, never the user's own runtime folder.
    QString RedirectFolder() const { return m_settings.FilePath(QStringLiteral("runtime")); }

    // Members are destroyed in reverse order, so the dialog goes before the prompts and the store
    // it was built with.
    CTemporarySettings m_settings;
    std::unique_ptr<CSettingsStore> m_store;
    CScriptedPrompts m_prompts;
    std::unique_ptr<CGeneratorDlg> m_main;
};

void TestHelpLauncher::init() {
    QVERIFY(m_settings.Renew());
    m_store = std::make_unique<CSettingsStore>(m_settings.Path());
    // Assigning a fresh object drops recorded addresses and messages, and undoes the helpOpens =
    // false that browserRefuses leaves behind.
    m_prompts = CScriptedPrompts();
    m_main = std::make_unique<CGeneratorDlg>(*m_store, m_prompts);
}

void TestHelpLauncher::cleanup() {
    // The dialog was given a reference to the store, so it must go first.
    m_main.reset();
    m_store.reset();
}

void TestHelpLauncher::sectionOfTheWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("main dialog") << "main"
                                 << "main-dialog";
    QTest::newRow("colour scheme dialog") << "colors"
                                          << "colors-dialog";
    QTest::newRow("about box") << "about"
                               << "about-box";
    QTest::newRow("page options") << "options"
                                  << "page-options";
    QTest::newRow("events dialog") << "events"
                                   << "events-dialog";
    // The last two rows use plain QDialogs, so the section has to come from a parent. The
    // chooser's parent is the colours dialog, whose own parent is the main one: the nearest
    // section wins, giving "colors-dialog".
    QTest::newRow("save prompt takes its opener's") << "prompt"
                                                    << "main-dialog";
    QTest::newRow("colour chooser takes its opener's") << "chooser"
                                                       << "colors-dialog";
}

// The section's address is in a page of its own, which the opener gets without any "#" for
// it to cut, and which sends the browser on to the section.
void TestHelpLauncher::sectionOfTheWindow() {
    QFETCH(QString, window);
    QFETCH(QString, anchor);
    // These live on the stack with m_main as parent. They are destroyed when the test returns,
    // before cleanup resets m_main, so the parent never deletes them itself. The chooser is
    // declared after colors, its parent, for the same reason.
    CColorsDlg colors(*m_store, m_prompts, m_main.get());
    CAboutDlg about(m_main.get());
    CEventsDlg events(*m_store, m_prompts, m_main.get());
    CPageOptionsDlg options(m_main.get());
    QDialog prompt(m_main.get());
    QDialog chooser(&colors);
    const std::map<QString, QWidget*> windows = {
        {"main", m_main.get()}, {"colors", &colors}, {"about", &about},    {"events", &events},
        {"options", &options},  {"prompt", &prompt}, {"chooser", &chooser}};
    // The space in the folder name makes the redirect carry an escaped address, which Destination
    // must read back correctly.
    const QString page = m_settings.FilePath(QStringLiteral("my help/quarnel.html"));
    QVERIFY(QDir(m_settings.Folder()).mkdir(QStringLiteral("my help")));
    QVERIFY(WritePage(page));
    // The test creates neither of these folders, so the launcher has to.
    const QString redirects = m_settings.FilePath(QStringLiteral("runtime/quarnel-help"));
    CHelpLauncher help(m_prompts, {page}, nullptr, redirects);
    help.OpenFor(windows.at(window));
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(m_prompts.helpUrls.size(), 1);
    const QUrl opened = m_prompts.helpUrls.constFirst();
    QVERIFY(opened.isLocalFile());
    QVERIFY(!opened.hasFragment());
    QCOMPARE(QFileInfo(opened.toLocalFile()).absolutePath(), redirects);
    // canonicalFilePath resolves symbolic links and is empty for a file that doesn't exist, so the
    // page must be written before this.
    QUrl expected = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath());
    expected.setFragment(anchor);
    QCOMPARE(Destination(opened), expected);
}

void TestHelpLauncher::aWindowWithoutSectionOpensThePage() {
    const QString page = m_settings.FilePath(QStringLiteral("quarnel.html"));
    QVERIFY(WritePage(page));
    // A bare widget with no parent offers no section, so the page is opened directly and no
    // redirect folder may appear.
    QWidget window;
    CHelpLauncher help(m_prompts, {page}, nullptr, RedirectFolder());
    help.OpenFor(&window);
    QCOMPARE(m_prompts.helpUrls,
             QList<QUrl>({QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath())}));
    QVERIFY(!QFileInfo::exists(RedirectFolder()));
}

// Where no page can be written, the page's own address with the section is the best left.
void TestHelpLauncher::anUnwritableRedirectKeepsTheAnchor() {
    const QString page = m_settings.FilePath(QStringLiteral("quarnel.html"));
    QVERIFY(WritePage(page));
    // An ordinary file stands where the redirect's parent folder should be, so no folder can be
    // made beneath it, whatever the user's permissions.
    const QString blocker = m_settings.FilePath(QStringLiteral("afile"));
    QVERIFY(WritePage(blocker));
    CHelpLauncher help(m_prompts, {page}, nullptr, blocker + QStringLiteral("/quarnel-help"));
    help.OpenFor(m_main.get());
    QUrl expected = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath());
    expected.setFragment(QStringLiteral("main-dialog"));
    QCOMPARE(m_prompts.helpUrls, QList<QUrl>({expected}));
    // Falling back to the direct address counts as success, so the user is told nothing.
    QVERIFY(m_prompts.messages.isEmpty());
}

void TestHelpLauncher::pagesForTheLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("pages");
    const QStringList english = {"/app/quarnel.html", "/share/quarnel.html"};
    // Language outranks folder: the French pages of both folders come before the first English
    // one.
    QTest::newRow("French first, then English")
        << QLocale(QLocale::French, QLocale::France)
        << (QStringList{"/app/quarnel_fr.html", "/share/quarnel_fr.html"} + english);
    QTest::newRow("Canadian French reads the French page")
        << QLocale(QLocale::French, QLocale::Canada)
        << (QStringList{"/app/quarnel_fr.html", "/share/quarnel_fr.html"} + english);
    // English must not be listed twice, once as the locale's language and again as the fallback.
    QTest::newRow("English has its own page only")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << english;
    QTest::newRow("the C locale reads English") << QLocale::c() << english;
    QTest::newRow("Swiss German looks for German, then English")
        << QLocale(QLocale::German, QLocale::Switzerland)
        << (QStringList{"/app/quarnel_de.html", "/share/quarnel_de.html"} + english);
}

void TestHelpLauncher::pagesForTheLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, pages);
    QCOMPARE(CHelpLauncher::PagesIn({"/app", "/share"}, locale), pages);
}

void TestHelpLauncher::firstPageFound() {
    // The "app" folder is never created, so the first candidate can't exist and the second must be
    // taken.
    const QString missing = m_settings.FilePath(QStringLiteral("app/quarnel.html"));
    const QString installed = m_settings.FilePath(QStringLiteral("quarnel.html"));
    QVERIFY(WritePage(installed));
    CHelpLauncher help(m_prompts, {missing, installed}, nullptr, RedirectFolder());
    help.OpenFor(m_main.get());
    QCOMPARE(m_prompts.helpUrls.size(), 1);
    // toLocalFile leaves out the fragment, so this compares the file alone and not the section.
    QCOMPARE(Destination(m_prompts.helpUrls.constFirst()).toLocalFile(),
             QFileInfo(installed).canonicalFilePath());
}

void TestHelpLauncher::browserRefuses() {
    const QString page = m_settings.FilePath(QStringLiteral("quarnel.html"));
    QVERIFY(WritePage(page));
    m_prompts.helpOpens = false;
    CHelpLauncher help(m_prompts, {page}, nullptr, RedirectFolder());
    help.OpenFor(m_main.get());
    // The address was tried exactly once, and the refusal then gave a single message.
    QCOMPARE(m_prompts.helpUrls.size(), 1);
    QCOMPARE(m_prompts.messages, QStringList({kHelpFailed}));
}

void TestHelpLauncher::missingPage() {
    // The candidate's path is valid but nothing is written there, so no address may be opened and
    // the same message appears as for a refusing browser.
    CHelpLauncher help(m_prompts, {m_settings.FilePath(QStringLiteral("quarnel.html"))}, nullptr,
                       RedirectFolder());
    help.OpenFor(m_main.get());
    QVERIFY(m_prompts.helpUrls.isEmpty());
    QCOMPARE(m_prompts.messages, QStringList({kHelpFailed}));
}

// The dialogs need an application object, which this macro creates. The moc include below is
// needed because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestHelpLauncher)
#include "tst_helplauncher.moc"
