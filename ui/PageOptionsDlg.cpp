/*
 * Edits part of a run request through a list of bindings, each a pair of functions that show one
 * field in its control and take it back. The constructor fills the lists and adds the bindings; a
 * modal run then calls every show function, waits for the user, and calls every take function if
 * the dialog was accepted. Bindings that depend on the page style enable or disable their control
 * while showing, and the take step reads that state back. Showing must therefore come before
 * taking, with the same request's style.
 */
#include "PageOptionsDlg.h"

#include "ui_PageOptionsDlg.h"

#include "locales/CalendarMonths.h"
#include "locales/LocaleTag.h"
#include "run/RequestProblem.h"
#include "texts/ProgramLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimeZone>

#include <algorithm>

namespace quarnel {

namespace {

// The system's own zone first, its text empty as the request has it; then every zone Qt's
// data names, by its name.
void ListTimeZones(QComboBox& box) {
    box.addItem(CPageOptionsDlg::tr("The system's own"), QString());
    int longest = box.fontMetrics().horizontalAdvance(box.itemText(0));
    for (const QByteArray& zone : QTimeZone::availableTimeZoneIds()) {
        const QString name = QString::fromUtf8(zone);
        box.addItem(name, name);
        longest = std::max(longest, box.fontMetrics().horizontalAdvance(name));
    }
    // Room for the longest name beside the frame and the arrow, about two lines' height in
    // every style; the list's own estimate leaves some fonts a few pixels short.
    box.setMinimumWidth(longest + 2 * box.fontMetrics().height());
}

// The calendars by CLDR's names in the interface's language, "locale" said in words; each
// item's data is ICU's name, which the request keeps. The second list begins with none.
void ListCalendars(QComboBox& calendar, QComboBox& second) {
    second.addItem(CPageOptionsDlg::tr("None"), QString());
    const std::optional<CLocaleTag> language = CLocaleTag::Parse(strings::InterfaceLanguageTag());
    for (const std::string& name : CalendarNames()) {
        const QString text = QString::fromStdString(name);
        // Without a parsed interface language there is nothing to translate the name into, so the
        // calendar's own name is shown. The item's data is the same either way, which keeps the
        // stored choice independent of the interface's language.
        const QString shown =
            name == "locale" ? CPageOptionsDlg::tr("The language's own")
            : language       ? QString::fromStdString(CCalendarMonths::DisplayName(name, *language))
                             : text;
        calendar.addItem(shown, text);
        second.addItem(shown, text);
    }
}

}  // namespace

CPageOptionsDlg::CPageOptionsDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CPageOptionsDlg>()) {
    // Creates the controls, so it must precede the bindings, which keep references to them.
    m_ui->setupUi(this);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    BindCheck(*m_ui->markToday, &CRunRequest::markToday, &CPageStyleTraits::todayMark);
    ListTimeZones(*m_ui->timeZone);
    BindChoice(*m_ui->timeZone, &CRunRequest::timeZone);
    BindCheck(*m_ui->feed, &CRunRequest::feed, &CPageStyleTraits::dayNotes);
    BindChoice(*m_ui->siteUrl, &CRunRequest::siteUrl);
    BindCheck(*m_ui->fragment, &CRunRequest::fragment, &CPageStyleTraits::fragments);
    ListCalendars(*m_ui->calendar, *m_ui->secondCalendar);
    BindChoice(*m_ui->calendar, &CRunRequest::calendar);
    BindChoice(*m_ui->secondCalendar, &CRunRequest::secondCalendar);
    // The position in this list is the item's index: a request with 4 months selects index 3, and
    // taking index 3 gives 4 back. A request with 5 matches no row, shows no selection and stays 5
    // unless the user picks an item.
    BindChoice(*m_ui->monthsPerSheet, &CRunRequest::monthsPerSheet,
               {{tr("1 (a month a sheet)"), 1},
                {QStringLiteral("2"), 2},
                {QStringLiteral("3"), 3},
                {QStringLiteral("4"), 4},
                {tr("6 (notes as marks)"), 6},
                {tr("12, a year (notes as marks)"), 12}},
               &CPageStyleTraits::printLayout);
    // The first row's value is an empty optional, so leaving the paper to the language is a choice
    // like the others and can be told apart from no selection, which is index -1.
    BindChoice(*m_ui->paper, &CRunRequest::paper,
               {{tr("The language's own"), std::optional<Paper>()},
                {QStringLiteral("A4"), std::optional<Paper>(Paper::A4)},
                {tr("Letter"), std::optional<Paper>(Paper::Letter)},
                {QStringLiteral("A3"), std::optional<Paper>(Paper::A3)}},
               &CPageStyleTraits::printLayout);
    BindCheck(*m_ui->landscape, &CRunRequest::landscape, &CPageStyleTraits::printLayout);
    BindCheck(*m_ui->yearPages, &CRunRequest::yearPages, &CPageStyleTraits::yearPages);
}

CPageOptionsDlg::~CPageOptionsDlg() = default;

// The request is changed only after exec() returns Accepted, so no control writes to it while the
// dialog is open.
int CPageOptionsDlg::DoModal(CRunRequest& request) {
    ShowRequest(request);
    const int result = exec();
    if (result == QDialog::Accepted) {
        TakeInto(request);
    }
    return result;
}

void CPageOptionsDlg::ShowRequest(const CRunRequest& request) {
    for (const CBinding& binding : m_bindings) {
        binding.show(request);
    }
}

void CPageOptionsDlg::TakeInto(CRunRequest& request) const {
    for (const CBinding& binding : m_bindings) {
        binding.take(request);
    }
}

// A text no item stands for is shown as typed, so that a choice made elsewhere is not lost.
void CPageOptionsDlg::BindChoice(QComboBox& box, std::string CRunRequest::*field) {
    // Capturing the control by reference holds because the controls and the bindings belong to the
    // same dialog, and the bindings, declared later, are destroyed first.
    m_bindings.push_back({[&box, field](const CRunRequest& request) {
                              const QString text = QString::fromStdString(request.*field);
                              const int item = box.findData(text);
                              if (item >= 0) {
                                  box.setCurrentIndex(item);
                              } else {
                                  box.setEditText(text);
                              }
                          },
                          [&box, field](CRunRequest& request) {
                              // Looks the item up by the visible text rather than the current
                              // index, which can still point at the earlier item after typing in
                              // an editable list. A label such as "The system's own" thus yields
                              // its data, while a text that matches no item is taken as typed,
                              // less the spaces around it.
                              const int item = box.findText(box.currentText());
                              const QString text =
                                  item >= 0 ? box.itemData(item).toString() : box.currentText();
                              request.*field = text.trimmed().toStdString();
                          }});
}

// T is deduced from the field alone, since the braced rows in the constructor cannot supply it.
// The values need only copying and ==.
template <typename T>
void CPageOptionsDlg::BindChoice(QComboBox& box, T CRunRequest::*field,
                                 std::vector<std::pair<QString, T>> choices,
                                 bool CPageStyleTraits::*offered) {
    // The items are appended in the order of the choices and later found by index, so the box must
    // have no items of its own beforehand.
    for (const auto& choice : choices) {
        box.addItem(choice.first);
    }
    // Both functions keep their own copy of the choices, as the parameter is gone once the
    // constructor's call returns.
    m_bindings.push_back({[&box, field, choices, offered](const CRunRequest& request) {
                              const auto shown = std::find_if(
                                  choices.begin(), choices.end(), [&](const auto& choice) {
                                      return choice.second == request.*field;
                                  });
                              box.setCurrentIndex(shown == choices.end()
                                                      ? -1
                                                      : static_cast<int>(shown - choices.begin()));
                              box.setEnabled(StyleTraits(request.style).*offered);
                          },
                          [&box, field, choices](CRunRequest& request) {
                              const int item = box.currentIndex();
                              // Two cases leave the field untouched: a control disabled for the
                              // style, and index -1, which would otherwise be used to index the
                              // vector.
                              if (box.isEnabled() && item >= 0) {
                                  request.*field = choices[static_cast<std::size_t>(item)].second;
                              }
                          }});
}

void CPageOptionsDlg::BindCheck(QCheckBox& box, bool CRunRequest::*field,
                                bool CPageStyleTraits::*offered) {
    m_bindings.push_back({[&box, field, offered](const CRunRequest& request) {
                              box.setChecked(request.*field);
                              // The box is set even when disabled, so the user still sees the
                              // stored value; the take function then skips it, and the value
                              // survives for a style that offers the option.
                              box.setEnabled(StyleTraits(request.style).*offered);
                          },
                          [&box, field](CRunRequest& request) {
                              if (box.isEnabled()) {
                                  request.*field = box.isChecked();
                              }
                          }});
}

// Has no style condition, so the text is written back on every accept, and clearing the edit
// clears the field.
void CPageOptionsDlg::BindChoice(QLineEdit& edit, std::string CRunRequest::*field) {
    m_bindings.push_back({[&edit, field](const CRunRequest& request) {
                              edit.setText(QString::fromStdString(request.*field));
                          },
                          [&edit, field](CRunRequest& request) {
                              request.*field = edit.text().trimmed().toStdString();
                          }});
}

}  // namespace quarnel
