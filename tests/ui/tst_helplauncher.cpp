#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TemporarySettings.h"
#include "ui/AboutDlg.h"
#include "ui/ColorsDlg.h"
#include "ui/GeneratorDlg.h"
#include "ui/HelpLauncher.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace quarnel;
using quarnel::test::CScriptedPrompts;
using quarnel::test::CTemporarySettings;

namespace {

const QString kHelpFailed = QStringLiteral("Failed to launch help.");

bool WritePage(const QString& path) {
    QFile page(path);
    return page.open(QIODevice::WriteOnly) && page.write("<html></html>\n") > 0;
}

}  // namespace

class TestHelpLauncher : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sectionOfTheWindow_data();
    void sectionOfTheWindow();
    void firstPageFound();
    void browserRefuses();
    void missingPage();

private:
    CTemporarySettings m_settings;
    std::unique_ptr<CSettingsStore> m_store;
    CScriptedPrompts m_prompts;
    std::unique_ptr<CGeneratorDlg> m_main;
};

void TestHelpLauncher::init() {
    QVERIFY(m_settings.Renew());
    m_store = std::make_unique<CSettingsStore>(m_settings.Path());
    m_prompts = CScriptedPrompts();
    m_main = std::make_unique<CGeneratorDlg>(*m_store, m_prompts);
}

void TestHelpLauncher::cleanup() {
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
    QTest::newRow("save prompt takes its opener's") << "prompt"
                                                    << "main-dialog";
    QTest::newRow("colour chooser takes its opener's") << "chooser"
                                                       << "colors-dialog";
}

void TestHelpLauncher::sectionOfTheWindow() {
    QFETCH(QString, window);
    QFETCH(QString, anchor);
    CColorsDlg colors(*m_store, m_prompts, m_main.get());
    CAboutDlg about(m_main.get());
    QDialog prompt(m_main.get());
    QDialog chooser(&colors);
    const std::map<QString, QWidget*> windows = {{"main", m_main.get()},
                                                 {"colors", &colors},
                                                 {"about", &about},
                                                 {"prompt", &prompt},
                                                 {"chooser", &chooser}};
    const QString page = m_settings.FilePath(QStringLiteral("quarnel.html"));
    QVERIFY(WritePage(page));
    CHelpLauncher help(m_prompts, {page});
    help.OpenFor(windows.at(window));
    QUrl expected = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath());
    expected.setFragment(anchor);
    QCOMPARE(m_prompts.helpUrls, QList<QUrl>({expected}));
    QVERIFY(m_prompts.messages.isEmpty());
}

void TestHelpLauncher::firstPageFound() {
    const QString missing = m_settings.FilePath(QStringLiteral("app/quarnel.html"));
    const QString installed = m_settings.FilePath(QStringLiteral("quarnel.html"));
    QVERIFY(WritePage(installed));
    CHelpLauncher help(m_prompts, {missing, installed});
    help.OpenFor(m_main.get());
    QCOMPARE(m_prompts.helpUrls.size(), 1);
    QCOMPARE(m_prompts.helpUrls.constFirst().toLocalFile(),
             QFileInfo(installed).canonicalFilePath());
}

void TestHelpLauncher::browserRefuses() {
    const QString page = m_settings.FilePath(QStringLiteral("quarnel.html"));
    QVERIFY(WritePage(page));
    m_prompts.helpOpens = false;
    CHelpLauncher help(m_prompts, {page});
    help.OpenFor(m_main.get());
    QCOMPARE(m_prompts.helpUrls.size(), 1);
    QCOMPARE(m_prompts.messages, QStringList({kHelpFailed}));
}

void TestHelpLauncher::missingPage() {
    CHelpLauncher help(m_prompts, {m_settings.FilePath(QStringLiteral("quarnel.html"))});
    help.OpenFor(m_main.get());
    QVERIFY(m_prompts.helpUrls.isEmpty());
    QCOMPARE(m_prompts.messages, QStringList({kHelpFailed}));
}

QTEST_MAIN(TestHelpLauncher)
#include "tst_helplauncher.moc"
