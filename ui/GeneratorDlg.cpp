#include "GeneratorDlg.h"

#include "AboutDlg.h"
#include "DialogUnits.h"
#include "DroppedCalendars.h"
#include "EventsDlg.h"
#include "HelpLauncher.h"
#include "PageOptionsDlg.h"
#include "ProgramIcon.h"
#include "ProgramText.h"
#include "ProgressObserver.h"
#include "Prompts.h"
#include "SearchCompleter.h"
#include "YearEdit.h"
#include "calendar/BuiltInLanguage.h"
#include "calendar/CivilDays.h"
#include "calendar/DiskFileSystem.h"
#include "calendar/PageStyleTraits.h"
#include "locales/CalendarMonths.h"
#include "locales/LanguageList.h"
#include "locales/LocaleTag.h"
#include "run/RequestProblem.h"
#include "run/RunAssembly.h"
#include "settings/EventFiles.h"
#include "settings/SettingsStore.h"
#include "texts/OutcomeText.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"
#include "ui_GeneratorDlg.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace quarnel {

namespace {

// The language list holds English, then Français, then every other language by its own name,
// each with its tag as the item's data; the month lists January to December; the style list
// Classic, then Modern; the full week-start list the language's own day, then Sunday to
// Saturday.
constexpr int kEnglishItem = 0;
constexpr int kFrenchItem = 1;
constexpr int kModernItem = 1;
constexpr int kLocaleWeekStartItem = 0;
// The words each language item can be found by.
constexpr int kSearchRole = Qt::UserRole + 1;

PageStyle StyleOfItem(int item) {
    return item == kModernItem ? PageStyle::Modern : PageStyle::Classic;
}

// The save prompt's PDF filter gives the name its extension; a name typed with it asks for a
// PDF as well.
bool IsPdfPath(const QString& path) {
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// The calendar files of the Events dialog, kept in the store between runs.
std::vector<CEventSource> StoredEventFiles(const CSettingsStore& store) {
    std::vector<CEventSource> files;
    for (const CEventFile& file : LoadEventFiles(store)) {
        files.push_back({file.path.toStdString(), file.holidays});
    }
    return files;
}

// The calendar files are read off the user-interface thread, so that a slow disk never
// freezes the dialog; the progress dialog's Cancel stops the reading. The colours are taken
// here, on the thread that owns the settings store.
std::unique_ptr<CRunAssembly> Assemble(QWidget* parent, const CRunRequest& request,
                                       const CColorSet& colors) {
    std::unique_ptr<CRunAssembly> assembly;
    CProgressObserver::ReadOffThread(parent, [&](const std::atomic<bool>& cancel) {
        assembly = std::make_unique<CRunAssembly>(
            request, colors, CReadingGuard{.regularFilesOnly = true, .cancel = &cancel});
    });
    return assembly;
}

// The request as the save prompt's PDF asks for it: one whole document, so the months for
// another page stay a choice of the HTML pages alone.
CRunRequest AsPdf(CRunRequest request) {
    request.format = OutputFormat::Pdf;
    request.fragment = false;
    return request;
}

CGenerationOutcome WritePages(QWidget* parent, CRunAssembly& assembly, const std::string& path) {
    CDiskFileSystem disk;
    CProgressObserver progress(parent, assembly.FirstMonth(), assembly.MonthCount());
    return assembly.Write(path, disk, &progress);
}

std::string ProblemText(const CRequestProblem& problem) {
    using Kind = CRequestProblem::Kind;
    switch (problem.kind) {
        case Kind::UnknownTimeZone:
            return strings::Format(strings::Translated(strings::kTimeZoneUnknown), {problem.given});
        case Kind::LanguageNotWritten:
        case Kind::UnknownLanguage:
            return strings::Format(strings::Translated(strings::kLanguageNotWritten),
                                   {problem.given});
        case Kind::LocaleWeekStartNotWritten:
            return strings::Translated(strings::kLocaleWeekStartNotWritten);
        case Kind::UnknownCalendar:
        case Kind::UnknownSecondCalendar:
            return strings::Format(strings::Translated(strings::kCalendarUnknown), {problem.given});
        case Kind::CalendarNotWritten:
            return strings::Format(strings::Translated(strings::kCalendarNotWritten),
                                   {problem.given});
        case Kind::SecondCalendarNotWritten:
            return strings::Format(strings::Translated(strings::kSecondCalendarNotWritten),
                                   {problem.given});
        case Kind::MonthPastYear: {
            const std::string months = std::to_string(problem.monthsInYear);
            return strings::Format(strings::Translated(strings::kMonthPastYear),
                                   {std::to_string(problem.year), problem.given, months, months});
        }
        // The dialog's PDF leaves the months for another page to the HTML pages.
        case Kind::FragmentInPdf:
        case Kind::FragmentNotWritten:
            return strings::Translated(strings::kFragmentNotWritten);
        case Kind::FragmentYearPages:
            return strings::Translated(strings::kFragmentYearPages);
        case Kind::SiteUrlNotWeb:
            return strings::Format(strings::Translated(strings::kSiteUrlNotWeb), {problem.given});
    }
    return {};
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

    // The visible way to the help and the About box, beside the window menu's.
    auto* helpMenu = new QMenu(m_ui->help);
    QAction* help = helpMenu->addAction(tr("&Help"));
    help->setShortcut(QKeySequence::HelpContents);
    QAction* helpAbout =
        helpMenu->addAction(ProgramText(strings::Translated(strings::kAboutMenuItem)));
    m_ui->help->setMenu(helpMenu);
    connect(help, &QAction::triggered, this, &CGeneratorDlg::OnHelp);
    connect(helpAbout, &QAction::triggered, this, &CGeneratorDlg::OnAbout);

    connect(m_ui->generate, &QPushButton::clicked, this, &CGeneratorDlg::OnGenerate);
    connect(m_ui->colors, &QPushButton::clicked, this, &CGeneratorDlg::OnColors);
    connect(m_ui->events, &QPushButton::clicked, this, &CGeneratorDlg::OnEvents);
    connect(m_ui->pageOptions, &QPushButton::clicked, this, &CGeneratorDlg::OnPageOptions);
    connect(m_ui->oneFilePerMonth, &QCheckBox::clicked, this, &CGeneratorDlg::OnOneFilePerMonth);
    connect(m_ui->dayOfWeek, &QCheckBox::clicked, this, &CGeneratorDlg::OnDayOfWeek);
    connect(m_ui->language, &QComboBox::activated, this, &CGeneratorDlg::OnLanguage);
    connect(m_ui->pageStyle, &QComboBox::currentIndexChanged, this, &CGeneratorDlg::OnPageStyle);
    connect(m_ui->fromYear, &QLineEdit::textChanged, this,
            [this] { FillMonths(*m_ui->fromMonth, *m_ui->fromYear); });
    connect(m_ui->toYear, &QLineEdit::textChanged, this,
            [this] { FillMonths(*m_ui->toMonth, *m_ui->toYear); });
    for (int item = 0; item < m_ui->fromMonth->count(); ++item) {
        m_gregorianMonths.append(m_ui->fromMonth->itemText(item));
    }

    setAcceptDrops(true);
    m_ui->language->installEventFilter(this);
    for (const Language builtIn : {Language::English, Language::French}) {
        const int item = builtIn == Language::English ? kEnglishItem : kFrenchItem;
        const QString tag = ProgramText(TagOfLanguage(builtIn));
        m_ui->language->setItemData(item, tag);
        m_ui->language->setItemData(item, LanguageSearchText(QLocale(tag)), kSearchRole);
    }
    // Typing searches the list; a text that names no language gives way to the chosen one.
    m_ui->language->setCompleter(new CSearchCompleter(*m_ui->language, kSearchRole));
    connect(m_ui->language->lineEdit(), &QLineEdit::editingFinished, this,
            &CGeneratorDlg::OnLanguageTyped);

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

// QDialog's destructor hides the window, which ends the language field's editing; by then
// this dialog is gone, so the field must no longer call it.
CGeneratorDlg::~CGeneratorDlg() {
    m_ui->language->lineEdit()->disconnect(this);
}

// Both week-start controls show the request's choice: the two buttons Monday unless it is
// Sunday, the full list the language's own day unless a weekday is named.
void CGeneratorDlg::DataToControls() {
    const std::optional<CWeekStart>& start = m_request.weekStart;
    const bool named = start && !start->fromLocale;
    m_ui->dayOfWeek->setChecked(m_request.weekdayRow);
    m_ui->sunday->setChecked(named && start->weekday == Weekday::Sunday);
    m_ui->monday->setChecked(!m_ui->sunday->isChecked());
    m_ui->weekStart->setCurrentIndex(named ? WeekdayIndex(start->weekday) + 1
                                           : kLocaleWeekStartItem);
    const int language = m_ui->language->findData(ProgramText(m_request.languageTag));
    m_ui->language->setCurrentIndex(language >= 0 ? language : kFrenchItem);
    m_ui->fromMonth->setCurrentIndex(m_request.fromMonth - 1);
    m_ui->toMonth->setCurrentIndex(m_request.toMonth - 1);
    m_ui->fromYear->SetYear(m_request.fromYear);
    m_ui->toYear->SetYear(m_request.toYear);
    m_ui->oneFilePerMonth->setChecked(m_request.layout == Layout::FilePerMonth);
    m_ui->addLinks->setChecked(m_request.links);
    m_ui->weekNumbers->setChecked(m_request.weekNumbers);
    m_ui->pageStyle->setCurrentIndex(m_request.style == PageStyle::Modern ? kModernItem : 0);
}

// A style with the built-in tables only writes anything but English in French, as the
// dialog always has.
std::string CGeneratorDlg::LanguageOfControls() const {
    const std::string tag = m_ui->language->currentData().toString().toStdString();
    return StyleTraits(StyleOfItem(m_ui->pageStyle->currentIndex())).anyLanguage ||
                   BuiltInLanguageOf(tag)
               ? tag
               : std::string(TagOfLanguage(Language::French));
}

bool CGeneratorDlg::ControlsToData() {
    m_request.weekdayRow = m_ui->dayOfWeek->isChecked();
    m_request.style = StyleOfItem(m_ui->pageStyle->currentIndex());
    const CPageStyleTraits& traits = StyleTraits(m_request.style);
    m_request.languageTag = LanguageOfControls();
    if (traits.everyWeekdayOffered) {
        const int item = m_ui->weekStart->currentIndex();
        m_request.weekStart = item == kLocaleWeekStartItem
                                  ? CWeekStart{true, Weekday::Monday}
                                  : CWeekStart{false, static_cast<Weekday>(item - 1)};
    } else {
        // The two buttons are exclusive and one is always checked.
        m_request.weekStart =
            CWeekStart{false, m_ui->sunday->isChecked() ? Weekday::Sunday : Weekday::Monday};
    }
    m_request.weekNumbers = m_ui->weekNumbers->isChecked();
    m_request.fromMonth = m_ui->fromMonth->currentIndex() + 1;
    m_request.toMonth = m_ui->toMonth->currentIndex() + 1;
    if (!TakeYear(*m_ui->fromYear, m_request.fromYear) ||
        !TakeYear(*m_ui->toYear, m_request.toYear)) {
        return false;
    }
    m_request.layout = m_ui->oneFilePerMonth->isChecked() ? Layout::FilePerMonth : Layout::OneFile;
    m_request.links = m_ui->addLinks->isChecked();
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
    m_request.eventFiles = StoredEventFiles(m_store);
    m_request.privateEvents = LoadPrivateEvents(m_store);
    const CColorSet colors = CColorSet::From(m_store);
    const std::unique_ptr<CRunAssembly> assembly = Assemble(this, m_request, colors);
    // What the style's pages cannot hold (another calendar, a language of their own) a PDF
    // may: the PDF's assembly then says what else stops the run, and the pages' refusal waits
    // for the save prompt to tell pages from a PDF.
    std::unique_ptr<CRunAssembly> sheets;
    if (assembly->StoppedBy() == CRunAssembly::Stop::Problem && !JudgeRequest(AsPdf(m_request))) {
        sheets = Assemble(this, AsPdf(m_request), colors);
    }
    if (!SayWhatStops(sheets ? *sheets : *assembly)) {
        return;
    }
    const std::optional<QString> path = m_prompts.AskSavePath(this);
    if (!path) {
        return;
    }
    m_request.outputPath = path->toStdString();
    if (!IsPdfPath(*path)) {
        if (sheets) {
            Say(ProgramText(ProblemText(*assembly->Problem()) + "\n" +
                            strings::Translated(strings::kPdfWouldHoldIt)));
            return;
        }
        SayOutcome(WritePages(this, *assembly, m_request.outputPath));
        return;
    }
    // A PDF is drawn in the modern look, whose names and fonts are resolved anew; the files'
    // warnings were said before the prompt.
    if (!sheets) {
        sheets = Assemble(this, AsPdf(m_request), colors);
        if (!SayWhatStops(*sheets, assembly->Warnings())) {
            return;
        }
    }
    SayOutcome(WritePages(this, *sheets, m_request.outputPath));
}

// Every calendar file has been read and checked before the save prompt, so that a file that
// cannot be used is named before the user chooses where the pages go.
bool CGeneratorDlg::SayWhatStops(const CRunAssembly& assembly,
                                 const std::vector<std::string>& said) {
    switch (assembly.StoppedBy()) {
        case CRunAssembly::Stop::Problem:
            Say(ProgramText(ProblemText(*assembly.Problem())));
            return false;
        case CRunAssembly::Stop::Refused:
            Say(ProgramText(strings::RefusalText(assembly.Verdict())));
            return false;
        case CRunAssembly::Stop::EventFile:
            Say(ProgramText(assembly.EventError()->Text()));
            return false;
        // The user stopped the reading and knows it.
        case CRunAssembly::Stop::Cancelled:
            return false;
        case CRunAssembly::Stop::None:
            break;
    }
    std::string text;
    for (const std::string& warning : assembly.Warnings()) {
        if (std::find(said.begin(), said.end(), warning) == said.end()) {
            text += (text.empty() ? "" : "\n") + warning;
        }
    }
    if (!text.empty()) {
        Say(ProgramText(text));
    }
    return true;
}

void CGeneratorDlg::SayOutcome(const CGenerationOutcome& outcome) {
    std::string text = strings::OutcomeText(outcome);
    if (const std::optional<std::string> warning = strings::OwnerWarning(outcome)) {
        text += "\n\n" + *warning;
    }
    for (std::size_t i = 0; i < outcome.warnings.size(); ++i) {
        text += (i == 0 ? "\n\n" : "\n") + outcome.warnings[i];
    }
    if (outcome.result != CGenerationOutcome::Result::Written) {
        Say(ProgramText(text));
        return;
    }
    if (m_prompts.OfferToOpen(this, ProgramText(text))) {
        OpenPage(outcome.firstPage);
    }
}

void CGeneratorDlg::OpenPage(const std::string& page) {
    const QString path = ProgramText(page);
    if (!m_prompts.OpenPage(QUrl::fromLocalFile(path))) {
        Say(ProgramText(strings::Format(strings::Translated(strings::kPageNotOpened), {page})));
    }
}

void CGeneratorDlg::OnColors() {
    m_colorsDlg.DoModal();
}

void CGeneratorDlg::OnEvents() {
    CEventsDlg events(m_store, m_prompts, this);
    events.DoModal();
}

void CGeneratorDlg::OnPageOptions() {
    ControlsToData();
    CPageOptionsDlg options(this);
    if (options.DoModal(m_request) == QDialog::Accepted) {
        ShowRequestCalendar();
    }
}

namespace {

// The Gregorian years the year boxes step within, as the dialog always had them.
constexpr long long kFirstSteppedDay = DaysFromCivil(CYearEdit::kLowest, 1, 1);
constexpr long long kLastSteppedDay = DaysFromCivil(CYearEdit::kHighest, 12, 31);

}  // namespace

// The range's first month is the new calendar's month holding the first day of the old one's
// first month, its last month the one holding the last day of the old last month. A range
// the old calendar cannot place starts again from the dialog's first range.
void CGeneratorDlg::ShowRequestCalendar() {
    const std::string calendar = RequestCalendar(m_request);
    if (calendar == m_shownCalendar) {
        return;
    }
    const std::optional<CLocaleTag> language = CLocaleTag::Parse(strings::InterfaceLanguageTag());
    std::unique_ptr<CCalendarMonths> months =
        language ? CCalendarMonths::Make(*language, calendar) : nullptr;
    if (!months) {
        return;  // a name ICU does not know: the run says so
    }
    if (!m_shownMonths) {
        m_shownMonths = CCalendarMonths::Make(*language, m_shownCalendar);
    }
    std::optional<long long> firstDay;
    std::optional<long long> lastDay;
    if (m_shownMonths) {
        firstDay = m_shownMonths->FirstPlace(m_request.fromYear, m_request.fromMonth);
        if (const auto last = m_shownMonths->FirstPlace(m_request.toYear, m_request.toMonth)) {
            lastDay = m_shownMonths->MonthAt(*last).LastPlace();
        }
    }
    if (!firstDay || !lastDay) {
        const CRunRequest start;
        firstDay = DaysFromCivil(start.fromYear, start.fromMonth, 1);
        lastDay = DaysFromCivil(start.toYear, start.toMonth,
                                DaysInCivilMonth(start.toYear, start.toMonth));
    }
    const CMonthSpan first = months->MonthAt(*firstDay);
    const CMonthSpan last = months->MonthAt(*lastDay);
    m_request.fromYear = first.year;
    m_request.fromMonth = first.number;
    m_request.toYear = last.year;
    m_request.toMonth = last.number;
    m_shownCalendar = calendar;
    m_shownMonths = std::move(months);
    const int lowest = m_shownMonths->MonthAt(kFirstSteppedDay).year;
    const int highest = m_shownMonths->MonthAt(kLastSteppedDay).year;
    for (CYearEdit* box : {m_ui->fromYear, m_ui->toYear}) {
        box->SetSteppingRange(lowest, highest);
    }
    // Each year box fills its month list as its text changes.
    m_ui->fromYear->SetYear(m_request.fromYear);
    m_ui->toYear->SetYear(m_request.toYear);
    FillMonths(*m_ui->fromMonth, *m_ui->fromYear);
    FillMonths(*m_ui->toMonth, *m_ui->toYear);
    m_ui->fromMonth->setCurrentIndex(std::clamp(m_request.fromMonth, 1, m_ui->fromMonth->count()) -
                                     1);
    m_ui->toMonth->setCurrentIndex(std::clamp(m_request.toMonth, 1, m_ui->toMonth->count()) - 1);
}

// A year the calendar cannot place, or a text that is no year, leaves the list as it was.
// The month chosen stays chosen where the new year has it; else the same place in the list.
void CGeneratorDlg::FillMonths(QComboBox& list, const CYearEdit& box) {
    QStringList names;
    QList<int> keys;
    if (m_shownCalendar == "gregorian" || !m_shownMonths) {
        names = m_gregorianMonths;
    } else {
        const std::optional<int> year = box.Year();
        if (!year) {
            return;
        }
        for (const CCalendarMonths::CMonthChoice& month : m_shownMonths->YearMonths(*year)) {
            names.append(QString::fromStdString(month.name));
            keys.append(month.key);
        }
        if (names.isEmpty()) {
            return;
        }
    }
    QStringList shown;
    QList<int> shownKeys;
    for (int item = 0; item < list.count(); ++item) {
        shown.append(list.itemText(item));
        shownKeys.append(list.itemData(item).isValid() ? list.itemData(item).toInt() : -1);
    }
    if (keys.isEmpty()) {
        keys.fill(-1, names.size());
    }
    if (shown == names && shownKeys == keys) {
        return;
    }
    const int chosen = list.currentIndex();
    const int chosenKey = chosen >= 0 ? shownKeys.value(chosen, -1) : -1;
    list.clear();
    for (qsizetype item = 0; item < names.size(); ++item) {
        if (keys[item] >= 0) {
            list.addItem(names[item], keys[item]);
        } else {
            list.addItem(names[item]);
        }
    }
    const int kept = chosenKey >= 0 ? list.findData(chosenKey) : -1;
    list.setCurrentIndex(kept >= 0 ? kept : std::clamp(chosen, 0, list.count() - 1));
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
        for (const CLanguageChoice& choice :
             LanguageChoices(QLocale(), QLocale::system().uiLanguages())) {
            m_ui->language->addItem(choice.name, choice.tag);
            m_ui->language->setItemData(m_ui->language->count() - 1, choice.search, kSearchRole);
        }
    }
    if (watched == m_ui->language && event->type() == QEvent::KeyPress) {
        return ListKey(*static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

// Home and End choose the first and the last language, as in a list that takes no typing;
// in the search field they would only move the cursor.
bool CGeneratorDlg::ListKey(const QKeyEvent& key) {
    QComboBox& list = *m_ui->language;
    const bool searching = list.completer()->popup()->isVisible();
    if (searching || key.modifiers() != Qt::NoModifier ||
        (key.key() != Qt::Key_Home && key.key() != Qt::Key_End)) {
        return false;
    }
    const int item = key.key() == Qt::Key_Home ? 0 : list.count() - 1;
    list.setCurrentIndex(item);
    OnLanguage(item);
    return true;
}

void CGeneratorDlg::OnLanguageTyped() {
    m_ui->language->setEditText(m_ui->language->itemText(m_ui->language->currentIndex()));
}

// A language the chosen style cannot write chooses the modern style, which writes them all.
// With the language's own calendar, the range turns into the new language's calendar.
void CGeneratorDlg::OnLanguage(int item) {
    const std::string tag = m_ui->language->itemData(item).toString().toStdString();
    if (!StyleTraits(StyleOfItem(m_ui->pageStyle->currentIndex())).anyLanguage &&
        !BuiltInLanguageOf(tag)) {
        m_ui->pageStyle->setCurrentIndex(kModernItem);
    }
    if (m_request.calendar == "locale") {
        ControlsToData();
        ShowRequestCalendar();
    }
}

// A style whose chooser offers Sunday and Monday keeps the two radio buttons; the others get
// the list of every weekday.
void CGeneratorDlg::OnPageStyle() {
    const bool everyWeekday =
        StyleTraits(StyleOfItem(m_ui->pageStyle->currentIndex())).everyWeekdayOffered;
    m_ui->sunday->setVisible(!everyWeekday);
    m_ui->monday->setVisible(!everyWeekday);
    m_ui->weekStart->setVisible(everyWeekday);
}

void CGeneratorDlg::OnHelp() {
    m_help->OpenFor(this);
}

void CGeneratorDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CGeneratorDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedCalendars(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CGeneratorDlg::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedCalendars(event->mimeData());
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    AddStoredEventFiles(paths);
}

// A file already in the list keeps its place and its Holidays mark.
void CGeneratorDlg::AddStoredEventFiles(const QStringList& paths) {
    std::vector<CEventFile> files = LoadEventFiles(m_store);
    for (const QString& path : paths) {
        const bool listed = std::any_of(files.begin(), files.end(),
                                        [&](const CEventFile& file) { return file.path == path; });
        if (!listed) {
            files.push_back({path, false});
        }
    }
    SaveEventFiles(m_store, files);
    if (!m_store.Sync()) {
        Say(ProgramText(strings::Format(strings::Translated(strings::kEventFilesNotSaved),
                                        {m_store.Location().toStdString()})));
    }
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
