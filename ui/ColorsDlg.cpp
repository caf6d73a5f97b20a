#include "ColorsDlg.h"

#include "ColorCombo.h"
#include "ContrastRatio.h"
#include "SchemePreview.h"
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"
#include "ui/Prompts.h"
#include "ui_ColorsDlg.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace quarnel {

namespace {

// Each colour role's picker in the form.
struct CPickerSlot {
    ColorRole role;
    CColorCombo* Ui::ColorsDlg::*picker;
    const char* name;  // for assistive technology, in the store's words
};

constexpr std::array<CPickerSlot, kColorRoleCount> kPickerSlots = {{
    {ColorRole::PageBackground, &Ui::ColorsDlg::pageBackground,
     QT_TRANSLATE_NOOP("quarnel::CColorsDlg", "Page background")},
    {ColorRole::MonthForeground, &Ui::ColorsDlg::monthForeground,
     QT_TRANSLATE_NOOP("quarnel::CColorsDlg", "Month foreground")},
    {ColorRole::MonthBackground, &Ui::ColorsDlg::monthBackground,
     QT_TRANSLATE_NOOP("quarnel::CColorsDlg", "Month background")},
    {ColorRole::DayForeground, &Ui::ColorsDlg::dayForeground,
     QT_TRANSLATE_NOOP("quarnel::CColorsDlg", "Day foreground")},
    {ColorRole::DayBackground, &Ui::ColorsDlg::dayBackground,
     QT_TRANSLATE_NOOP("quarnel::CColorsDlg", "Day background")},
}};

// Loading and saving go through the slots in the store's order of the roles.
constexpr bool InRoleOrder() {
    for (std::size_t i = 0; i < kPickerSlots.size(); ++i) {
        if (kPickerSlots[i].role != kColorRoles[i].role) {
            return false;
        }
    }
    return true;
}
static_assert(InRoleOrder());

// The pairs of a page that must stay readable. The classic pages leave their links to the
// browser, which draws them in its own blue on the month heading's background.
struct CReadablePair {
    const char* warning;            // %1 the ratio
    std::optional<ColorRole> text;  // empty: the browser's link colour
    ColorRole background;
};

const std::array<CReadablePair, 3> kReadablePairs = {{
    {QT_TRANSLATE_NOOP("quarnel::CColorsDlg",
                       "Hard to read: month text on month background (%1:1)"),
     ColorRole::MonthForeground, ColorRole::MonthBackground},
    {QT_TRANSLATE_NOOP("quarnel::CColorsDlg", "Hard to read: day text on day background (%1:1)"),
     ColorRole::DayForeground, ColorRole::DayBackground},
    {QT_TRANSLATE_NOOP("quarnel::CColorsDlg", "Hard to read: links on month background (%1:1)"),
     std::nullopt, ColorRole::MonthBackground},
}};

// A warning's ratio lies below 4.5:1, so it has one digit before the decimal point at most.
constexpr double kWidestRatioShown = 4.4;

// The ratio cut, not rounded, to one decimal, so that a failing pair never reads "4.5:1".
QString RatioText(const QLocale& locale, double ratio) {
    return locale.toString(std::floor(ratio * 10.0) / 10.0, 'f', 1);
}

}  // namespace

CColorsDlg::CColorsDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_store(store), m_prompts(prompts), m_ui(std::make_unique<Ui::ColorsDlg>()) {
    m_ui->setupUi(this);
    for (const CPickerSlot& slot : kPickerSlots) {
        CColorCombo* picker = (*m_ui).*slot.picker;
        picker->SetPrompts(m_prompts);
        picker->setAccessibleName(tr(slot.name));
        connect(picker, &CColorCombo::ColorChanged, this, &CColorsDlg::OnColorChanged);
    }

    connect(this, &CColorsDlg::ContrastWarned, this, &CColorsDlg::AnnounceWarning);

    // Room for every warning at once, so that the window keeps its size as they come and go.
    const QFontMetrics metrics = m_ui->warning->fontMetrics();
    int widest = 0;
    for (const CReadablePair& pair : kReadablePairs) {
        widest =
            std::max(widest, metrics.horizontalAdvance(
                                 tr(pair.warning).arg(RatioText(locale(), kWidestRatioShown))));
    }
    m_ui->warning->setMinimumSize(widest,
                                  metrics.lineSpacing() * static_cast<int>(kReadablePairs.size()));

    // The title bar holds the caption in the title's own font beside the window's icon and
    // close box; window managers cut a caption that does not fit.
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int titleWidth = title.horizontalAdvance(windowTitle()) + 6 * title.height();
    setFixedSize(sizeHint().expandedTo({titleWidth, 0}));
    OnColorChanged();
}

CColorsDlg::~CColorsDlg() = default;

int CColorsDlg::DoModal() {
    LoadChoices();
    m_ui->pageBackground->setFocus();
    const int result = exec();
    if (std::exchange(m_saveFailed, false)) {
        ReportSaveFailure();
    }
    return result;
}

void CColorsDlg::closeEvent(QCloseEvent* event) {
    OnClose();
    QDialog::closeEvent(event);
}

void CColorsDlg::keyPressEvent(QKeyEvent* event) {
    // With no buttons there is no default button for Enter to press: it ends the dialog
    // unsaved, as Escape does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CColorsDlg::LoadChoices() {
    const CColorChoices choices = LoadScheme(m_store);
    for (std::size_t i = 0; i < kPickerSlots.size(); ++i) {
        CColorCombo* picker = (*m_ui).*kPickerSlots[i].picker;
        picker->setCurrentIndex(choices[i].index);
        if (choices[i].index == kCustomIndex) {
            picker->SetCustomColor(choices[i].custom);
        }
    }
}

void CColorsDlg::OnColorChanged() {
    for (const CPickerSlot& slot : kPickerSlots) {
        m_ui->preview->SetColor(slot.role, ((*m_ui).*slot.picker)->GetColor());
    }
    QStringList warnings;
    unsigned warned = 0;
    for (std::size_t i = 0; i < kReadablePairs.size(); ++i) {
        const CReadablePair& pair = kReadablePairs[i];
        const COLORREF text =
            pair.text ? m_ui->preview->Color(*pair.text) : CSchemePreview::kLinkColor;
        const double ratio = ContrastRatio(text, m_ui->preview->Color(pair.background));
        if (ratio < kReadableContrast) {
            warnings << tr(pair.warning).arg(RatioText(locale(), ratio));
            warned |= 1U << i;
        }
    }
    m_ui->warning->setText(warnings.join(QLatin1Char('\n')));
    if ((warned & ~std::exchange(m_warnedPairs, warned)) != 0) {
        emit ContrastWarned(m_ui->warning->text());
    }
}

void CColorsDlg::AnnounceWarning() {
    QAccessibleEvent alert(m_ui->warning, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void CColorsDlg::OnClose() {
    // A close request that reaches the dialog while it is not shown has nothing to save.
    if (!isVisible()) {
        return;
    }
    CColorChoices choices;
    for (std::size_t i = 0; i < kPickerSlots.size(); ++i) {
        const CColorCombo* picker = (*m_ui).*kPickerSlots[i].picker;
        choices[i] = {picker->currentIndex(), picker->GetColor(),
                      picker->GetHexColor().toStdString()};
    }
    SaveScheme(m_store, choices);
    m_saveFailed = !m_store.Sync();
}

void CColorsDlg::ReportSaveFailure() {
    const std::string location = m_store.Location().toStdString();
    m_prompts.ShowMessage(parentWidget(),
                          QString::fromStdString(strings::Format(
                              strings::Translated(strings::kColorsNotSaved), {location})));
}

}  // namespace quarnel
