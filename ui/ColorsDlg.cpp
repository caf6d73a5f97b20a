#include "ColorsDlg.h"

#include "ColorCombo.h"
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"
#include "texts/StringTable.h"
#include "ui/Prompts.h"
#include "ui_ColorsDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <utility>
#include <vector>

namespace quarnel {

namespace {

// Each colour role's picker takes the place of the form's placeholder of the same name.
struct CPickerSlot {
    ColorRole role;
    const char* objectName;
};

constexpr std::array<CPickerSlot, kColorRoleCount> kPickerSlots = {{
    {ColorRole::PageBackground, "pageBackground"},
    {ColorRole::MonthForeground, "monthForeground"},
    {ColorRole::MonthBackground, "monthBackground"},
    {ColorRole::DayForeground, "dayForeground"},
    {ColorRole::DayBackground, "dayBackground"},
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
static_assert(kCustomIndex == CColorCombo::kCustomItem);

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString SectionOf(const CPickerSlot& slot) {
    return Text(LayoutOf(slot.role).section);
}

}  // namespace

CColorsDlg::CColorsDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_store(store), m_prompts(prompts) {}

CColorsDlg::~CColorsDlg() = default;

int CColorsDlg::DoModal() {
    BuildControls();
    const CColorChoices choices = LoadScheme(m_store);
    for (std::size_t i = 0; i < kPickerSlots.size(); ++i) {
        m_pickers[i]->setCurrentIndex(choices[i].index);
        if (choices[i].index == kCustomIndex) {
            m_pickers[i]->SetCustomColor(choices[i].custom);
        }
    }
    const int result = exec();
    DropControls();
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

void CColorsDlg::BuildControls() {
    m_ui = std::make_unique<Ui::ColorsDlg>();
    m_ui->setupUi(this);

    // uic has put the placeholders into the form's tab order; the pickers take it over.
    std::vector<std::size_t> tabOrder;
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        for (std::size_t i = 0; i < kPickerSlots.size(); ++i) {
            if (widget->objectName() == QLatin1String(kPickerSlots[i].objectName)) {
                tabOrder.push_back(i);
            }
        }
    }

    for (std::size_t i = 0; i < kPickerSlots.size(); ++i) {
        const QString name = QLatin1String(kPickerSlots[i].objectName);
        QWidget* placeholder = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        auto* picker = new CColorCombo(m_prompts, this);
        picker->setObjectName(name);
        picker->setAccessibleName(SectionOf(kPickerSlots[i]));
        picker->setMinimumSize(placeholder->minimumSize());
        if (m_customColors[i].has_value()) {
            picker->SetCustomColor(*m_customColors[i]);
        }
        delete layout()->replaceWidget(placeholder, picker);
        delete placeholder;
        m_pickers[i] = picker;
    }

    for (std::size_t k = 1; k < tabOrder.size(); ++k) {
        setTabOrder(m_pickers[tabOrder[k - 1]], m_pickers[tabOrder[k]]);
    }
    m_pickers[tabOrder.front()]->setFocus();
}

void CColorsDlg::DropControls() {
    for (std::size_t i = 0; i < m_pickers.size(); ++i) {
        m_customColors[i] = m_pickers[i]->CustomColor();
    }
    m_pickers.fill(nullptr);
    // Every control of the form sits in its grid; windows that merely have the dialog as
    // their parent are not the showing's to end.
    QLayout* grid = layout();
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    delete grid;
    m_ui.reset();
}

void CColorsDlg::OnClose() {
    // A close request that reaches the dialog while it is not shown has nothing to save.
    if (m_ui == nullptr) {
        return;
    }
    CColorChoices choices;
    for (std::size_t i = 0; i < kPickerSlots.size(); ++i) {
        choices[i] = {m_pickers[i]->currentIndex(), m_pickers[i]->GetColor(),
                      m_pickers[i]->GetHexColor().toStdString()};
    }
    SaveScheme(m_store, choices);
    m_saveFailed = !m_store.Sync();
}

void CColorsDlg::ReportSaveFailure() {
    const std::string location = m_store.Location().toStdString();
    m_prompts.ShowMessage(parentWidget(), QString::fromStdString(strings::Format(
                                              strings::kColorsNotSaved, {location})));
}

}  // namespace quarnel
