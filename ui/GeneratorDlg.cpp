#include "GeneratorDlg.h"

#include "AboutDlg.h"
#include "DialogUnits.h"
#include "EventsDlg.h"
#include "HelpLauncher.h"
#include "ProgramIcon.h"
#include "ProgramText.h"
#include "ProgressObserver.h"
#include "Prompts.h"
#include "YearEdit.h"
#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"
#include "calendar/NameTables.h"
#include "events/DayNotesReader.h"
#include "locales/LanguageList.h"
#include "locales/LocaleTables.h"
#include "locales/ShortTime.h"
#include "settings/EventFiles.h"
#include "settings/SettingsStore.h"
#include "texts/OutcomeText.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"
#include "ui_GeneratorDlg.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include <optional>
#include <string>

namespace quarnel {

namespace {

// The language list holds English, then Français, then every other language by its own name
// with its tag as the item's data; the month lists January to December; the style list
// Classic, then Modern; the modern week-start list the language's own day, then Sunday to
// Saturday.
constexpr int kEnglishItem = 0;
constexpr int kFrenchItem = 1;
constexpr int kModernItem = 1;
constexpr int kLocaleWeekStartItem = 0;

int LanguageItem(Language language) {
    return language == Language::English ? kEnglishItem : kEnglishItem + 1;
}

// The stored calendar files read over the run's range, in the system's time zone.
CDayNotesReading ReadStoredEvents(const CSettingsStore& store, const CGenerationRun& run,
                                  const std::string& tag) {
    std::vector<CEventSource> files;
    for (const CEventFile& file : LoadEventFiles(store)) {
        files.push_back({file.path.toStdString(), file.holidays});
    }
    if (files.empty()) {
        return {};
    }
    const auto [first, last] = CDayNotesReader::RunDays(run);
    return CDayNotesReader::Read(
        files, first, last, CTimeZone::SystemLocal(),
        [tag](int hour, int minute) { return FormatShortTime(tag, hour, minute); });
}

CGenerationOutcome WritePages(QWidget* parent, CGenerationRun& run, const QString& path) {
    CDiskFileSystem disk;
    CProgressObserver progress(parent, run.FirstMonth(), run.MonthCount());
    return run.Write(path.toStdString(), disk, &progress);
}

}  // namespace

CGeneratorDlg::CGeneratorDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::CGeneratorDlg>()),
      m_store(store),
      m_prompts(prompts),
      m_colorsDlg(store, prompts, this),
      m_windowMenu(this),
      m_help(std::make_unique<CHelpLauncher>(prompts, CHelpLauncher::InstalledPages())) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(ProgramIcon());

    QAction* about =
        m_windowMenu.addAction(ProgramText(strings::Translated(strings::kAboutMenuItem)));
    m_windowMenu.addSeparator();
    QAction* close = m_windowMenu.addAction(tr("&Close"));
    connect(about, &QAction::triggered, this, &CGeneratorDlg::OnAbout);
    connect(close, &QAction::triggered, this, &CGeneratorDlg::reject);

    connect(m_ui->generate, &QPushButton::clicked, this, &CGeneratorDlg::OnGenerate);
    connect(m_ui->colors, &QPushButton::clicked, this, &CGeneratorDlg::OnColors);
    connect(m_ui->events, &QPushButton::clicked, this, &CGeneratorDlg::OnEvents);
    connect(m_ui->oneFilePerMonth, &QCheckBox::clicked, this, &CGeneratorDlg::OnOneFilePerMonth);
    connect(m_ui->dayOfWeek, &QCheckBox::clicked, this, &CGeneratorDlg::OnDayOfWeek);
    connect(m_ui->language, &QComboBox::activated, this, &CGeneratorDlg::OnLanguage);
    connect(m_ui->pageStyle, &QComboBox::currentIndexChanged, this, &CGeneratorDlg::OnPageStyle);

    m_ui->language->installEventFilter(this);
    m_ui->language->setItemData(kEnglishItem, QStringLiteral("en"));
    m_ui->language->setItemData(kFrenchItem, QStringLiteral("fr"));

    DataToControls();
    OnOneFilePerMonth();
    OnDayOfWeek();
    m_ui->fromMonth->setFocus();
    // As wide as the form was drawn, but no taller than the controls need: Qt's controls
    // are taller than the ones the form was measured with, which fills the difference.
    setFixedSize(sizeHint().expandedTo({DialogUnitsToPixels(*this, 149, 169).width(), 0}));
    // Measured with both styles' week-start controls shown, so that either fits.
    OnPageStyle();
}

CGeneratorDlg::~CGeneratorDlg() = default;

void CGeneratorDlg::DataToControls() {
    m_ui->dayOfWeek->setChecked(m_options.m_showDayOfWeek);
    m_ui->sunday->setChecked(m_options.m_firstDayOfWeek == Weekday::Sunday);
    m_ui->monday->setChecked(m_options.m_firstDayOfWeek == Weekday::Monday);
    m_ui->language->setCurrentIndex(LanguageItem(m_options.m_language));
    m_ui->fromMonth->setCurrentIndex(m_options.m_fromMonth - 1);
    m_ui->toMonth->setCurrentIndex(m_options.m_toMonth - 1);
    m_ui->fromYear->SetYear(m_options.m_fromYear);
    m_ui->toYear->SetYear(m_options.m_toYear);
    m_ui->oneFilePerMonth->setChecked(m_options.m_layout == Layout::FilePerMonth);
    m_ui->addLinks->setChecked(m_options.m_addLinks);
    m_ui->weekNumbers->setChecked(m_options.m_weekNumbers);
    m_ui->pageStyle->setCurrentIndex(m_options.m_style == PageStyle::Modern ? kModernItem : 0);
    m_ui->weekStart->setCurrentIndex(kLocaleWeekStartItem);
}

bool CGeneratorDlg::ControlsToData() {
    m_options.m_showDayOfWeek = m_ui->dayOfWeek->isChecked();
    // The two buttons are exclusive and one is always checked.
    if (m_ui->pageStyle->currentIndex() != kModernItem) {
        m_options.m_firstDayOfWeek = m_ui->sunday->isChecked() ? Weekday::Sunday : Weekday::Monday;
    }
    m_options.m_language =
        m_ui->language->currentIndex() == kEnglishItem ? Language::English : Language::French;
    m_languageTag = m_ui->language->currentData().toString().toStdString();
    m_options.m_style =
        m_ui->pageStyle->currentIndex() == kModernItem ? PageStyle::Modern : PageStyle::Classic;
    m_options.m_weekNumbers = m_ui->weekNumbers->isChecked();
    // The modern style offers every weekday and the language's own; the classic the two.
    if (m_options.m_style == PageStyle::Modern) {
        const int item = m_ui->weekStart->currentIndex();
        m_localeWeekStart = item == kLocaleWeekStartItem;
        if (!m_localeWeekStart) {
            m_options.m_firstDayOfWeek = static_cast<Weekday>(item - 1);
        }
    }
    m_options.m_fromMonth = m_ui->fromMonth->currentIndex() + 1;
    m_options.m_toMonth = m_ui->toMonth->currentIndex() + 1;
    if (!TakeYear(*m_ui->fromYear, m_options.m_fromYear) ||
        !TakeYear(*m_ui->toYear, m_options.m_toYear)) {
        return false;
    }
    m_options.m_layout =
        m_ui->oneFilePerMonth->isChecked() ? Layout::FilePerMonth : Layout::OneFile;
    m_options.m_addLinks = m_ui->addLinks->isChecked();
    return true;
}

bool CGeneratorDlg::TakeYear(CYearEdit& box, int& field) {
    const std::optional<int> year = box.Year();
    if (year) {
        field = *year;
        return true;
    }
    Say(ProgramText(strings::Translated(strings::kEnterInteger)));
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
    return false;
}

void CGeneratorDlg::OnGenerate() {
    // A year box without a number has had its say; the run goes on with the fields as they
    // now stand.
    ControlsToData();
    std::optional<CLocaleNames> names;
    CGenerationRun run(RunOptions(names), CColorSet::From(m_store));
    if (names) {
        run.SetLocaleNames(*names);
    }
    const CRangeVerdict verdict = run.JudgeRange();
    if (verdict.kind != CRangeVerdict::Kind::Valid) {
        Say(ProgramText(strings::RefusalText(verdict)));
        return;
    }
    // Every calendar file is read and checked before the save prompt, so that a file that
    // cannot be used is named before the user chooses where the pages go.
    const std::string timeLanguage = names ? names->languageTag
                                     : m_options.m_language == Language::English ? "en"
                                                                                 : "fr";
    const CDayNotesReading events = ReadStoredEvents(m_store, run, timeLanguage);
    if (events.error) {
        Say(ProgramText(events.error->Text()));
        return;
    }
    if (!events.warnings.empty()) {
        std::string text;
        for (const std::string& warning : events.warnings) {
            text += (text.empty() ? "" : "\n") + warning;
        }
        Say(ProgramText(text));
    }
    if (events.notes) {
        run.SetDayNotes(*events.notes);
    }
    const std::optional<QString> path = m_prompts.AskSavePath(this);
    if (!path) {
        return;
    }
    const CGenerationOutcome outcome = WritePages(this, run, *path);
    const std::optional<std::string> text = strings::OutcomeText(outcome);
    if (!text) {
        return;
    }
    if (outcome.result != CGenerationOutcome::Result::Written) {
        Say(ProgramText(*text));
        return;
    }
    if (m_prompts.OfferToOpen(this, ProgramText(*text))) {
        OpenPage(outcome.firstPage);
    }
}

void CGeneratorDlg::OpenPage(const std::string& page) {
    const QString path = ProgramText(page);
    if (!m_prompts.OpenPage(QUrl::fromLocalFile(path))) {
        Say(ProgramText(strings::Format(strings::Translated(strings::kPageNotOpened), {page})));
    }
}

CGenerationOptions CGeneratorDlg::RunOptions(std::optional<CLocaleNames>& names) const {
    CGenerationOptions options = m_options;
    if (options.m_style != PageStyle::Modern) {
        return options;
    }
    names = LocaleNamesFor(m_languageTag);
    if (!names) {
        names = BuiltInLocaleNames(options.m_language);
    }
    if (m_localeWeekStart) {
        options.m_firstDayOfWeek = names->firstWeekday;
    }
    return options;
}

void CGeneratorDlg::OnColors() {
    m_colorsDlg.DoModal();
}

void CGeneratorDlg::OnEvents() {
    CEventsDlg events(m_store, m_prompts, this);
    events.DoModal();
}

void CGeneratorDlg::OnOneFilePerMonth() {
    ControlsToData();
    m_ui->addLinks->setEnabled(m_ui->oneFilePerMonth->isChecked());
}

void CGeneratorDlg::OnDayOfWeek() {
    ControlsToData();
    const bool enabled = m_ui->dayOfWeek->isChecked();
    m_ui->sunday->setEnabled(enabled);
    m_ui->monday->setEnabled(enabled);
    m_ui->weekStart->setEnabled(enabled);
}

// The other languages join the list when the user first reaches for it, not at start-up:
// sorting some five hundred locales by their own names costs the first showing 30 ms.
bool CGeneratorDlg::eventFilter(QObject* watched, QEvent* event) {
    const bool reached = event->type() == QEvent::FocusIn ||
                         event->type() == QEvent::MouseButtonPress ||
                         event->type() == QEvent::Wheel;
    if (watched == m_ui->language && reached && !m_languagesListed) {
        m_languagesListed = true;
        for (const CLanguageChoice& choice : LanguageChoices()) {
            m_ui->language->addItem(choice.name, choice.tag);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A language the classic pages cannot write chooses the modern style.
void CGeneratorDlg::OnLanguage(int item) {
    if (item != kEnglishItem && item != kFrenchItem) {
        m_ui->pageStyle->setCurrentIndex(kModernItem);
    }
}

// The classic style keeps its two radio buttons; the modern one offers every weekday.
void CGeneratorDlg::OnPageStyle() {
    const bool modern = m_ui->pageStyle->currentIndex() == kModernItem;
    m_ui->sunday->setVisible(!modern);
    m_ui->monday->setVisible(!modern);
    m_ui->weekStart->setVisible(modern);
}

void CGeneratorDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CGeneratorDlg::contextMenuEvent(QContextMenuEvent* event) {
    ShowWindowMenu(event->reason() == QContextMenuEvent::Mouse
                       ? std::optional<QPoint>(event->globalPos())
                       : std::nullopt);
}

void CGeneratorDlg::keyPressEvent(QKeyEvent* event) {
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (shiftF10 || event->key() == Qt::Key_Menu) {
        ShowWindowMenu(std::nullopt);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CGeneratorDlg::ShowWindowMenu(std::optional<QPoint> pointer) {
    m_windowMenu.exec(pointer ? *pointer : mapToGlobal(QPoint(0, 0)));
}

void CGeneratorDlg::Say(const QString& text) {
    m_prompts.ShowMessage(this, text);
}

}  // namespace quarnel
